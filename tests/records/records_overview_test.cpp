/*
 * Tests for RecordsOverviewModel, the table with one row per registered player, and for its CSV
 * export. The fixture's model shares the fixture's world, and every test adds its players before
 * calling open(). A click on a player row sets the current player and asks the navigator for that
 * player's record list; the buttons leave for the map or the menu. The export asks the fake save
 * dialog for a path and writes every player's results as ResultsCsv makes them. On any failure it
 * keeps the old file and stays on the overview.
 */
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "records/record_list.h"
#include "records/records_overview.h"
#include "records/results_csv.h"
#include "records_fixture.h"

namespace tolvan {
namespace {

using testing::PracticeResult;
using testing::RecordsTest;
using testing::Result;

class RecordsOverviewTest : public RecordsTest {
public:
    // Initialized after the RecordsTest base, so world already exists when its state and services
    // are passed in.
    RecordsOverviewModel overview{world.state, world.services};
    const RecordsOverviewView& v() const { return overview.view(); }
    const std::array<std::string, kOverviewColumns>& row(int r) const { return v().cells[static_cast<std::size_t>(r)]; }
};

TEST_F(RecordsOverviewTest, WithoutPlayersOnlyTheHeadingsShowAndNoRowOpensAnything) {
    overview.open();
    EXPECT_EQ(row(0), (std::array<std::string, 8>{"名前", "周回数", "ﾚﾍﾞﾙ", "現在地", "試験回数", "合格", "練習回数",
                                                  "合格"}));
    // Rows 1 to kOverviewRows − 1 hold players; with none registered, every cell is empty.
    for (int r = 1; r < kOverviewRows; ++r)
        for (const std::string& cell : row(r)) EXPECT_EQ(cell, "") << "row " << r;
    // Row 0 is the heading. With nobody registered, no row, heading included, navigates or changes
    // the current player.
    for (int r = 0; r < kOverviewRows; ++r) overview.clickRow(r);
    EXPECT_TRUE(world.navigator.shown.empty());
    EXPECT_EQ(world.state.CurrentPlayer, 0);
}

TEST_F(RecordsOverviewTest, EachPlayerRowShowsLapsLevelPlaceAndCounts) {
    addPlayer("たろう      ");
    // The second player has 2 laps and position 3, which is ハノイ in the fixture's tour.
    const int second = addPlayer("Hanako      ", 2, 3);
    PlayerRecord& p = world.state.Players[static_cast<std::size_t>(second)];
    p.ExamCount = 1234;
    p.ExamPassCount = 56;
    p.PracticeCount = 7;
    p.PracticePassCount = 0;
    overview.open();

    // At Tokyo before the first lap: no lap text, level 0 in three places.
    EXPECT_EQ(row(1), (std::array<std::string, 8>{"たろう      ", "", "  0", "東京(日本)\n(スタート)", "0", "0", "0",
                                                  "0"}));
    // The city trimmed, the country in brackets right after it.
    EXPECT_EQ(row(2), (std::array<std::string, 8>{"Hanako      ", " 2周", "  3", "ハノイ(ベトナム)", "1234", "56", "7",
                                                  "0"}));
    // Row 3 has no player, so all its cells stay empty.
    for (const std::string& cell : row(3)) EXPECT_EQ(cell, "");
}

TEST_F(RecordsOverviewTest, APositionWithoutACityShowsNoPlace) {
    addPlayer("A", 0, 1);   // ソウル, stored with spaces around both names
    addPlayer("B", 0, 40);  // the tour above has no city 40
    addPlayer("C", 0, -3);  // garbled
    overview.open();
    // Both names are trimmed before they are joined, so "ソウル  " and " 韓国 " give ソウル(韓国).
    EXPECT_EQ(row(1)[3], "ソウル(韓国)");
    EXPECT_EQ(row(2)[3], "");
    // The level column shows the position right-aligned in three characters, even when no city
    // matches it.
    EXPECT_EQ(row(2)[2], " 40");
    // A negative position also shows no place.
    EXPECT_EQ(row(3)[3], "");
}

TEST_F(RecordsOverviewTest, AClickOnAPlayersRowOpensThatPlayersRecords) {
    addPlayer("たろう      ");
    addPlayer("はなこ      ");
    addPlayer("じろう      ");
    overview.open();
    overview.clickRow(0);   // the heading row
    overview.clickRow(4);   // below the last player
    // Neither the heading click nor the click below the last player navigates.
    EXPECT_TRUE(world.navigator.shown.empty());

    // Row 2 is the second player, in slot 2.
    overview.clickRow(2);
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::RecordList}));
    // The record list is asked to open on page 1.
    EXPECT_EQ(world.navigator.requests.back(), ScreenRequest{RecordListRequest{1}});
    EXPECT_EQ(world.state.CurrentPlayer, 2);
    // PlayerName gets the stored name untrimmed; the record list trims it when it opens.
    EXPECT_EQ(world.state.PlayerName, "はなこ      ");
    // Gone: a late click changes nothing.
    overview.clickRow(3);
    EXPECT_EQ(world.navigator.shown.size(), 1u);
    EXPECT_EQ(world.state.CurrentPlayer, 2);
}

TEST_F(RecordsOverviewTest, ButtonsAndTheCloseControlLeaveForTheirScreens) {
    struct Case {
        // A member pointer to the press under test, paired with the one request that press should
        // send.
        void (RecordsOverviewModel::*press)();
        ScreenRequest expected;
    };
    const Case cases[] = {
        {&RecordsOverviewModel::pressMap, MapRequest{MapMode::Viewing}},
        {&RecordsOverviewModel::pressCancel, ScreenRequest{Screen::Menu}},
        {&RecordsOverviewModel::closeWindow, ScreenRequest{Screen::Menu}},
    };
    for (const Case& c : cases) {
        // A fresh world per case, so requests holds only this press.
        testing::FakeWorld fresh;
        RecordsOverviewModel model{fresh.state, fresh.services};
        model.open();
        (model.*c.press)();
        ASSERT_EQ(fresh.navigator.requests.size(), 1u);
        EXPECT_EQ(fresh.navigator.requests[0], c.expected);
        // Every one of these presses leaves the screen.
        EXPECT_TRUE(model.hasLeft());
    }
}

// ---- the spreadsheet export -------------------------------------------------

class CsvExportTest : public RecordsOverviewTest {
public:
    // The full path of 成績.csv in the fake folder, as a save dialog would return it.
    std::string target() const { return world.folder.file("成績.csv"); }
    std::string written() const { return world.folder.read("成績.csv"); }
};

TEST_F(CsvExportTest, SavesEveryPlayersResultsWhereTheAdultChose) {
    writeResults(addPlayer("たろう      "), {Result(1, 3, 3, 9, 75, true, "20240512 090507 ")});
    writeResults(addPlayer("はなこ      "), {PracticeResult(60, 5, 605)});
    overview.open();
    // The fake dialog answers with this queued path.
    world.dialogs.savePaths.push_back(target());
    overview.pressSaveCsv();

    // The dialog, its file name and the message say that everyone's results go.
    EXPECT_EQ(world.dialogs.saveCaptions, (std::vector<std::string>{"全員の成績をCSVファイルに保存"}));
    EXPECT_EQ(world.dialogs.saveSuggestions, (std::vector<std::string>{"トルバン成績_全員.csv"}));
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"全員の成績をCSVファイルに保存しました。\n" + target()}));
    std::vector<PlayerResults> expected{{"たろう      ", {Result(1, 3, 3, 9, 75, true, "20240512 090507 ")}},
                                        {"はなこ      ", {PracticeResult(60, 5, 605)}}};
    // The expected text is ResultsCsv over the same players in slot order, which results_csv_test
    // checks on its own.
    EXPECT_EQ(written(), ResultsCsv(world.state, expected));
    // The Rename fault case below shows the export writes a second file and renames it over the
    // target; nothing of it may be left.
    EXPECT_FALSE(world.folder.exists("成績.csv.new"));
    // Exporting does not leave the overview.
    EXPECT_TRUE(world.navigator.shown.empty());
}

TEST_F(CsvExportTest, CancellingTheDialogSavesNothingAndSaysNothing) {
    addPlayer("たろう      ");
    overview.open();
    // No path is queued, so the fake dialog returns none, as when the adult cancels.
    overview.pressSaveCsv();
    EXPECT_TRUE(world.dialogs.shown.empty());
    EXPECT_FALSE(world.folder.exists("成績.csv"));
}

TEST_F(CsvExportTest, AFailureNamesTheErrorSaysNothingWasSavedAndKeepsTheOldFile) {
    writeResults(addPlayer("たろう      "), {PracticeResult(12, 8)});
    world.folder.write("成績.csv", "old contents");
    overview.open();
    struct Case {
        FileOp op;
        bool onResultFile;   // else on the CSV file being written
        int errnoValue;
        std::string line;
    };
    const Case cases[] = {
        {FileOp::Write, false, ENOSPC, "エラー 61: ディスクの空き容量が不足です."},
        {FileOp::Open, false, EROFS, "エラー 70: 書き込みできません."},
        {FileOp::Rename, false, EIO, "エラー 57 が発生しました."},
        {FileOp::Read, true, EIO, "エラー 57 が発生しました."},
    };
    for (const Case& c : cases) {
        world.dialogs.shown.clear();
        // The injector tells result files from the CSV by "Kiroku" in the path and fails only this
        // case's operation on that kind of file. c is captured by copy.
        SetFaultInjector([c](FileOp op, const std::string& path) {
            const bool resultFile = path.find("Kiroku") != std::string::npos;
            return op == c.op && resultFile == c.onResultFile ? c.errnoValue : 0;
        });
        // Each press uses up one queued path, so one is queued per case.
        world.dialogs.savePaths.push_back(target());
        overview.pressSaveCsv();
        SetFaultInjector(nullptr);
        // Each failure shows the numbered error line and a note that the CSV was not saved,
        // without the abort line that result-list errors end with.
        EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{c.line + "\nCSVファイルは保存されませんでした。"}));
        // The same target serves all four cases, and its old contents survive each failure,
        // including a failed rename.
        EXPECT_EQ(written(), "old contents");
        EXPECT_FALSE(world.folder.exists("成績.csv.new"));
    }
    // The program goes on: the overview is still there.
    EXPECT_TRUE(world.navigator.shown.empty());
    // A failed export does not leave the screen.
    EXPECT_FALSE(overview.hasLeft());
}

}  // namespace
}  // namespace tolvan
