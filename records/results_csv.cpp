/*
 * Builds the spreadsheet file of every player's results and writes it. SaveResultsCsv reads each
 * registered slot's whole result file first and gives up at the first failed read. ResultsCsv then
 * turns the collected records into the header row followed by one row per record, and ReplaceFile
 * puts the text on disk. Text taken from names, stamps or the stage table goes through
 * CsvTextField; numbers and the fixed Japanese words go in as they are.
 */
#include "records/results_csv.h"

#include <algorithm>
#include <cstdio>

#include "core/state/stage_table.h"
#include "records/result_file.h"

namespace tolvan {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr const char* kHeader[] = {"名前", "日付", "時刻", "モード", "ステージ", "問題の種類", "場所", "点数",
                                   "かかった時間(秒)", "結果"};

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Fields are joined exactly as given, so the caller must already have quoted them. Every row, the
// last included, ends with CRLF.
void AppendRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out += ',';
        out += fields[k];
    }
    out += kLineEnd;
}

}  // namespace

std::string CsvField(std::string_view text) {
    // Text without a comma, quote or line break is returned unchanged. Otherwise the whole field
    // is wrapped and each quote doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvTextField(std::string_view text) {
    // The apostrophe is added before the CSV quoting, so "-3" becomes '-3, and a text that also
    // holds a comma gets quotes around the apostrophe as well.
    if (!text.empty() && std::string_view("=+-@\t").find(text.front()) != std::string_view::npos)
        return CsvField(std::string("'").append(text));
    return CsvField(text);
}

std::string ResultsCsv(const ProgramState& state, const std::vector<PlayerResults>& players) {
    std::string out(kByteOrderMark);
    AppendRow(out, std::vector<std::string>(std::begin(kHeader), std::end(kHeader)));
    for (const PlayerResults& player : players) {
        const std::string name = CsvTextField(TrimSpaces(player.name));
        for (const ResultRecord& r : player.results) {
            std::string date;
            std::string time;
            if (const std::optional<StampParts> stamp = ParseStamp(r.Stamp)) {
                // Month 3 and day 7 are written "03" and "07"; the year is written with no
                // padding.
                date = std::to_string(stamp->year) + "/" + TwoDigits(stamp->month) + "/" + TwoDigits(stamp->day);
                time = TwoDigits(stamp->hour) + ":" + TwoDigits(stamp->minute) + ":" + TwoDigits(stamp->second);
            } else {
                // An unparsable stamp goes trimmed into the date column and the time stays empty,
                // so every row still has ten fields.
                date = CsvTextField(TrimSpaces(r.Stamp));
            }
            // Fields follow the header order. Only Mode 1 counts as an exam, and only Passed == -1
            // as a pass; any other value shows as practice or as a fail.
            AppendRow(out, {
                               name,
                               date,
                               time,
                               r.Mode == 1 ? "試験" : "練習",
                               std::to_string(r.Stage),
                               CsvTextField(StageName(r.Stage)),
                               CsvTextField(ReachedCityText(state, r, "")),
                               ScoreText(r),
                               std::to_string(r.Seconds),
                               r.Passed == -1 ? "合格" : "不合格",
                           });
        }
    }
    return out;
}

FileOutcome SaveResultsCsv(const ProgramState& state, const std::string& path) {
    std::vector<PlayerResults> players;
    // The count is clamped to 0..kMaxPlayers so a bad stored count cannot index past Players;
    // slots are numbered from 1.
    const int count = std::clamp<int>(state.PlayerCount, 0, kMaxPlayers);
    for (int slot = 1; slot <= count; ++slot) {
        PlayerResults player{state.Players[static_cast<std::size_t>(slot)].Name, {}};
        // The first failed read is returned before ReplaceFile runs, so a file already at the path
        // is left as it was.
        if (FileOutcome o = ReadAllResults(state, slot, player.results); !o.ok()) return o;
        players.push_back(std::move(player));
    }
    return ReplaceFile(path, ResultsCsv(state, players));
}

}  // namespace tolvan
