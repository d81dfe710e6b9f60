/*
 * Reads a player's fixed-length result records and turns their fields into the texts and numbers
 * the record screens show. ReadRecords is the single reader: ReadResultPage asks it for one page,
 * and ReadAllResults for the whole file. The other functions work on single records: they compute
 * the rounded score, the reached city, the stamp's day and parts, and timings and numbers laid out
 * for a grid. Every read checks the player slot and the records folder before touching the file.
 */
#include "records/result_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/files/data_files.h"
#include "core/files/file_records.h"

namespace tolvan {

namespace {

// Records a result file can hold: one for every set its 16-bit counters
// can count.
constexpr long long kMostResults = 2LL * 32767;

// Clears `results` and `fileEnded` before any check, so a caller never keeps data from an earlier
// read.
FileOutcome ReadRecords(const ProgramState& state, int slot, long long start, long long most,
                        std::vector<ResultRecord>& results, bool& fileEnded) {
    results.clear();
    fileEnded = false;
    if (slot < 1 || slot > kMaxPlayers) return Failure(53);
    if (FileOutcome o = RecordFolderReady(state); !o.ok()) return o;
    // `start` is clamped to 0..65534, and `most` to what remains after `start`. A start at the
    // limit therefore reads nothing and leaves `fileEnded` false.
    start = std::max(0LL, std::min(start, kMostResults));
    most = std::max(0LL, std::min(most, kMostResults - start));
    const auto wanted = static_cast<std::size_t>(most * kResultRecordLength);
    std::string bytes;
    if (FileOutcome o = ReadFilePart(ResultFilePath(state, slot), start * kResultRecordLength, bytes, true, wanted);
        !o.ok())
        return o;
    std::size_t at = 0;
    for (long long k = 0; k < most; ++k, at += kResultRecordLength) {
        // A shortfall, even a partial trailing record, ends the read and sets `fileEnded`; a file
        // ending exactly at the last record asked for leaves it false.
        if (at + kResultRecordLength > bytes.size()) {
            fileEnded = true;
            break;
        }
        results.push_back(DecodeResultRecord(std::string_view(bytes).substr(at, kResultRecordLength)));
    }
    return {};
}

// An empty text is not digits.
bool IsDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// Only used on texts that IsDigits has passed.
int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

}  // namespace

FileOutcome ReadResultPage(const ProgramState& state, int slot, int start, ResultPage& page) {
    // The page is reset first, so after an error it holds no entries.
    page = ResultPage{};
    std::vector<ResultRecord> read;
    bool ended = false;
    FileOutcome outcome = ReadRecords(state, slot, start, kResultsPerPage, read, ended);
    if (!outcome.ok()) return outcome;
    for (std::size_t k = 0; k < read.size(); ++k) page.entries[k] = read[k];
    page.count = static_cast<int>(read.size());
    page.fileEnded = ended;
    return {};
}

FileOutcome ReadAllResults(const ProgramState& state, int slot, std::vector<ResultRecord>& results) {
    bool ended = false;
    return ReadRecords(state, slot, 0, kMostResults, results, ended);
}

std::string FileErrorMessage(const FileOutcome& outcome) { return SaveErrorMessage(outcome); }

// With no line break the whole message is returned.
std::string FileErrorLine(const FileOutcome& outcome) {
    const std::string message = SaveErrorMessage(outcome);
    return message.substr(0, message.find('\n'));
}

std::string CityText(const ProgramState& state, int position, std::string_view separator) {
    // A record names no start city, and a city the tour file leaves empty
    // stays empty rather than "()".
    if (position < 1 || position > kCityCount) return {};
    const CityRecord& city = state.Cities[static_cast<std::size_t>(position)];
    if (TrimSpaces(city.CityName).empty() && TrimSpaces(city.CountryName).empty()) return {};
    // Past both checks, the text comes from the overload on the city table.
    return CityText(state.Cities, position, separator);
}

std::string ReachedCityText(const ProgramState& state, const ResultRecord& result, std::string_view separator) {
    // Only a passed exam, mode 1 with -1 stored, reached a city; any other result gives an empty
    // text.
    if (result.Mode != 1 || result.Passed != -1) return {};
    return CityText(state, result.Position, separator);
}

std::optional<int> ResultScore(const ResultRecord& result) {
    // A record with no questions, or a negative count, has no score.
    if (result.Questions <= 0) return std::nullopt;
    const long long numerator = 100LL * result.Correct;
    const long long denominator = result.Questions;
    // Halves away from zero.
    const long long whole = (2 * std::llabs(numerator) + denominator) / (2 * denominator);
    return static_cast<int>(numerator < 0 ? -whole : whole);
}

std::string ScoreText(const ResultRecord& result) {
    const std::optional<int> score = ResultScore(result);
    return score ? std::to_string(*score) : std::string{};
}

std::string MinutesSecondsText(int seconds) {
    // A negative time is shown as empty. 125 seconds gives "02:05"; a time of 100 minutes or more
    // gives more than two minute digits.
    if (seconds < 0) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string StampDay(const ResultRecord& result) {
    // Eight characters, not bytes: a garbled stamp may hold Japanese text.
    std::size_t at = 0;
    for (int characters = 0; characters < 8 && at < result.Stamp.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(result.Stamp[at]);
        // The lead byte of each UTF-8 character gives its length. For a well-formed stamp
        // "yyyymmdd hhmmss" the result is "yyyymmdd".
        at += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    // `min` covers a lead byte near the end that claims more bytes than remain.
    return result.Stamp.substr(0, std::min(at, result.Stamp.size()));
}

std::optional<StampParts> ParseStamp(const std::string& stamp) {
    // "yyyymmdd hhmmss"
    if (stamp.size() < 15 || stamp[8] != ' ') return std::nullopt;
    const std::string_view s(stamp);
    if (!IsDigits(s.substr(0, 8)) || !IsDigits(s.substr(9, 6))) return std::nullopt;
    StampParts parts{Number(s.substr(0, 4)),  Number(s.substr(4, 2)),  Number(s.substr(6, 2)),
                     Number(s.substr(9, 2)),  Number(s.substr(11, 2)), Number(s.substr(13, 2))};
    // Days are checked only against 1..31, whatever the month; hours, minutes and seconds cannot
    // be negative, since they are digits.
    if (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31 || parts.hour > 23 ||
        parts.minute > 59 || parts.second > 59)
        return std::nullopt;
    return parts;
}

std::string RightAligned(long long number, int width) {
    std::string text = std::to_string(number);
    // A shorter text is padded on the left with spaces (7 at width 4 gives "   7"); a longer one
    // is left as it is.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace tolvan
