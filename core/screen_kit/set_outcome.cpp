#include "core/screen_kit/set_outcome.h"

#include "core/files/data_files.h"

namespace tolvan {

namespace {

// RecordResult at the clock's time. A result that cannot be written is
// reported with the file-error message and the program ends.
bool Record(ProgramState& state, ScreenServices& services, const FinishedSet& set, bool passed) {
    const LocalDateTime now = services.clock.now();
    // Another computer writing to a shared records folder only delays the
    // set: the pupil is told and it is tried again, never dropped.
    const FileOutcome outcome =
        RetryWhileBusy(services.dialogs, false, [&] { return RecordResult(state, set, passed, now); });
    if (outcome.ok()) return true;
    services.dialogs.inform(SaveErrorMessage(outcome));
    // The table in memory is as it was on the disk: there is nothing to save,
    // and saving would only show the same error again.
    services.navigator.show(Screen::Abort);
    return false;
}

ScreenRequest AfterPass(const FinishedSet& set) {
    if (set.mode == PlayMode::Exam) return MapRequest{MapMode::AfterPass};
    return ScreenRequest{Screen::Menu};
}

bool SetPassed(const ProgramState& state) { return SetPasses(state.CorrectCount * 10, state.LimitScore); }

}  // namespace

bool RecordAfterGrading(ProgramState& state, ScreenServices& services, const FinishedSet& set) {
    if (state.CorrectCount == kQuestionsPerSet) return Record(state, services, set, true);
    if (!SetPassed(state)) return Record(state, services, set, false);
    return true;
}

ScreenRequest NextAfterGrading(const ProgramState& state, const FinishedSet& set) {
    if (state.CorrectCount == kQuestionsPerSet) return AfterPass(set);
    return DrillRequest{set.stage, set.mode, true};
}

std::optional<ScreenRequest> EndOfGrading(ProgramState& state, ScreenServices& services, const FinishedSet& set) {
    if (!RecordAfterGrading(state, services, set)) return std::nullopt;
    return NextAfterGrading(state, set);
}

bool RecordAfterReview(ProgramState& state, ScreenServices& services, const FinishedSet& set) {
    return !SetPassed(state) || Record(state, services, set, true);
}

ScreenRequest NextAfterReview(const ProgramState& state, const FinishedSet& set) {
    if (!SetPassed(state)) return ScreenRequest{Screen::Menu};
    return AfterPass(set);
}

std::optional<ScreenRequest> EndOfReview(ProgramState& state, ScreenServices& services, const FinishedSet& set) {
    if (!RecordAfterReview(state, services, set)) return std::nullopt;
    return NextAfterReview(state, set);
}

bool ReviewHoldsUnrecordedPass(const ProgramState& state, const FinishedSet& set) {
    return set.mode == PlayMode::Exam && SetPassed(state);
}

}  // namespace tolvan
