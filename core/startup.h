#pragma once
// Filling the program state at start-up: version, program folder, settings.

#include <string>

#include "core/program_state.h"
#include "core/settings_file.h"

namespace tolvan {

inline constexpr const char* kVersionText = "1.0.0";

// The settings keys (section "Kiroku") naming the folders that stand for the
// record drives a:, b: and c: on this system.
inline constexpr const char* kDriveKeys[3] = {"DriveA", "DriveB", "DriveC"};

// VersionText, AppPath (the program's folder without a trailing slash) and
// IniFile.
void InitialiseProgramState(ProgramState& state, const std::string& programFolder);

// Reads every setting into the state. A value that is not a whole number or
// does not fit 16 bits reads as that key's default.
void LoadSettings(ProgramState& state, const SettingsFile& settings);

// The folder of the record files for a record drive: the program folder for
// any value but 1..3; for a drive, the folder its key names, or empty text
// when the key is missing (a drive that does not exist).
std::string RecordFolderFor(int recordDrive, const std::string& appPath, const SettingsFile& settings);

}  // namespace tolvan
