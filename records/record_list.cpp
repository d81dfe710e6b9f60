/*
 * Fills a paged grid of one player's results, ten to a page, from their result file. open,
 * pressNext and pressPrevious each call readPage, which loads one page into `buffer_` and notes
 * whether it is the last. Then showPage writes the page's rows, and the page-turn buttons are
 * shown or hidden. A file error sends the program to Abort, and the grid is then left unchanged.
 */
#include "records/record_list.h"

#include <algorithm>

namespace tolvan {

namespace {

constexpr const char* kHeadings[kRecordListColumns] = {"No",   "問題の種類", "場所", "モード",
                                                       "勉強した日", "点数", "時間", "○×"};
constexpr const char* kNameSuffix = " の 成績表";
// Enough pages for every record a result file can hold.
constexpr int kMostPages = 2 * 32767 / kResultsPerPage + 1;

}  // namespace

RecordListModel::RecordListModel(ProgramState& state, ScreenServices& services, int page)
    : ScreenModelOf(state, services), page_(std::clamp(page, 1, kMostPages)) {}

void RecordListModel::open() {
    const int player = state_.CurrentPlayer;
    const bool registered = player >= 1 && player <= std::min<int>(state_.PlayerCount, kMaxPlayers);
    if (registered) {
        const PlayerRecord& record = state_.Players[static_cast<std::size_t>(player)];
        // The player table's name, trimmed, becomes the current name, which the chart also falls
        // back on.
        state_.PlayerName = TrimSpaces(record.Name);
    }
    view_.name = TrimSpaces(state_.PlayerName) + kNameSuffix;
    for (int c = 0; c < kRecordListColumns; ++c) view_.cells[0][static_cast<std::size_t>(c)] = kHeadings[c];
    // After a file error the screen is already leaving, so nothing is shown.
    if (!readPage()) return;
    showPage();
    view_.next.visible = !lastPage_;
    view_.previous.visible = page_ > 1;
    changed();
}

// Reads the page `page_`; false when a file error has ended the program.
bool RecordListModel::readPage() {
    // Page 3 starts at record 20.
    const int start = (page_ - 1) * kResultsPerPage;
    const int player = state_.CurrentPlayer;
    // A current player outside the registered range reads as an empty last page, so neither page
    // button leads anywhere new.
    if (player < 1 || player > std::min<int>(state_.PlayerCount, kMaxPlayers)) {
        // Nobody to show: an empty last page.
        buffer_ = ResultPage{};
        lastPage_ = true;
        recordsRead_ = start;
        return true;
    }
    const FileOutcome outcome = ReadResultPage(state_, player, start, buffer_);
    if (!outcome.ok()) {
        inform(FileErrorMessage(outcome));
        leaveTo(Screen::Abort);
        return false;
    }
    // The end is seen only when the file runs out within the page. A page filled to its tenth
    // result therefore leaves `next` visible, and the page after it is the empty last one.
    lastPage_ = buffer_.fileEnded;
    recordsRead_ = start + buffer_.count;
    return true;
}

void RecordListModel::showPage() {
    // Rows left over from a fuller page are cleared before the new page is written.
    for (std::size_t r = 1; r < kRecordListRows; ++r) view_.cells[r].fill({});
    for (int i = 1; i <= buffer_.count; ++i) {
        const ResultRecord& result = buffer_.entries[static_cast<std::size_t>(i - 1)];
        auto& row = view_.cells[static_cast<std::size_t>(i)];
        // Numbers count from the file's start, right-aligned in four characters: row 2 of page 3
        // shows "  22".
        row[0] = RightAligned(i + (page_ - 1) * kResultsPerPage, 4);
        row[1] = StageName(result.Stage);
        // A failed exam reached no city: its place stays empty.
        row[2] = ReachedCityText(state_, result, "\n");
        row[3] = result.Mode == 1 ? "試験" : "練習";
        row[4] = StampDay(result);
        row[5] = ScoreText(result);
        row[6] = MinutesSecondsText(result.Seconds);
        // Only a stored -1 shows "○"; any other value shows "×".
        row[7] = result.Passed == -1 ? "○" : "×";
    }
}

void RecordListModel::pressNext() {
    // A press on a hidden button does nothing, so the page never moves past the last page.
    if (hasLeft() || !view_.next.visible) return;
    ++page_;
    if (!readPage()) return;
    showPage();
    view_.previous.visible = true;
    view_.next.visible = !lastPage_;
    changed();
}

void RecordListModel::pressPrevious() {
    if (hasLeft() || !view_.previous.visible) return;
    page_ = std::max(page_ - 1, 1);
    if (!readPage()) return;
    showPage();
    view_.next.visible = true;
    view_.previous.visible = page_ > 1;
    changed();
}

void RecordListModel::pressChart() {
    if (hasLeft()) return;
    // The page is handed to the chart, which comes back to it.
    leaveTo(ProgressChartRequest{page_});
}

void RecordListModel::pressCancel() {
    if (hasLeft()) return;
    leaveTo(Screen::RecordsOverview);
}

void RecordListModel::closeWindow() { pressCancel(); }

}  // namespace tolvan
