#pragma once
// Fakes of the outside world for screen models: a clock the test sets, a
// sound player and a navigator that record, dialogs with scripted answers,
// a calculator launcher that only counts, question sources a test can
// script. FakeWorld bundles them with a
// program state whose record folder is a fresh temporary folder.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/screen_kit/calculator.h"
#include "core/files/data_files.h"
#include "core/state/interfaces.h"
#include "core/state/program_state.h"
#include "core/screen_kit/screen_services.h"
#include "core/state/stage_table.h"
#include "drills/generators/random_sources.h"
#include "support/temp_folder.h"

namespace tolvan::testing {

class FakeClock : public Clock {
public:
    LocalDateTime time{2024, 5, 10, 9, 0, 0, 0};
    // When set, reading the clock throws this, as an unexpected fault would.
    std::string failure;
    LocalDateTime now() const override {
        if (!failure.empty()) throw std::runtime_error(failure);
        return time;
    }
    // Moves the clock on by whole seconds, across days (30-day months are
    // enough for the tests that cross midnight within one month).
    void advance(int seconds) {
        long long s = time.second + seconds;
        time.second = static_cast<int>(s % 60);
        long long m = time.minute + s / 60;
        time.minute = static_cast<int>(m % 60);
        long long h = time.hour + m / 60;
        time.hour = static_cast<int>(h % 24);
        time.day += static_cast<int>(h / 24);
    }
};

// The local times of the zones a test sets; any other zone is unknown.
class FakeZoneClock : public ZoneClock {
public:
    std::map<std::string, LocalDateTime> times;
    mutable int reads = 0;
    std::optional<LocalDateTime> nowIn(const std::string& zone) const override {
        ++reads;
        auto found = times.find(zone);
        if (found == times.end()) return std::nullopt;
        return found->second;
    }
};

class RecordingSounds : public Sounds {
public:
    std::vector<std::string> played;
    void play(const std::string& name) override { played.push_back(name); }
};

class ScriptedDialogs : public Dialogs {
public:
    std::vector<std::string> shown;     // every box, in order
    std::vector<std::string> titles;    // the titles of informTitled(), in order
    std::deque<bool> answers;           // for ask(); Yes when empty
    std::deque<std::optional<std::string>> savePaths;   // for chooseSaveFile(); cancelled when empty
    std::vector<std::string> saveSuggestions;           // the names chooseSaveFile() suggested
    std::vector<std::string> saveCaptions;              // the titles of those dialogs
    // Called as each box opens, for tests that look at the world then.
    std::function<void(const std::string&)> onShow;
    void inform(const std::string& text) override {
        shown.push_back(text);
        if (onShow) onShow(text);
    }
    void informTitled(const std::string& title, const std::string& text) override {
        titles.push_back(title);
        shown.push_back(text);
    }
    std::optional<std::string> chooseSaveFile(const std::string& caption, const std::string& suggestedName,
                                              const std::string&) override {
        saveCaptions.push_back(caption);
        saveSuggestions.push_back(suggestedName);
        if (savePaths.empty()) return std::nullopt;
        auto path = savePaths.front();
        savePaths.pop_front();
        return path;
    }
    bool ask(const std::string& text) override {
        shown.push_back(text);
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Remembers every screen opened, with its request, and every return from
// a paper.
class RecordingNavigator : public Navigator {
public:
    std::vector<Screen> shown;
    std::vector<ScreenRequest> requests;
    std::vector<std::optional<PaperAnswer>> paperReturns;
    void open(const ScreenRequest& next) override {
        shown.push_back(ScreenOf(next));
        requests.push_back(next);
    }
    void returnFromPaper(const std::optional<PaperAnswer>& answer) override { paperReturns.push_back(answer); }
};

class FakeCalculator : public CalculatorLauncher {
public:
    bool open = false;
    std::string program = "galculator";
    bool startWorks = true;
    int started = 0;
    int broughtForward = 0;
    int closed = 0;
    bool isOpen() override { return open; }
    std::string find() override { return program; }
    void bringForward() override { ++broughtForward; }
    bool start(const std::string&) override {
        if (!startWorks) return false;
        ++started;
        open = true;
        return true;
    }
    void close() override {
        ++closed;
        open = false;
    }
};

// The settings a fresh installation starts with: ten minutes a set, a pass
// mark of 80, the alarm at 60 seconds, the calculator allowed.
inline void DefaultSettings(ProgramState& state) {
    state.LimitTime = 10;
    state.LimitScore = 80;
    state.AlarmTime = 60;
    state.CalcUse = 1;
}

// Where the drills draw their questions: a fresh clock-seeded source for
// each drill, as in the program, until the test points `draws` at a source
// of its own; the drill's own generator until the test stands one in.
class ScriptedQuestions : public QuestionSources {
public:
    Random* draws = nullptr;
    QuestionGenerator standIn = nullptr;
    std::unique_ptr<Random> freshRandom() override {
        if (draws) return std::make_unique<CountingRandom>(*draws);
        // Seeded afresh each time, as the program's are from the clock.
        return std::make_unique<SeededRandom>(std::random_device{}());
    }
    QuestionGenerator generator() const override { return standIn; }
};

struct FakeWorld {
    FakeClock clock;
    RecordingSounds sounds;
    ScriptedDialogs dialogs;
    RecordingNavigator navigator;
    FakeCalculator calculator;
    FakeZoneClock zones;
    ScriptedQuestions questions;
    ScreenServices services{clock, sounds, dialogs, navigator, calculator, zones, questions};
    TempFolder folder;
    ProgramState state;

    // One registered player studying stage 12 in practice, with the default
    // settings.
    FakeWorld() {
        state.AppPath = folder.path();
        state.UserPath = folder.path();
        state.RecordPath = folder.path();
        DefaultSettings(state);
        state.PlayerCount = 1;
        state.CurrentPlayer = 1;
        state.Players[1].Name = "たろう      ";
        state.CurrentStage = 12;
        state.PlayMode = PlayMode::Practice;
        state.MapScaleX = 1;
        state.MapScaleY = 1;
    }

    std::vector<ResultRecord> results() const {
        std::vector<ResultRecord> records;
        ReadResults(ResultFilePath(state, state.CurrentPlayer), records);
        return records;
    }
};

}  // namespace tolvan::testing
