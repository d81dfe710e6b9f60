// The program's screens as the app assembles them: every screen opens
// through the navigator's makers, and an event of a screen that fails is
// shown to the pupil, stops the screen's timer and leaves the program
// running.

#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <stdexcept>
#include <string>

#include "core/files/data_files.h"
#include "core/state/stage_table.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "support/temp_folder.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// Exit and Abort end the program and come last; every value before them is
// a screen. A screen added to the enum moves Abort: this test, and the app's
// makers, then take the new screen in.
constexpr int kLastScreen = static_cast<int>(Screen::Abort);
static_assert(static_cast<int>(Screen::Exit) == kLastScreen - 1);

// The program on the delivered tour, its one pupil twelve cities into the
// trip.
struct Program : PupilAtScreens {
    Program() {
        [&] { QVERIFY(LoadDataFiles(state).ok()); }();
        state.PlayerCount = 1;
        state.Players[1].Name = "はなこ      ";
        state.CurrentPlayer = 1;
        state.PlayerName = state.Players[1].Name;
        state.Players[1].Position = 12;
    }

    // A stage's drill in practice at its first question.
    void drill(int stage) {
        ScreenView* screen = openPractice(stage);
        QVERIFY(screen);
        Click(screen, "cmdNextMondai");
    }
    // Its paper over the first question.
    void paper(int stage) {
        drill(stage);
        Click(navigator.current(), "cmdYoushi");
    }
    // A set of ten of the stage, answered, for a grading screen.
    void grading(int stage) {
        AnsweredSet(state, stage, 0);
        navigator.open(GradingRequest{{stage, PlayMode::Practice}});
    }
};

// A screen that opens with nothing to know, opened by its name.
template <std::size_t K>
void ShowPlain(Program& p) {
    constexpr Screen screen = static_cast<Screen>(K);
    if constexpr (OpensPlain(screen)) p.navigator.show(screen);
    else QFAIL("this screen needs a request of its own: give it a way in WayTo");
}
template <std::size_t... K>
std::function<void(Program&)> ShowPlainScreen(Screen screen, std::index_sequence<K...>) {
    std::function<void(Program&)> way;
    ((static_cast<std::size_t>(screen) == K ? (void)(way = &ShowPlain<K>) : (void)0), ...);
    return way;
}

// How a pupil reaches the screens that need something first; every other
// screen is opened by its name alone.
std::function<void(Program&)> WayTo(Screen screen) {
    switch (screen) {
    case Screen::IntegerDrill: return [](Program& p) { p.drill(13); };
    case Screen::FractionDrill: return [](Program& p) { p.drill(78); };
    case Screen::PercentageDrill: return [](Program& p) { p.drill(83); };
    case Screen::Grading: return [](Program& p) { p.grading(13); };
    case Screen::FractionGrading: return [](Program& p) { p.grading(78); };
    case Screen::Map: return [](Program& p) { p.navigator.open(MapRequest{MapMode::Viewing}); };
    case Screen::RecordList: return [](Program& p) { p.navigator.open(RecordListRequest{1}); };
    case Screen::ProgressChart: return [](Program& p) { p.navigator.open(ProgressChartRequest{1}); };
    case Screen::ColumnPaper: return [](Program& p) { p.paper(26); };
    case Screen::LongDivisionPaper: return [](Program& p) { p.paper(47); };
    case Screen::FractionPaper: return [](Program& p) { p.paper(78); };
    default: return ShowPlainScreen(screen, std::make_index_sequence<kLastScreen + 1>());
    }
}

// What the program writes on its standard error while a piece of a test
// runs.
class StandardError {
public:
    StandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        std::FILE* file = std::fopen(folder_.file("stderr").c_str(), "w");
        ::dup2(::fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~StandardError() { restore(); }
    std::string text() {
        restore();
        return folder_.read("stderr");
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    TempFolder folder_;
    int saved_ = -1;
};

// A drill of stage 12 on the fakes, whose clock can be made to fail: the
// next model event that reads it fails the way an unexpected fault would.
struct DrillOnFakes : ScreensOnFakes {
    DrillOnFakes() { navigator.open(DrillRequest{12, PlayMode::Practice, false}); }
    ScreenView* drill() { return navigator.current(); }
};

}  // namespace

class EveryScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }

    // Every screen of the enum has its maker in the app and opens without a
    // message: a new screen without one says "この画面は、まだ使えません。"
    // and fails here.
    void everyScreenOpensThroughTheRegistry() {
        for (int k = 0; k < kLastScreen - 1; ++k) {
            const auto screen = static_cast<Screen>(k);
            const QByteArray what = "screen " + QByteArray::number(k);
            Program p;
            BoxAnswerer boxes;
            WayTo(screen)(p);
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(what + ": " + boxes.texts.join(QLatin1Char('\n'))));
            QCOMPARE(p.exits, 0);
            if (IsPaper(screen)) {
                QVERIFY2(p.navigator.paper(), what.constData());
                QVERIFY2(p.navigator.paper()->isVisible(), what.constData());
            } else {
                QVERIFY2(p.navigator.currentScreen() == screen, what.constData());
                QVERIFY2(p.navigator.current()->isVisible(), what.constData());
            }
        }
    }

    // The screen view's guard, as the pupil meets it: a failing event of a
    // screen (its timer's tick, a button) shows "エラーが発生しました。" with
    // what failed, writes it to the standard error, stops the screen's timer,
    // and the screen goes on working once the fault has passed.
    void aFailingEventIsShownAndTheProgramGoesOn_data() {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("byTick");
        QTest::newRow("the timer's tick of a set under way") << true << true;
        QTest::newRow("the button that starts the set") << false << false;
    }
    void aFailingEventIsShownAndTheProgramGoesOn() {
        QFETCH(bool, started);
        QFETCH(bool, byTick);
        DrillOnFakes p;
        ScreenView* drill = p.drill();
        QVERIFY(drill);
        auto* timer = Child<QTimer>(drill, "Timer1");
        if (started) {
            Click(drill, "cmdNextMondai");
            QVERIFY(timer->isActive());
        }
        const auto question = p.world.state.Questions.QuestionIndex;
        const std::size_t boxesBefore = p.world.dialogs.shown.size();

        p.world.clock.failure = "時計が読めません";
        StandardError error;
        if (byTick) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        else Click(drill, "cmdNextMondai");
        const std::string written = error.text();

        QCOMPARE(p.world.dialogs.shown.size(), boxesBefore + 1);
        QCOMPARE(QString::fromStdString(p.world.dialogs.shown.back()),
                 QStringLiteral("エラーが発生しました。\n時計が読めません"));
        QVERIFY2(written.find("時計が読めません\n") != std::string::npos, written.c_str());
        QVERIFY(!timer->isActive());
        QCOMPARE(p.navigator.current(), drill);
        QCOMPARE(p.exitCode, -1);

        // The fault passes: the pupil's next keys are handled as ever.
        p.world.clock.failure.clear();
        if (started) Keypad(drill, std::string("1"));
        Click(drill, "cmdNextMondai");
        QCOMPARE(p.world.dialogs.shown.size(), boxesBefore + 1);
        QVERIFY(p.world.state.Questions.QuestionIndex > question);
        QCOMPARE(p.navigator.current(), drill);
        QCOMPARE(p.exitCode, -1);
    }
};

QTEST_MAIN(EveryScreenTest)

#include "every_screen_qtest.moc"
