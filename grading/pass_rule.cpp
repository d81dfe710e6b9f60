/*
 * Records a finished set at the clock's time; a failed write shows its error message, opens the
 * Exit screen and returns false.
 */
#include "grading/pass_rule.h"

#include "core/data_files.h"

namespace tolvan {

bool RecordSet(ProgramState& state, ScreenServices& services, int passFlag) {
    const FileOutcome outcome = RecordResult(state, passFlag, services.clock.now());
    if (outcome.ok()) return true;
    services.dialogs.inform(SaveErrorMessage(outcome));
    services.navigator.show(Screen::Exit);
    return false;
}

}  // namespace tolvan
