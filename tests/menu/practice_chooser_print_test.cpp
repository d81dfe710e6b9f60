// The practice chooser's print mode: "プリント" turns it on, a stage button
// then asks whether to save a PDF or print, and the chooser is back in its
// ordinary mode whatever the answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/file_records.h"
#include "core/state/stage_table.h"
#include "support/fake_services.h"
#include "menu/practice_chooser.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// Records every sheet asked for; saving fails with `saveError` when set.
class RecordingWorksheets : public WorksheetOutput {
public:
    // One savePdf call as the chooser made it, kept so a test can check both the sheet ordered and
    // the path the save dialog returned.
    struct Saved {
        WorksheetOrder order;
        std::string path;
    };
    // Every savePdf call in call order, whether it returns an error or not.
    std::vector<Saved> saved;
    std::vector<WorksheetOrder> printed;
    // Returned unchanged by every savePdf call; the failure test sets it to a reason that the
    // chooser is expected to show ahead of its "not saved" line.
    std::string saveError;
    // Returned by every print call; false stands for a cancelled print dialog, after which no
    // further message box is expected.
    bool printWorks = true;

    // The call is recorded before the result is returned, so even a failed save shows up in
    // `saved`.
    std::string savePdf(const WorksheetOrder& order, const std::string& path) override {
        saved.push_back({order, path});
        return saveError;
    }
    bool print(const WorksheetOrder& order) override {
        printed.push_back(order);
        return printWorks;
    }
};

// Each test builds its own chooser over the fixture's FakeWorld. Presses are recorded there:
// dialog questions in world.dialogs, screens shown in world.navigator, and saved or printed sheets
// in `sheets`.
class ChooserPrintTest : public ::testing::Test {
public:
    FakeWorld world;
    RecordingWorksheets sheets;
    // An alias, so that edits made to `state` before a chooser is built are the state that chooser
    // and world.services share.
    ProgramState& state = world.state;

    ChooserPrintTest() {
        // Position k studies stage 87 - k, so a sheet's stage tells its row.
        for (int k = 1; k <= kStageCount; ++k) state.Order[static_cast<std::size_t>(k)].Stage =
            static_cast<std::int16_t>(87 - k);
        // The chooser is opened from its own mode, which no print path is expected to leave.
        state.PlayMode = PlayMode::Choosing;
    }

    // The three view fields checked together make up ordinary mode; every path out of print mode
    // is checked with this.
    void expectOrdinaryMode(const PracticeChooserView& v) {
        EXPECT_FALSE(v.printMode);
        EXPECT_EQ(v.subtitle, "練習する問題の、種類を選ぼう。");
        EXPECT_EQ(v.printCaption, "プリント");
    }
};

// With no WorksheetOutput passed, the button is hidden and pressPrint is ignored. Row 0 of page 1
// then opens the drill for position 1, stage 87 - 1 = 86.
TEST_F(ChooserPrintTest, WithoutWorksheetsThereIsNoPrintButton) {
    PracticeChooserModel chooser(state, world.services);
    EXPECT_FALSE(chooser.view().print.visible);
    chooser.pressPrint();
    expectOrdinaryMode(chooser.view());
    chooser.pressStage(0);
    ASSERT_EQ(world.navigator.shown.size(), 1u);
    EXPECT_EQ(world.navigator.requests[0].as<DrillRequest>()->stage, 86);
}

TEST_F(ChooserPrintTest, PrintTogglesAModeThatShowsOnTheScreen) {
    PracticeChooserModel chooser(state, world.services, &sheets);
    EXPECT_TRUE(chooser.view().print.visible);
    EXPECT_TRUE(chooser.view().print.enabled);
    expectOrdinaryMode(chooser.view());

    chooser.pressPrint();
    EXPECT_TRUE(chooser.view().printMode);
    EXPECT_EQ(chooser.view().subtitle, "プリントする問題の、種類を選ぼう。");
    EXPECT_EQ(chooser.view().printCaption, "プリントをやめる");
    // Turning pages keeps the mode.
    chooser.pressNextPage();
    EXPECT_TRUE(chooser.view().printMode);

    chooser.pressPrint();
    expectOrdinaryMode(chooser.view());
    // Rows are numbered from 0 within a page of 13 rows, so page 2 row 2 is position 13 + 2 + 1 =
    // 16.
    chooser.pressStage(2);   // page 2, position 16: an ordinary drill again
    EXPECT_TRUE(world.dialogs.shown.empty());
    ASSERT_EQ(world.navigator.requests.size(), 1u);
    EXPECT_EQ(world.navigator.requests[0].as<DrillRequest>()->stage, 87 - 16);
}

// The sheet's seed comes from the clock's time of day, here 9:30:15.250. Each sheet is for one
// stage, with 20 questions and no title.
TEST_F(ChooserPrintTest, YesSavesTheStagesSheetWhereTheAdultChooses) {
    PracticeChooserModel chooser(state, world.services, &sheets);
    world.clock.time = {2024, 5, 10, 9, 30, 15, 250};
    // The queued answer says yes to the PDF question. The queued path is what the save dialog
    // returns.
    world.dialogs.answers = {true};
    world.dialogs.savePaths = {std::string("/tmp/sheets/stage.pdf")};
    chooser.pressNextPage();
    chooser.pressPrint();
    // Page 2 row 3 is position 13 + 3 + 1 = 17, which studies stage 70.
    chooser.pressStage(3);   // position 17

    ASSERT_EQ(sheets.saved.size(), 1u);
    EXPECT_TRUE(sheets.printed.empty());
    const WorksheetOrder& order = sheets.saved[0].order;
    EXPECT_EQ(order.stages, std::vector<int>{87 - 17});
    EXPECT_EQ(order.count, 20);
    EXPECT_EQ(order.seed, WorksheetSeedFromClock(9, 30, 15, 250));
    EXPECT_TRUE(order.title.empty());
    EXPECT_EQ(sheets.saved[0].path, "/tmp/sheets/stage.pdf");
    // The save dialog is offered the stage's name plus ".pdf" as the file name.
    EXPECT_EQ(world.dialogs.saveSuggestions, std::vector<std::string>{StageName(87 - 17) + ".pdf"});
    EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"PDFに保存しますか？（いいえ：印刷する）",
                                                             "プリントをPDFファイルに保存しました。\n/tmp/sheets/stage.pdf"}));
    EXPECT_TRUE(world.navigator.shown.empty()) << "printing opens no drill";
    expectOrdinaryMode(chooser.view());
    EXPECT_FALSE(chooser.hasLeft());
}

TEST_F(ChooserPrintTest, NoPrintsTheSheetThroughThePrintDialog) {
    PracticeChooserModel chooser(state, world.services, &sheets);
    world.dialogs.answers = {false};
    sheets.printWorks = false;   // the adult cancelled the print dialog
    chooser.pressPrint();
    chooser.pressStage(0);
    ASSERT_EQ(sheets.printed.size(), 1u);
    EXPECT_EQ(sheets.printed[0].stages, std::vector<int>{86});
    EXPECT_TRUE(sheets.saved.empty());
    EXPECT_TRUE(world.dialogs.saveSuggestions.empty());
    EXPECT_EQ(world.dialogs.shown.size(), 1u) << "nothing more after the print dialog";
    EXPECT_TRUE(world.navigator.shown.empty());
    expectOrdinaryMode(chooser.view());
}

TEST_F(ChooserPrintTest, ACancelledOrFailedSaveSavesNothingAndSaysSo) {
    PracticeChooserModel chooser(state, world.services, &sheets);
    // The save dialog cancelled: no sheet, no further box.
    world.dialogs.answers = {true, true};
    chooser.pressPrint();
    chooser.pressStage(0);
    EXPECT_TRUE(sheets.saved.empty());
    EXPECT_EQ(world.dialogs.shown.size(), 1u);
    expectOrdinaryMode(chooser.view());

    // A file that cannot be written: its reason, then that nothing was saved.
    sheets.saveError = "cannot write /media/usb0/x.pdf: No such file or directory";
    world.dialogs.savePaths = {std::string("/media/usb0/x.pdf")};
    chooser.pressPrint();
    chooser.pressStage(1);
    ASSERT_EQ(sheets.saved.size(), 1u);
    EXPECT_EQ(sheets.saved[0].order.stages, std::vector<int>{85});
    // The first round's question, the second round's question, then the error box.
    ASSERT_EQ(world.dialogs.shown.size(), 3u);
    EXPECT_EQ(world.dialogs.shown[2], sheets.saveError + "\nPDFファイルは保存されませんでした。");
    expectOrdinaryMode(chooser.view());
    EXPECT_TRUE(world.navigator.shown.empty());
}

// Position 1 has no stage, so in print mode its button asks nothing and opens nothing.
TEST_F(ChooserPrintTest, APositionWithoutAStagePrintsNothing) {
    state.Order[1].Stage = 0;
    PracticeChooserModel chooser(state, world.services, &sheets);
    chooser.pressPrint();
    chooser.pressStage(0);
    EXPECT_TRUE(world.dialogs.shown.empty());
    EXPECT_TRUE(sheets.saved.empty());
    EXPECT_TRUE(sheets.printed.empty());
    EXPECT_TRUE(world.navigator.shown.empty());
}

// After pressBack the chooser has left, so the later print and stage presses are ignored and only
// the menu was shown.
TEST_F(ChooserPrintTest, PrintModeIsOverOnceTheChooserIsLeft) {
    PracticeChooserModel chooser(state, world.services, &sheets);
    chooser.pressPrint();
    chooser.pressBack();
    chooser.pressPrint();
    chooser.pressStage(0);
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::Menu});
    EXPECT_TRUE(world.dialogs.shown.empty());
}

}  // namespace
}  // namespace tolvan
