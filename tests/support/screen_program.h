#pragma once
// The program's real navigator and screens as the screen tests drive them:
// PupilAtScreens with real message boxes on a fake clock, sounds and
// calculator, one registered player "はなこ" with the default settings and
// the records in a fresh temporary folder; ScreensOnFakes around a
// FakeWorld, and ScreensOnTour on the delivered tour.

#include <optional>
#include <vector>

#include <QtTest>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/screen_kit/program_flow.h"
#include "core/state/stage_table.h"
#include "drills/generators/generate_question.h"
#include "drills/generators/random_sources.h"
#include "support/fake_services.h"
#include "ui/help_viewer.h"
#include "views/drills/fraction_drill_screen.h"
#include "views/drills/integer_drill_screen.h"
#include "views/drills/percentage_drill_screen.h"
#include "support/build_paths.h"

namespace tolvan::testing {

struct PupilAtScreens {
    TempFolder records;
    ProgramState state;
    FakeClock clock;
    RecordingSounds sounds;
    MessageDialogs dialogs;
    FakeCalculator calculator;
    FakeZoneClock zones;
    ScriptedQuestions questions;
    ScreenScale scale;
    ScreenNavigator navigator{scale};
    HelpViewer help{QString::fromUtf8(TOLVAN_PROGRAM_DIR)};
    ScreenServices services{clock, sounds, dialogs, navigator, calculator, zones, questions};
    ScreenContext context{state, services, help, scale};
    int exits = 0;

    PupilAtScreens() {
        state.AppPath = TOLVAN_PROGRAM_DIR;
        state.RecordPath = records.path();
        DefaultSettings(state);
        state.PlayerCount = 1;
        state.Players[1].Name = "はなこ      ";
        clock.time = {2024, 11, 5, 15, 40, 0, 0};
        navigator.setContext(&context);
        RegisterScreens(navigator);
        navigator.onExit = [this](int) { ++exits; };
    }

    // Opens the drill of a stage in practice, as the practice chooser does;
    // nullptr when it does not open.
    ScreenView* openPractice(int stage) {
        std::string error;
        const std::optional<DrillRequest> practice = StartPractice(state, {stage, 1}, error);
        if (!practice) return nullptr;
        navigator.open(*practice);
        return navigator.current();
    }
};

// The request the drill on screen was opened with; stage 0 when the screen
// is no drill.
inline DrillRequest ShownDrill(QWidget* screen) {
    if (auto* drill = qobject_cast<IntegerDrillScreen*>(screen)) return drill->model().request();
    if (auto* drill = qobject_cast<FractionDrillScreen*>(screen)) return drill->model().request();
    if (auto* drill = qobject_cast<PercentageDrillScreen*>(screen)) return drill->model().request();
    return {};
}

// A finished set of ten of the stage in the state, as a grading screen
// finds it: every answer keyed right but the `wrong`-th (none for 0).
inline void AnsweredSet(ProgramState& state, int stage, int wrong) {
    QuestionSet& set = state.Questions;
    ResetQuestionSet(set);
    SeededRandom random(20240510);
    for (int i = 1; i <= 10; ++i) {
        set.QuestionIndex = static_cast<std::int16_t>(i);
        GenerateQuestionOfAnyStage(set, stage, random);
        const auto q = static_cast<std::size_t>(i);
        set.UserRemainder[q] = set.CorrectRemainder[q];
        set.UserAnswer[1][q] = i == wrong ? Decimal(7) : set.CorrectAnswer[1][q];
        set.UserAnswer[2][q] = set.CorrectAnswer[2][q];
    }
    state.AnsweredCount = 10;
    state.CurrentStage = stage;
}

// The one result record a whole-set test leaves: a practice set of the
// stage, ten questions answered, eight right in 90 seconds, passed after its
// review, and counted for player 1. Returns the record for further checks.
inline ResultRecord CheckPassedPracticeRecord(const ProgramState& state, int stage) {
    std::vector<ResultRecord> results;
    [&] {
        QVERIFY(ReadResults(ResultFilePath(state, 1), results).ok());
        QCOMPARE(results.size(), std::size_t{1});
        const ResultRecord& r = results[0];
        QCOMPARE(r.Mode, 2);
        QCOMPARE(r.Stage, stage);
        QCOMPARE(r.Questions, 10);
        QCOMPARE(r.Answered, 10);
        QCOMPARE(r.Correct, 8);
        QCOMPARE(r.Seconds, 90);
        QCOMPARE(r.Passed, -1);
        QCOMPARE(state.Players[1].PracticeCount, 1);
        QCOMPARE(state.Players[1].PracticePassCount, 1);
    }();
    return results.empty() ? ResultRecord{} : results[0];
}

// The real navigator and screens around the fakes of a FakeWorld, whose
// message boxes answer from a script.
struct ScreensOnFakes {
    FakeWorld world;
    ScreenScale scale;
    ScreenNavigator navigator{scale};
    HelpViewer help{QString::fromUtf8(TOLVAN_PROGRAM_DIR)};
    ScreenServices services{world.clock,      world.sounds, world.dialogs, navigator,
                            world.calculator, world.zones, world.questions};
    ScreenContext context{world.state, services, help, scale};
    int exitCode = -1;

    ScreensOnFakes() {
        navigator.setContext(&context);
        RegisterScreens(navigator);
        navigator.onExit = [this](int code) { exitCode = code; };
    }
};

// ScreensOnFakes on the delivered tour (its cities, stage order and
// pictures), with one player registered: たろう in slot 1, at Tokyo.
struct ScreensOnTour : ScreensOnFakes {
    ScreensOnTour() {
        ProgramState& s = world.state;
        s.AppPath = TOLVAN_PROGRAM_DIR;
        [&] { QVERIFY(LoadDataFiles(s).ok()); }();
        s.PlayerCount = 1;
        s.Players[1] = PlayerRecord{};
        s.Players[1].Name = "たろう      ";
    }
};

}  // namespace tolvan::testing
