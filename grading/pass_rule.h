#pragma once
// The pass rule of every drill and the recording of a finished set.

#include "core/program_state.h"
#include "core/screen_services.h"

namespace tolvan {

// A set passes when its score (ten points a right answer) reaches the pass
// mark; equality passes.
inline bool SetPasses(int score, int limitScore) { return score >= limitScore; }

// Records the set through RecordResult (pass flag -1 passed, 0 not) at the
// clock's time. A result that cannot be written is reported with the
// file-error message and the program ends; false then, and the caller shows
// nothing more.
bool RecordSet(ProgramState& state, ScreenServices& services, int passFlag);

}  // namespace tolvan
