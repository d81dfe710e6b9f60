#pragma once
// A player's result file as the records screens read it, and how the parts
// of a result are written on those screens. Reading never writes a record;
// a missing result file is created empty, as at start-up.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_layer.h"
#include "core/state/names.h"
#include "core/state/program_state.h"
#include "core/state/stage_table.h"

namespace tolvan {

inline constexpr int kResultsPerPage = 10;

// The help topic of the three records screens (F1).
inline constexpr int kRecordsHelp = 371;

// Up to ten results of a file, read one after another from a starting
// record; a record cut short by the end of the file is not read.
struct ResultPage {
    std::array<ResultRecord, kResultsPerPage> entries{};
    int count = 0;            // entries read whole
    bool fileEnded = false;   // the file ended before the page was full
};

// Reads the page after the first `start` records of player slot 1..5's
// result file. The record folder is checked first: error 68 for a drive
// without a folder, 71 for a folder that is not there.
FileOutcome ReadResultPage(const ProgramState& state, int slot, int start, ResultPage& page);

// Every whole record of player slot 1..5's result file, in order.
FileOutcome ReadAllResults(const ProgramState& state, int slot, std::vector<ResultRecord>& results);

// The error line of a file error ("エラー 70: 書き込みできません."), and the
// message that ends the program after it (the line, then "処理を中止します。").
std::string FileErrorLine(const FileOutcome& outcome);
std::string FileErrorMessage(const FileOutcome& outcome);

// The city at a tour position 1..86 as "パリ(フランス)", its two names
// trimmed, with `separator` between the city and the bracketed country;
// empty for any other position or a city without names.
std::string CityText(const ProgramState& state, int position, std::string_view separator = "");

// The place a result reached: the city of a passed exam; empty for practice
// and for an exam that did not pass (it reached no city).
std::string ReachedCityText(const ProgramState& state, const ResultRecord& result, std::string_view separator);

// The score out of 100 (right answers × 100 ÷ questions, to the nearest
// whole number); nothing for a record without questions.
std::optional<int> ResultScore(const ResultRecord& result);
std::string ScoreText(const ResultRecord& result);

// "10:05" for 605 seconds: minutes and seconds with at least two digits
// each; empty for a negative time.
std::string MinutesSecondsText(int seconds);

// The day a result was recorded, "yyyymmdd" (the stamp's first eight
// characters).
std::string StampDay(const ResultRecord& result);

// The stamp's date and time when they are digits where digits belong.
struct StampParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
std::optional<StampParts> ParseStamp(const std::string& stamp);

// A number right-aligned in `width` characters, spaces on the left.
std::string RightAligned(long long number, int width);

}  // namespace tolvan
