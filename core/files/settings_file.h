#pragma once
// The settings file "Tolvan.Dat": an INI text file in CP932 with sections in
// square brackets and one key=value per line. Reading has the profile-file
// semantics the program relies on: section and key names ignore case, a
// missing file, section or key yields the default, a value is cut to 126
// characters. The first write creates the file and the section.

#include <optional>
#include <string>
#include <vector>

#include "core/files/file_layer.h"

namespace tolvan {

// Environment variable naming the folder of the settings file (tests use it).
inline constexpr const char* kSettingsDirVariable = "TOLVAN5_CONFIG_DIR";
inline constexpr const char* kSettingsFileName = "Tolvan.Dat";

// The one per-user folder of the settings file: $TOLVAN5_CONFIG_DIR, else
// $XDG_CONFIG_HOME/tolvan5, else ~/.config/tolvan5.
std::string SettingsFolder();

class SettingsFile {
public:
    explicit SettingsFile(std::string path);

    // The file of the settings folder.
    static SettingsFile Default();

    const std::string& path() const { return path_; }

    // The value of a key, cut to 126 characters, or the default. The file
    // is read and decoded once, at the first read; a write keeps what was
    // read up to date.
    std::string read(const std::string& section, const std::string& key,
                     const std::string& defaultValue) const;

    // Sets a key, creating the file and section when missing; the file is
    // replaced whole so a failure leaves the old one.
    FileOutcome write(const std::string& section, const std::string& key, const std::string& value);

private:
    const std::vector<std::string>& lines() const;

    std::string path_;
    // The decoded lines, once read (a missing or unreadable file has none).
    mutable std::optional<std::vector<std::string>> lines_;
};

// The whole number of a settings text: a 16-bit integer, rounded to nearest
// with halves to even, surrounding spaces ignored; nullopt when the text is
// not a number or does not fit 16 bits.
std::optional<int> WholeNumber(const std::string& text);

// The numeric value of a text read as far as it is a number (leading spaces
// skipped, empty or non-numeric text is 0), rounded as above; nullopt only
// when it does not fit 16 bits.
std::optional<int> LeadingNumber(const std::string& text);

}  // namespace tolvan
