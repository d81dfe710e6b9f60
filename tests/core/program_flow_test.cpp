// The practice shortcut of the command line and the exit sequence.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/screen_kit/program_flow.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

TEST(PracticeOption, IsReadOrRefusedWithAReason) {
    struct Case { std::vector<std::string> args; bool parsed; int stage; int player; };
    const Case cases[] = {
        {{}, false, 0, 0},
        {{"--practice", "12", "--player", "2"}, true, 12, 2},
        {{"--player", "1", "--practice", "86"}, true, 86, 1},
        {{"--practice", "87", "--player", "1"}, false, 0, 0},
        {{"--practice", "0", "--player", "1"}, false, 0, 0},
        {{"--practice", "12"}, false, 0, 0},
        {{"--practice", "x", "--player", "1"}, false, 0, 0},
        {{"--stage", "12"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto option = ParsePracticeOption(c.args, error);
        ASSERT_EQ(option.has_value(), c.parsed) << ::testing::PrintToString(c.args);
        EXPECT_EQ(error.empty(), c.parsed || c.args.empty()) << ::testing::PrintToString(c.args);
        if (option) {
            EXPECT_EQ(option->stage, c.stage);
            EXPECT_EQ(option->player, c.player);
        }
    }
}

// TakeFullScreenOption removes every exact "--fullscreen" from the vector, wherever it stands and
// however often it repeats, and reports whether any was there. The other arguments keep their
// order and then go through ParsePracticeOption, the same as a command line that never had the
// flag.
TEST(FullScreenOption, IsTakenOutWhereverItStandsAndLeavesTheRestToThePractice) {
    using Args = std::vector<std::string>;
    struct Case { Args args; bool fullScreen; Args rest; };
    const Case cases[] = {
        {{}, false, {}},
        {{"--fullscreen"}, true, {}},
        {{"--fullscreen", "--practice", "12", "--player", "2"}, true, {"--practice", "12", "--player", "2"}},
        {{"--practice", "12", "--fullscreen", "--player", "2"}, true, {"--practice", "12", "--player", "2"}},
        {{"--practice", "12", "--player", "2", "--fullscreen", "--fullscreen"}, true,
         {"--practice", "12", "--player", "2"}},
        {{"--practice", "12", "--player", "2"}, false, {"--practice", "12", "--player", "2"}},
        // Only the whole word: the rest is refused as before.
        {{"--fullscreen=1"}, false, {"--fullscreen=1"}},
        {{"--full"}, false, {"--full"}},
    };
    for (const Case& c : cases) {
        // A copy is needed because TakeFullScreenOption edits its argument in place and the case
        // is const.
        Args args = c.args;
        EXPECT_EQ(TakeFullScreenOption(args), c.fullScreen) << ::testing::PrintToString(c.args);
        EXPECT_EQ(args, c.rest) << ::testing::PrintToString(c.args);
        std::string error;
        const auto practice = ParsePracticeOption(args, error);
        // Once the flag is out, a practice option is expected exactly when the rest starts with
        // "--practice". Every such rest in these cases also carries a valid stage and player.
        EXPECT_EQ(practice.has_value(), !c.rest.empty() && c.rest[0] == "--practice")
            << ::testing::PrintToString(c.args);
        // An empty rest gives no practice and no error, as in the first test. A leftover such as
        // "--fullscreen=1" is refused and must carry a reason.
        EXPECT_EQ(error.empty(), c.rest.empty() || practice.has_value()) << ::testing::PrintToString(c.args);
    }
}

// Player 3 lies beyond PlayerCount 2, so StartPractice refuses it, fills the error and leaves
// CurrentPlayer at its starting 0.
TEST(PracticeOption, StartsAPracticeOfARegisteredPlayer) {
    ProgramState state;
    state.PlayerCount = 2;
    state.Players[2].Name = "じろう      ";
    std::string error;
    EXPECT_FALSE(StartPractice(state, {12, 3}, error));
    EXPECT_NE(error.find("登録されていません"), std::string::npos);
    EXPECT_EQ(state.CurrentPlayer, 0);   // nothing changed
    const std::optional<DrillRequest> drill = StartPractice(state, {12, 2}, error);
    ASSERT_TRUE(drill);
    // The player is chosen; the stage and the mode travel in the request.
    EXPECT_EQ(*drill, (DrillRequest{12, PlayMode::Practice, false}));
    EXPECT_EQ(state.CurrentPlayer, 2);
    EXPECT_EQ(state.PlayerName, "じろう      ");
    // CurrentStage stays 0 because the stage reaches the drill only through the returned request,
    // never through the state.
    EXPECT_EQ(state.CurrentStage, 0);
}

// Stages fall into three bands, and the edges of each band are checked: 1 to 58 open the integer
// drill, 59 to 78 the fraction drill and 79 to 86 the percentage drill. 0, 87 and a negative stage
// give no request at all.
TEST(PracticeDrill, OpensTheStagesDrillForPracticeAndNothingOutsideTheCatalogue) {
    struct Case { int stage; bool opens; Screen drill; };
    const Case cases[] = {
        {1, true, Screen::IntegerDrill},     {58, true, Screen::IntegerDrill},
        {59, true, Screen::FractionDrill},   {78, true, Screen::FractionDrill},
        {79, true, Screen::PercentageDrill}, {86, true, Screen::PercentageDrill},
        {0, false, Screen::Menu},            {87, false, Screen::Menu},
        {-1, false, Screen::Menu},
    };
    for (const Case& c : cases) {
        const std::optional<DrillRequest> next = PracticeDrill(c.stage);
        ASSERT_EQ(next.has_value(), c.opens) << c.stage;
        if (!c.opens) continue;
        EXPECT_EQ(ScreenOf(*next), c.drill) << c.stage;
        // Every opened drill is asked for in practice mode with the last field false, the same
        // request that StartPractice returns for stage 12.
        EXPECT_EQ(*next, (DrillRequest{c.stage, PlayMode::Practice, false})) << c.stage;
    }
}

// With the calculator open, the exit sequence closes it once, writes Player5.dat into the folder,
// shows no dialog and returns 0.
TEST(ExitSequence, ClosesTheCalculatorAndSavesThePlayers) {
    FakeWorld world;
    world.calculator.open = true;
    EXPECT_EQ(RunExitSequence(world.state, world.services), 0);
    EXPECT_EQ(world.calculator.closed, 1);
    EXPECT_TRUE(world.folder.exists("Player5.dat"));
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST(ExitSequence, APlayerFileThatCannotBeWrittenIsReported) {
    FakeWorld world;
    // A record folder that does not exist makes the player save fail, so the sequence returns 1
    // and shows a single dialog with the stop message. The calculator close is still counted once,
    // even though this fake calculator was never marked open.
    world.state.RecordPath = world.folder.path() + "/missing-disk";
    EXPECT_EQ(RunExitSequence(world.state, world.services), 1);
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_NE(world.dialogs.shown[0].find("処理を中止します。"), std::string::npos);
    EXPECT_EQ(world.calculator.closed, 1);
}

}  // namespace
}  // namespace tolvan
