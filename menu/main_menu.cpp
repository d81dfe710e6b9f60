#include "menu/main_menu.h"

#include <algorithm>

#include "core/files/data_files.h"
#include "core/state/local_time.h"
#include "core/state/names.h"
#include "core/state/question_set.h"
#include "core/files/startup.h"

namespace tolvan {

namespace {

// The hops have always made their exception for this leg rather than for
// the edge leg, so a hop that lands in Washington shows the plane facing
// east while the tour shows it facing west.
constexpr int kHopLeftLeg = 49;

}  // namespace

long long WholeMinutesBetween(const LocalDateTime& from, const LocalDateTime& to) {
    // Whole minutes, rounded towards zero either way.
    return (SecondsSinceEpoch(to) - SecondsSinceEpoch(from)) / 60;
}

std::string LongUseWarning(int alarmMinutes) {
    std::string text = "始めてから、 ";
    text += std::to_string(alarmMinutes);
    text += " 分 以上過ぎたよ。\nもう、やめようね。";
    return text;
}

MainMenuModel::MainMenuModel(ProgramState& state, ScreenServices& services, Random& random,
                             SettingsFile settings)
    : ScreenModelOf(state, services),
      random_(random),
      settings_(std::move(settings)),
      geometry_(state.Cities, kMenuMapLeft, kMenuMapTop, state.MapScaleX, state.MapScaleY) {
    timer_.interval = kMenuTickInterval;
    // lblCITY1 is laid out at Tokyo, with the start text.
    view_.startGoal = {kTourStartText, true, geometry_.city(kCityCount)};
    view_.soundOn = state.SoundOn;
}

void MainMenuModel::pressSound() {
    state_.SoundOn = !state_.SoundOn;
    view_.soundOn = state_.SoundOn;
    changed();
    if (FileOutcome o = settings_.write("Tolvan5", kSoundKey, state_.SoundOn ? "1" : "0"); !o.ok())
        informPaused(SaveErrorMessage(o));
}

void MainMenuModel::open() {
    // The first menu of the run starts the count of continuous use.
    if (state_.UseStartTime.year == 0) state_.UseStartTime = services_.clock.now();
    // Appended, not "Ver " + text: g++ 12 warns falsely about that form (-Wrestrict).
    view_.version = "Ver ";
    view_.version += state_.VersionText;
    reset();
    refreshClock();
    changed();
}

void MainMenuModel::activate() {
    if (hasLeft()) return;
    const long long minutes = WholeMinutesBetween(state_.UseStartTime, services_.clock.now());
    if (minutes > state_.AlarmTime) informPaused(LongUseWarning(state_.AlarmTime));
}

void MainMenuModel::reset() {
    MainMenuView& v = view_;
    v.legs.hideAll();
    v.title = kMenuTitle;
    v.subtitle = kMenuSubtitle;
    touring_ = true;
    legCounter_ = 0;
    quizOn_ = false;
    const bool players = state_.PlayerCount != 0;
    ClearQuestionSetForMenu(state_.Questions);
    v.start = {true, players};
    v.records = {true, players};
    v.settings = {true, true};
    v.quiz = {true, true};
    v.quizEnd = {false, true};
    v.end = {true, true};
    v.versionVisible = true;
    v.creditVisible = true;
    v.continentsVisible = true;
    v.clockVisible = true;
    v.marker.visible = false;
    // As on a menu just opened: the start label at Tokyo, no city named
    // yet, and the usual pace (a quiz may have begun on a review city).
    v.startGoal = {kTourStartText, true, geometry_.city(kCityCount)};
    v.cityVisible = false;
    timer_.interval = kMenuTickInterval;
    timer_.running = true;
    // The plane waits left of the start label.
    v.plane = {true, {v.startGoal.at.x - kMenuPlaneSize, v.startGoal.at.y - kMenuPlaneSize / 2},
               PlaneHeading::Left};
}

void MainMenuModel::refreshClock() { view_.clock = WorldClockTexts(services_.zones); }

void MainMenuModel::tick() {
    if (hasLeft() || !timer_.running) return;
    if (touring_) tourStep();
    else hop();
    refreshClock();
    changed();
}

void MainMenuModel::tourStep() {
    MainMenuView& v = view_;
    const int c = legCounter_;
    if (c == 0) {
        v.startGoal = {kTourStartText, true, geometry_.city(kCityCount)};
        v.legs.draw(0);
        v.city = CityText(state_.Cities, 1);
        v.cityVisible = true;
    } else if (c < kCityCount - 1) {
        v.legs.draw(c);
        v.city = CityText(state_.Cities, c + 1);
        v.cityVisible = true;
        showReviewCity(c + 1);
    } else if (c == kCityCount - 1) {
        v.legs.draw(c);
        v.startGoal.text = kTourGoalText;
        v.cityVisible = false;
    } else {
        // The tour is complete: clear the map and let the plane hop.
        v.legs.hideAll();
        v.plane.visible = false;
        touring_ = false;
        v.startGoal.text.clear();
        hopCount_ = 0;
        legCounter_ = 0;
        return;
    }
    const bool right = geometry_.goesRight(c) && c != kEdgeLeg;
    planeAtEndOf(c, right ? PlaneHeading::Right : PlaneHeading::Left);
    legCounter_ = c + 1;
}

void MainMenuModel::showReviewCity(int position) {
    MainMenuView& v = view_;
    const int back = state_.Cities[static_cast<std::size_t>(position)].ReturnCity;
    if (back < 1 || back > kCityCount) {
        v.reviewVisible = false;
        v.marker.visible = false;
        timer_.interval = kMenuTickInterval;
        return;
    }
    v.reviewVisible = true;
    v.fallBackCity = "● ";
    v.fallBackCity += CityText(state_.Cities, back);
    const TwipPoint p = geometry_.city(back);
    v.marker = {"●", true, {p.x - kMenuMarkerWidth / 2, p.y - kMenuMarkerHeight / 2}};
    timer_.interval = kMenuReviewInterval;
}

void MainMenuModel::hop() {
    ++hopCount_;
    const int a = std::clamp(static_cast<int>(random_.next() * kCityCount), 0, kCityCount - 1);
    const bool right = geometry_.goesRight(a) && a != kHopLeftLeg;
    planeAtEndOf(a, right ? PlaneHeading::Right : PlaneHeading::Left);
    view_.city = CityText(state_.Cities, a + 1);
    view_.cityVisible = true;
    if (hopCount_ > kHopsBeforeRestart && random_.next() < kTourRestartChance) touring_ = true;
}

void MainMenuModel::planeAtEndOf(int leg, PlaneHeading heading) {
    // Above the city, its bottom edge on the city and centred across it.
    const TwipPoint end = geometry_.leg(leg).to;
    view_.plane = {true, {end.x - kMenuPlaneSize / 2, end.y - kMenuPlaneSize}, heading};
}

void MainMenuModel::informPaused(const std::string& text) {
    const bool running = timer_.running;
    timer_.running = false;
    inform(text);
    timer_.running = running;
    changed();
}

void MainMenuModel::pressStart() {
    if (hasLeft() || !view_.start.visible || !view_.start.enabled) return;
    leaveTo(Screen::PlayerSelection);
}

void MainMenuModel::pressRecords() {
    if (hasLeft() || !view_.records.visible || !view_.records.enabled) return;
    leaveTo(Screen::RecordsOverview);
}

void MainMenuModel::pressSettings() {
    if (hasLeft() || !view_.settings.visible) return;
    leaveTo(Screen::Settings);
}

void MainMenuModel::pressQuiz() {
    if (hasLeft() || !view_.quiz.visible) return;
    MainMenuView& v = view_;
    v.title = kQuizTitle;
    v.subtitle = kQuizSubtitle;
    // The map to itself: no plane, buttons, credits, continents, warning or
    // clock, and the route up to the map's edge gone (the legs beyond it
    // stay as they were).
    v.plane.visible = false;
    v.quiz.visible = false;
    v.end.visible = false;
    v.start.visible = false;
    v.settings.visible = false;
    v.records.visible = false;
    v.creditVisible = false;
    v.versionVisible = false;
    v.continentsVisible = false;
    v.reviewVisible = false;
    v.legs.hideBelow(kEdgeLeg + 1);
    v.startGoal.visible = false;
    v.clockVisible = false;
    v.quizEnd = {true, true};
    v.cityVisible = true;
    quizOn_ = true;
    // The animation and the clock stand still while the quiz runs.
    timer_.running = false;
    pickQuizCity();
    changed();
}

void MainMenuModel::pickQuizCity() {
    quizCity_ = std::clamp(static_cast<int>(random_.next() * kQuizCities), 0, kQuizCities - 1) + 1;
    const TwipPoint p = geometry_.city(quizCity_);
    answer_ = {p.x - kMenuMarkerWidth / 2, p.y - kMenuMarkerHeight / 2};
    misses_ = 0;
    view_.city = CityText(state_.Cities, quizCity_);
    view_.marker.visible = false;
}

bool MainMenuModel::hitsAnswer(TwipPoint at) const {
    // Two thirds of the marker either way of its top-left corner; a press
    // on the edge misses.
    const int reachX = kMenuMarkerWidth * 2 / 3;
    const int reachY = kMenuMarkerHeight * 2 / 3;
    return answer_.x - reachX < at.x && at.x < answer_.x + reachX && answer_.y - reachY < at.y &&
           at.y < answer_.y + reachY;
}

void MainMenuModel::showAnswer() { view_.marker = {"●", true, answer_}; }

void MainMenuModel::pressMap(TwipPoint at) {
    if (hasLeft() || !quizOn_) return;
    if (hitsAnswer(at)) {
        services_.sounds.play(kQuizHitSound);
        showAnswer();
        if (ask(kQuizHitText)) pickQuizCity();
        else endQuiz();
        changed();
        return;
    }
    services_.sounds.play(kQuizMissSound);
    ++misses_;
    inform(kQuizMissText);
    if (misses_ >= kQuizMissesBeforeAnswer) {
        showAnswer();
        const bool more = ask(kQuizAnswerText);
        // A new city whatever the answer, so five more misses are needed
        // before the answer shows again.
        pickQuizCity();
        if (!more) endQuiz();
    }
    changed();
}

void MainMenuModel::endQuiz() {
    reset();
    refreshClock();
}

void MainMenuModel::pressQuizEnd() {
    if (hasLeft() || !view_.quizEnd.visible) return;
    endQuiz();
    changed();
}

void MainMenuModel::pressEnd() {
    if (hasLeft() || !view_.end.visible) return;
    leaveTo(Screen::Exit);
}

void MainMenuModel::closeWindow() {
    if (hasLeft()) return;
    leaveTo(Screen::Exit);
}

}  // namespace tolvan
