// The world map on the delivered tour: the legs at opening and after the
// first tick, the plane, the city markers and the texts of an exam start and
// of an arrival, the warning before a review city, the blink, the lap flight
// home and where each button leads.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/data_files.h"
#include "core/state/stage_table.h"
#include "support/delivered_tour.h"
#include "support/fake_services.h"
#include "tour/world_map.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

using testing::DeliveredCities;

class WorldMapTest : public ::testing::Test {
public:
    FakeWorld world;
    ProgramState& state = world.state;

    WorldMapTest() {
        state.Cities = DeliveredCities();
        state.PlayerName = "たろう      ";
        state.PlayMode = PlayMode::Choosing;
    }

    // The city at tour position k on this screen (the map's top is 480).
    TwipPoint city(int k) const {
        const CityRecord& c = state.Cities[static_cast<std::size_t>(k)];
        return {c.MapX, 480 + c.MapY};
    }
    static TwipPoint centredAt(TwipPoint p, int width, int height) { return {p.x - width / 2, p.y - height / 2}; }

    // Player 1 at a position, about to study the stage after it.
    WorldMapModel& openAt(MapMode mode, int position, int laps = 0) {
        state.Players[1].Position = static_cast<std::int16_t>(position);
        state.Players[1].Laps = static_cast<std::int16_t>(laps);
        state.CurrentStage = static_cast<std::int16_t>(position + 1);
        model_ = std::make_unique<WorldMapModel>(state, world.services, mode);
        model_->open();
        return *model_;
    }

    static std::vector<int> shownLegs(const WorldMapView& v) {
        std::vector<int> legs;
        for (int k = 0; k < kLegCount; ++k)
            if (v.legs.shown(k)) legs.push_back(k);
        return legs;
    }
    static std::vector<int> legsUpTo(int last) {
        std::vector<int> legs;
        for (int k = 0; k <= last; ++k) legs.push_back(k);
        return legs;
    }

private:
    std::unique_ptr<WorldMapModel> model_;
};

TEST_F(WorldMapTest, DeliveredTourIsLoaded) {
    ASSERT_EQ(state.Cities[86].CityName, "東京");
    ASSERT_EQ(state.Cities[1].CityName, "ソウル");
}

// The first tick of an exam start and of an arrival, for a new player, a
// player one city out, one further on, and one at the city before the map's
// edge.
struct FirstTickCase {
    int position;
    const char* city;         // lblcity
    const char* nextCity;     // lblNext2
    PlaneHeading heading;
};

TEST_F(WorldMapTest, FirstTickDrawsTheNextLegAndTellsWhereThePlayerIs) {
    const FirstTickCase cases[] = {
        {0, "東京", "●ソウル(韓国)", PlaneHeading::Left},
        {1, "ソウル(韓国)", "●ペキン(中国)", PlaneHeading::Left},
        // Bangkok to Kuala Lumpur heads east.
        {10, "バンコク(タイ)", "●クアラルンプール(マレーシア)", PlaneHeading::Right},
        // Edinburgh to Washington runs right on paper but flies west over the edge.
        {63, "エジンバラ(イギリス)", "●ワシントン(アメリカ)", PlaneHeading::Left},
    };
    for (const MapMode mode : {MapMode::ExamStart, MapMode::AfterPass}) {
        for (const FirstTickCase& c : cases) {
            // Position 0 after a pass is the lap flight, tested on its own.
            if (mode == MapMode::AfterPass && c.position == 0) continue;
            SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + " position " + std::to_string(c.position));
            WorldMapModel& map = openAt(mode, c.position);
            const WorldMapView& v = map.view();

            // Opening: the legs flown so far, the plane on Tokyo once the
            // player has left it, nothing written yet, the button hidden.
            EXPECT_EQ(shownLegs(v), c.position == 0 ? std::vector<int>{} : legsUpTo(c.position - 1));
            EXPECT_EQ(map.drawn(), c.position);
            EXPECT_EQ(v.plane.visible, c.position != 0);
            EXPECT_EQ(v.plane.at, city(86));
            EXPECT_EQ(v.plane.heading, PlaneHeading::Left);
            EXPECT_EQ(map.timer(), (TimerState{true, 500}));
            EXPECT_FALSE(v.cityMarker.visible);
            EXPECT_FALSE(v.returnMarker.visible);
            EXPECT_EQ(v.start, (MapMark{"スタート", true, city(86), MapColour::Plain}));
            EXPECT_EQ(v.tokyo, (MapMark{"東京", true, {city(86).x, city(86).y + kStartLabelHeight}, MapColour::Plain}));
            EXPECT_EQ(v.name, "");
            EXPECT_FALSE(v.cancel.visible);
            EXPECT_EQ(v.cancelCaption, mode == MapMode::ExamStart ? "スタート" : "戻る");
            for (const ControlFlags& player : v.players) EXPECT_FALSE(player.visible);

            map.tick();
            EXPECT_EQ(shownLegs(v), legsUpTo(c.position));
            // The plane sits on the player's city, the "●" on the next one.
            const TwipPoint here = c.position == 0 ? city(86) : city(c.position);
            EXPECT_EQ(v.plane, (PlaneMark{true, centredAt(here, 480, 480), c.heading}));
            EXPECT_EQ(v.cityMarker,
                      (MapMark{"●", true, centredAt(city(c.position + 1), 300, 300), MapColour::White}));
            EXPECT_FALSE(v.returnMarker.visible);
            EXPECT_EQ(v.name, "たろう は");
            EXPECT_EQ(v.city, c.city);
            EXPECT_EQ(v.cityColour, MapColour::Plain);
            EXPECT_EQ(v.next[1], c.nextCity);
            EXPECT_EQ(v.nextColour, MapColour::Red);
            EXPECT_EQ(v.next[2], "めざしてがんばろう。");
            if (mode == MapMode::ExamStart) {
                EXPECT_EQ(v.verb, "にいるんだ。");
                EXPECT_EQ(v.next[0], "");
            } else {
                EXPECT_EQ(v.verb, "まで来たんだ。");
                EXPECT_EQ(v.next[0], "次は");
            }
            EXPECT_EQ(v.warning, (std::array<std::string, 4>{}));
            EXPECT_EQ(map.timer(), (TimerState{true, 1000}));
            EXPECT_EQ(map.phase(), 1);
            EXPECT_FALSE(v.cancel.visible);
            EXPECT_TRUE(world.navigator.shown.empty());
        }
    }
}

TEST_F(WorldMapTest, EdgeLegIsDrawnAsItsTwoHalvesOffTheMapsEdges) {
    const TwipSegment straight{city(63), city(64)};
    const TwipSegment leftHalf{{0, 480 + 1500}, {330, 480 + 1350}};
    const TwipSegment rightHalf{{9840, 480 + 1500}, {8150, 480 + 1980}};
    for (const int position : {63, 64, 70}) {
        SCOPED_TRACE(position);
        WorldMapModel& map = openAt(MapMode::ExamStart, position);
        map.tick();
        const std::vector<TwipSegment> lines = map.view().legs.segments(map.geometry());
        EXPECT_TRUE(map.view().legs.shown(63));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), straight), 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), leftHalf), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), rightHalf), 1);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(position + 2));
    }
    // Before the edge leg is flown, neither half shows.
    WorldMapModel& map = openAt(MapMode::ExamStart, 62);
    map.tick();
    const std::vector<TwipSegment> lines = map.view().legs.segments(map.geometry());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), leftHalf), 0);
    EXPECT_EQ(lines.size(), 63u);
}

TEST_F(WorldMapTest, BeforeAReviewCityTheWarningNamesTheCityToFallBackTo) {
    struct Case { int position; int fallBack; const char* fallBackName; };
    // Bangkok (10) falls back to Shanghai (4), Shanghai to Seoul (1), Tokyo to
    // San Francisco (78).
    for (const Case c : {Case{9, 4, "▲シャンハイ"}, Case{3, 1, "▲ソウル"}, Case{85, 78, "▲サンフランシスコ"}}) {
        SCOPED_TRACE(c.position);
        WorldMapModel& map = openAt(MapMode::ExamStart, c.position);
        const WorldMapView& v = map.view();
        map.tick();
        EXPECT_EQ(v.warning, (std::array<std::string, 4>{"ここは恐怖の復習問題都市。", "合格しないと、", c.fallBackName,
                                                          "まで、戻ってしまうぞ！"}));
        EXPECT_EQ(v.returnMarker, (MapMark{"▲", true, centredAt(city(c.fallBack), 300, 300), MapColour::Red}));
        EXPECT_EQ(v.cityMarker.at, centredAt(city(c.position + 1), 300, 300));
    }
    // An arrival before a review city, and an exam start before an ordinary
    // one, carry no warning.
    for (const auto& [mode, position] : {std::pair{MapMode::AfterPass, 9}, std::pair{MapMode::ExamStart, 10}}) {
        WorldMapModel& map = openAt(mode, position);
        map.tick();
        EXPECT_EQ(map.view().warning, (std::array<std::string, 4>{}));
        EXPECT_FALSE(map.view().returnMarker.visible);
    }
}

TEST_F(WorldMapTest, MarkersBlinkAlternatelyAndTheButtonShowsASecondAfterTheFirstTick) {
    WorldMapModel& map = openAt(MapMode::ExamStart, 9);
    const WorldMapView& v = map.view();
    map.tick();
    ASSERT_EQ(v.cityMarker.colour, MapColour::White);
    ASSERT_EQ(v.returnMarker.colour, MapColour::Red);
    const WorldMapView afterFirst = v;

    for (int blink = 1; blink <= 4; ++blink) {
        SCOPED_TRACE(blink);
        map.tick();
        const bool odd = blink % 2 == 1;
        EXPECT_EQ(v.cityMarker.colour, odd ? MapColour::Red : MapColour::White);
        EXPECT_EQ(v.returnMarker.colour, odd ? MapColour::White : MapColour::Red);
        EXPECT_EQ(map.phase(), odd ? 2 : 1);
        EXPECT_TRUE(v.cancel.visible);
        EXPECT_EQ(map.timer(), (TimerState{true, 1000}));
        // Nothing else moves.
        EXPECT_EQ(v.cityMarker.at, afterFirst.cityMarker.at);
        EXPECT_EQ(v.plane, afterFirst.plane);
        EXPECT_EQ(v.legs, afterFirst.legs);
        EXPECT_EQ(v.next, afterFirst.next);
    }
}

TEST_F(WorldMapTest, CancelBeforeTheButtonShowsDoesNothing) {
    WorldMapModel& map = openAt(MapMode::ExamStart, 4);
    map.pressCancel();
    map.tick();
    map.pressCancel();
    EXPECT_TRUE(world.navigator.shown.empty());
    EXPECT_FALSE(map.hasLeft());
}

TEST_F(WorldMapTest, StartOpensTheExamDrillOfTheCurrentStage) {
    struct Case { int stage; Screen drill; };
    for (const Case c :
         {Case{12, Screen::IntegerDrill}, Case{60, Screen::FractionDrill}, Case{80, Screen::PercentageDrill}}) {
        SCOPED_TRACE(c.stage);
        world.navigator.requests.clear();
        WorldMapModel& map = openAt(MapMode::ExamStart, c.stage - 1);
        map.tick();
        map.tick();
        map.pressCancel();
        ASSERT_EQ(world.navigator.requests.size(), 1u);
        EXPECT_EQ(world.navigator.requests[0], (ScreenRequest{DrillRequest{c.stage, PlayMode::Exam, false}}));
        EXPECT_EQ(ScreenOf(world.navigator.requests[0]), c.drill);
        EXPECT_FALSE(map.view().cancel.visible);
        EXPECT_FALSE(map.timer().running);
        // A late tick changes nothing.
        map.tick();
        EXPECT_EQ(world.navigator.requests.size(), 1u);
    }
}

TEST_F(WorldMapTest, StartWithAStageTheTourDoesNotKnowGoesBackToTheMenu) {
    WorldMapModel& map = openAt(MapMode::ExamStart, 5);
    state.CurrentStage = 0;
    map.tick();
    map.tick();
    map.pressCancel();
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::Menu});
}

TEST_F(WorldMapTest, BackAfterAPassReturnsToTheMenu) {
    WorldMapModel& map = openAt(MapMode::AfterPass, 5);
    map.tick();
    map.tick();
    map.pressCancel();
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::Menu});
}

// Runs the lap flight to its end; returns the times the plane reappeared
// at the right edge.
struct Flight {
    int crossings = 0;
    int ticks = 0;
    int lastLeft = 0;
};

Flight FlyHome(WorldMapModel& map, int tokyoX) {
    Flight f;
    int left = map.view().plane.at.x;
    EXPECT_EQ(left, tokyoX);
    while (!map.hasLeft() && f.ticks < 100000) {
        map.tick();
        ++f.ticks;
        const int now = map.view().plane.at.x;
        if (now > left) {
            EXPECT_EQ(now, 9720);
            EXPECT_LT(left - 243, 0);
            ++f.crossings;
        } else {
            EXPECT_EQ(now, left - 243);
        }
        EXPECT_EQ(map.loops(), f.crossings);
        if (!map.hasLeft()) {
            EXPECT_EQ(map.timer(), (TimerState{true, 100}));
        }
        left = now;
    }
    f.lastLeft = left;
    return f;
}

TEST_F(WorldMapTest, LapFlightCirclesOnceALapAndStopsAtTokyoForTheClosingScreen) {
    WorldMapModel& map = openAt(MapMode::AfterPass, 0, 2);
    const WorldMapView& v = map.view();
    EXPECT_EQ(shownLegs(v), std::vector<int>{});
    EXPECT_FALSE(v.plane.visible);

    map.tick();
    EXPECT_TRUE(map.lapFlight());
    EXPECT_EQ(v.next, (std::array<std::string, 3>{"やった。とうとう", "世界 １周", "に成功したぞ。"}));
    // The plane's corner on Tokyo, not centred; no leg, no marker, no button.
    EXPECT_EQ(v.plane, (PlaneMark{true, city(86), PlaneHeading::Left}));
    EXPECT_EQ(shownLegs(v), std::vector<int>{});
    EXPECT_FALSE(v.cityMarker.visible);
    EXPECT_FALSE(v.cancel.visible);
    EXPECT_EQ(v.name, "");
    EXPECT_EQ(map.timer(), (TimerState{true, 1000}));
    EXPECT_EQ(map.loops(), 0);

    const Flight f = FlyHome(map, city(86).x);
    EXPECT_EQ(f.crossings, 2);
    EXPECT_LT(f.lastLeft, city(86).x);
    EXPECT_GE(f.lastLeft, city(86).x - 243);
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::Closing});
    EXPECT_FALSE(map.view().cancel.visible);
    EXPECT_FALSE(map.timer().running);
    // 18 steps from Tokyo to the left edge, 41 across the screen, 23 from
    // the right edge back to Tokyo: a little over eight seconds.
    EXPECT_EQ(f.ticks, 18 + 41 + 23);
}

TEST_F(WorldMapTest, LapFlightCirclesAsOftenAsTheLapsWithinReason) {
    struct Case { int laps; int crossings; };
    // A lap count below one (a garbled file) ends the flight at the first
    // pass of Tokyo; a huge one is cut to ten circles.
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 0}, Case{-4, 0}, Case{10, 10}, Case{32767, 10}}) {
        SCOPED_TRACE(c.laps);
        world.navigator.shown.clear();
        WorldMapModel& map = openAt(MapMode::AfterPass, 0, c.laps);
        map.tick();
        EXPECT_EQ(FlyHome(map, city(86).x).crossings, c.crossings);
        EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::Closing});
    }
}

TEST_F(WorldMapTest, ViewingShowsTheWholeRouteAndAButtonPerPlayer) {
    state.PlayerCount = 2;
    state.Players[2].Name = "はなこ      ";
    state.Players[2].Position = 0;
    WorldMapModel& map = openAt(MapMode::Viewing, 10);
    const WorldMapView& v = map.view();

    EXPECT_EQ(shownLegs(v), legsUpTo(85));
    EXPECT_EQ(map.view().legs.segments(map.geometry()).size(), 87u);   // 85 legs and the edge leg's two halves
    EXPECT_EQ(v.playerCaptions, (std::array<std::string, 5>{"たろう", "はなこ", "", "", ""}));
    EXPECT_TRUE(v.players[0].visible);
    EXPECT_TRUE(v.players[1].visible);
    EXPECT_FALSE(v.players[2].visible);
    EXPECT_EQ(v.next[1], "名前のボタンを押してみよう！");
    EXPECT_EQ(v.nextColour, MapColour::White);
    EXPECT_EQ(v.cancel, (ControlFlags{true, true}));
    EXPECT_EQ(v.cancelCaption, "戻る");
    EXPECT_FALSE(map.timer().running);
    EXPECT_FALSE(v.plane.visible);
    EXPECT_FALSE(v.cityMarker.visible);
    EXPECT_TRUE(v.start.visible);

    // The second player is still in Tokyo.
    map.pressPlayer(1);
    EXPECT_EQ(v.name, "はなこ は");
    EXPECT_EQ(v.city, "東京");
    EXPECT_EQ(v.cityColour, MapColour::Red);
    EXPECT_EQ(v.verb, "にいるんだ。");
    EXPECT_EQ(v.cityMarker, (MapMark{"●", true, centredAt(city(86), 300, 300), MapColour::Red}));

    map.pressPlayer(0);
    EXPECT_EQ(v.name, "たろう は");
    EXPECT_EQ(v.city, "バンコク(タイ)");
    EXPECT_EQ(v.cityMarker, (MapMark{"●", true, centredAt(city(10), 300, 300), MapColour::Red}));

    // No button for a third player, and no timer that could move anything.
    map.pressPlayer(2);
    map.pressPlayer(7);
    map.tick();
    EXPECT_EQ(v.name, "たろう は");
    EXPECT_TRUE(world.navigator.shown.empty());

    map.pressCancel();
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::RecordsOverview});
    map.pressPlayer(1);
    EXPECT_EQ(v.name, "たろう は");
}

TEST_F(WorldMapTest, ViewingShowsAtMostFiveButtons) {
    state.PlayerCount = 9;   // a garbled count
    for (int p = 1; p <= 5; ++p) state.Players[static_cast<std::size_t>(p)].Name = "P" + std::to_string(p);
    WorldMapModel& map = openAt(MapMode::Viewing, 0);
    for (const ControlFlags& player : map.view().players) EXPECT_TRUE(player.visible);
    EXPECT_EQ(map.view().playerCaptions[4], "P5");
}

}  // namespace
}  // namespace tolvan
