// "苦手な問題" and the chooser's marks on the real screens: a pupil goes
// from the menu to the practice chooser three times, plays a practice set
// each time (the first and the third opened by "苦手な問題", the second by
// its stage button), and after each set the chooser shows the stage's new
// mark and the button opens the stage now weakest.
//
// With TOLVAN_SCREENSHOT_DIR set, the chooser with its marks is saved there
// as practice-chooser-marks.png.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app/program.h"
#include "core/files/data_files.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "views/drills/integer_drill_screen.h"
#include "views/grading/grading_screen.h"
#include "views/menu/main_menu_screen.h"
#include "views/menu/practice_chooser_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

class PracticeAdviceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void marksAndTheWeakestStageFollowThreePracticeSets();
};

namespace {

// From the menu to the practice chooser, as はなこ.
QPointer<QWidget> OpenChooser(PupilAtScreens& p) {
    QPointer<QWidget> found;
    [&] {
        QTRY_VERIFY(qobject_cast<MainMenuScreen*>(p.navigator.current()));
        QWidget* menu = p.navigator.current();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        Click(menu, "cmdStart");
        QTRY_COMPARE(p.navigator.currentScreen(), Screen::PlayerSelection);
        QWidget* selection = p.navigator.current();
        auto* hanako = Child<QRadioButton>(selection, "optPlayer0");
        QTest::mouseClick(hanako, Qt::LeftButton, {}, QPoint(10, hanako->height() / 2));
        Click(selection, "cmdRenshu");
        QTRY_VERIFY(qobject_cast<PracticeChooserScreen*>(p.navigator.current()));
        found = p.navigator.current();
        QVERIFY(QTest::qWaitForWindowExposed(found));
    }();
    return found;
}

// The mark shown on a row of the chooser's page.
QString Mark(QWidget* chooser, int row) {
    return Text(chooser, QByteArray("lblMark" + QByteArray::number(row)).constData());
}

// Plays the practice set of the drill shown with `right` answers right,
// through its grading; a review that follows is left at once. Back on the
// menu.
void PlaySet(PupilAtScreens& p, int right) {
    QTRY_VERIFY(qobject_cast<IntegerDrillScreen*>(p.navigator.current()));
    QPointer<QWidget> drill = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    Click(drill, "cmdNextMondai");
    for (int i = 1; i <= 10; ++i) {
        const Decimal answer = p.state.Questions.CorrectAnswer[1][static_cast<std::size_t>(i)];
        Keyboard((i <= right ? answer : answer + Decimal(1)).text());
        Click(drill, "cmdNextMondai");
    }
    QTRY_VERIFY(qobject_cast<GradingScreen*>(p.navigator.current()));
    QPointer<QWidget> grading = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(grading));
    Click(grading, "cmdNext");
    auto* timer = Child<QTimer>(grading, "Timer1");
    for (int tick = 1; tick <= 11 && p.navigator.current() == grading.data(); ++tick)
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    if (right < 10) {
        QTRY_VERIFY(qobject_cast<IntegerDrillScreen*>(p.navigator.current()));
        QWidget* review = p.navigator.current();
        QVERIFY(QTest::qWaitForWindowExposed(review));
        Click(review, "cmdCancel");
    }
    QTRY_VERIFY(qobject_cast<MainMenuScreen*>(p.navigator.current()));
}

}  // namespace

void PracticeAdviceTest::marksAndTheWeakestStageFollowThreePracticeSets() {
    PupilAtScreens p;
    BoxAnswerer boxes;
    QVERIFY(LoadDataFiles(p.state).ok());
    p.state.PlayerCount = 1;
    p.state.Players[1].Name = "はなこ      ";
    p.state.Players[1].Position = 0;
    p.navigator.show(Screen::Menu);

    // ---- nothing tried: no marks, and the first stage of the tour -----------
    QPointer<QWidget> chooser = OpenChooser(p);
    QVERIFY(chooser);
    QCOMPARE(Text(chooser, "lblMarkLegend"), QStringLiteral("◎ 合格した　△ もう少し　空白 まだ"));
    QCOMPARE(Child<QPushButton>(chooser, "cmdNigate")->text(), QStringLiteral("苦手な問題"));
    for (int row = 0; row < kChooserRows; ++row) QCOMPARE(Mark(chooser, row), QString());
    Click(chooser, "cmdNigate");
    QTRY_VERIFY(chooser.isNull());
    QCOMPARE(ShownDrill(p.navigator.current()).stage, 1);
    PlaySet(p, 5);   // stage 1: 50 points

    // ---- stage 1 below the pass mark; stage 2 chosen by its button ----------
    chooser = OpenChooser(p);
    QCOMPARE(Mark(chooser, 0), QStringLiteral("△"));
    QCOMPARE(Child<QLabel>(chooser, "lblMark0")->accessibleDescription(), QStringLiteral("もう少し"));
    QCOMPARE(Mark(chooser, 1), QString());
    QVERIFY(AccessibleNames(chooser).contains(QStringLiteral("△")));
    Click(chooser, "cmdMondai1");
    QTRY_VERIFY(chooser.isNull());
    QCOMPARE(ShownDrill(p.navigator.current()).stage, 2);
    PlaySet(p, 3);   // stage 2: 30 points

    // ---- stage 2 is now the weakest ------------------------------------------
    chooser = OpenChooser(p);
    QCOMPARE(Mark(chooser, 0), QStringLiteral("△"));
    QCOMPARE(Mark(chooser, 1), QStringLiteral("△"));
    Click(chooser, "cmdNigate");
    QTRY_VERIFY(chooser.isNull());
    QCOMPARE(ShownDrill(p.navigator.current()).stage, 2);
    PlaySet(p, 10);   // stage 2: all right, (30 + 100) / 2 = 65

    // ---- stage 2 passed; stage 1 (50) is the weakest again --------------------
    chooser = OpenChooser(p);
    QCOMPARE(Mark(chooser, 0), QStringLiteral("△"));
    QCOMPARE(Mark(chooser, 1), QStringLiteral("◎"));
    QCOMPARE(Child<QLabel>(chooser, "lblMark1")->accessibleDescription(), QStringLiteral("合格した"));
    for (int row = 2; row < kChooserRows; ++row) QCOMPARE(Mark(chooser, row), QString());
    Screenshot(chooser, "practice-chooser-marks.png");
    // The marks go with their stages from page to page.
    Click(chooser, "cmdNext");
    QCOMPARE(Mark(chooser, 0), QString());
    Click(chooser, "cmdPrev");
    QCOMPARE(Mark(chooser, 1), QStringLiteral("◎"));
    Click(chooser, "cmdNigate");
    QTRY_VERIFY(chooser.isNull());
    QCOMPARE(ShownDrill(p.navigator.current()).stage, 1);
    QCOMPARE(ShownDrill(p.navigator.current()).mode, PlayMode::Practice);

    // ---- what the result file holds ----------------------------------------------
    std::vector<ResultRecord> results;
    QVERIFY(ReadResults(ResultFilePath(p.state, 1), results).ok());
    QCOMPARE(results.size(), std::size_t{3});
    QCOMPARE(results[0].Stage, 1);
    QCOMPARE(results[0].Correct, 5);
    QCOMPARE(results[1].Stage, 2);
    QCOMPARE(results[1].Correct, 3);
    QCOMPARE(results[2].Stage, 2);
    QCOMPARE(results[2].Passed, -1);
    QCOMPARE(p.state.Players[1].Position, 0);
    QCOMPARE(p.exits, 0);
}

QTEST_MAIN(PracticeAdviceTest)
#include "practice_advice_qtest.moc"
