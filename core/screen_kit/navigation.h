#pragma once
// How one screen hands over to the next: which screen, and for the screens
// that need to know why they open, an explicit request. Nothing is left in
// the program state for the next screen to find.

#include <array>
#include <string>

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

// Why the world map opens: the start of an exam, after a passed exam (it
// flies the new leg), or only to look at the tour.
enum class MapMode { ExamStart, AfterPass, Viewing };

// What a drill screen is opened for.
struct DrillRequest {
    int stage = 0;
    PlayMode mode = PlayMode::Practice;
    bool review = false;   // walk the questions graded wrong instead of a new set
    friend bool operator==(const DrillRequest&, const DrillRequest&) = default;
};

// The next screen and what it is opened for; `drill` is read by the drill
// screens, `map` by the world map.
struct ScreenRequest {
    Screen screen = Screen::Menu;
    DrillRequest drill{};
    MapMode map = MapMode::Viewing;
    // The page of the current player's record list: the list opens at it, and
    // the progress chart goes back to it.
    int recordPage = 1;
    friend bool operator==(const ScreenRequest&, const ScreenRequest&) = default;
};

// A paper's worked answer, copied back into its drill's fields in order
// (the integer drill: answer and remainder; the fraction drill: whole
// number, numerator and denominator).
struct PaperAnswer {
    std::array<std::string, 3> fields{};
    friend bool operator==(const PaperAnswer&, const PaperAnswer&) = default;
};

bool IsPaper(Screen screen);

}  // namespace tolvan
