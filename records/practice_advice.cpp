/*
 * Works out, from a pupil's result file, a mark for each stage and the stage to practise next.
 * ReadPracticeAdvice reads the file a page at a time and passes each record, in file order, to
 * PracticeAdvice::add, which keeps the latest two scores of each stage. weakestStage compares
 * those scores, doubled so they stay whole, and RecommendedStage falls back to the pupil's next
 * tour place when nothing was tried. The file must be read through add before any question is
 * asked of the advice.
 */
#include "records/practice_advice.h"

#include <optional>

#include "core/state/stage_table.h"
#include "records/result_file.h"

namespace tolvan {

// Any mark without its own case, NotTried included, reads as the empty string.
const char* MarkText(StageMark mark) {
    switch (mark) {
    case StageMark::Passed: return kPassedMark;
    case StageMark::BelowPassMark: return kBelowPassMarkMark;
    case StageMark::NotTried: break;
    }
    return "";
}

// Any mark without its own case falls through to "まだ", so a stage never tried still has words for
// the screen reader.
const char* MarkMeaning(StageMark mark) {
    switch (mark) {
    case StageMark::Passed: return "合格した";
    case StageMark::BelowPassMark: return "もう少し";
    case StageMark::NotTried: break;
    }
    return "まだ";
}

void PracticeAdvice::add(const ResultRecord& result) {
    // Counted before the checks, so every result, even one passed over, moves the count that
    // `when` takes.
    ++results_;
    const std::optional<int> score = ResultScore(result);
    // Only results with a score, in mode 1 or 2, of a stage FindStage knows go into the history.
    if (!score || (result.Mode != 1 && result.Mode != 2) || !FindStage(result.Stage)) return;
    History& h = stages_[static_cast<std::size_t>(result.Stage)];
    // The old latest score moves down before the new one replaces it, so `previous` is always the
    // set just before `latest`.
    h.previous = h.latest;
    h.latest = *score;
    ++h.sets;
    // Only a stored -1 counts as passed; any other value marks the stage as below the pass mark.
    h.passed = result.Passed == -1;
    h.when = results_;
}

StageMark PracticeAdvice::mark(int stage) const {
    if (stage < 1 || stage > kStageCount) return StageMark::NotTried;
    const History& h = stages_[static_cast<std::size_t>(stage)];
    if (h.sets == 0) return StageMark::NotTried;
    return h.passed ? StageMark::Passed : StageMark::BelowPassMark;
}

bool PracticeAdvice::anyTried() const { return weakestStage() != 0; }

int PracticeAdvice::doubledRecentScore(int stage) const {
    if (stage < 1 || stage > kStageCount) return 0;
    const History& h = stages_[static_cast<std::size_t>(stage)];
    // A stage never tried gives 2 × 0 = 0. Latest 70 after 90 gives 160, an average of 80; a
    // single 70 gives 140.
    return h.sets >= 2 ? h.latest + h.previous : 2 * h.latest;
}

int PracticeAdvice::weakestStage() const {
    int weakest = 0;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const History& h = stages_[static_cast<std::size_t>(stage)];
        if (h.sets == 0) continue;
        if (weakest == 0) {
            weakest = stage;
            continue;
        }
        const int score = doubledRecentScore(stage);
        const int best = doubledRecentScore(weakest);
        // On equal scores the stage whose latest set came earlier wins; two stages never share a
        // `when`, since each counted result gets its own count.
        if (score < best || (score == best && h.when < stages_[static_cast<std::size_t>(weakest)].when))
            weakest = stage;
    }
    return weakest;
}

FileOutcome ReadPracticeAdvice(const ProgramState& state, int slot, PracticeAdvice& advice) {
    ResultPage page;
    // A page with fewer results than asked for, or with the file's end, stops the loop; a full
    // page is followed by a read that returns none. An error returns at once, with the pages
    // before it already added.
    for (int start = 0;; start += kResultsPerPage) {
        if (FileOutcome o = ReadResultPage(state, slot, start, page); !o.ok()) return o;
        for (int k = 0; k < page.count; ++k) advice.add(page.entries[static_cast<std::size_t>(k)]);
        if (page.fileEnded || page.count < kResultsPerPage) return {};
    }
}

int RecommendedStage(const PracticeAdvice& advice, const ProgramState& state, int slot) {
    if (const int weakest = advice.weakestStage(); weakest != 0) return weakest;
    // Nothing tried: the stage of the next exam, where the tour goes on.
    int next = 1;
    // A slot outside 1..kMaxPlayers, or a position outside 0..kStageCount-1, leaves the first
    // place of the order. A position of 0 gives place 1.
    if (slot >= 1 && slot <= kMaxPlayers) {
        const int position = state.Players[static_cast<std::size_t>(slot)].Position;
        if (position >= 0 && position < kStageCount) next = position + 1;
    }
    const int stage = state.Order[static_cast<std::size_t>(next)].Stage;
    // The stage at that place of `state.Order` is checked with FindStage, so an unknown stage
    // there gives 0.
    return FindStage(stage) ? stage : 0;
}

}  // namespace tolvan
