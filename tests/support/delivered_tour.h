#pragma once
// The tour the build writes beside the program (city5.dat), read by the
// program's own loader, for tests that draw or walk the real route.

#include "core/files/data_files.h"
#include "core/state/program_state.h"
#include "support/temp_folder.h"
#include "support/build_paths.h"

namespace tolvan::testing {

inline CityTable DeliveredCities() {
    TempFolder records;
    ProgramState state;
    state.AppPath = TOLVAN_PROGRAM_DIR;
    state.RecordPath = records.path();
    LoadDataFiles(state);
    return state.Cities;
}

}  // namespace tolvan::testing
