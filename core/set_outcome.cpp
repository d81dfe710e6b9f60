#include "core/set_outcome.h"

#include "core/data_files.h"
#include "core/stage_table.h"

namespace tolvan {

namespace {

// RecordResult at the clock's time. A result that cannot be written is
// reported with the file-error message and the program ends.
bool Record(ProgramState& state, ScreenServices& services, bool passed) {
    const FileOutcome outcome = RecordResult(state, passed, services.clock.now());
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

std::optional<ScreenRequest> EndOfGrading(ProgramState& state, ScreenServices& services) {
    if (state.CorrectCount == kQuestionsPerSet) {
        if (!Record(state, services, true)) return std::nullopt;
        return AfterPass(state);
    }
    if (!SetPassed(state) && !Record(state, services, false)) return std::nullopt;
    return DrillScreenRequest(DrillRequest{state.CurrentStage, state.PlayMode, true});
}

std::optional<ScreenRequest> EndOfReview(ProgramState& state, ScreenServices& services) {
    if (!SetPassed(state)) return ScreenRequest{Screen::Menu};
    if (!Record(state, services, true)) return std::nullopt;
    return AfterPass(state);
}

bool ReviewHoldsUnrecordedPass(const ProgramState& state) {
    return state.PlayMode == PlayMode::Exam && SetPassed(state);
}

}  // namespace tolvan
