/*
 * Tests for RecordListModel, the screen that pages through one player's result file ten rows at a
 * time. The fixture registers a player through RecordsWorld, writes encoded results into that
 * player's Kiroku file, makes the player current and opens the model. The tests then read the
 * view's cells and button flags after each press. Paging is checked forward and back from a table
 * of result counts, and row cells are checked against the stage names and the fixture's tour
 * cities. File faults are raised through injected errno values; each must show a numbered message,
 * end the program and leave every file as it was.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "records/record_list.h"
#include "records_fixture.h"
#include "support/error_lines.h"

namespace tolvan {
namespace {

using testing::PracticeResult;
using testing::RecordsTest;
using testing::RecordsWorld;
using testing::Result;

// Owns the model, so the reference openWith returns stays valid for the whole test; a second
// openWith would replace it.
class RecordListTest : public RecordsTest {
public:
    const RecordListView& v(const RecordListModel& list) const { return list.view(); }

    // Player 1 "たろう" at position 2 with these results, and the list open.
    RecordListModel& openWith(const std::vector<ResultRecord>& results, int page = 1) {
        // Position 2 is ペキン in the fixture's tour. The returned slot is 2 when another player was
        // added first.
        const int slot = addPlayer("たろう      ", 0, 2);
        writeResults(slot, results);
        world.state.CurrentPlayer = static_cast<std::int16_t>(slot);
        // This copies the stored name with its padding; opening the list trims it, as
        // ViewingAListMakesThatPlayerCurrent checks.
        world.state.PlayerName = world.state.Players[static_cast<std::size_t>(slot)].Name;
        list_ = std::make_unique<RecordListModel>(world.state, world.services, page);
        list_->open();
        return *list_;
    }

    // Rows shown and the two page buttons, as "rows next prev".
    static std::string Page(const RecordListModel& list) {
        // Row 0 holds the headings, so counting starts at row 1 and only rows with a filled number
        // cell count. For example, 23 results on page 3 give "3 prev".
        int rows = 0;
        for (int r = 1; r < kRecordListRows; ++r)
            if (!list.view().cells[static_cast<std::size_t>(r)][0].empty()) ++rows;
        return std::to_string(rows) + (list.view().next.visible ? " next" : "") +
               (list.view().previous.visible ? " prev" : "");
    }

private:
    std::unique_ptr<RecordListModel> list_;
};

// The k-th result has k % 11 answers right: 1 through 10, then 0 at k = 11. PracticeResult marks a
// result passed from 8 right upward.
std::vector<ResultRecord> Practices(int count) {
    std::vector<ResultRecord> results;
    for (int k = 1; k <= count; ++k) results.push_back(PracticeResult(12, k % 11));
    return results;
}

// ---- paging -----------------------------------------------------------------

struct PagingCase {
    int results;
    std::vector<std::string> forward;   // page 1, then after each "次のページ"
};
// Lets gtest name a failing case as "23 results" instead of dumping its bytes.
void PrintTo(const PagingCase& c, std::ostream* out) { *out << c.results << " results"; }

class RecordListPagingTest : public RecordListTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(RecordListPagingTest, PagesOfTenWithTheButtonsWhereTheyLead) {
    const PagingCase& c = GetParam();
    RecordListModel& list = openWith(Practices(c.results));
    std::vector<std::string> pages{Page(list)};
    while (list.view().next.visible) {
        list.pressNext();
        pages.push_back(Page(list));
        // Stops the loop if the next button never hides; no case here needs more than three pages.
        ASSERT_LT(pages.size(), 10u);
    }
    EXPECT_EQ(pages, c.forward);
    // And back again to the first page.
    for (std::size_t k = pages.size() - 1; k > 0; --k) {
        list.pressPrevious();
        EXPECT_EQ(Page(list), pages[k - 1]) << "page " << k;
    }
    EXPECT_EQ(list.page(), 1);
    EXPECT_FALSE(list.view().previous.visible);
    // Nothing was written.
    EXPECT_EQ(resultFile(1).size(), static_cast<std::size_t>(c.results) * 32);
    EXPECT_FALSE(world.folder.exists("Player5.dat"));
}

// The name generator turns each case into a test name such as "23Results".
INSTANTIATE_TEST_SUITE_P(
    ResultCounts, RecordListPagingTest,
    ::testing::Values(PagingCase{0, {"0"}}, PagingCase{3, {"3"}},
                      // A full page is never the last: the page after it is empty.
                      PagingCase{10, {"10 next", "0 prev"}}, PagingCase{20, {"10 next", "10 next prev", "0 prev"}},
                      PagingCase{23, {"10 next", "10 next prev", "3 prev"}}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return std::to_string(info.param.results) + "Results"; });

TEST_F(RecordListTest, TwentyThreeResultsAreNumberedOnAcrossThePages) {
    RecordListModel& list = openWith(Practices(23));
    // Row numbers are right-aligned in four characters and keep counting across pages, so page 2
    // starts at 11.
    EXPECT_EQ(v(list).cells[1][0], "   1");
    EXPECT_EQ(v(list).cells[10][0], "  10");
    list.pressNext();
    EXPECT_EQ(v(list).cells[1][0], "  11");
    list.pressNext();
    EXPECT_EQ(list.page(), 3);
    // recordsRead counts every record read so far: 10 + 10 + 3.
    EXPECT_EQ(list.recordsRead(), 23);
    EXPECT_TRUE(list.lastPage());
    EXPECT_EQ(v(list).cells[3][0], "  23");
    EXPECT_EQ(v(list).cells[3][5], "10");   // 23 % 11 = 1 right: 10 points
    // Row 4 stays blank; the file has nothing past the 23rd record.
    EXPECT_EQ(v(list).cells[4][0], "");
    // A press on a hidden button does nothing.
    list.pressNext();
    // On the last page the next button is hidden, so the press leaves page 3 as it was.
    EXPECT_EQ(list.page(), 3);
}

TEST_F(RecordListTest, ARecordCutShortAtTheEndOfTheFileIsNotShown) {
    const int slot = addPlayer("たろう      ");
    // The 20-byte tail is shorter than one 32-byte record, so only the three whole records count.
    writeResults(slot, Practices(3), std::string(20, '\x01'));
    // Slot 1, because this is the only player added.
    world.state.CurrentPlayer = 1;
    RecordListModel list{world.state, world.services};
    list.open();
    EXPECT_EQ(Page(list), "3");
}

TEST_F(RecordListTest, OpensAtTheRequestedPage) {
    // Page 2 of 23 results shows both buttons, and its first row is numbered 11.
    RecordListModel& list = openWith(Practices(23), 2);
    EXPECT_EQ(Page(list), "10 next prev");
    EXPECT_EQ(v(list).cells[1][0], "  11");
    list.pressPrevious();
    EXPECT_EQ(Page(list), "10 next");
}

// ---- what a row shows -------------------------------------------------------

TEST_F(RecordListTest, EachColumnShowsItsPartOfTheResult) {
    // Result's arguments, as the cells below bear out: mode (1 shows as exam, 2 as practice),
    // stage, city reached, answers right, seconds and the pass flag.
    RecordListModel& list = openWith({
        PracticeResult(12, 7, 605),
        Result(1, 2, 2, 9, 59, true, "20241105 154000 "),    // passed: reached ペキン
        Result(1, 3, 0, 5, 600, false, "20241106 080000 "),  // failed: reached no city
        Result(1, 99, 0, 10, 3600, true),                    // a stage the curriculum does not have
    });
    using Row = std::array<std::string, kRecordListColumns>;
    EXPECT_EQ(v(list).cells[0], (Row{"No", "問題の種類", "場所", "モード", "勉強した日", "点数", "時間", "○×"}));
    // Seven right shows as 70 points and 605 seconds as 10:05. A practice reaches city 0, so the
    // place is empty, and 7 is below the pass of 8, hence ×.
    EXPECT_EQ(v(list).cells[1], (Row{"   1", "余りのある整数のわり算１", "", "練習", "20240512", "70", "10:05", "×"}));
    // City 2 shows its name, with the country in brackets on a second line.
    EXPECT_EQ(v(list).cells[2], (Row{"   2", "桁の多い整数の足し算２", "ペキン\n(中国)", "試験", "20241105", "90", "00:59", "○"}));
    EXPECT_EQ(v(list).cells[3], (Row{"   3", "桁の多い整数の引き算", "", "試験", "20241106", "50", "10:00", "×"}));
    // Stage 99 has no name, so the type cell is empty. 3600 seconds show as 60:00, because minutes
    // do not roll over into hours. The date comes from Result's default stamp.
    EXPECT_EQ(v(list).cells[4], (Row{"   4", "", "", "試験", "20240512", "100", "60:00", "○"}));
}

TEST_F(RecordListTest, GarbledNumbersShowNothingRatherThanNonsense) {
    ResultRecord noQuestions = PracticeResult(12, 7);
    noQuestions.Questions = 0;
    ResultRecord negativeTime = PracticeResult(12, 7);
    negativeTime.Seconds = -5;
    ResultRecord pastTheTour = Result(1, 12, 300, 9, 100, true);
    RecordListModel& list = openWith({noQuestions, negativeTime, pastTheTour});
    // With zero questions the score cell stays blank.
    EXPECT_EQ(v(list).cells[1][5], "");
    // Negative seconds blank the time cell.
    EXPECT_EQ(v(list).cells[2][6], "");
    // City 300 lies beyond the tour's cities, so no place is shown.
    EXPECT_EQ(v(list).cells[3][2], "");
}

TEST_F(RecordListTest, ViewingAListMakesThatPlayerCurrent) {
    // じろう takes slot 1, which pushes たろう to slot 2.
    addPlayer("じろう      ", 0, 30);
    RecordListModel& list = openWith({PracticeResult(12, 8)});   // たろう, slot 2, position 2
    EXPECT_EQ(world.state.CurrentPlayer, 2);
    // openWith copied the padded stored name, so the trimmed form shows that opening rewrote
    // PlayerName.
    EXPECT_EQ(world.state.PlayerName, "たろう");
    EXPECT_EQ(v(list).name, "たろう の 成績表");
}

TEST_F(RecordListTest, APlayerWithoutAResultFileGetsAnEmptyOne) {
    addPlayer("たろう      ");
    world.state.CurrentPlayer = 1;
    RecordListModel list{world.state, world.services};
    list.open();
    EXPECT_EQ(Page(list), "0");
    // Slot 1's file is Kiroku50.dat; the digit is slot − 1.
    EXPECT_TRUE(world.folder.exists("Kiroku50.dat"));
    EXPECT_EQ(resultFile(1), "");
}

TEST_F(RecordListTest, TheChartOpensForThePageShownAndBackGoesToTheOverview) {
    RecordListModel& list = openWith(Practices(15));
    list.pressNext();
    // The chart request carries page 2, the page on screen when the button was pressed.
    list.pressChart();
    ASSERT_EQ(world.navigator.requests.size(), 1u);
    EXPECT_EQ(world.navigator.requests[0], ScreenRequest{ProgressChartRequest{2}});

    // Each press gets a fresh FakeWorld, so the navigator's history holds only that press.
    for (auto press : {&RecordListModel::pressCancel, &RecordListModel::closeWindow}) {
        testing::FakeWorld fresh;
        RecordListModel other{fresh.state, fresh.services};
        other.open();
        (other.*press)();
        EXPECT_EQ(fresh.navigator.shown, (std::vector<Screen>{Screen::RecordsOverview}));
    }
}

// ---- file errors ------------------------------------------------------------

TEST_F(RecordListTest, AFileErrorShowsItsNumberedMessageAndEndsTheProgramWritingNothing) {
    struct Case {
        const char* what;
        std::function<void(RecordsWorld&)> arrange;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unreadable", [](RecordsWorld&) {
             SetFaultInjector([](FileOp op, const std::string& path) {
                 return op == FileOp::Read && path.ends_with("Kiroku50.dat") ? EIO : 0;
             });
         }, "エラー 57 が発生しました.\n処理を中止します。"},
        {"refused", [](RecordsWorld&) {
             // Every open fails with EACCES, which is shown as error 70.
             SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Open ? EACCES : 0; });
         }, "エラー 70: 書き込みできません.\n処理を中止します。"},
        {"disk gone", [](RecordsWorld& t) { t.world.state.RecordPath += "/stick"; },
         "エラー 71: ディスクが準備されていません.\n処理を中止します。"},
        {"no drive", [](RecordsWorld& t) { t.world.state.RecordPath.clear(); },
         "エラー 68: デバイスが準備されていません.\n処理を中止します。"},
    };
    for (const Case& c : cases) {
        // A new RecordsWorld per case starts dialogs, navigator and files fresh, and its
        // destructor also clears the injector.
        RecordsWorld t;
        const int slot = t.addPlayer("たろう      ");
        t.writeResults(slot, Practices(4));
        t.world.state.CurrentPlayer = 1;
        c.arrange(t);
        RecordListModel list{t.world.state, t.world.services};
        list.open();
        // Cleared right after open, so the checks below read files without the fault.
        SetFaultInjector(nullptr);
        ASSERT_EQ(t.world.dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(testing::ErrorLines(t.world.dialogs.shown[0]), c.message) << c.what;
        EXPECT_EQ(t.world.navigator.shown, (std::vector<Screen>{Screen::Abort})) << c.what;
        EXPECT_TRUE(list.hasLeft());
        // The result file still holds its four 32-byte records.
        EXPECT_EQ(t.resultFile(1).size(), 4u * 32) << c.what;
        EXPECT_FALSE(t.world.folder.exists("Player5.dat")) << c.what;
        // No case creates a file at /Kiroku50.dat, including the one with the record path cleared.
        EXPECT_FALSE(FileExists("/Kiroku50.dat")) << c.what;
    }
}

TEST_F(RecordListTest, AFileErrorWhilePagingEndsTheProgramToo) {
    // With 12 results, page 2 has to be read from the file when next is pressed.
    RecordListModel& list = openWith(Practices(12));
    // ENXIO on a read is shown as error 68, the same as the cleared drive.
    SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Read ? ENXIO : 0; });
    list.pressNext();
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(testing::ErrorLines(world.dialogs.shown[0]), "エラー 68: デバイスが準備されていません.\n処理を中止します。");
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Abort}));
    // Nothing more happens on the screen.
    list.pressPrevious();
    // Only the Abort screen was shown; after it, the model ignores presses.
    EXPECT_EQ(world.navigator.shown.size(), 1u);
}

}  // namespace
}  // namespace tolvan
