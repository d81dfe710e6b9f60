#pragma once
// The program's real navigator and screens as the screen tests drive them:
// PupilAtScreens with real message boxes on a fake clock, sounds and
// calculator, one registered player "はなこ" with the default settings and
// the records in a fresh temporary folder; ScreensOnFakes around a
// FakeWorld.

#include <optional>
#include <vector>

#include <QtTest>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/screen_kit/program_flow.h"
#include "core/state/stage_table.h"
#include "support/fake_services.h"
#include "ui/help_viewer.h"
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
    ScreenScale scale;
    ScreenNavigator navigator{scale};
    HelpViewer help{QString::fromUtf8(TOLVAN_PROGRAM_DIR)};
    ScreenServices services{clock, sounds, dialogs, navigator, calculator, zones};
    ScreenContext context{state, services, help, scale};
    int exits = 0;

    PupilAtScreens() {
        state.AppPath = TOLVAN_PROGRAM_DIR;
        state.RecordPath = records.path();
        state.LimitTime = 10;
        state.LimitScore = 80;
        state.AlarmTime = 60;
        state.CalcUse = 1;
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
    ScreenServices services{world.clock, world.sounds, world.dialogs, navigator, world.calculator, world.zones};
    ScreenContext context{world.state, services, help, scale};
    int exitCode = -1;

    ScreensOnFakes() {
        navigator.setContext(&context);
        RegisterScreens(navigator);
        navigator.onExit = [this](int code) { exitCode = code; };
    }
};

}  // namespace tolvan::testing
