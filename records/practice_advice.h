#pragma once
// Which stages a pupil finds hard, read from the pupil's own result file:
// a mark for every stage (passed the last time, below the pass mark the
// last time, or never tried) and the stage "苦手な問題" opens.
//
// The rule: among the stages tried, the one with the lowest recent score
// (the average of its latest two sets, or its only set), ties going to the
// stage whose latest set lies furthest back. With nothing tried, the stage
// at the pupil's next place on the tour.

#include <array>
#include <cstdint>
#include <string>

#include "core/files/file_layer.h"
#include "core/state/program_state.h"
#include "core/files/file_records.h"

namespace tolvan {

enum class StageMark { NotTried, Passed, BelowPassMark };

inline constexpr const char* kPassedMark = "◎";
inline constexpr const char* kBelowPassMarkMark = "△";
// What the marks mean, shown beside them.
inline constexpr const char* kMarkLegend = "◎ 合格した　△ もう少し　空白 まだ";

// The mark as the pupil reads it ("" for a stage never tried), and said in
// words for a screen reader.
const char* MarkText(StageMark mark);
const char* MarkMeaning(StageMark mark);

class PracticeAdvice {
public:
    // Takes in the next result of the file (results come in the order they
    // were played). A result of no known stage, or without questions, is
    // passed over.
    void add(const ResultRecord& result);

    StageMark mark(int stage) const;
    bool anyTried() const;
    // The tried stage with the lowest recent score; 0 when none was tried.
    int weakestStage() const;
    // The recent score of a tried stage, doubled so that the average of
    // two scores stays whole: 2 × its only score, or its latest two added.
    int doubledRecentScore(int stage) const;

private:
    struct History {
        int sets = 0;
        int latest = 0;     // score of the latest set
        int previous = 0;   // score of the set before it
        bool passed = false;   // the latest set passed
        // When the latest set was played: the results' own count. The file
        // holds the sets in the order they were played, whatever the
        // computers' clocks said.
        long long when = 0;
    };
    std::array<History, kStageCount + 1> stages_{};
    long long results_ = 0;
};

// Reads player slot 1..5's result file ten results at a time into `advice`.
FileOutcome ReadPracticeAdvice(const ProgramState& state, int slot, PracticeAdvice& advice);

// The stage "苦手な問題" opens for a player with this history: the weakest
// stage tried, or with nothing tried the stage studied at the player's next
// place on the tour. 0 when there is no such stage.
int RecommendedStage(const PracticeAdvice& advice, const ProgramState& state, int slot);

}  // namespace tolvan
