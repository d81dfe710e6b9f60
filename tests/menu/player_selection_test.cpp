// Player selection: the registered names, taking the chosen player into
// the program state and where each button leads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/fake_services.h"
#include "menu/player_selection.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// Three registered players; the order studies stage 87 - k at position k,
// so a stage tells which order record it came from.
class PlayerSelectionTest : public ::testing::Test {
public:
    // The fake world owns the program state together with the fake services, dialogs and
    // navigator, so each test can inspect everything the screen touched.
    FakeWorld world;
    // This is a reference rather than a copy, so the fixture's edits reach any screen built on
    // world.services with this state.
    ProgramState& state = world.state;

    PlayerSelectionTest() {
        // Three registered players means only slots 1 to 3 should get buttons.
        state.PlayerCount = 3;
        state.Players[1].Name = "たろう      ";
        state.Players[2].Name = "Hanako      ";
        state.Players[3].Name = "じろう      ";
        // Slot 4 has a name but lies beyond PlayerCount, so it must still stay hidden.
        state.Players[4].Name = "unregistered";
        // For example, k = 1 gives stage 86 and k = 13 gives stage 74, so every order record has a
        // distinct stage.
        for (int k = 1; k <= kStageCount; ++k) state.Order[static_cast<std::size_t>(k)].Stage = static_cast<std::int16_t>(87 - k);
        state.CurrentPlayer = 0;
        state.CurrentStage = 0;
        state.PlayerName.clear();
        state.PlayMode = PlayMode::Choosing;
    }
};

TEST_F(PlayerSelectionTest, ShowsTheRegisteredNamesAsStoredInSlotOrder) {
    struct Case { int registered; int visible; };
    // The registered count is clamped: -1 shows no buttons and 9 shows only five.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{-1, 0}, Case{9, 5}}) {
        state.PlayerCount = static_cast<std::int16_t>(c.registered);
        // Every slot gets a name, so a hidden button with text would show that the count was
        // ignored.
        for (int p = 1; p <= kMaxPlayers; ++p)
            state.Players[static_cast<std::size_t>(p)].Name = "P" + std::to_string(p) + "          ";
        // A fresh screen is built for each case; a selected value of -1 means no button is chosen
        // yet.
        PlayerSelectionModel screen(state, world.services);
        const PlayerSelectionView& v = screen.view();
        // The case number is attached to the failure message so a failure names the count that
        // broke.
        EXPECT_EQ(v.selected, -1) << c.registered;
        for (int i = 0; i < kMaxPlayers; ++i) {
            const PlayerOption& option = v.players[static_cast<std::size_t>(i)];
            EXPECT_EQ(option.visible, i < c.visible) << c.registered << " players, button " << i;
            EXPECT_EQ(option.name, i < c.visible ? "P" + std::to_string(i + 1) + "          " : "")
                << c.registered << " players, button " << i;
        }
    }
}

TEST_F(PlayerSelectionTest, ThreePlayersShowThreeButtonsWithTheirPaddedNames) {
    PlayerSelectionModel screen(state, world.services);
    const auto& players = screen.view().players;
    EXPECT_EQ(players[0], (PlayerOption{"たろう      ", true}));
    EXPECT_EQ(players[1], (PlayerOption{"Hanako      ", true}));
    EXPECT_EQ(players[2], (PlayerOption{"じろう      ", true}));
    EXPECT_EQ(players[3], (PlayerOption{"", false}));
    EXPECT_EQ(players[4], (PlayerOption{"", false}));
}

TEST_F(PlayerSelectionTest, WithoutANameChosenBothButtonsAskForOneAndOpenNothing) {
    // Both buttons are run through the same checks, with the caption naming the failing one.
    const std::pair<const char*, std::function<void(PlayerSelectionModel&)>> buttons[] = {
        {"試験", [](PlayerSelectionModel& s) { s.pressExam(); }},
        {"練習", [](PlayerSelectionModel& s) { s.pressPractice(); }},
    };
    for (const auto& [caption, press] : buttons) {
        // Each button gets its own world, so dialog and navigation counts do not carry over
        // between them.
        FakeWorld w;
        w.state.PlayerCount = 3;
        w.state.CurrentPlayer = 2;
        // These earlier values show that a refused press leaves the current player and stage
        // untouched.
        w.state.CurrentStage = 40;
        PlayerSelectionModel screen(w.state, w.services);
        press(screen);
        // Pressing twice shows the prompt twice, so a refusal is not remembered or latched.
        press(screen);
        EXPECT_EQ(w.dialogs.shown, (std::vector<std::string>(2, "勉強する人をえらんでください。"))) << caption;
        EXPECT_EQ(w.dialogs.titles, (std::vector<std::string>(2, "Tolvan5"))) << caption;
        EXPECT_TRUE(w.navigator.shown.empty()) << caption;
        EXPECT_FALSE(screen.hasLeft()) << caption;
        EXPECT_EQ(w.state.CurrentPlayer, 2) << caption;
        EXPECT_EQ(w.state.CurrentStage, 40) << caption;
        // Choosing a name afterwards lets the same button through.
        screen.choose(0);
        // The press now opens exactly one screen and adds no third dialog.
        press(screen);
        EXPECT_EQ(w.navigator.shown.size(), 1u) << caption;
        EXPECT_EQ(w.dialogs.shown.size(), 2u) << caption;
    }
}

// The player's position n selects order record n + 1; for example, position 12 gives record 13 and
// stage 87 - 13 = 74. Position 86 and negative positions wrap to record 1.
TEST_F(PlayerSelectionTest, TheExamStartsAtTheStageAfterThePlayersPosition) {
    struct Case { int button; int position; int orderRecord; };
    const Case cases[] = {
        {0, 0, 1},     // a new player: the first record of the order
        {1, 12, 13},
        {2, 85, 86},   // the last city before Tokyo
        {1, 86, 1},    // only a damaged file holds 86: counted as a new lap
        {0, -3, 1},
    };
    for (const Case& c : cases) {
        FakeWorld w;
        // Each case copies the fixture state, so it starts from the three registered players.
        w.state = state;
        const int player = c.button + 1;
        w.state.Players[static_cast<std::size_t>(player)].Position = static_cast<std::int16_t>(c.position);
        PlayerSelectionModel screen(w.state, w.services);
        screen.choose(c.button);
        screen.pressExam();
        EXPECT_EQ(w.state.CurrentPlayer, player) << c.position;
        EXPECT_EQ(w.state.PlayerName, state.Players[static_cast<std::size_t>(player)].Name) << c.position;
        EXPECT_EQ(w.state.CurrentStage, 87 - c.orderRecord) << c.position;
        EXPECT_EQ(w.state.PlayMode, PlayMode::Exam);
        // An exam is opened through a map request in exam-start mode rather than a plain screen.
        EXPECT_EQ(w.navigator.requests, (std::vector<ScreenRequest>{MapRequest{MapMode::ExamStart}}));
        EXPECT_TRUE(w.dialogs.shown.empty());
        EXPECT_TRUE(screen.hasLeft());
    }
}

TEST_F(PlayerSelectionTest, PracticeTakesTheChosenPlayerToThePracticeChooser) {
    // Position 40 leads to record 41, so the expected stage is 87 - 41 = 46.
    state.Players[3].Position = 40;
    PlayerSelectionModel screen(state, world.services);
    screen.choose(0);
    screen.choose(2);   // the last choice counts
    screen.pressPractice();
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::PracticeChooser});
    EXPECT_EQ(state.CurrentPlayer, 3);
    EXPECT_EQ(state.PlayerName, "じろう      ");
    EXPECT_EQ(state.CurrentStage, 87 - 41);
    // Practice does not switch to exam mode; the mode stays Choosing.
    EXPECT_EQ(state.PlayMode, PlayMode::Choosing);
    // Nothing more happens once the screen has handed over.
    screen.pressExam();
    screen.pressBack();
    EXPECT_EQ(world.navigator.shown.size(), 1u);
}

TEST_F(PlayerSelectionTest, AHiddenButtonCannotBeChosen) {
    PlayerSelectionModel screen(state, world.services);
    // Indices 3 and 4 are hidden buttons, while -1 and 5 are out of range; none of them changes
    // the selection.
    for (int hidden : {3, 4, -1, 5}) {
        screen.choose(hidden);
        EXPECT_EQ(screen.view().selected, -1) << hidden;
    }
    screen.pressExam();
    // With nothing chosen, the exam press falls back to the single prompt.
    EXPECT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_TRUE(world.navigator.shown.empty());
    EXPECT_EQ(state.CurrentPlayer, 0);
}

TEST_F(PlayerSelectionTest, BackAndTheCloseControlGoToTheMenuChangingNothing) {
    const std::function<void(PlayerSelectionModel&)> ways[] = {
        [](PlayerSelectionModel& s) { s.pressBack(); },
        [](PlayerSelectionModel& s) { s.closeWindow(); },
    };
    for (const auto& leave : ways) {
        FakeWorld w;
        w.state = state;
        PlayerSelectionModel screen(w.state, w.services);
        // A selection is made first to show that leaving does not commit it into the state.
        screen.choose(1);
        leave(screen);
        EXPECT_EQ(w.navigator.shown, std::vector<Screen>{Screen::Menu});
        EXPECT_EQ(w.state.CurrentPlayer, 0);
        EXPECT_EQ(w.state.PlayerName, "");
        EXPECT_TRUE(w.dialogs.shown.empty());
    }
}

}  // namespace
}  // namespace tolvan
