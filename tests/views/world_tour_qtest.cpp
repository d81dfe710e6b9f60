// The whole loop of the program on real widgets, as a pupil plays it: the
// main menu, player selection, the map at the start of an exam, a set of
// stage 1 answered all right, the grading, the map after the pass with the
// leg just flown, back to the menu and "終わり" — and the player table and the
// result file on disk say what happened.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/files/file_layer.h"
#include "core/files/file_records.h"
#include "core/state/names.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "tour/route.h"
#include "views/drills/integer_drill_screen.h"
#include "views/grading/grading_screen.h"
#include "views/menu/main_menu_screen.h"
#include "views/menu/player_selection_screen.h"
#include "views/tour/tour_backdrop.h"
#include "views/tour/world_map_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

class WorldTourTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void pupilPassesAnExamAndEndsTheProgram();
};

namespace {

PlayerRecord Player(const char* name, int position) {
    PlayerRecord p;
    p.Name = name;
    p.Position = static_cast<std::int16_t>(position);
    return p;
}

std::vector<PlayerRecord> PlayersOnDisk(const ProgramState& state) {
    std::string bytes;
    [&] { QVERIFY(ReadWholeFile(PlayerFilePath(state), bytes, false, 1 << 16).ok()); }();
    std::vector<PlayerRecord> players;
    for (std::size_t at = 0; at + 28 <= bytes.size(); at += 28)
        players.push_back(DecodePlayerRecord(std::string_view(bytes).substr(at, 28)));
    return players;
}

}  // namespace

void WorldTourTest::pupilPassesAnExamAndEndsTheProgram() {
    PupilAtScreens p;
    ProgramState& state = p.state;
    ScreenNavigator& navigator = p.navigator;
    BoxAnswerer boxes;

    // Two players registered by an earlier run; the delivered tour.
    p.records.write("Player5.dat",
                    EncodePlayerRecord(Player("はなこ      ", 3)) + EncodePlayerRecord(Player("たろう      ", 0)));
    QVERIFY(LoadDataFiles(state).ok());
    QCOMPARE(state.PlayerCount, 2);

    // ---- the main menu ------------------------------------------------------
    navigator.show(Screen::Menu);
    QPointer<QWidget> menu = navigator.current();
    QVERIFY(qobject_cast<MainMenuScreen*>(menu));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(Child<QPushButton>(menu, "cmdStart")->isEnabled());
    Click(menu, "cmdStart");

    // ---- player selection: たろう, an exam ---------------------------------
    QTRY_VERIFY(qobject_cast<PlayerSelectionScreen*>(navigator.current()));
    QPointer<QWidget> selection = navigator.current();
    QTRY_VERIFY(menu.isNull());
    auto* taro = Child<QRadioButton>(selection, "optPlayer1");
    QCOMPARE(taro->text(), QStringLiteral("たろう      "));
    QTest::mouseClick(taro, Qt::LeftButton, {}, QPoint(10, taro->height() / 2));
    QVERIFY(taro->isChecked());
    Click(selection, "cmdShiken");

    // ---- the map at the start of the exam -----------------------------------
    QTRY_VERIFY(qobject_cast<WorldMapScreen*>(navigator.current()));
    QPointer<QWidget> map = navigator.current();
    QCOMPARE(state.CurrentPlayer, 2);
    QCOMPARE(state.CurrentStage, 1);
    // The button appears a second after the first tick.
    QTRY_VERIFY_WITH_TIMEOUT(Shown(map, "cmdCancel"), 5000);
    QCOMPARE(Child<QPushButton>(map, "cmdCancel")->text(), QStringLiteral("スタート"));
    QCOMPARE(Text(map, "lblcity"), QStringLiteral("東京"));
    Click(map, "cmdCancel");

    // ---- the set, all right --------------------------------------------------
    QTRY_VERIFY(qobject_cast<IntegerDrillScreen*>(navigator.current()));
    QPointer<QWidget> drill = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    Click(drill, "cmdNextMondai");
    for (int i = 1; i <= 10; ++i) {
        p.clock.advance(12);
        // The drill's clock reads the time on its own tick.
        QTRY_COMPARE(Text(drill, "lbljissekiss"), QStringLiteral("%1").arg(12 * i % 60, 2, 10, QLatin1Char('0')));
        Keyboard(state.Questions.CorrectAnswer[1][static_cast<std::size_t>(i)].text());
        Click(drill, "cmdNextMondai");
    }

    // ---- grading ---------------------------------------------------------------
    QTRY_VERIFY(qobject_cast<GradingScreen*>(navigator.current()));
    QPointer<QWidget> grading = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(grading));
    Click(grading, "cmdNext");
    auto* timer = Child<QTimer>(grading, "Timer1");
    for (int tick = 1; tick <= 11 && grading; ++tick) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));

    // ---- the map after the pass: the new leg from Tokyo ------------------------
    QTRY_VERIFY(qobject_cast<WorldMapScreen*>(navigator.current()));
    map = navigator.current();
    QCOMPARE(state.Players[2].Position, 1);
    auto* backdrop = map->findChild<TourBackdrop*>();
    QVERIFY(backdrop);
    const RouteGeometry route(state.Cities, 0, 480, state.MapScaleX, state.MapScaleY);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(map, "cmdCancel"), 5000);
    // The leg just flown, from Tokyo to city 1, and the next one, to city 2.
    QCOMPARE(backdrop->route(), (std::vector<TwipSegment>{route.leg(0), route.leg(1)}));
    QCOMPARE(Text(map, "lblcity"), QString::fromStdString(CityText(state.Cities, 1)));
    QCOMPARE(Text(map, "lbl1"), QStringLiteral("まで来たんだ。"));
    QCOMPARE(Child<QPushButton>(map, "cmdCancel")->text(), QStringLiteral("戻る"));
    Click(map, "cmdCancel");

    // ---- back on the menu: "終わり" saves the players ---------------------------
    QTRY_VERIFY(qobject_cast<MainMenuScreen*>(navigator.current()));
    menu = navigator.current();
    Click(menu, "cmdEnd");
    QCOMPARE(p.exits, 1);

    const std::vector<PlayerRecord> players = PlayersOnDisk(state);
    QCOMPARE(players.size(), std::size_t{2});
    QCOMPARE(players[0], Player("はなこ      ", 3));
    QCOMPARE(players[1].Name, std::string("たろう      "));
    QCOMPARE(players[1].Position, 1);
    QCOMPARE(players[1].Laps, 0);
    QCOMPARE(players[1].ExamCount, 1);
    QCOMPARE(players[1].ExamPassCount, 1);
    QCOMPARE(players[1].PracticeCount, 0);

    std::vector<ResultRecord> results;
    QVERIFY(ReadResults(ResultFilePath(state, 2), results).ok());
    QCOMPARE(results.size(), std::size_t{1});
    QCOMPARE(results[0].Mode, 1);
    QCOMPARE(results[0].Stage, 1);
    QCOMPARE(results[0].Position, 1);
    QCOMPARE(results[0].Questions, 10);
    QCOMPARE(results[0].Correct, 10);
    QCOMPARE(results[0].Seconds, 120);
    QCOMPARE(results[0].Passed, -1);
    QVERIFY(QFile::exists(QString::fromStdString(ResultFilePath(state, 1))));
    QVERIFY(ReadResults(ResultFilePath(state, 1), results).ok());
    QVERIFY(results.empty());
}

QTEST_MAIN(WorldTourTest)
#include "world_tour_qtest.moc"
