// The practice chooser: its seven pages of tour positions, and the drill
// each stage button opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/screen_kit/program_flow.h"
#include "core/state/stage_table.h"
#include "support/fake_services.h"
#include "support/result_records.h"
#include "menu/practice_chooser.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// The order studies stage 87 - k at position k, so a row's stage tells
// which order record it came from; every city name keeps its padding.
class PracticeChooserTest : public ::testing::Test {
public:
    FakeWorld world;
    ProgramState& state = world.state;

    // Every test starts from the same tour: 86 positions whose stages count down from 86 to 1.
    PracticeChooserTest() {
        for (int k = 1; k <= kStageCount; ++k) {
            // The index runs from 1, so element 0 of Order and Cities is never filled here.
            const auto n = static_cast<std::size_t>(k);
            state.Order[n].Stage = static_cast<std::int16_t>(87 - k);
            // The leading space and trailing padding let expectPage confirm that rows show the
            // city name exactly as stored, without trimming.
            state.Cities[n].CityName = " City" + std::to_string(k) + "    ";
        }
        // Zero here lets the tests show that pressing a stage leaves CurrentStage alone and
        // carries the stage only in the request.
        state.CurrentStage = 0;
        state.PlayMode = PlayMode::Choosing;
    }

    // The inverse of the constructor's mapping: position 1 gives stage 86 and position 86 gives
    // stage 1.
    static int StageAt(int position) { return 87 - position; }
    static std::string CityAt(int position) { return " City" + std::to_string(position) + "    "; }

    // Checks every row of the page shown: positions first..last, then hidden rows.
    void expectPage(const PracticeChooserView& v, int page, int first, int last) {
        EXPECT_EQ(v.page, page);
        // Each of the kChooserRows rows is checked, including hidden rows past `last`.
        for (int i = 0; i < kChooserRows; ++i) {
            const ChooserRow& row = v.rows[static_cast<std::size_t>(i)];
            const int position = first + i;
            // Only the last page has rows past its last position; on page 7, rows 8 to 12 would be
            // positions 87 to 91.
            if (position > last) {
                EXPECT_FALSE(row.visible) << "page " << page << " row " << i;
                continue;
            }
            EXPECT_TRUE(row.visible) << "page " << page << " row " << i;
            EXPECT_EQ(row.position, std::to_string(position));
            EXPECT_EQ(row.stageName, StageName(StageAt(position))) << position;
            EXPECT_TRUE(row.stageEnabled) << position;
            EXPECT_EQ(row.city, CityAt(position));
        }
        // Previous is shown only after page 1 and Next only before the last page; an ended button
        // is also disabled, as the page-one test checks.
        EXPECT_EQ(v.previous.visible, page > 1) << page;
        EXPECT_EQ(v.next.visible, page < kChooserPages) << page;
        if (page > 1) {
            EXPECT_TRUE(v.previous.enabled) << page;
        }
        if (page < kChooserPages) {
            EXPECT_TRUE(v.next.enabled) << page;
        }
    }
};

TEST_F(PracticeChooserTest, OpensAtPageOneWithOnlyTheNextPageButton) {
    PracticeChooserModel chooser(state, world.services);
    expectPage(chooser.view(), 1, 1, 13);
    EXPECT_EQ(chooser.view().previous, (ControlFlags{false, false}));
    EXPECT_EQ(chooser.view().next, (ControlFlags{true, true}));
    EXPECT_EQ(chooser.view().rows[0].stageName, "百分率、小数、歩合の復習");
    EXPECT_EQ(chooser.view().rows[12].stageName, "３つの真分数の足し引き混合算１");
}

// With 13 rows a page, page p covers positions 13(p - 1) + 1 to 13p. The last page runs from 79 to
// 86, eight rows, since 86 = 6 * 13 + 8.
TEST_F(PracticeChooserTest, EveryPageListsItsThirteenPositionsAndTheLastOnlyEight) {
    struct Case { int page; int first; int last; };
    const Case cases[] = {{1, 1, 13}, {2, 14, 26}, {5, 53, 65}, {6, 66, 78}, {7, 79, 86}};
    for (const Case& c : cases) {
        PracticeChooserModel chooser(state, world.services);
        for (int p = 1; p < c.page; ++p) chooser.pressNextPage();
        expectPage(chooser.view(), c.page, c.first, c.last);
    }
}

// Extra presses past either end are ignored and never navigate.
TEST_F(PracticeChooserTest, PagingBackFromTheLastPageShowsEveryRowAgain) {
    PracticeChooserModel chooser(state, world.services);
    for (int p = 1; p < kChooserPages; ++p) chooser.pressNextPage();
    chooser.pressNextPage();   // nothing after the last page
    expectPage(chooser.view(), 7, 79, 86);
    chooser.pressPreviousPage();
    expectPage(chooser.view(), 6, 66, 78);
    for (int p = 6; p > 1; --p) chooser.pressPreviousPage();
    chooser.pressPreviousPage();   // nothing before the first
    expectPage(chooser.view(), 1, 1, 13);
    EXPECT_TRUE(world.navigator.shown.empty());
}

TEST_F(PracticeChooserTest, AStageButtonOpensTheDrillOfTheStageStudiedAtItsPosition) {
    struct Case { int page; int row; int stage; Screen drill; };
    // The cases sit either side of where the drill screen changes: stages 79 and 78, then 59 and
    // 58.
    const Case cases[] = {
        {1, 0, 86, Screen::PercentageDrill},   // position 1
        {1, 7, 79, Screen::PercentageDrill},   // position 8
        {1, 8, 78, Screen::FractionDrill},     // position 9
        {3, 1, 59, Screen::FractionDrill},     // position 28
        {3, 2, 58, Screen::IntegerDrill},      // position 29
        {7, 7, 1, Screen::IntegerDrill},       // position 86, the last row shown
    };
    for (const Case& c : cases) {
        // Each case gets a fresh FakeWorld, since the chooser leaves after its first stage and the
        // navigator's record must start empty.
        FakeWorld w;
        w.state = state;
        PracticeChooserModel chooser(w.state, w.services);
        for (int p = 1; p < c.page; ++p) chooser.pressNextPage();
        chooser.pressStage(c.row);
        // A practice request for the stage at that position, with false as its last field.
        const ScreenRequest expected = DrillRequest{c.stage, PlayMode::Practice, false};
        EXPECT_EQ(w.navigator.requests, std::vector<ScreenRequest>{expected}) << c.stage;
        EXPECT_EQ(w.navigator.shown, std::vector<Screen>{c.drill}) << c.stage;
        // The stage travels in the request alone.
        EXPECT_EQ(w.state.CurrentStage, 0);
        EXPECT_EQ(w.state.PlayMode, PlayMode::Choosing);
        EXPECT_TRUE(chooser.hasLeft());
        // Once the chooser has left, a second press on the same row sends no second request.
        chooser.pressStage(c.row);   // a late click opens nothing more
        EXPECT_EQ(w.navigator.requests.size(), 1u);
    }
}

// The request the chooser sends must equal what StartPractice gives for the same stage. The page
// and row come from the position: position 27 gives page (26 / 13) + 1 = 3 and row 26 % 13 = 0.
TEST_F(PracticeChooserTest, OpensTheSameDrillAsTheCommandLineForEveryStage) {
    // Set before either copy is taken, so both paths start from the same state.
    state.PlayerCount = 1;
    for (int position = 1; position <= kStageCount; ++position) {
        const int stage = StageAt(position);
        FakeWorld fromChooser;
        fromChooser.state = state;
        PracticeChooserModel chooser(fromChooser.state, fromChooser.services);
        const int page = (position - 1) / kChooserRows + 1;
        for (int p = 1; p < page; ++p) chooser.pressNextPage();
        chooser.pressStage((position - 1) % kChooserRows);

        // A separate copy, so nothing the command line path changes can reach the chooser's state.
        ProgramState fromCommandLine = state;
        std::string error;
        const std::optional<DrillRequest> drill = StartPractice(fromCommandLine, {stage, 1}, error);
        ASSERT_TRUE(drill) << error;
        ASSERT_EQ(fromChooser.navigator.requests.size(), 1u) << stage;
        EXPECT_EQ(fromChooser.navigator.requests[0], ScreenRequest{*drill}) << stage;
    }
}

TEST_F(PracticeChooserTest, AChangedOrderShowsAndOpensTheStageNowStudiedThere) {
    // Position 5 shows on page 1 row 4, and position 80 on page 7 row 80 - 79 = 1.
    state.Order[5].Stage = 40;
    state.Order[80].Stage = 63;
    PracticeChooserModel chooser(state, world.services);
    EXPECT_EQ(chooser.view().rows[4].stageName, "小数と整数のわり算４");
    for (int p = 1; p < kChooserPages; ++p) chooser.pressNextPage();
    EXPECT_EQ(chooser.view().rows[1].position, "80");
    EXPECT_EQ(chooser.view().rows[1].stageName, "２つの帯分数の足し算１");
    chooser.pressStage(1);
    ASSERT_EQ(world.navigator.requests.size(), 1u);
    EXPECT_EQ(ScreenOf(world.navigator.requests[0]), Screen::FractionDrill);
    EXPECT_EQ(world.navigator.requests[0], (ScreenRequest{DrillRequest{63, PlayMode::Practice, false}}));
}

TEST_F(PracticeChooserTest, ARowWhoseOrderRecordNamesNoStageOpensNothing) {
    // A short or damaged order file leaves records without a stage.
    state.Order[2].Stage = 0;
    // A stage above 86 and a negative stage are treated like a zero stage: the row is shown with
    // no name, and its button is disabled and does nothing.
    state.Order[3].Stage = 87;
    state.Order[4].Stage = -1;
    PracticeChooserModel chooser(state, world.services);
    // Rows 1 to 3 of page 1 are positions 2 to 4, the three records changed above.
    for (int row : {1, 2, 3}) {
        const ChooserRow& shown = chooser.view().rows[static_cast<std::size_t>(row)];
        EXPECT_TRUE(shown.visible) << row;
        EXPECT_EQ(shown.stageName, "") << row;
        EXPECT_FALSE(shown.stageEnabled) << row;
        chooser.pressStage(row);
    }
    // Row numbers outside 0..12 are ignored.
    chooser.pressStage(13);
    chooser.pressStage(-1);
    EXPECT_TRUE(world.navigator.shown.empty());
    EXPECT_FALSE(chooser.hasLeft());
    EXPECT_EQ(state.CurrentStage, 0);
}

// Positions 87 and up do not exist, so rows 8 to 12 of page 7 are hidden and pressing them is
// ignored.
TEST_F(PracticeChooserTest, HiddenRowsOfTheLastPageOpenNothing) {
    PracticeChooserModel chooser(state, world.services);
    for (int p = 1; p < kChooserPages; ++p) chooser.pressNextPage();
    for (int row = 8; row < kChooserRows; ++row) chooser.pressStage(row);
    EXPECT_TRUE(world.navigator.shown.empty());
}

TEST_F(PracticeChooserTest, BackAndTheCloseControlGoToTheMenu) {
    // The close control and Back are checked to have the same effect, even from page 2.
    for (bool viaClose : {false, true}) {
        FakeWorld w;
        w.state = state;
        PracticeChooserModel chooser(w.state, w.services);
        chooser.pressNextPage();
        viaClose ? chooser.closeWindow() : chooser.pressBack();
        EXPECT_EQ(w.navigator.shown, std::vector<Screen>{Screen::Menu}) << viaClose;
        EXPECT_EQ(w.state.CurrentStage, 0);
    }
}

// The marks and "苦手な問題" come from the player's result file.
class PracticeChooserMarksTest : public PracticeChooserTest {
public:
    // The encoded records are written as the result file the chooser reads; only open() reads it,
    // which is why every test here calls open() after building the chooser.
    void writeHistory(const std::vector<ResultRecord>& history) {
        std::string bytes;
        for (const ResultRecord& r : history) bytes += EncodeResultRecord(r);
        world.folder.write("Kiroku50.dat", bytes);
    }
    // A set of `stage` with `correct` answers, flagged passed at 8 or more.
    static ResultRecord Set(int stage, int correct) {
        return testing::Result(2, stage, 0, correct, 120, correct >= 8);
    }
};

TEST_F(PracticeChooserMarksTest, EachRowShowsTheMarkOfItsStage) {
    // Positions 1, 2 and 14 study stages 86, 85 and 73.
    writeHistory({Set(86, 6), Set(86, 9), Set(85, 9), Set(85, 5), Set(73, 10)});
    PracticeChooserModel chooser(state, world.services);
    chooser.open();
    // A reference: after pressNextPage it already shows page 2, whose row 0 is position 14, stage
    // 73.
    const PracticeChooserView& v = chooser.view();
    EXPECT_EQ(v.legend, kMarkLegend);
    EXPECT_EQ(v.rows[0].mark, "◎");
    EXPECT_EQ(v.rows[0].markMeaning, "合格した");
    EXPECT_EQ(v.rows[1].mark, "△");
    EXPECT_EQ(v.rows[1].markMeaning, "もう少し");
    for (int i = 2; i < kChooserRows; ++i) EXPECT_EQ(v.rows[static_cast<std::size_t>(i)].mark, "") << i;
    chooser.pressNextPage();
    EXPECT_EQ(v.rows[0].mark, "◎");
    EXPECT_EQ(v.rows[1].mark, "");
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST_F(PracticeChooserMarksTest, WeakestOpensThePracticeOfTheWeakestStage) {
    // Stage 40 was tried twice without reaching 9; stage 41 reached 9. The weakest stage is taken
    // from the records, whichever page is showing.
    writeHistory({Set(40, 7), Set(41, 9), Set(40, 8)});
    PracticeChooserModel chooser(state, world.services);
    chooser.open();
    chooser.pressNextPage();   // whatever page is shown
    chooser.pressWeakest();
    const ScreenRequest expected = DrillRequest{40, PlayMode::Practice, false};
    EXPECT_EQ(world.navigator.requests, std::vector<ScreenRequest>{expected});
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::IntegerDrill});
    chooser.pressWeakest();   // a late press opens nothing more
    EXPECT_EQ(world.navigator.requests.size(), 1u);
}

TEST_F(PracticeChooserMarksTest, WithNothingTriedWeakestOpensTheNextStageOnTheTour) {
    state.Players[1].Position = 9;   // position 10 studies stage 77
    PracticeChooserModel chooser(state, world.services);
    chooser.open();
    for (const ChooserRow& row : chooser.view().rows) EXPECT_EQ(row.mark, "");
    chooser.pressWeakest();
    ASSERT_EQ(world.navigator.requests.size(), 1u);
    EXPECT_EQ(world.navigator.requests[0].as<DrillRequest>()->stage, 77);
    EXPECT_EQ(ScreenOf(world.navigator.requests[0]), Screen::FractionDrill);
}

TEST_F(PracticeChooserMarksTest, AnUnreadableResultFileIsShownAndTheChooserStillWorks) {
    // The record path points at a folder that does not exist. The chooser reports error 71, naming
    // the result file, and carries on.
    state.RecordPath = world.folder.path() + "/gone";
    PracticeChooserModel chooser(state, world.services);
    chooser.open();
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    const std::string& box = world.dialogs.shown[0];
    EXPECT_EQ(box.rfind("エラー 71", 0), 0u) << box;
    EXPECT_NE(box.find(ResultFilePath(state, 1)), std::string::npos) << box;
    EXPECT_EQ(box.find("処理を中止"), std::string::npos) << box;   // the program goes on
    EXPECT_EQ(chooser.view().legend, kMarksUnread);
    EXPECT_FALSE(chooser.hasLeft());
    // Row 2 is position 3, stage 84. Stages still open with no marks read.
    chooser.pressStage(2);
    ASSERT_EQ(world.navigator.requests.size(), 1u);
    EXPECT_EQ(world.navigator.requests[0].as<DrillRequest>()->stage, 84);
}

}  // namespace
}  // namespace tolvan
