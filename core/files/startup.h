#pragma once
// Filling the program state at start-up: version, program folder, settings.

#include <string>

#include "core/files/file_layer.h"
#include "core/files/settings_file.h"
#include "core/files/version.h"
#include "core/state/program_state.h"

namespace tolvan {

// The settings keys (section "Kiroku") naming the folders that stand for the
// record drives a:, b: and c: on this system.
inline constexpr const char* kDriveKeys[3] = {"DriveA", "DriveB", "DriveC"};

// VersionText, AppPath (the folder of the delivered content), UserPath (the
// user's data folder), both without a trailing slash, and IniFile.
void InitialiseProgramState(ProgramState& state, const std::string& dataFolder, const std::string& userFolder);

// Readies the user's data folder once the settings are read: makes it, and
// when the records live there moves in the records an earlier version kept
// beside the program (MoveOldRecords). A failed move is returned and
// nothing is lost; a folder that cannot be made shows at the load (71).
FileOutcome PrepareUserFolder(const ProgramState& state, const std::string& programFolder);

// The settings key (section "Tolvan5") that keeps the sound on (1) or off (0).
inline constexpr const char* kSoundKey = "Sound";

// Reads every setting into the state. A value that is not a whole number or
// does not fit 16 bits reads as that key's default.
void LoadSettings(ProgramState& state, const SettingsFile& settings);

// The folder of the record files for a record drive: the user's data folder
// for any value but 1..3; for a drive, the folder its key names, or empty
// text when the key is missing (a drive that does not exist).
std::string RecordFolderFor(int recordDrive, const std::string& userPath, const SettingsFile& settings);

}  // namespace tolvan
