/*
 * Fills the records overview grid from the player table in memory, one row for each registered
 * player under a heading row. Each button then leaves for another screen. clickRow first makes the
 * clicked player the current one for the record list. pressSaveCsv asks for a file name, writes
 * the CSV and reports how it went in a message.
 */
#include "records/records_overview.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "records/class_records.h"
#include "records/result_file.h"
#include "records/results_csv.h"

namespace tolvan {

namespace {

constexpr const char* kHeadings[kOverviewColumns] = {"名前",     "周回数", "ﾚﾍﾞﾙ",     "現在地",
                                                     "試験回数", "合格",   "練習回数", "合格"};
constexpr const char* kStartCity = "東京(日本)\n(スタート)";

constexpr const char* kSaveCaption = "全員の成績をCSVファイルに保存";
constexpr const char* kSuggestedFile = "トルバン成績_全員.csv";
constexpr const char* kCsvFilter = "CSV (*.csv)";
constexpr const char* kNotSaved = "CSVファイルは保存されませんでした。";
constexpr const char* kSaved = "全員の成績をCSVファイルに保存しました。\n";

}  // namespace

RecordsOverviewModel::RecordsOverviewModel(ProgramState& state, ScreenServices& services, SettingsFile settings)
    : ScreenModelOf(state, services), settings_(std::move(settings)) {}

void RecordsOverviewModel::open() {
    // All rows are cleared first, so rows past the player count stay empty.
    for (auto& row : view_.cells) row.fill({});
    for (int c = 0; c < kOverviewColumns; ++c) view_.cells[0][static_cast<std::size_t>(c)] = kHeadings[c];
    // A player count below 0 shows no player rows; one above kMaxPlayers shows only kMaxPlayers.
    const int players = std::clamp<int>(state_.PlayerCount, 0, kMaxPlayers);
    for (int p = 1; p <= players; ++p) {
        const PlayerRecord& player = state_.Players[static_cast<std::size_t>(p)];
        auto& row = view_.cells[static_cast<std::size_t>(p)];
        row[0] = player.Name;
        // A player with no laps gets an empty cell, not " 0周".
        if (player.Laps != 0) row[1] = std::string(" ").append(std::to_string(player.Laps)).append("周");
        row[2] = RightAligned(player.Position, 3);
        // Position 0 is the start city. CityText gives an empty cell for a position outside the
        // city table or a city whose names are both blank.
        row[3] = player.Position == 0 ? std::string(kStartCity) : CityText(state_, player.Position);
        row[4] = std::to_string(player.ExamCount);
        row[5] = std::to_string(player.ExamPassCount);
        row[6] = std::to_string(player.PracticeCount);
        row[7] = std::to_string(player.PracticePassCount);
    }
    view_.classRecords.visible = OffersClassRecords(state_, settings_);
    changed();
}

void RecordsOverviewModel::clickRow(int row) {
    // Only rows of registered players respond; the heading row 0 and rows past the player count
    // are ignored.
    if (hasLeft() || row < 1 || row > std::min<int>(state_.PlayerCount, kMaxPlayers)) return;
    state_.CurrentPlayer = static_cast<std::int16_t>(row);
    // The name is stored untrimmed; the record list trims it when it opens.
    state_.PlayerName = state_.Players[static_cast<std::size_t>(row)].Name;
    leaveTo(RecordListRequest{});
}

void RecordsOverviewModel::pressMap() {
    if (hasLeft()) return;
    leaveTo(MapRequest{MapMode::Viewing});
}

void RecordsOverviewModel::pressCancel() {
    if (hasLeft()) return;
    leaveTo(Screen::Menu);
}

void RecordsOverviewModel::closeWindow() { pressCancel(); }

void RecordsOverviewModel::pressClassRecords() {
    // The button does nothing while it is hidden.
    if (hasLeft() || !view_.classRecords.visible) return;
    leaveTo(Screen::ClassRecords);
}

void RecordsOverviewModel::pressSaveCsv() {
    if (hasLeft()) return;
    const std::optional<std::string> path = services_.dialogs.chooseSaveFile(kSaveCaption, kSuggestedFile, kCsvFilter);
    // A cancelled dialog, or an empty name, saves nothing and shows no message.
    if (!path || path->empty()) return;
    const FileOutcome saved = SaveResultsCsv(state_, *path);
    if (!saved.ok()) {
        // Only the first line of the error message is shown, followed by the note that nothing was
        // saved.
        inform(FileErrorLine(saved) + "\n" + kNotSaved);
        return;
    }
    // The success text ends in a line break, so the path is shown on its own line.
    inform(kSaved + *path);
}

}  // namespace tolvan
