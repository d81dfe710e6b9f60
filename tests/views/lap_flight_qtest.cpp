// A whole lap's end on the real screens: a pupil one city from home chooses
// her name and "試験" on the menu's player selection, starts the exam of
// Tokyo (the review city of the last stage) on the map, answers the whole
// percentage set right, watches it graded, and the map flies the plane
// round the world to the closing screen; its firework and record run to the
// end, "戻る" leads to the menu, and "終わり" leaves Player5.dat and the
// result file on the disk with the lap counted and the trip started afresh.
//
// With TOLVAN_SCREENSHOT_DIR set, the map is saved as a PNG there halfway
// through the lap flight.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/files/file_layer.h"
#include "core/files/file_records.h"
#include "core/state/names.h"
#include "core/state/stage_table.h"
#include "support/qt_test_support.h"
#include "support/result_records.h"
#include "support/screen_program.h"
#include "views/drills/percentage_drill_screen.h"
#include "views/grading/grading_screen.h"
#include "views/tour/closing_screen.h"
#include "views/menu/main_menu_screen.h"
#include "views/menu/player_selection_screen.h"
#include "views/tour/world_map_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

ResultRecord Result(std::int16_t mode, std::int16_t stage, const char* date, std::int16_t correct,
                    std::int16_t seconds) {
    return tolvan::testing::Result(mode, stage, 0, correct, seconds, true, std::string(date) + " 160000 ");
}

// はなこ stands at position 85, one exam from home, on her first lap; her
// result file holds the two exams and the practice set her counters count.
struct OneCityFromHome : PupilAtScreens {
    OneCityFromHome() {
        [&] { QVERIFY(LoadDataFiles(state).ok()); }();
        state.PlayerCount = 1;
        PlayerRecord& p = state.Players[1];
        p = PlayerRecord{};
        p.Name = "はなこ      ";
        p.Position = 85;
        p.Laps = 0;
        p.ExamCount = 2;
        p.ExamPassCount = 2;
        p.PracticeCount = 1;
        p.PracticePassCount = 1;
        std::string bytes;
        bytes += EncodeResultRecord(Result(1, state.Order[1].Stage, "20241001", 10, 600));
        bytes += EncodeResultRecord(Result(1, state.Order[2].Stage, "20241010", 9, 600));
        bytes += EncodeResultRecord(Result(2, 40, "20241020", 8, 300));
        records.write("Kiroku50.dat", bytes);
    }
};

// The one player of Player5.dat on the disk.
PlayerRecord SavedPlayer(const ProgramState& state) {
    std::string bytes;
    [&] {
        QVERIFY(ReadWholeFile(PlayerFilePath(state), bytes, false, 5 * kPlayerRecordLength).ok());
        QCOMPARE(bytes.size(), std::size_t{kPlayerRecordLength});
    }();
    return bytes.size() == kPlayerRecordLength ? DecodePlayerRecord(bytes) : PlayerRecord{};
}

// Invokes a screen's timer until `done`, at most `limit` times; the timer
// may go with its screen.
template <class Done>
int RunTimer(QTimer* timer, Done done, int limit) {
    QPointer<QTimer> alive = timer;
    int ticks = 0;
    while (alive && !done() && ticks < limit) {
        QMetaObject::invokeMethod(alive, "timeout");
        ++ticks;
    }
    return ticks;
}

}  // namespace

class LapFlightTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void theLastExamFliesRoundTheWorldToTheClosingScreenAndIsSaved();
};

void LapFlightTest::theLastExamFliesRoundTheWorldToTheClosingScreenAndIsSaved() {
    OneCityFromHome pupil;
    ProgramState& state = pupil.state;
    ScreenNavigator& navigator = pupil.navigator;
    BoxAnswerer boxes;
    // Tokyo's exam is the last stage, and Tokyo is a review city.
    QCOMPARE(static_cast<int>(state.Order[kCityCount].Stage), kStageCount);
    QVERIFY(state.Cities[kCityCount].ReturnCity != 0);

    // ---- the menu, the player selection, "試験" ------------------------------
    navigator.show(Screen::Menu);
    QPointer<QWidget> menu = navigator.current();
    QVERIFY(qobject_cast<MainMenuScreen*>(menu));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    Click(menu, "cmdStart");
    QTRY_VERIFY(qobject_cast<PlayerSelectionScreen*>(navigator.current()));
    QPointer<QWidget> selection = navigator.current();
    QTest::mouseClick(Child<QRadioButton>(selection, "optPlayer0"), Qt::LeftButton);
    Click(selection, "cmdShiken");
    QTRY_VERIFY(qobject_cast<WorldMapScreen*>(navigator.current()));
    QCOMPARE(state.CurrentPlayer, 1);
    QCOMPARE(state.CurrentStage, kStageCount);
    QCOMPARE(state.PlayMode, PlayMode::Exam);

    // ---- the map before the exam of Tokyo -----------------------------------
    QPointer<WorldMapScreen> map = qobject_cast<WorldMapScreen*>(navigator.current());
    QCOMPARE(map->model().mode(), MapMode::ExamStart);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    RunTimer(Child<QTimer>(map, "Timer1"), [&] { return Shown(map, "cmdCancel"); }, 3);
    QCOMPARE(Text(map, "lblcity"), QString::fromStdString(CityText(state.Cities, 85)));
    QCOMPARE(Text(map, "lblNext2"), QStringLiteral("●東京(日本)"));
    QCOMPARE(Text(map, "LblNext4"), QStringLiteral("ここは恐怖の復習問題都市。"));
    QCOMPARE(Child<QPushButton>(map, "cmdCancel")->text(), QStringLiteral("スタート"));
    Click(map, "cmdCancel");
    QTRY_VERIFY(qobject_cast<PercentageDrillScreen*>(navigator.current()));

    // ---- the whole set, right -----------------------------------------------
    QPointer<QWidget> drill = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    Click(drill, "cmdNextMondai");   // "始め"
    const QuestionSet& set = state.Questions;
    for (int i = 1; i <= kQuestionsPerSet; ++i) {
        const auto q = static_cast<std::size_t>(i);
        QCOMPARE(Text(drill, "lblmondaisu"), QString::number(i));
        // The last stage reviews the percentage stages before it.
        QCOMPARE(StageOf(set.QuestionStage[q]).family, StageFamily::Percentage);
        // Twelve seconds a question, as the drill's clock sees them.
        pupil.clock.advance(12);
        QVERIFY(QMetaObject::invokeMethod(Child<QTimer>(drill, "Timer1"), "timeout"));
        Keypad(drill, set.CorrectRemainder[q].text());
        // An answer in 割・分・厘 has two more parts, reached by the move button.
        if (!set.AnswerUnit[2][q].empty()) {
            Click(drill, "cmdKotaeChg");
            Keypad(drill, set.CorrectAnswer[1][q].text());
            Click(drill, "cmdKotaeChg");
            Keypad(drill, set.CorrectAnswer[2][q].text());
        }
        Click(drill, "cmdNextMondai");   // "次"
    }
    QTRY_VERIFY(qobject_cast<GradingScreen*>(navigator.current()));
    QCOMPARE(state.AnsweredCount, 10);
    QCOMPARE(state.ElapsedSeconds, 120);

    // ---- grading --------------------------------------------------------------
    QPointer<QWidget> grading = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(grading));
    Click(grading, "cmdNext");
    RunTimer(Child<QTimer>(grading, "Timer1"), [&] { return !qobject_cast<GradingScreen*>(navigator.current()); },
             20);
    QCOMPARE(state.CorrectCount, 10);
    QVERIFY(boxes.texts.contains(QStringLiteral("やった！　全問正解だ！")));
    QVERIFY(std::find(pupil.sounds.played.begin(), pupil.sounds.played.end(), "goukaku.wav") !=
            pupil.sounds.played.end());
    // Recorded at once: the lap is complete and the trip starts again at
    // Tokyo, in the table and in Player5.dat.
    QCOMPARE(state.Players[1].Laps, 1);
    QCOMPARE(state.Players[1].Position, 0);
    QCOMPARE(SavedPlayer(state).Laps, 1);
    QCOMPARE(SavedPlayer(state).Position, 0);

    // ---- the lap flight -----------------------------------------------------
    QTRY_VERIFY(qobject_cast<WorldMapScreen*>(navigator.current()));
    map = qobject_cast<WorldMapScreen*>(navigator.current());
    QCOMPARE(map->model().mode(), MapMode::AfterPass);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QTimer* flight = Child<QTimer>(map, "Timer1");
    QVERIFY(QMetaObject::invokeMethod(flight, "timeout"));
    QVERIFY(map->model().lapFlight());
    QCOMPARE(Text(map, "lblNext1"), QStringLiteral("やった。とうとう"));
    QCOMPARE(Text(map, "lblNext2"), QStringLiteral("世界 １周"));
    QCOMPARE(Text(map, "lblNext3"), QStringLiteral("に成功したぞ。"));
    QVERIFY(Shown(map, "Image2"));
    // Halfway: the plane has crossed the left edge once (one lap) and is
    // still on its way home, a step each tenth of a second.
    RunTimer(flight, [&] { return map->model().loops() == 1; }, 100);
    QCOMPARE(map->model().loops(), 1);
    QCOMPARE(flight->interval(), 100);
    // A dozen steps on from the right edge, over the Pacific towards Tokyo.
    RunTimer(flight, [] { return false; }, 12);
    QCOMPARE(navigator.currentScreen(), Screen::Map);
    QVERIFY(map->rect().contains(Child(map, "Image2")->geometry()));
    Screenshot(map, "lap_flight.png");
    const int ticks = RunTimer(flight, [&] { return navigator.currentScreen() == Screen::Closing; }, 100);
    QCOMPARE(navigator.currentScreen(), Screen::Closing);
    QVERIFY(ticks > 1);
    QTRY_VERIFY(map.isNull());

    // ---- the closing screen ---------------------------------------------------
    QPointer<ClosingScreen> closing = qobject_cast<ClosingScreen*>(navigator.current());
    QVERIFY(closing);
    QVERIFY(QTest::qWaitForWindowExposed(closing));
    QTimer* timer = Child<QTimer>(closing, "Timer1");
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(Text(closing, "lblName"), QStringLiteral("はなこ      "));
    QCOMPARE(Text(closing, "lbl_oiwai2"), QStringLiteral("これで、君は小５のトルバンだ！"));
    RunTimer(timer, [&] { return Shown(closing, "lbl_kiroku6"); }, 31 + 9 + 1);
    QVERIFY(Shown(closing, "lbl_kiroku6"));
    QVERIFY(!timer->isActive());
    QCOMPARE(Text(closing, "lblName"), QStringLiteral("はなこの、トルバンへの記録"));
    // The record: from 1 October to 5 November, the three earlier sets and
    // today's exam (120 seconds, all right).
    const QStringList expected = {QStringLiteral("24/10/01"), QStringLiteral(" 36日"),
                                  QStringLiteral("0時間27分0秒"), QStringLiteral("3"),
                                  QStringLiteral("3"),         QStringLiteral(" 96点"),
                                  QStringLiteral("1"),         QStringLiteral("1"),
                                  QStringLiteral(" 80点")};
    for (int k = 0; k < 9; ++k) {
        const QByteArray name = "lbl_kiroku_" + QByteArray::number(k);
        QVERIFY2(Shown(closing, name.constData()), name.constData());
        QCOMPARE(Text(closing, name.constData()), expected[k]);
    }
    Click(closing, "cmdCancel");   // "戻る"
    QTRY_VERIFY(qobject_cast<MainMenuScreen*>(navigator.current()));
    QTRY_VERIFY(closing.isNull());

    // ---- "終わり", and what is on the disk ----------------------------------
    menu = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The table was written when the set was recorded; the exit has
    // nothing of its own to add and leaves it as it is.
    Click(menu, "cmdEnd");
    QCOMPARE(pupil.exits, 1);

    const PlayerRecord saved = SavedPlayer(state);
    QCOMPARE(QString::fromStdString(saved.Name), QStringLiteral("はなこ      "));
    QCOMPARE(saved.Laps, 1);
    QCOMPARE(saved.Position, 0);
    QCOMPARE(saved.ExamCount, 3);
    QCOMPARE(saved.ExamPassCount, 3);
    QCOMPARE(saved.PracticeCount, 1);

    std::vector<ResultRecord> results;
    QVERIFY(ReadResults(ResultFilePath(state, 1), results).ok());
    QCOMPARE(results.size(), std::size_t{4});
    const ResultRecord& r = results.back();
    QCOMPARE(r.Mode, 1);
    QCOMPARE(static_cast<int>(r.Stage), kStageCount);
    QCOMPARE(r.Passed, -1);
    QCOMPARE(r.Questions, 10);
    QCOMPARE(r.Answered, 10);
    QCOMPARE(r.Correct, 10);
    QCOMPARE(r.Seconds, 120);
    // The position the pass reached: the last of the tour, before the lap
    // took the player back to the start.
    QCOMPARE(static_cast<int>(r.Position), kCityCount);
    QCOMPARE(QString::fromStdString(r.Stamp), QStringLiteral("20241105 154200 "));
}

QTEST_MAIN(LapFlightTest)
#include "lap_flight_qtest.moc"
