#pragma once
// The program's screens, the two ways a set is worked, a finished set and
// the kinds of calculation paper: what the program state, the stage table
// and the records name.
// How a screen asks for the next is core/screen_kit/navigation.

namespace tolvan {

// The screens of the program; a model names the next one, the app shows it.
enum class Screen {
    Menu,
    PlayerSelection,
    Map,
    PracticeChooser,
    IntegerDrill,       // stages 1-58: integers and decimals
    FractionDrill,      // stages 59-78
    PercentageDrill,    // stages 79-86
    Grading,            // integer, decimal and percentage sets
    FractionGrading,
    Closing,
    RecordsOverview,
    RecordList,
    ProgressChart,      // the record list's player's scores, set by set
    ClassRecords,       // every pupil of the records folders the drives name
    Settings,
    ColumnPaper,        // column arithmetic, over its drill
    LongDivisionPaper,  // over its drill
    FractionPaper,      // over its drill
    Exit,               // end the program (after the exit sequence)
    Abort,              // end the program after a file error has been shown
};

// Exam sets move the player along the tour; practice sets are only
// recorded. The result file stores them as 1 and 2.
enum class PlayMode { Choosing, Exam, Practice };

// The calculation paper a stage's questions are worked on.
enum class PaperKind { None, Column, LongDivision, Fraction };


// The set a drill has just finished, handed to its grading screen and from
// there to the recording and the review.
struct FinishedSet {
    int stage = 0;
    PlayMode mode = PlayMode::Practice;
    friend bool operator==(const FinishedSet&, const FinishedSet&) = default;
};

}  // namespace tolvan
