#pragma once
// Every player's results as a spreadsheet file: CSV in UTF-8 with a
// byte-order mark (so spreadsheet programs read the Japanese right), CRLF
// line ends, one row per set under a Japanese header row.

#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_layer.h"
#include "core/state/program_state.h"

namespace tolvan {

struct PlayerResults {
    std::string name;                      // as stored; written trimmed
    std::vector<ResultRecord> results;     // in the order of the result file
};

// One field as CSV needs it: in double quotes, with its quotes doubled,
// when it holds a comma, a quote or a line break. A text field that a
// spreadsheet would take for a formula (it starts with =, +, -, @ or a
// tab) is written with a leading apostrophe.
std::string CsvField(std::string_view text);
std::string CsvTextField(std::string_view text);

// The whole file.
std::string ResultsCsv(const ProgramState& state, const std::vector<PlayerResults>& players);

// Reads the result files of players 1..PlayerCount and writes the CSV to
// `path`, replacing a file there only once the new one is complete.
FileOutcome SaveResultsCsv(const ProgramState& state, const std::string& path);

}  // namespace tolvan
