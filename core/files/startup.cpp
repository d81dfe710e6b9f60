#include "core/files/startup.h"

#include "core/files/program_folders.h"

namespace tolvan {
namespace {

std::int16_t ReadWhole(const SettingsFile& settings, const char* section, const char* key,
                       const char* defaultText) {
    auto value = WholeNumber(settings.read(section, key, defaultText));
    if (!value) value = WholeNumber(defaultText);
    return static_cast<std::int16_t>(value.value_or(0));
}

// A value the settings screen would not accept (a hand-edited file) reads
// as the key's default, like any other bad value.
std::int16_t ReadInRange(const SettingsFile& settings, const char* key, int defaultValue, int low, int high) {
    const std::string fallback = std::to_string(defaultValue);
    const std::int16_t value = ReadWhole(settings, "Tolvan5", key, fallback.c_str());
    return static_cast<std::int16_t>(value >= low && value <= high ? value : defaultValue);
}

std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

void InitialiseProgramState(ProgramState& state, const std::string& dataFolder, const std::string& userFolder) {
    state.VersionText = kVersionText;
    state.AppPath = WithoutTrailingSlash(dataFolder);
    state.UserPath = WithoutTrailingSlash(userFolder);
    state.IniFile = kSettingsFileName;
}

std::string RecordFolderFor(int recordDrive, const std::string& userPath, const SettingsFile& settings) {
    if (recordDrive < 1 || recordDrive > 3) return userPath;
    return WithoutTrailingSlash(settings.read("Kiroku", kDriveKeys[recordDrive - 1], ""));
}

void LoadSettings(ProgramState& state, const SettingsFile& settings) {
    state.SettingsLocked = ReadWhole(settings, "Kiroku", "GAMEN", "0");
    state.RecordDrive = ReadWhole(settings, "Kiroku", "FILE", "0");
    state.RecordPath = RecordFolderFor(state.RecordDrive, state.UserPath, settings);
    state.DebugMode = ReadWhole(settings, "Tolvan5", "Debug", "0");
    state.LimitScore = ReadInRange(settings, "LimitScore", 80, 60, 100);
    state.AlarmTime = ReadInRange(settings, "AlarmTime", 60, 1, 100);
    state.LimitTime = ReadInRange(settings, "LimitTime", 10, 1, 60);
    const int calcUse = LeadingNumber(settings.read("Tolvan5", "CalcUse", "")).value_or(0);
    state.CalcUse = static_cast<std::int16_t>(calcUse == 2 ? 2 : 1);
    // Only a 0 turns the sound off: a missing or garbled value keeps it on.
    state.SoundOn = WholeNumber(settings.read("Tolvan5", kSoundKey, "1")).value_or(1) != 0;
}

FileOutcome PrepareUserFolder(const ProgramState& state, const std::string& programFolder) {
    // The stage order is the user's even when the records are on a drive.
    const FileOutcome made = MakeFolder(state.UserPath);
    // Records kept on a drive do not need the folder; the user's own stage
    // order is then simply not saved there.
    if (state.RecordPath != state.UserPath) return {};
    if (!made.ok()) return made;
    return MoveOldRecords(programFolder, state.UserPath).outcome;
}

}  // namespace tolvan
