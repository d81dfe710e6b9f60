#include "core/screen_kit/set_outcome.h"

#include "core/files/data_files.h"
#include "core/state/stage_table.h"

namespace tolvan {

namespace {

// RecordResult at the clock's time. A result that cannot be written is
// reported with the file-error message and the program ends.
bool Record(ProgramState& state, ScreenServices& services, bool passed) {
    const LocalDateTime now = services.clock.now();
    // Another computer writing to a shared records folder only delays the
    // set: the pupil is told and it is tried again, never dropped.
    const FileOutcome outcome =
        RetryWhileBusy(services.dialogs, false, [&] { return RecordResult(state, passed, now); });
    if (outcome.ok()) return true;
    services.dialogs.inform(SaveErrorMessage(outcome));
    // The table in memory is as it was on the disk: there is nothing to save,
    // and saving would only show the same error again.
    services.navigator.show(Screen::Abort);
    return false;
}

ScreenRequest AfterPass(const ProgramState& state) {
    if (state.PlayMode == PlayMode::Exam) return ScreenRequest{Screen::Map, {}, MapMode::AfterPass};
    return ScreenRequest{Screen::Menu};
}

bool SetPassed(const ProgramState& state) { return SetPasses(state.CorrectCount * 10, state.LimitScore); }

}  // namespace

bool RecordAfterGrading(ProgramState& state, ScreenServices& services) {
    if (state.CorrectCount == kQuestionsPerSet) return Record(state, services, true);
    if (!SetPassed(state)) return Record(state, services, false);
    return true;
}

ScreenRequest NextAfterGrading(const ProgramState& state) {
    if (state.CorrectCount == kQuestionsPerSet) return AfterPass(state);
    return DrillScreenRequest(DrillRequest{state.CurrentStage, state.PlayMode, true});
}

std::optional<ScreenRequest> EndOfGrading(ProgramState& state, ScreenServices& services) {
    if (!RecordAfterGrading(state, services)) return std::nullopt;
    return NextAfterGrading(state);
}

bool RecordAfterReview(ProgramState& state, ScreenServices& services) {
    return !SetPassed(state) || Record(state, services, true);
}

ScreenRequest NextAfterReview(const ProgramState& state) {
    if (!SetPassed(state)) return ScreenRequest{Screen::Menu};
    return AfterPass(state);
}

std::optional<ScreenRequest> EndOfReview(ProgramState& state, ScreenServices& services) {
    if (!RecordAfterReview(state, services)) return std::nullopt;
    return NextAfterReview(state);
}

bool ReviewHoldsUnrecordedPass(const ProgramState& state) {
    return state.PlayMode == PlayMode::Exam && SetPassed(state);
}

}  // namespace tolvan
