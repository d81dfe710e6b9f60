// The main menu on the delivered tour: what it shows when it opens, the
// tour animation tick by tick (legs, labels, the review cities' five
// seconds, the plane), the random hops and their restart, the warning after
// long use, the world clock on every tick, and where each button leads;
// the geography quiz: what it hides, the cities it asks, the hit area's
// edges, a hit, five misses, presses while it is off, and its end.

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/data_files.h"
#include "core/state/names.h"
#include "core/screen_kit/sound_switch.h"
#include "core/files/startup.h"
#include "support/error_lines.h"
#include "support/delivered_tour.h"
#include "support/fake_services.h"
#include "menu/main_menu.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

using testing::DeliveredCities;

// The review cities of the delivered tour that the animation passes
// (positions 2 to 85); each of them holds the screen for five seconds.
const std::set<int> kReviewCitiesOnTheWay = {4, 10, 19, 20, 32, 36, 43, 53, 58, 66, 73, 78};

// Hands out the draws a test queues; running out fails the test.
class QueuedRandom : public Random {
public:
    std::deque<double> draws;
    int used = 0;
    double next() override {
        if (draws.empty()) throw std::out_of_range("the menu drew more random numbers than the test queued");
        const double r = draws.front();
        draws.pop_front();
        ++used;
        return r;
    }
};

// Lets a test look at the menu while each box is shown.
class WatchingDialogs : public testing::ScriptedDialogs {
public:
    std::function<void()> onBox;
    void inform(const std::string& text) override {
        if (onBox) onBox();
        ScriptedDialogs::inform(text);
    }
    bool ask(const std::string& text) override {
        if (onBox) onBox();
        return ScriptedDialogs::ask(text);
    }
};

class MainMenuTest : public ::testing::Test {
public:
    FakeWorld world;
    ProgramState& state = world.state;
    QueuedRandom random;
    std::unique_ptr<MainMenuModel> menu;

    MainMenuTest() {
        state.Cities = DeliveredCities();
        state.VersionText = "1.0.0";
        state.AlarmTime = 60;
    }

    // The menu is made, loads and is shown, as every time it opens.
    MainMenuModel& open(ScreenServices* services = nullptr) {
        menu = std::make_unique<MainMenuModel>(state, services ? *services : world.services, random);
        menu->open();
        menu->activate();
        return *menu;
    }
    const MainMenuView& v() const { return menu->view(); }

    // The city at tour position k on this screen (the map's top is 720).
    TwipPoint city(int k) const {
        const CityRecord& c = state.Cities[static_cast<std::size_t>(k)];
        return {c.MapX, 720 + c.MapY};
    }
    // Where the plane stands when it has flown to the city at position k.
    TwipPoint planeOn(int k) const { return {city(k).x - 240, city(k).y - 480}; }

    std::vector<int> shownLegs() const {
        std::vector<int> legs;
        for (int k = 0; k < kLegCount; ++k)
            if (v().legs.shown(k)) legs.push_back(k);
        return legs;
    }
    static std::vector<int> legsUpTo(int last) {
        std::vector<int> legs;
        for (int k = 0; k <= last; ++k) legs.push_back(k);
        return legs;
    }
    void ticks(int n) {
        for (int k = 0; k < n; ++k) menu->tick();
    }
};

TEST_F(MainMenuTest, OpensWithItsTextsButtonsAndThePlaneLeftOfTheStartLabel) {
    QuestionSet& set = state.Questions;
    set.QuestionOperand[1][3] = 57;
    set.QuestionOperand[4][10] = 8;
    set.QuestionOperator[2][5] = "X";
    set.UserAnswer[1][1] = 12;
    set.CorrectAnswer[2][7] = 3;
    set.CorrectRemainder[2] = 1;
    set.UserRemainder[9] = 4;
    set.QuestionText[4] = "3 + 4";
    set.AnswerOk[6] = 1;
    set.PreviousOperand[1] = 77;

    open();
    EXPECT_EQ(v().title, "めざせ！　トルバン (５年用)");
    EXPECT_EQ(v().subtitle, "算数で世界一周");
    EXPECT_EQ(v().version, "Ver 1.0.0");
    for (const ControlFlags& button : {v().start, v().records, v().settings, v().quiz, v().end})
        EXPECT_EQ(button, (ControlFlags{true, true}));
    EXPECT_FALSE(v().quizEnd.visible);
    EXPECT_TRUE(v().versionVisible && v().creditVisible && v().continentsVisible && v().clockVisible);
    EXPECT_TRUE(shownLegs().empty());
    EXPECT_FALSE(v().reviewVisible);
    EXPECT_FALSE(v().marker.visible);
    EXPECT_FALSE(v().cityVisible);
    EXPECT_EQ(menu->timer(), (TimerState{true, 1500}));
    EXPECT_TRUE(menu->touring());
    EXPECT_EQ(menu->legCounter(), 0);

    // The start label sits at Tokyo, the plane left of it, half its height up.
    EXPECT_EQ(v().startGoal.at, city(86));
    EXPECT_EQ(v().plane, (PlaneMark{true, {city(86).x - 480, city(86).y - 240}, PlaneHeading::Left}));

    // The menu's clearing of the question set; the repeat guard stays.
    EXPECT_TRUE(set.QuestionOperand[1][3].isZero());
    EXPECT_TRUE(set.QuestionOperand[4][10].isZero());
    EXPECT_EQ(set.QuestionOperator[2][5], "");
    EXPECT_TRUE(set.UserAnswer[1][1].isZero());
    EXPECT_TRUE(set.CorrectAnswer[2][7].isZero());
    EXPECT_TRUE(set.CorrectRemainder[2].isZero());
    EXPECT_TRUE(set.UserRemainder[9].isZero());
    EXPECT_EQ(set.QuestionText[4], "");
    EXPECT_EQ(set.AnswerOk[6], 0);
    EXPECT_EQ(set.PreviousOperand[1], Decimal(77));
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST_F(MainMenuTest, WithoutPlayersStudyAndRecordsAreDisabledAndDoNothing) {
    state.PlayerCount = 0;
    open();
    EXPECT_EQ(v().start, (ControlFlags{true, false}));
    EXPECT_EQ(v().records, (ControlFlags{true, false}));
    EXPECT_EQ(v().settings, (ControlFlags{true, true}));
    EXPECT_EQ(v().end, (ControlFlags{true, true}));
    menu->pressStart();
    menu->pressRecords();
    EXPECT_TRUE(world.navigator.shown.empty());
    EXPECT_FALSE(menu->hasLeft());
    menu->pressSettings();
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::Settings});
}

TEST_F(MainMenuTest, EachButtonAndTheCloseControlLeadToTheirScreen) {
    struct Case {
        const char* what;
        void (MainMenuModel::*press)();
        Screen to;
    };
    const Case cases[] = {
        {"勉強をする", &MainMenuModel::pressStart, Screen::PlayerSelection},
        {"成績を見る", &MainMenuModel::pressRecords, Screen::RecordsOverview},
        {"設定を変える", &MainMenuModel::pressSettings, Screen::Settings},
        {"終わり", &MainMenuModel::pressEnd, Screen::Exit},
        {"close control", &MainMenuModel::closeWindow, Screen::Exit},
    };
    for (const Case& c : cases) {
        world.navigator.shown.clear();
        open();
        ticks(3);
        (menu.get()->*c.press)();
        EXPECT_EQ(world.navigator.shown, std::vector<Screen>{c.to}) << c.what;
        EXPECT_TRUE(menu->hasLeft()) << c.what;
        EXPECT_FALSE(menu->timer().running) << c.what;
        // A tick queued before the screen went changes nothing.
        const std::vector<int> legs = shownLegs();
        menu->tick();
        EXPECT_EQ(shownLegs(), legs) << c.what;
        EXPECT_EQ(world.navigator.shown.size(), 1u) << c.what;
    }
}

TEST_F(MainMenuTest, TheTourDrawsOneLegATickAndNamesTheCityItReaches) {
    open();
    // Tick 1, leg 0: Tokyo to Seoul.
    menu->tick();
    EXPECT_EQ(shownLegs(), legsUpTo(0));
    EXPECT_EQ(v().startGoal, (MapMark{"スタート　東京", true, city(86)}));
    EXPECT_EQ(v().city, "ソウル(韓国)");
    EXPECT_TRUE(v().cityVisible);
    EXPECT_EQ(v().plane, (PlaneMark{true, planeOn(1), PlaneHeading::Left}));
    EXPECT_EQ(menu->timer().interval, 1500);
    EXPECT_EQ(menu->legCounter(), 1);

    // Ticks 2 to 85, legs 1 to 84: the leg to the city after it, and the
    // review cities with their fall-back city.
    for (int c = 1; c <= 84; ++c) {
        menu->tick();
        ASSERT_EQ(shownLegs(), legsUpTo(c)) << "leg " << c;
        EXPECT_EQ(v().city, CityText(state.Cities, c + 1)) << "leg " << c;
        EXPECT_TRUE(v().cityVisible);
        EXPECT_EQ(v().plane.at, planeOn(c + 1)) << "leg " << c;
        EXPECT_TRUE(v().plane.visible);
        const bool review = kReviewCitiesOnTheWay.count(c + 1) != 0;
        EXPECT_EQ(v().reviewVisible, review) << "leg " << c;
        EXPECT_EQ(v().marker.visible, review) << "leg " << c;
        EXPECT_EQ(menu->timer().interval, review ? 5000 : 1500) << "leg " << c;
        if (review) {
            const int back = state.Cities[static_cast<std::size_t>(c + 1)].ReturnCity;
            EXPECT_EQ(v().fallBackCity, "● " + CityText(state.Cities, back));
            EXPECT_EQ(v().marker.text, "●");
            EXPECT_EQ(v().marker.at, (TwipPoint{city(back).x - 150, city(back).y - 150}));
        }
        EXPECT_EQ(v().startGoal.text, "スタート　東京");
    }

    // Tick 86, leg 85: Guam to Tokyo, the goal.
    menu->tick();
    EXPECT_EQ(shownLegs(), legsUpTo(85));
    EXPECT_EQ(v().startGoal.text, "ゴール 東京");
    EXPECT_FALSE(v().cityVisible);
    EXPECT_EQ(v().plane.at, planeOn(86));
    EXPECT_EQ(menu->timer().interval, 1500);
    EXPECT_TRUE(menu->touring());

    // Tick 87 clears the map: 87 ticks for the whole tour.
    menu->tick();
    EXPECT_TRUE(shownLegs().empty());
    EXPECT_FALSE(v().plane.visible);
    EXPECT_EQ(v().startGoal.text, "");
    EXPECT_FALSE(menu->touring());
    EXPECT_EQ(menu->legCounter(), 0);
    EXPECT_EQ(menu->hopCount(), 0);
    EXPECT_EQ(random.used, 0);
}

TEST_F(MainMenuTest, ReviewCityFiveSecondsWithItsFallBackCity) {
    open();
    ticks(4);   // leg 3: to Shanghai, which sends a failed exam back to Seoul
    EXPECT_EQ(v().city, "シャンハイ(中国)");
    EXPECT_TRUE(v().reviewVisible);
    EXPECT_EQ(v().fallBackCity, "● ソウル(韓国)");
    EXPECT_EQ(v().marker, (MapMark{"●", true, {city(1).x - 150, city(1).y - 150}}));
    EXPECT_EQ(menu->timer(), (TimerState{true, 5000}));
    menu->tick();   // Hong Kong is an ordinary city again
    EXPECT_FALSE(v().reviewVisible);
    EXPECT_FALSE(v().marker.visible);
    EXPECT_EQ(menu->timer(), (TimerState{true, 1500}));
}

TEST_F(MainMenuTest, ThePlaneFacesTheWayItsLegGoesButWestOnTheEdgeLeg) {
    open();
    ticks(4);   // leg 3, Ulaanbaatar to Shanghai, goes right
    ASSERT_TRUE(menu->geometry().goesRight(3));
    EXPECT_EQ(v().plane.heading, PlaneHeading::Right);
    menu->tick();   // leg 4, Shanghai to Hong Kong, goes left
    ASSERT_FALSE(menu->geometry().goesRight(4));
    EXPECT_EQ(v().plane.heading, PlaneHeading::Left);

    // Leg 63 ends far right of where it starts, but the plane flies west over
    // the map's edge: two halves are drawn and the plane faces left.
    ticks(63 - 5 + 1);
    ASSERT_EQ(menu->legCounter(), 64);
    ASSERT_TRUE(menu->geometry().goesRight(63));
    EXPECT_EQ(v().plane.heading, PlaneHeading::Left);
    EXPECT_EQ(v().plane.at, planeOn(64));
    const std::vector<TwipSegment> lines = v().legs.segments(menu->geometry());
    const std::vector<TwipSegment> halves = menu->geometry().drawnSegments(63);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(lines.size(), 65u);   // legs 0 to 62 and the two halves
    EXPECT_EQ(lines[63], halves[0]);
    EXPECT_EQ(lines[64], halves[1]);
}

TEST_F(MainMenuTest, AfterTheTourThePlaneHopsToRandomCities) {
    open();
    ticks(kTourTicks);
    ASSERT_FALSE(menu->touring());
    const int interval = menu->timer().interval;

    // Int(r x 86) is the leg whose end the plane flies to.
    random.draws = {0.0};
    menu->tick();
    EXPECT_EQ(menu->hopCount(), 1);
    EXPECT_EQ(v().plane, (PlaneMark{true, planeOn(1), PlaneHeading::Left}));
    EXPECT_EQ(v().city, "ソウル(韓国)");
    EXPECT_TRUE(v().cityVisible);
    EXPECT_TRUE(shownLegs().empty());

    random.draws = {3.5 / 86};   // leg 3 goes right
    menu->tick();
    EXPECT_EQ(v().plane, (PlaneMark{true, planeOn(4), PlaneHeading::Right}));
    EXPECT_EQ(v().city, "シャンハイ(中国)");

    // A hop to Washington faces east: the hops make their exception for
    // leg 49, not for the edge leg.
    random.draws = {63.5 / 86};
    menu->tick();
    EXPECT_EQ(v().plane, (PlaneMark{true, planeOn(64), PlaneHeading::Right}));
    EXPECT_EQ(v().city, "ワシントン(アメリカ)");

    random.draws = {0.99999};   // the last leg, home to Tokyo
    menu->tick();
    EXPECT_EQ(v().plane.at, planeOn(86));
    EXPECT_EQ(v().city, "東京(日本)");
    EXPECT_EQ(menu->hopCount(), 4);
    EXPECT_EQ(random.used, 4);
    EXPECT_FALSE(v().reviewVisible);
    EXPECT_EQ(menu->timer().interval, interval);
}

TEST_F(MainMenuTest, AHopToLeg49FacesLeftEvenWhenTheLegGoesRight) {
    // Accra lies right of Casablanca on the delivered map; move it so that
    // leg 49 goes right.
    state.Cities[50].MapX = static_cast<std::int16_t>(state.Cities[49].MapX + 400);
    open();
    ticks(kTourTicks);
    ASSERT_TRUE(menu->geometry().goesRight(49));
    random.draws = {49.5 / 86};
    menu->tick();
    EXPECT_EQ(v().plane, (PlaneMark{true, planeOn(50), PlaneHeading::Left}));
}

TEST_F(MainMenuTest, AfterMoreThanFiveHopsOneInFiveStartsTheTourAgain) {
    open();
    ticks(kTourTicks);
    // Five hops draw only their city.
    random.draws = {0.1, 0.2, 0.3, 0.4, 0.5};
    ticks(5);
    EXPECT_EQ(random.used, 5);
    EXPECT_FALSE(menu->touring());
    // From the sixth, a second draw: 0.2 is not below one in five ...
    random.draws = {0.6, 0.2};
    menu->tick();
    EXPECT_EQ(menu->hopCount(), 6);
    EXPECT_FALSE(menu->touring());
    random.draws = {0.7, 0.9};
    menu->tick();
    EXPECT_FALSE(menu->touring());
    // ... 0.19 is: the next tick starts the tour from Tokyo.
    random.draws = {0.8, 0.19};
    menu->tick();
    EXPECT_EQ(menu->hopCount(), 8);
    EXPECT_TRUE(menu->touring());
    EXPECT_TRUE(shownLegs().empty());
    menu->tick();
    EXPECT_EQ(random.used, 11);
    EXPECT_EQ(shownLegs(), legsUpTo(0));
    EXPECT_EQ(v().startGoal.text, "スタート　東京");
    EXPECT_EQ(v().city, "ソウル(韓国)");
    EXPECT_EQ(v().plane, (PlaneMark{true, planeOn(1), PlaneHeading::Left}));
}

TEST_F(MainMenuTest, EveryMenuStartsWithTheTourFromTokyo) {
    open();
    random.draws = {0.5, 0.5};
    ticks(kTourTicks + 2);   // hopping
    open();
    EXPECT_TRUE(menu->touring());
    EXPECT_EQ(menu->legCounter(), 0);
    menu->tick();
    EXPECT_EQ(shownLegs(), legsUpTo(0));
}

TEST_F(MainMenuTest, WarnsWhenTheMenuIsShownMoreThanAlarmTimeMinutesAfterTheFirst) {
    const std::string warning = "始めてから、 60 分 以上過ぎたよ。\nもう、やめようね。";
    struct Case {
        const char* what;
        LocalDateTime first;
        LocalDateTime later;
        bool warns;
    };
    const Case cases[] = {
        {"59 minutes", {2026, 3, 10, 9, 0, 0, 0}, {2026, 3, 10, 9, 59, 59, 0}, false},
        {"60 minutes", {2026, 3, 10, 9, 0, 0, 0}, {2026, 3, 10, 10, 0, 59, 0}, false},
        {"61 minutes", {2026, 3, 10, 9, 0, 0, 0}, {2026, 3, 10, 10, 1, 0, 0}, true},
        {"59 minutes across midnight", {2026, 3, 10, 23, 30, 0, 0}, {2026, 3, 11, 0, 29, 0, 0}, false},
        {"61 minutes across midnight", {2026, 3, 10, 23, 30, 0, 0}, {2026, 3, 11, 0, 31, 0, 0}, true},
        {"61 minutes into a new year", {2025, 12, 31, 23, 45, 0, 0}, {2026, 1, 1, 0, 46, 0, 0}, true},
        {"a day later, earlier in the day", {2026, 2, 28, 10, 0, 0, 0}, {2026, 3, 1, 9, 0, 0, 0}, true},
        {"the clock set back", {2026, 3, 10, 9, 0, 0, 0}, {2026, 3, 10, 7, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        state.UseStartTime = {};
        world.dialogs.shown.clear();
        world.clock.time = c.first;
        open();
        EXPECT_EQ(state.UseStartTime, c.first) << c.what;
        EXPECT_TRUE(world.dialogs.shown.empty()) << c.what;
        // Back at the menu later in the run.
        world.clock.time = c.later;
        open();
        EXPECT_EQ(state.UseStartTime, c.first) << c.what;
        EXPECT_EQ(world.dialogs.shown, c.warns ? std::vector<std::string>{warning} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(menu->timer(), (TimerState{true, 1500})) << c.what;
    }
}

TEST_F(MainMenuTest, TheWarningNamesTheAlarmTimeAndNoTickRunsUnderIt) {
    WatchingDialogs dialogs;
    ScreenServices services{world.clock, world.sounds, dialogs, world.navigator,
                            world.calculator, world.zones, world.questions};
    state.AlarmTime = 30;
    world.clock.time = {2026, 5, 1, 16, 0, 0, 0};
    open(&services);
    world.clock.advance(31 * 60);
    std::vector<bool> timerRan;
    dialogs.onBox = [&] { timerRan.push_back(menu->timer().running); };
    open(&services);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"始めてから、 30 分 以上過ぎたよ。\nもう、やめようね。"});
    EXPECT_EQ(timerRan, std::vector<bool>{false});
    EXPECT_TRUE(menu->timer().running);
}

// The sound button turns every sound of the program off and on: screens
// play through the one switch, and the choice is what the next start reads.
TEST_F(MainMenuTest, TheSoundButtonSilencesEveryScreenAndIsKeptForTheNextStart) {
    const std::string settingsPath = world.folder.file("Tolvan.Dat");
    SoundSwitch screens(world.sounds, state);
    ScreenServices services{world.clock, screens, world.dialogs, world.navigator,
                            world.calculator, world.zones, world.questions};
    menu = std::make_unique<MainMenuModel>(state, services, random, SettingsFile(settingsPath));
    menu->open();
    EXPECT_TRUE(v().soundOn);

    menu->pressSound();
    EXPECT_FALSE(state.SoundOn);
    EXPECT_FALSE(v().soundOn);
    screens.play("maru.wav");
    EXPECT_TRUE(world.sounds.played.empty());
    EXPECT_EQ(world.folder.read("Tolvan.Dat"), "[Tolvan5]\r\nSound=0\r\n");
    ProgramState next;
    LoadSettings(next, SettingsFile(settingsPath));
    EXPECT_FALSE(next.SoundOn);

    menu->pressSound();
    EXPECT_TRUE(v().soundOn);
    screens.play("maru.wav");
    EXPECT_EQ(world.sounds.played, std::vector<std::string>{"maru.wav"});
    LoadSettings(next, SettingsFile(settingsPath));
    EXPECT_TRUE(next.SoundOn);
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST_F(MainMenuTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheChoiceHoldsForThisRun) {
    menu = std::make_unique<MainMenuModel>(state, world.services, random,
                                           SettingsFile(world.folder.file("Tolvan.Dat")));
    menu->open();
    SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Open ? EROFS : 0; });
    menu->pressSound();
    SetFaultInjector(nullptr);
    EXPECT_FALSE(state.SoundOn);
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(testing::ErrorLines(world.dialogs.shown[0]), SaveErrorMessage(Failure(70)));
    EXPECT_NE(world.dialogs.shown[0].find(world.folder.file("Tolvan.Dat")), std::string::npos);
}

TEST(WholeMinutesBetween, CountsTheRealMinutesAcrossDaysMonthsAndLeapDays) {
    EXPECT_EQ(WholeMinutesBetween({2026, 1, 15, 10, 0, 0, 0}, {2026, 1, 15, 10, 0, 59, 0}), 0);
    EXPECT_EQ(WholeMinutesBetween({2026, 1, 15, 10, 0, 30, 0}, {2026, 1, 15, 10, 1, 29, 0}), 0);
    EXPECT_EQ(WholeMinutesBetween({2026, 1, 15, 10, 0, 30, 0}, {2026, 1, 15, 10, 1, 30, 0}), 1);
    EXPECT_EQ(WholeMinutesBetween({2026, 1, 31, 23, 59, 0, 0}, {2026, 2, 1, 0, 1, 0, 0}), 2);
    EXPECT_EQ(WholeMinutesBetween({2024, 2, 28, 12, 0, 0, 0}, {2024, 3, 1, 12, 0, 0, 0}), 2 * 24 * 60);
    EXPECT_EQ(WholeMinutesBetween({2026, 2, 28, 12, 0, 0, 0}, {2026, 3, 1, 12, 0, 0, 0}), 24 * 60);
    EXPECT_EQ(WholeMinutesBetween({2026, 1, 15, 10, 0, 0, 0}, {2026, 1, 15, 9, 0, 0, 0}), -60);
}

TEST_F(MainMenuTest, TheClockShowsEachZoneAtOpeningAndOnEveryTick) {
    world.zones.times["Asia/Tokyo"] = {2026, 1, 15, 0, 30, 15, 0};
    world.zones.times["Europe/London"] = {2026, 1, 14, 15, 30, 15, 0};
    world.zones.times["Australia/Sydney"] = {2026, 1, 15, 2, 30, 15, 0};
    open();
    EXPECT_EQ(v().clock[0], "12:30am");
    EXPECT_EQ(v().clock[2], "3:30 pm");
    EXPECT_EQ(v().clock[5], "2:30 am");
    EXPECT_EQ(v().clock[1], "");   // a zone the database does not know

    world.zones.times["Asia/Tokyo"] = {2026, 1, 15, 0, 31, 0, 0};
    world.zones.times["Europe/London"] = {2026, 1, 14, 15, 31, 0, 0};
    menu->tick();
    EXPECT_EQ(v().clock[0], "12:31am");
    EXPECT_EQ(v().clock[2], "3:31 pm");

    // Also on the hops' ticks.
    ticks(kTourTicks - 1);
    ASSERT_FALSE(menu->touring());
    world.zones.times["Asia/Tokyo"] = {2026, 1, 15, 1, 0, 0, 0};
    random.draws = {0.5};
    menu->tick();
    EXPECT_EQ(v().clock[0], "1:00am");
    EXPECT_TRUE(v().clockVisible);
}

// ---- the geography quiz ----------------------------------------------------

// The menu with the quiz started on a city chosen by the test; the boxes
// answer from world.dialogs.answers (Yes when empty).
class GeographyQuizTest : public MainMenuTest {
public:
    WatchingDialogs dialogs;
    ScreenServices services{world.clock, world.sounds, dialogs, world.navigator,
                            world.calculator, world.zones, world.questions};

    // Opens the menu, lets the animation run `ticksFirst` ticks and starts
    // the quiz on the city that the draw r picks.
    MainMenuModel& startQuiz(double r, int ticksFirst = 3) {
        open(&services);
        ticks(ticksFirst);
        random.draws = {r};
        menu->pressQuiz();
        return *menu;
    }
    // The marker's top-left corner when it is centred on the city at
    // position k: where the answer area is centred.
    TwipPoint answerOf(int k) const { return {city(k).x - 150, city(k).y - 150}; }
    void pressAt(int dx, int dy) { menu->pressMap({menu->answer().x + dx, menu->answer().y + dy}); }

    // The menu as the reset leaves it, the quiz over; the next tick starts
    // the tour from Tokyo.
    void expectMenuRestored(const char* what) {
        EXPECT_FALSE(menu->quizOn()) << what;
        EXPECT_EQ(v().title, "めざせ！　トルバン (５年用)") << what;
        EXPECT_EQ(v().subtitle, "算数で世界一周") << what;
        const bool players = state.PlayerCount != 0;
        EXPECT_EQ(v().start, (ControlFlags{true, players})) << what;
        EXPECT_EQ(v().records, (ControlFlags{true, players})) << what;
        for (const ControlFlags& button : {v().settings, v().quiz, v().end})
            EXPECT_EQ(button, (ControlFlags{true, true})) << what;
        EXPECT_FALSE(v().quizEnd.visible) << what;
        EXPECT_TRUE(v().versionVisible && v().creditVisible && v().continentsVisible && v().clockVisible) << what;
        EXPECT_EQ(v().clock[0], "9:05am") << what;
        EXPECT_TRUE(shownLegs().empty()) << what;
        EXPECT_EQ(v().plane, (PlaneMark{true, {city(86).x - 480, city(86).y - 240}, PlaneHeading::Left})) << what;
        EXPECT_EQ(v().startGoal, (MapMark{"スタート　東京", true, city(86)})) << what;
        EXPECT_FALSE(v().cityVisible) << what;
        EXPECT_FALSE(v().reviewVisible) << what;
        EXPECT_FALSE(v().marker.visible) << what;
        EXPECT_EQ(menu->timer(), (TimerState{true, 1500})) << what;
        EXPECT_TRUE(menu->touring()) << what;
        EXPECT_EQ(menu->legCounter(), 0) << what;
        // The animation starts again with leg 0, Tokyo to Seoul.
        menu->tick();
        EXPECT_EQ(shownLegs(), legsUpTo(0)) << what;
        EXPECT_EQ(v().city, "ソウル(韓国)") << what;
        EXPECT_TRUE(v().cityVisible) << what;
        EXPECT_EQ(v().plane.at, planeOn(1)) << what;
    }
};

TEST_F(GeographyQuizTest, StartingHidesTheMenuAroundTheMapAndAsksACity) {
    world.zones.times["Asia/Tokyo"] = {2026, 1, 15, 9, 5, 0, 0};
    // Started while the tour shows Toronto, a review city, with legs 0 to 65
    // drawn: the legs up to the map's edge go, the later ones stay.
    startQuiz(30.5 / 61, 66);
    ASSERT_EQ(random.used, 1);
    EXPECT_TRUE(menu->quizOn());
    EXPECT_EQ(v().title, "この都市はどこ　？");
    EXPECT_EQ(v().subtitle, "マウスでクリックしよう");
    for (const ControlFlags& hidden : {v().start, v().records, v().settings, v().quiz, v().end})
        EXPECT_FALSE(hidden.visible);
    EXPECT_EQ(v().quizEnd, (ControlFlags{true, true}));
    EXPECT_FALSE(v().plane.visible);
    EXPECT_FALSE(v().creditVisible || v().versionVisible || v().continentsVisible || v().clockVisible);
    EXPECT_FALSE(v().reviewVisible);
    EXPECT_FALSE(v().startGoal.visible);
    EXPECT_EQ(shownLegs(), (std::vector<int>{64, 65}));
    EXPECT_EQ(v().legs.segments(menu->geometry()).size(), 2u);   // not the edge leg's halves
    // The city asked: Int(r x 61) + 1, the marker hidden until it is found.
    EXPECT_EQ(menu->quizCity(), 31);
    EXPECT_EQ(v().city, CityText(state.Cities, 31));
    EXPECT_TRUE(v().cityVisible);
    EXPECT_EQ(menu->answer(), answerOf(31));
    EXPECT_EQ(menu->misses(), 0);
    EXPECT_FALSE(v().marker.visible);
    // The animation and the clock stand still.
    EXPECT_FALSE(menu->timer().running);
    const std::vector<int> legs = shownLegs();
    world.zones.times["Asia/Tokyo"] = {2026, 1, 15, 9, 6, 0, 0};
    menu->tick();
    EXPECT_EQ(shownLegs(), legs);
    EXPECT_EQ(menu->legCounter(), 66);
    EXPECT_EQ(v().clock[0], "9:05am");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(world.sounds.played.empty());
}

TEST_F(GeographyQuizTest, OnlyTheFirst61CitiesAreAsked) {
    struct Case {
        double r;
        int city;
    };
    for (const Case c : {Case{0.0, 1}, Case{0.999999, 61}, Case{1.5 / 61, 2}, Case{60.0 / 61 - 1e-9, 60},
                         Case{0.5, 31}}) {
        startQuiz(c.r);
        EXPECT_EQ(menu->quizCity(), c.city) << c.r;
        EXPECT_EQ(v().city, CityText(state.Cities, c.city)) << c.r;
        EXPECT_EQ(menu->answer(), answerOf(c.city)) << c.r;
    }
    // And so on after each right answer: the draws near 0 and near 1 again.
    startQuiz(0.3);
    for (const Case c : {Case{0.0, 1}, Case{0.9999999, 61}}) {
        random.draws = {c.r};
        pressAt(0, 0);
        EXPECT_EQ(menu->quizCity(), c.city) << c.r;
        EXPECT_EQ(v().city, CityText(state.Cities, c.city)) << c.r;
    }
    EXPECT_EQ(v().city, "ダブリン(アイルランド)");
}

TEST_F(GeographyQuizTest, APressHitsOnlyStrictlyInsideTwoThirdsOfTheMarkerAroundItsCorner) {
    // The marker is 300 twips square: the area reaches Int(300 x 2 / 3) =
    // 200 twips either way of the marker's top-left corner, edges excluded.
    struct Case {
        const char* what;
        int dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {"the corner itself", 0, 0, true},
        {"the city's own point", 150, 150, true},
        {"on the left edge", -200, 0, false},
        {"just inside the left edge", -199, 0, true},
        {"on the right edge", 200, 0, false},
        {"just inside the right edge", 199, 0, true},
        {"on the top edge", 0, -200, false},
        {"just inside the top edge", 0, -199, true},
        {"on the bottom edge", 0, 200, false},
        {"just inside the bottom edge", 0, 199, true},
        {"just inside a corner", 199, -199, true},
        {"inside across, on the edge down", 100, 200, false},
        {"far away", 3000, 2000, false},
    };
    for (const Case& c : cases) {
        startQuiz(0.5);
        world.sounds.played.clear();
        dialogs.shown.clear();
        dialogs.answers = {true};
        random.draws = {0.0};
        pressAt(c.dx, c.dy);
        if (c.hit) {
            EXPECT_EQ(world.sounds.played, std::vector<std::string>{"goukaku.wav"}) << c.what;
            EXPECT_EQ(dialogs.shown, std::vector<std::string>{"正解です。続けますか？"}) << c.what;
            EXPECT_EQ(menu->quizCity(), 1) << c.what;
            EXPECT_EQ(menu->misses(), 0) << c.what;
        } else {
            EXPECT_EQ(world.sounds.played, std::vector<std::string>{"fugokaku.wav"}) << c.what;
            EXPECT_EQ(dialogs.shown, std::vector<std::string>{"ハズレです。"}) << c.what;
            EXPECT_EQ(menu->quizCity(), 31) << c.what;
            EXPECT_EQ(menu->misses(), 1) << c.what;
            EXPECT_EQ(random.used, 1) << c.what;
        }
        EXPECT_TRUE(menu->quizOn()) << c.what;
        random.used = 0;
        random.draws.clear();
    }
}

TEST_F(GeographyQuizTest, AHitShowsTheMarkerAndMovesOnOnlyOnYes) {
    world.zones.times["Asia/Tokyo"] = {2026, 1, 15, 9, 5, 0, 0};
    startQuiz(0.5);
    // Two misses first; the hit asks a new city with its misses counted afresh.
    pressAt(900, 0);
    pressAt(0, -900);
    ASSERT_EQ(menu->misses(), 2);
    std::vector<MapMark> markers;
    std::vector<bool> timerRan;
    dialogs.onBox = [&] {
        markers.push_back(v().marker);
        timerRan.push_back(menu->timer().running);
    };
    dialogs.shown.clear();
    world.sounds.played.clear();
    random.draws = {10.5 / 61};
    menu->pressMap(city(31));
    EXPECT_EQ(world.sounds.played, std::vector<std::string>{"goukaku.wav"});
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"正解です。続けますか？"});
    EXPECT_EQ(markers, (std::vector<MapMark>{{"●", true, answerOf(31)}}));
    EXPECT_EQ(timerRan, std::vector<bool>{false});
    EXPECT_EQ(menu->quizCity(), 11);
    EXPECT_EQ(v().city, CityText(state.Cities, 11));
    EXPECT_EQ(menu->misses(), 0);
    EXPECT_FALSE(v().marker.visible);
    EXPECT_TRUE(menu->quizOn());
    EXPECT_FALSE(menu->timer().running);

    // No: no new city (no draw), the menu comes back.
    dialogs.answers = {false};
    markers.clear();
    const int used = random.used;
    menu->pressMap(city(11));
    EXPECT_EQ(markers, (std::vector<MapMark>{{"●", true, answerOf(11)}}));
    EXPECT_EQ(random.used, used);
    expectMenuRestored("No after a hit");
}

TEST_F(GeographyQuizTest, FiveMissesShowTheAnswerAndMoveOnWhateverTheAnswer) {
    world.zones.times["Asia/Tokyo"] = {2026, 1, 15, 9, 5, 0, 0};
    for (const bool goOn : {true, false}) {
        const char* what = goOn ? "Yes" : "No";
        startQuiz(0.5);
        dialogs.shown.clear();
        world.sounds.played.clear();
        std::vector<MapMark> markers;
        dialogs.onBox = [&] { markers.push_back(v().marker); };
        for (int miss = 1; miss <= 4; ++miss) {
            pressAt(-200, -200);
            EXPECT_EQ(menu->misses(), miss) << what;
            EXPECT_EQ(menu->quizCity(), 31) << what;
            EXPECT_FALSE(v().marker.visible) << what;
        }
        EXPECT_EQ(dialogs.shown, std::vector<std::string>(4, "ハズレです。")) << what;
        dialogs.shown.clear();
        markers.clear();
        dialogs.answers = {goOn};
        random.draws = {0.0};
        pressAt(5000, 0);
        EXPECT_EQ(world.sounds.played, std::vector<std::string>(5, "fugokaku.wav")) << what;
        EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"ハズレです。", "正解は、ここです。続けますか？"})) << what;
        // The answer shows with the question, not before.
        ASSERT_EQ(markers.size(), 2u) << what;
        EXPECT_FALSE(markers[0].visible) << what;
        EXPECT_EQ(markers[1], (MapMark{"●", true, answerOf(31)})) << what;
        // A new city was drawn either way.
        EXPECT_TRUE(random.draws.empty()) << what;
        dialogs.onBox = nullptr;
        if (goOn) {
            EXPECT_TRUE(menu->quizOn());
            EXPECT_EQ(menu->quizCity(), 1);
            EXPECT_EQ(v().city, "ソウル(韓国)");
            EXPECT_EQ(menu->misses(), 0);
            EXPECT_FALSE(v().marker.visible);
        } else {
            expectMenuRestored("No after five misses");
        }
        random.used = 0;
    }
}

TEST_F(GeographyQuizTest, PressesOnTheMapDoNothingWhileTheQuizIsOff) {
    open(&services);
    ticks(4);   // Shanghai, a review city, with its marker on Seoul
    const MainMenuView before = v();
    for (const TwipPoint at : {city(4), city(1), answerOf(1), TwipPoint{4000, 3000}}) menu->pressMap(at);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(world.sounds.played.empty());
    EXPECT_EQ(random.used, 0);
    EXPECT_EQ(v().marker, before.marker);
    EXPECT_EQ(v().title, before.title);
    EXPECT_EQ(menu->timer(), (TimerState{true, 5000}));
    // The quiz's end button is hidden and does nothing.
    menu->pressQuizEnd();
    EXPECT_EQ(shownLegs(), legsUpTo(3));
    EXPECT_EQ(menu->legCounter(), 4);

    // Nor once the quiz has ended.
    random.draws = {0.5};
    menu->pressQuiz();
    menu->pressQuizEnd();
    menu->pressMap(city(31));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(world.sounds.played.empty());
}

TEST_F(GeographyQuizTest, QuizEndRestoresTheMenuAndTheTourFromLegZero) {
    world.zones.times["Asia/Tokyo"] = {2026, 1, 15, 9, 5, 0, 0};
    struct Case {
        const char* what;
        int players;
        int ticksFirst;
    };
    // Started during the tour, on a review city (five-second pace), and
    // while the plane hops; with and without players.
    for (const Case c : {Case{"touring", 1, 30}, Case{"review city", 1, 4}, Case{"hopping", 1, kTourTicks + 2},
                         Case{"no players", 0, 10}}) {
        state.PlayerCount = c.players;
        random.draws = {0.5, 0.5};
        open(&services);
        ticks(c.ticksFirst);
        random.draws = {0.5};
        menu->pressQuiz();
        ASSERT_TRUE(menu->quizOn()) << c.what;
        pressAt(-1000, 0);   // a miss on the way
        world.zones.times["Asia/Tokyo"] = {2026, 1, 15, 9, 5, 0, 0};
        menu->pressQuizEnd();
        expectMenuRestored(c.what);
        random.draws.clear();
    }
    EXPECT_TRUE(world.navigator.shown.empty());
}

}  // namespace
}  // namespace tolvan
