/*
 * Reads and writes an INI-style settings file that is stored in CP932 on disk and handled as UTF-8
 * lines in memory. SettingsFile loads and decodes the file on the first call to lines() and keeps
 * the result in a mutable cache. read scans the cached lines for a section and key, matching names
 * with ASCII-only case folding. write starts again from the bytes on disk, edits or adds the key
 * line, re-encodes with CRLF endings, replaces the whole file and refreshes the cache only on
 * success. WholeNumber and LeadingNumber share RoundDecimal to turn setting texts into 16-bit
 * integers.
 */
#include "core/files/settings_file.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/files/cp932.h"

namespace tolvan {
namespace {

// The limit counts UTF-8 characters, not bytes, because FirstCharacters counts only lead bytes.
constexpr std::size_t kValueLimit = 126;
// A settings file is a few hundred bytes; what lies beyond this is not read.
constexpr std::size_t kSettingsFileLimit = 1 << 20;

std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// Only ASCII bytes are compared without case; any byte of 0x80 or above must match exactly, so
// decoded Japanese names compare byte for byte. The cast to unsigned char keeps the tolower
// argument in range.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x < 0x80 && y < 0x80) {
            if (std::tolower(x) != std::tolower(y)) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

// A final newline does not add an empty last line, because the loop stops once start reaches the
// size. For example, "a\r\nb\r\n" gives {"a","b"}, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// "[name]" gives name.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    // Text after the first ']' is ignored and "[]" gives an empty name. A line like "[abc" with no
    // ']' is not treated as a section header.
    if (line.size() >= 2 && line.front() == '[') {
        auto close = line.find(']');
        if (close != std::string_view::npos) return Trim(line.substr(1, close - 1));
    }
    return std::nullopt;
}

// Key and value of a "key=value" line.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    // The split is at the first '=', so a value may itself contain '='.
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return std::make_pair(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
}

// Cuts a UTF-8 text to its first n characters.
std::string FirstCharacters(std::string_view s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A byte of the form 10xxxxxx continues a character; any other byte starts one. With n=2
        // and "aéb", 'a' and 0xC3 raise count to 2, and at 'b' the result is "aé".
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == n) return std::string(s.substr(0, i));
            ++count;
        }
    }
    return std::string(s);
}

// Parses [sign] digits [. digits] and rounds to the nearest whole number,
// halves to even. Returns false when the text is not of that form.
bool RoundDecimal(std::string_view s, long long& result) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    auto point = s.find('.');
    std::string_view whole = s.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    // A lone sign or "." is rejected, while ".5" (whole part 0) and "5." are accepted.
    if (whole.empty() && fraction.empty()) return false;
    long long value = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // The clamp stops long digit strings from overflowing, and 1,000,000 still fails Fit16.
        if (value > 1'000'000) value = 1'000'000;  // far outside 16 bits already
    }
    for (char c : fraction) {
        if (c < '0' || c > '9') return false;
    }
    if (!fraction.empty()) {
        int first = fraction[0] - '0';
        bool restNonZero = fraction.substr(1).find_first_not_of('0') != std::string_view::npos;
        // Rounding works on the magnitude, so it is symmetric: "2.5" gives 2 (even), "3.5" gives
        // 4, "2.51" gives 3, and "-3.5" gives -4.
        if (first > 5 || (first == 5 && (restNonZero || value % 2 == 1))) ++value;
    }
    result = negative ? -value : value;
    return true;
}

std::optional<int> Fit16(long long v) {
    if (v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

std::string SettingsFolder() {
    // An empty variable is skipped just like an unset one.
    if (const char* dir = std::getenv(kSettingsDirVariable); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/tolvan5";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/tolvan5";
}

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

SettingsFile SettingsFile::Default() { return SettingsFile(SettingsFolder() + "/" + kSettingsFileName); }

const std::vector<std::string>& SettingsFile::lines() const {
    // The first call settles the cache: a missing file or failed read caches an empty list, so
    // every later read returns defaults without touching the disk again.
    if (!lines_) {
        std::string bytes;
        if (FileExists(path_) && ReadWholeFile(path_, bytes, false, kSettingsFileLimit).ok())
            lines_ = Lines(Cp932ToUtf8(bytes));
        else
            lines_.emplace();
    }
    return *lines_;
}

std::string SettingsFile::read(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    bool inSection = false;
    for (const std::string& raw : lines()) {
        // Each header switches matching on or off. Keys before any header are never matched, and
        // across repeated sections of the same name the first matching key wins.
        if (auto name = SectionName(raw)) {
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection) continue;
        if (auto kv = KeyValue(raw); kv && SameName(kv->first, key)) {
            std::string_view value = kv->second;
            // A value in matching quotes is read without them.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                // The quotes are removed before the value is cut to length; a one-character value
                // such as a lone quote is kept as it is.
                value = value.substr(1, value.size() - 2);
            }
            return FirstCharacters(value, kValueLimit);
        }
    }
    // The default is cut to the same limit as a stored value.
    return FirstCharacters(defaultValue, kValueLimit);
}

FileOutcome SettingsFile::write(const std::string& section, const std::string& key, const std::string& value) {
    std::string bytes;
    // A failed read returns before anything is created or changed on disk.
    if (FileExists(path_)) {
        if (FileOutcome read = ReadWholeFile(path_, bytes, false, kSettingsFileLimit); !read.ok()) return read;
    } else {
        auto slash = path_.find_last_of('/');
        // slash > 0 skips a bare file name and a file directly under the root.
        if (slash != std::string::npos && slash > 0) {
            std::string folder = path_.substr(0, slash);
            // Creates the settings folder and its parents as needed.
            for (std::size_t at = 1; at <= folder.size(); ++at) {
                if (at == folder.size() || folder[at] == '/') {
                    std::string part = folder.substr(0, at);
                    if (!FileExists(part) && ::mkdir(part.c_str(), 0755) != 0) {
                        return FailureFromErrno(errno);
                    }
                }
            }
        }
    }
    std::vector<std::string> lines = Lines(Cp932ToUtf8(bytes));
    const std::string newLine = key + "=" + value;

    long sectionAt = -1;
    long lastInSection = -1;
    bool done = false;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (auto name = SectionName(lines[i])) {
            // Only the first matching section is edited, and the scan stops at the next header
            // after it.
            if (sectionAt >= 0) break;  // past the end of our section
            if (SameName(*name, section)) {
                sectionAt = static_cast<long>(i);
                lastInSection = sectionAt;
            }
            continue;
        }
        if (sectionAt < 0) continue;
        // lastInSection records the last non-blank line, so that a new key goes after the
        // section's content and before any blank lines that separate it from the next section.
        if (!Trim(lines[i]).empty()) lastInSection = static_cast<long>(i);
        if (auto kv = KeyValue(lines[i]); kv && SameName(kv->first, key)) {
            lines[i] = newLine;
            done = true;
        }
    }
    if (!done) {
        if (sectionAt < 0) {
            // A new section at the end is separated by one blank line from existing non-blank
            // text.
            if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
            lines.push_back("[" + section + "]");
            lines.push_back(newLine);
        } else {
            // For example, with the header at 0, keys at 1 and 2, a blank line at 3 and the next
            // header at 4, lastInSection is 2 and the key is inserted at 3.
            lines.insert(lines.begin() + lastInSection + 1, newLine);
        }
    }
    std::string text;
    // Every line gets CRLF, including the last one.
    for (const std::string& line : lines) text += line + "\r\n";
    auto encoded = Utf8ToCp932(text);
    // Text that has no CP932 form fails here, before the file is touched.
    if (!encoded) return Failure(75);
    FileOutcome outcome = ReplaceFile(path_, *encoded);
    // The cache is updated only after a successful replace, so later reads see the written lines
    // without reading the disk again.
    if (outcome.ok()) lines_ = std::move(lines);
    return outcome;
}

std::optional<int> WholeNumber(const std::string& text) {
    long long value = 0;
    // Trim also removes tabs, CR and LF; any other trailing text makes the result nullopt.
    if (!RoundDecimal(Trim(text), value)) return std::nullopt;
    return Fit16(value);
}

std::optional<int> LeadingNumber(const std::string& text) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The longest prefix of the form [sign] digits [. digits].
    std::size_t end = 0;
    // Only spaces and tabs are skipped. "12abc" gives 12 and "  7.5kg" gives 8.
    if (end < s.size() && (s[end] == '+' || s[end] == '-')) ++end;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    if (end < s.size() && s[end] == '.') {
        ++end;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    }
    long long value = 0;
    // A text with no digits, such as "-" or "abc", fails RoundDecimal and reads as 0 rather than
    // nullopt.
    if (!RoundDecimal(s.substr(0, end), value)) return 0;
    return Fit16(value);
}

}  // namespace tolvan
