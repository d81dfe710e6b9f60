#pragma once
// The main menu without its widgets: the hub of the program. It offers the
// main actions (study, records, settings, the geography quiz, the end),
// animates the tour on its world map, shows the world clock and warns after
// long continuous use.
//
// The geography quiz runs on the menu's own map: it names a city of the
// first 61 of the tour and the pupil presses where it lies. A hit shows the
// red marker on the city; five misses show where it was. The animation and
// the clock stand still meanwhile; ending the quiz resets the menu, which
// starts the tour animation again from Tokyo.
//
// The animation runs on the screen's one timer. First the tour: each tick
// draws the next leg from Tokyo round the world back to Tokyo and names the
// city it reaches (a review city stays five seconds, with the city a failed
// exam would send the player back to); a last tick clears the map. Then the
// plane hops to random cities until, after more than five hops, a draw below
// one in five starts the tour again. Every tick refreshes the clock.

#include <array>
#include <string>

#include "core/screen_kit/screen_model.h"
#include "core/files/settings_file.h"
#include "tour/route.h"
#include "menu/world_clock.h"

namespace tolvan {

// Where the map picture sits on this screen, in twips.
inline constexpr int kMenuMapLeft = 0;
inline constexpr int kMenuMapTop = 720;

// Sizes of the controls the model places, in twips; the view's layout
// table gives them the same sizes.
inline constexpr int kMenuPlaneSize = 480;      // Image2, square
inline constexpr int kMenuMarkerWidth = 300;    // lblcity2 "●"
inline constexpr int kMenuMarkerHeight = 300;

// The timer (milliseconds): its usual pace, and while the tour shows a
// review city.
inline constexpr int kMenuTickInterval = 1500;
inline constexpr int kMenuReviewInterval = 5000;

// The tour animation takes one tick a leg (legs 0 to 85) and one more that
// clears the map.
inline constexpr int kTourTicks = 87;
// After more hops than this, each hop starts the tour again when a draw is
// below kTourRestartChance.
inline constexpr int kHopsBeforeRestart = 5;
inline constexpr double kTourRestartChance = 0.2;

inline constexpr const char* kMenuTitle = "めざせ！　トルバン (５年用)";
inline constexpr const char* kMenuSubtitle = "算数で世界一周";
inline constexpr const char* kTourStartText = "スタート　東京";
inline constexpr const char* kTourGoalText = "ゴール 東京";

// The geography quiz: the cities it asks (tour positions 1 to this), the
// misses after which it shows the answer, and its texts.
inline constexpr int kQuizCities = 61;
inline constexpr int kQuizMissesBeforeAnswer = 5;
inline constexpr const char* kQuizTitle = "この都市はどこ　？";
inline constexpr const char* kQuizSubtitle = "マウスでクリックしよう";
inline constexpr const char* kQuizHitText = "正解です。続けますか？";
inline constexpr const char* kQuizMissText = "ハズレです。";
inline constexpr const char* kQuizAnswerText = "正解は、ここです。続けますか？";
inline constexpr const char* kQuizHitSound = "goukaku.wav";
inline constexpr const char* kQuizMissSound = "fugokaku.wav";

struct MainMenuView {
    std::string title = kMenuTitle;         // Label1 (the quiz's question while it runs)
    std::string subtitle = kMenuSubtitle;   // Label3
    std::string version;                    // lblVersion "Ver 1.0.0"

    ControlFlags start;                     // cmdStart "勉強をする"
    ControlFlags records;                   // cmdSeiseki "成績を見る"
    ControlFlags settings;                  // cmdSettei "設定を変える"
    ControlFlags quiz;                      // cmdQuiz "地理クイズ"
    ControlFlags quizEnd{false, true};      // cmdQuizEnd "クイズ終わり", in the same place
    ControlFlags end;                       // cmdEnd "終わり"
    bool soundOn = true;                    // cmdSound: the picture and name show the sound's state
    bool versionVisible = true;             // lblVersion
    bool creditVisible = true;              // the credit line
    bool continentsVisible = true;          // lbl_Europe .. lbl_Auseania

    // The world clock: Label5(0..5), Label6 and the times LBLJST(0..6), in
    // the order of kWorldClock. Hidden while the quiz has the map.
    bool clockVisible = true;
    std::array<std::string, kWorldClockCities> clock{};

    RouteLegs legs;          // Line1(0..86), with Line2(0..1) for the edge leg
    PlaneMark plane;         // Image2
    MapMark startGoal;      // lblCITY1 "スタート　東京" / "ゴール 東京" at Tokyo
    std::string city;        // lblcityn: the city the animation is at, or the quiz asks for
    bool cityVisible = false;
    bool reviewVisible = false;      // LblHukushuu, LblHukushuu2, LblHukushuu3, lblModori_city
    std::string fallBackCity;        // lblModori_city "● " and the city
    // lblcity2 "●" in red: on a review city's fall-back city, or on the
    // answer of the quiz. It never takes a press: presses reach the map.
    MapMark marker;
};

class MainMenuModel : public ScreenModelOf<MainMenuView> {
public:
    // `random` picks the cities of the hops and of the quiz; the screen
    // hands in one seeded from the clock, so each quiz asks afresh.
    // The sound switch's choice is kept in `settings`.
    MainMenuModel(ProgramState& state, ScreenServices& services, Random& random,
                  SettingsFile settings = SettingsFile::Default());

    // The screen loads: the time of the first menu of the run, the version,
    // the menu's reset, the clock, and the timer.
    void open();
    // The screen is shown: the warning after long continuous use.
    void activate();
    void tick();              // Timer1

    void pressStart();        // "勉強をする"
    void pressRecords();      // "成績を見る"
    void pressSettings();     // "設定を変える"
    void pressQuiz();         // "地理クイズ": the quiz starts
    void pressQuizEnd();      // "クイズ終わり": the menu's reset
    // A press on the map picture, in twips of the screen; only the quiz
    // answers it.
    void pressMap(TwipPoint at);
    void pressEnd();          // "終わり"
    // The sound button: all sounds off, or on again; kept in the settings
    // file for the next start. A file that cannot be written gets its
    // message, and the choice still holds until the program ends.
    void pressSound();
    // The window's close control: the same exit as "終わり".
    void closeWindow();

    const RouteGeometry& geometry() const { return geometry_; }
    // True while the tour animation runs (Demo), false while the plane hops.
    bool touring() const { return touring_; }
    // The next step of the tour animation, 0 to 86 (LegCounter).
    int legCounter() const { return legCounter_; }
    // Hops since the tour animation ended (HopCount).
    int hopCount() const { return hopCount_; }

    // The quiz: whether it runs (QuizOn), the city asked (QuizCity, 1 to
    // 61), the marker's top-left corner on that city (AnswerLeft,
    // AnswerTop) and the misses for it (Misses).
    bool quizOn() const { return quizOn_; }
    int quizCity() const { return quizCity_; }
    TwipPoint answer() const { return answer_; }
    int misses() const { return misses_; }

private:
    void reset();
    void refreshClock();
    void tourStep();
    void hop();
    void showReviewCity(int position);
    void planeAtEndOf(int leg, PlaneHeading heading);
    // An information box with the timer stopped, so no tick runs under it.
    void informPaused(const std::string& text);
    void pickQuizCity();
    bool hitsAnswer(TwipPoint at) const;
    void showAnswer();
    void endQuiz();

    Random& random_;
    SettingsFile settings_;
    RouteGeometry geometry_;
    bool touring_ = true;
    int legCounter_ = 0;
    int hopCount_ = 0;
    bool quizOn_ = false;
    int quizCity_ = 0;
    TwipPoint answer_{};
    int misses_ = 0;
};

// Whole minutes from one date and time to a later one, across midnight and
// month ends; negative when `to` is earlier.
long long WholeMinutesBetween(const LocalDateTime& from, const LocalDateTime& to);

// "始めてから、 60 分 以上過ぎたよ。" and "もう、やめようね。" on two lines.
std::string LongUseWarning(int alarmMinutes);

}  // namespace tolvan
