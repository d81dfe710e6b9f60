// A pupil on the player selection and the practice chooser: picks the
// second of two names, chooses practice, leafs to the last page and back,
// and presses a stage, which opens its drill for practice. Escape presses
// "練習", a missing name is asked for in a box, and the close controls go
// back to the menu. Every control is found by its caption, as a screen
// reader finds it.
//
// With TOLVAN_SCREENSHOT_DIR set, both screens are also saved as PNG files
// there (tools/take_screenshots.sh runs this under Xvfb).

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/state/stage_table.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "views/drills/fraction_drill_screen.h"
#include "views/menu/player_selection_screen.h"
#include "views/menu/practice_chooser_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// The delivered tour and two registered players; the second stands at
// position 30.
void TwoPlayersOnTheTour(PupilAtScreens& pupil) {
    // QVERIFY here returns from this helper only, so a failed load is recorded as a failure while
    // the calling slot goes on with whatever state it has.
    QVERIFY(LoadDataFiles(pupil.state).ok());
    ProgramState& state = pupil.state;
    // Players are indexed from 1, so with a count of 2 only Players[1] and Players[2] are in use.
    state.PlayerCount = 2;
    // The names keep their trailing spaces, and the captions later in the test are compared with
    // that padding intact.
    state.Players[1].Name = "はなこ      ";
    state.Players[2].Name = "たろう      ";
    // A player at position 30 is next offered the stage at Order[31], which both the practice and
    // the exam paths check.
    state.Players[2].Position = 30;
}

// Finds the button by object name through Child and returns its visible caption.
QString Caption(QWidget* screen, const char* button) { return Child<QAbstractButton>(screen, button)->text(); }

// Turns a std::string from the program state into a QString (read as UTF-8) so it can be compared
// with widget texts.
QString Stored(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Each slot builds its own PupilAtScreens and BoxAnswerer, so no program state carries over from
// one slot to the next.
class PlayerSelectionFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void pupilPractisesAStageChosenOnTheLastPageButOne();
    void escapePressesPracticeAndAMissingNameIsAskedFor();
    void theExamOpensTheMapAndTheCloseControlsGoBackToTheMenu();
};

void PlayerSelectionFlowTest::pupilPractisesAStageChosenOnTheLastPageButOne() {
    PupilAtScreens pupil;
    TwoPlayersOnTheTour(pupil);
    ProgramState& state = pupil.state;
    BoxAnswerer boxes;

    // ---- player selection ---------------------------------------------------
    pupil.navigator.show(Screen::PlayerSelection);
    // A QPointer becomes null once the screen is deleted, which is how the test later sees that
    // leaving a screen destroys it.
    QPointer<QWidget> selection = pupil.navigator.current();
    QVERIFY(qobject_cast<PlayerSelectionScreen*>(selection));
    QVERIFY(QTest::qWaitForWindowExposed(selection));
    QCOMPARE(selection->window()->windowTitle(), QStringLiteral("トルバン５"));
    QCOMPARE(selection->size(), QSize(648, 488));
    auto* frame = Child<QFrame>(selection, "frmPlayer");
    QCOMPARE(Caption(selection, "optPlayer0"), QStringLiteral("はなこ      "));
    QCOMPARE(Caption(selection, "optPlayer1"), QStringLiteral("たろう      "));
    for (const char* name : {"optPlayer0", "optPlayer1", "optPlayer2", "optPlayer3", "optPlayer4"}) {
        auto* option = Child<QRadioButton>(selection, name);
        QCOMPARE(option->parentWidget(), frame);
        QVERIFY(!option->isChecked());
        // name[9] is the digit after "optPlayer": options 0 and 1 match the two registered players
        // and are shown, and 2 to 4 stay hidden, though all five sit in frmPlayer and none starts
        // checked.
        QCOMPARE(option->isVisible(), name[9] < '2');
    }
    const QStringList names = AccessibleNames(selection);
    for (const char* caption : {"めざせ！ トルバン", "勉強する人をえらんでください。", "はなこ      ", "たろう      ",
                                "試験", "練習", "戻る"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
    // The hidden third option must not reach the accessibility tree, not even under its object
    // name.
    QVERIFY(!names.contains(QStringLiteral("optPlayer2")));
    Screenshot(selection, "player-selection.png");

    // Option row 1 holds the second player, so checking it selects player number 2 (row + 1).
    QTest::mouseClick(Child<QRadioButton>(selection, "optPlayer1"), Qt::LeftButton);
    QVERIFY(Child<QRadioButton>(selection, "optPlayer1")->isChecked());
    Screenshot(selection, "player-selection-chosen.png");
    Click(selection, "cmdRenshu");
    // The switch of screens is polled with QTRY rather than checked at once.
    QTRY_VERIFY(qobject_cast<PracticeChooserScreen*>(pupil.navigator.current()));
    QCOMPARE(state.CurrentPlayer, 2);
    QCOMPARE(Stored(state.PlayerName), QStringLiteral("たろう      "));
    QCOMPARE(state.CurrentStage, state.Order[31].Stage);
    // The selection screen is gone by the time the chooser is current.
    QTRY_VERIFY(selection.isNull());

    // ---- practice chooser ---------------------------------------------------
    QPointer<QWidget> chooser = pupil.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    const QStringList chooserNames = AccessibleNames(chooser);
    // The chooser's title has a full-width space, unlike the selection screen's; each caption is
    // matched exactly as written.
    for (const char* caption : {"めざせ！　トルバン", "練習する問題の、種類を選ぼう。", "次のページ", "戻る"})
        QVERIFY2(chooserNames.contains(QString::fromUtf8(caption)), caption);
    QVERIFY(!chooserNames.contains(QStringLiteral("前のページ")));
    // Page 1 has 13 rows: row r shows position r + 1, with its stage name on the button and the
    // city of that position beside it.
    for (int position = 1; position <= 13; ++position) {
        const QByteArray row = QByteArray::number(position - 1);
        const QString stage = Stored(StageName(state.Order[static_cast<std::size_t>(position)].Stage));
        QCOMPARE(Text(chooser, "lblMondai" + row), QString::number(position));
        QCOMPARE(Caption(chooser, "cmdMondai" + row), stage);
        QCOMPARE(Text(chooser, "lbl_City" + row), Stored(state.Cities[static_cast<std::size_t>(position)].CityName));
        QVERIFY2(chooserNames.contains(stage), qPrintable(stage));
    }
    QVERIFY(!Shown(chooser, "cmdPrev"));
    Screenshot(chooser, "practice-chooser-1.png");

    // Six clicks reach page 7, which starts at 13 × 6 + 1 = 79; the delivered order ends at 86, so
    // rows 0 to 7 are filled and rows 8 to 12 are hidden.
    for (int page = 2; page <= 7; ++page) Click(chooser, "cmdNext");
    QCOMPARE(Text(chooser, "lblMondai0"), QStringLiteral("79"));
    QCOMPARE(Text(chooser, "lblMondai7"), QStringLiteral("86"));
    QCOMPARE(Caption(chooser, "cmdMondai7"), Stored(StageName(state.Order[86].Stage)));
    for (int row = 8; row <= 12; ++row) {
        const QByteArray index = QByteArray::number(row);
        QVERIFY(!Shown(chooser, "lblMondai" + index));
        QVERIFY(!Shown(chooser, "cmdMondai" + index));
        QVERIFY(!Shown(chooser, "lbl_City" + index));
    }
    // On the last page only "前のページ" remains, and it appears in the accessibility tree only once it
    // is shown.
    QVERIFY(!Shown(chooser, "cmdNext"));
    QVERIFY(Shown(chooser, "cmdPrev"));
    // The focus stays with the pages, not on "戻る".
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(chooser, "cmdPrev"));
    QVERIFY(AccessibleNames(chooser).contains(QStringLiteral("前のページ")));
    Screenshot(chooser, "practice-chooser-7.png");

    // Page 6 starts at 13 × 5 + 1 = 66 and is a full page, so all 13 rows come back along with
    // "次のページ".
    Click(chooser, "cmdPrev");
    QCOMPARE(Text(chooser, "lblMondai0"), QStringLiteral("66"));
    for (int row = 0; row <= 12; ++row) QVERIFY(Shown(chooser, "cmdMondai" + QByteArray::number(row)));
    QVERIFY(Shown(chooser, "cmdNext"));

    // Position 69 of the delivered order: a fraction stage.
    const int stage = state.Order[69].Stage;
    // Because the stage's drill is the fraction drill, the click must open a FractionDrillScreen.
    QCOMPARE(StageOf(stage).drill, Screen::FractionDrill);
    // Position 69 sits on page 6 at row 69 − 66 = 3.
    QCOMPARE(Text(chooser, "lblMondai3"), QStringLiteral("69"));
    Click(chooser, "cmdMondai3");
    QTRY_VERIFY(qobject_cast<FractionDrillScreen*>(pupil.navigator.current()));
    auto* drill = qobject_cast<FractionDrillScreen*>(pupil.navigator.current());
    // The drill is asked for that stage in practice mode, with its third field false.
    QCOMPARE(drill->model().request(), (DrillRequest{stage, PlayMode::Practice, false}));
    QCOMPARE(state.CurrentPlayer, 2);
    QTRY_VERIFY(chooser.isNull());
    // No message box was shown anywhere in the flow, and the program never asked to exit.
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(pupil.exits, 0);
}

void PlayerSelectionFlowTest::escapePressesPracticeAndAMissingNameIsAskedFor() {
    PupilAtScreens pupil;
    TwoPlayersOnTheTour(pupil);
    BoxAnswerer boxes;
    QStringList titles;
    // Each box that appears records the title of the active modal widget at that moment.
    boxes.onBox = [&titles](const QString&) { titles << QApplication::activeModalWidget()->windowTitle(); };

    pupil.navigator.show(Screen::PlayerSelection);
    QPointer<QWidget> selection = pupil.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(selection));
    // The window must be active so that the later Escape key reaches it.
    QVERIFY(QTest::qWaitForWindowActive(selection->window()));

    // Pressing 試験 with no name chosen brings up the first box.
    Click(selection, "cmdShiken");
    QTRY_COMPARE(boxes.texts.size(), 1);
    // Back on the screen once the box has gone: Escape with no name chosen.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(QTest::qWaitForWindowActive(selection->window()));
    QTest::keyClick(selection->window(), Qt::Key_Escape);
    // Escape acts as 練習, so with still no name chosen it asks for one a second time.
    QTRY_COMPARE(boxes.texts.size(), 2);
    QCOMPARE(boxes.texts, QStringList(2, QStringLiteral("勉強する人をえらんでください。")));
    // The box title "Tolvan5" differs from the window title "トルバン５".
    QCOMPARE(titles, QStringList(2, QStringLiteral("Tolvan5")));
    QCOMPARE(pupil.navigator.current(), selection.data());

    // Escape works from a name button too.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(QTest::qWaitForWindowActive(selection->window()));
    // After はなこ is picked, the focus rests on her radio button, and Escape is sent from there.
    QTest::mouseClick(Child<QRadioButton>(selection, "optPlayer0"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(selection, "optPlayer0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(qobject_cast<PracticeChooserScreen*>(pupil.navigator.current()));
    QCOMPARE(pupil.state.CurrentPlayer, 1);
    // With a name chosen, Escape goes straight to the chooser and no further box is shown.
    QCOMPARE(boxes.texts.size(), 2);
}

void PlayerSelectionFlowTest::theExamOpensTheMapAndTheCloseControlsGoBackToTheMenu() {
    PupilAtScreens pupil;
    TwoPlayersOnTheTour(pupil);
    BoxAnswerer boxes;

    // The close control of either screen is its "戻る".
    for (const ScreenRequest screen : {ScreenRequest{Screen::PlayerSelection}, ScreenRequest{Screen::PracticeChooser}}) {
        pupil.navigator.open(screen);
        QPointer<QWidget> shown = pupil.navigator.current();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // Closing the window acts as that screen's 戻る: the screen is deleted, the menu becomes
        // current, and the window stays open.
        pupil.navigator.window().close();
        QTRY_VERIFY(shown.isNull());
        QCOMPARE(pupil.navigator.currentScreen(), Screen::Menu);
        QVERIFY(pupil.navigator.window().isVisible());
    }

    pupil.navigator.show(Screen::PlayerSelection);
    QPointer<QWidget> selection = pupil.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(selection));
    // With たろう chosen, 試験 sets the same next stage as practice (Order[31]) but opens the map in
    // exam mode.
    QTest::mouseClick(Child<QRadioButton>(selection, "optPlayer1"), Qt::LeftButton);
    Click(selection, "cmdShiken");
    QTRY_VERIFY(selection.isNull());
    QCOMPARE(pupil.navigator.currentScreen(), Screen::Map);
    QCOMPARE(pupil.state.CurrentPlayer, 2);
    QCOMPARE(pupil.state.CurrentStage, pupil.state.Order[31].Stage);
    QCOMPARE(pupil.state.PlayMode, PlayMode::Exam);
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(pupil.exits, 0);
}

// QTEST_MAIN builds the application and runs each private slot in turn; the .moc include is needed
// because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(PlayerSelectionFlowTest)
#include "player_selection_flow_qtest.moc"
