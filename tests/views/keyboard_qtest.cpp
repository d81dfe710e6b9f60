// The whole game with the keyboard alone, as a pupil without a mouse plays
// it: Tab to a control, space to press it, Enter where a drill's button
// waits, the digits and the arrows, Escape for a screen's cancel; every
// message box answered with Enter. No click anywhere.
//
// - An exam loop: menu → player → 試験 → map → スタート → a set of ten with two
//   wrong → grading → review → map → menu → 終わり, and the player table and
//   the result file on disk say what happened.
// - A fraction practice set chosen on the chooser's fifth page, the first
//   answer worked on the fraction paper and copied back, the others put in
//   their fields with the arrows.
// - The focused control's ring: it shows around the control with the focus
//   and changes nothing else on the screen.
//
// With TOLVAN_SCREENSHOT_DIR set, the ring is saved there on three screens
// (focus-menu.png, focus-drill.png, focus-chooser.png).

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/files/file_layer.h"
#include "core/files/file_records.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "ui/focus_ring.h"
#include "views/drills/fraction_drill_screen.h"
#include "views/drills/integer_drill_screen.h"
#include "views/grading/fraction_grading_screen.h"
#include "views/grading/grading_screen.h"
#include "views/calculation_papers/fraction_paper_screen.h"
#include "views/settings/settings_screen.h"
#include "views/menu/main_menu_screen.h"
#include "views/menu/player_selection_screen.h"
#include "views/menu/practice_chooser_screen.h"
#include "views/tour/world_map_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// A key on whatever has the focus (the active window when nothing has).
void Press(int key) {
    QTRY_VERIFY(QApplication::activeWindow());
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

// Tab until the control has the focus.
void TabTo(QWidget* screen, const char* name) {
    QWidget* control = Child(screen, name);
    for (int k = 0; k < 100 && QApplication::focusWidget() != control; ++k) Press(Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() == control, name);
}

// Tab to a button and press it with space.
void PressButton(QWidget* screen, const char* name) {
    TabTo(screen, name);
    if (QTest::currentTestFailed()) return;
    Press(Qt::Key_Space);
}

// Waits for the navigator to show a screen of type T in an active window.
template <class T>
QPointer<T> Await(ScreenNavigator& navigator) {
    QPointer<T> screen;
    [&] {
        QTRY_VERIFY(qobject_cast<T*>(navigator.current()));
        screen = qobject_cast<T*>(navigator.current());
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QTRY_VERIFY(screen->window()->isActiveWindow());
    }();
    return screen;
}

std::vector<PlayerRecord> PlayersOnDisk(const ProgramState& state) {
    std::string bytes;
    [&] { QVERIFY(ReadWholeFile(PlayerFilePath(state), bytes, false, 1 << 16).ok()); }();
    std::vector<PlayerRecord> players;
    for (std::size_t at = 0; at + 28 <= bytes.size(); at += 28)
        players.push_back(DecodePlayerRecord(std::string_view(bytes).substr(at, 28)));
    return players;
}

PlayerRecord Player(const char* name, int position) {
    PlayerRecord p;
    p.Name = name;
    p.Position = static_cast<std::int16_t>(position);
    return p;
}

// Runs a grading screen's timer until it hands over.
void GradeToTheEnd(ScreenNavigator& navigator, QWidget* grading) {
    auto* timer = Child<QTimer>(grading, "Timer1");
    for (int tick = 1; tick <= 12 && navigator.current() == grading; ++tick)
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

QString Digits(const Decimal& v) { return v.isZero() ? QString() : QString::fromStdString(v.text()); }

// Saves the window of a screen, ring and all.
void WindowShot(QWidget* screen, const char* name) { Screenshot(screen->window(), name); }

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void anExamLoopWithTheKeyboardAlone();
    void aFractionSetWithItsPaperWithTheKeyboardAlone();
    void theRingShowsTheFocusAndChangesNothingElse();
    void theQuizEndTheRecordsAndTheSettingsListsAreReachedByKeys();
};

void KeyboardTest::anExamLoopWithTheKeyboardAlone() {
    PupilAtScreens p;
    ProgramState& state = p.state;
    BoxAnswerer boxes(BoxAnswerer::ByEnter);
    p.records.write("Player5.dat",
                    EncodePlayerRecord(Player("はなこ      ", 3)) + EncodePlayerRecord(Player("たろう      ", 0)));
    QVERIFY(LoadDataFiles(state).ok());

    // ---- the menu: "勉強をする" ---------------------------------------------------
    p.navigator.show(Screen::Menu);
    QPointer<MainMenuScreen> menu = Await<MainMenuScreen>(p.navigator);
    QVERIFY(menu);
    // Nothing of the ring is made before a control has the focus: the start
    // costs nothing more.
    for (QWidget* widget : QApplication::allWidgets()) QVERIFY(!qobject_cast<FocusRing*>(widget));
    TabTo(menu, "cmdStart");
    QVERIFY(FocusRing::Current());
    WindowShot(menu, "focus-menu.png");
    Press(Qt::Key_Space);

    // ---- player selection: the arrows choose たろう, then "試験" ----------------
    QPointer<PlayerSelectionScreen> selection = Await<PlayerSelectionScreen>(p.navigator);
    QVERIFY(selection);
    TabTo(selection, "optPlayer0");
    Press(Qt::Key_Space);
    QVERIFY(Child<QRadioButton>(selection, "optPlayer0")->isChecked());
    Press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), Child(selection, "optPlayer1"));
    QVERIFY(Child<QRadioButton>(selection, "optPlayer1")->isChecked());
    PressButton(selection, "cmdShiken");

    // ---- the map: "スタート" ------------------------------------------------------
    QPointer<WorldMapScreen> map = Await<WorldMapScreen>(p.navigator);
    QVERIFY(map);
    QCOMPARE(state.CurrentPlayer, 2);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(map, "cmdCancel"), 5000);
    QCOMPARE(Child<QPushButton>(map, "cmdCancel")->text(), QStringLiteral("スタート"));
    // Escape never starts the exam: the map stays.
    Press(Qt::Key_Escape);
    QTest::qWait(50);
    QVERIFY(map);
    QVERIFY(Shown(map, "cmdCancel"));
    PressButton(map, "cmdCancel");

    // ---- the set: questions 3 and 7 one too big -----------------------------
    QPointer<IntegerDrillScreen> drill = Await<IntegerDrillScreen>(p.navigator);
    QVERIFY(drill);
    TabTo(drill, "cmdNextMondai");
    WindowShot(drill, "focus-drill.png");
    Press(Qt::Key_Return);
    QCOMPARE(Child<QPushButton>(drill, "cmdNextMondai")->text(), QStringLiteral("次"));
    const QuestionSet& set = state.Questions;
    for (int i = 1; i <= 10; ++i) {
        p.clock.advance(10);
        // The drill reads the clock on its own tick.
        QTRY_COMPARE(Text(drill, "lbljissekiss"), QStringLiteral("%1").arg(10 * i % 60, 2, 10, QLatin1Char('0')));
        const Decimal right = set.CorrectAnswer[1][static_cast<std::size_t>(i)];
        Keyboard((i == 3 || i == 7 ? right + Decimal(1) : right).text());
        // Keying moved the focus to "次": Enter presses it.
        QCOMPARE(QApplication::focusWidget(), Child(drill, "cmdNextMondai"));
        Press(Qt::Key_Return);
    }

    // ---- grading ------------------------------------------------------------------
    QPointer<GradingScreen> grading = Await<GradingScreen>(p.navigator);
    QVERIFY(grading);
    PressButton(grading, "cmdNext");
    GradeToTheEnd(p.navigator, grading);
    QCOMPARE(boxes.texts, (QStringList{QStringLiteral("問題は終わりました。\nさあ、採点をしましょう。"),
                                       QStringLiteral("おめでとう！　合格です。"),
                                       QStringLiteral("さあ、復習をしましょう。")}));

    // ---- the review: the two wrong answers put right -----------------------------
    QPointer<IntegerDrillScreen> review = Await<IntegerDrillScreen>(p.navigator);
    QVERIFY(review);
    for (int i : {3, 7}) {
        QCOMPARE(Text(review, "lblmondaisu"), QString::number(i));
        Keyboard(set.CorrectAnswer[1][static_cast<std::size_t>(i)].text());
        QCOMPARE(QApplication::focusWidget(), Child(review, "cmdAwase"));
        Press(Qt::Key_Space);
    }

    // ---- the map after the pass: Escape is "戻る" -----------------------------------
    QTRY_COMPARE(boxes.texts.back(), QStringLiteral("復習は終わりです。"));
    map = Await<WorldMapScreen>(p.navigator);
    QVERIFY(map);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(map, "cmdCancel"), 5000);
    QCOMPARE(Child<QPushButton>(map, "cmdCancel")->text(), QStringLiteral("戻る"));
    Press(Qt::Key_Escape);

    // ---- the menu: "終わり" ----------------------------------------------------------
    menu = Await<MainMenuScreen>(p.navigator);
    QVERIFY(menu);
    PressButton(menu, "cmdEnd");
    QCOMPARE(p.exits, 1);

    const std::vector<PlayerRecord> players = PlayersOnDisk(state);
    QCOMPARE(players.size(), std::size_t{2});
    QCOMPARE(players[0], Player("はなこ      ", 3));
    QCOMPARE(players[1].Position, 1);
    QCOMPARE(players[1].ExamCount, 1);
    QCOMPARE(players[1].ExamPassCount, 1);
    std::vector<ResultRecord> results;
    QVERIFY(ReadResults(ResultFilePath(state, 2), results).ok());
    QCOMPARE(results.size(), std::size_t{1});
    QCOMPARE(results[0].Mode, 1);
    QCOMPARE(results[0].Stage, 1);
    QCOMPARE(results[0].Position, 1);
    QCOMPARE(results[0].Correct, 8);
    QCOMPARE(results[0].Seconds, 100);
    QCOMPARE(results[0].Passed, -1);
}

void KeyboardTest::aFractionSetWithItsPaperWithTheKeyboardAlone() {
    PupilAtScreens p;
    ProgramState& state = p.state;
    BoxAnswerer boxes(BoxAnswerer::ByEnter);
    p.records.write("Player5.dat", EncodePlayerRecord(Player("はなこ      ", 0)));
    QVERIFY(LoadDataFiles(state).ok());

    p.navigator.show(Screen::Menu);
    QPointer<MainMenuScreen> menu = Await<MainMenuScreen>(p.navigator);
    PressButton(menu, "cmdStart");
    QPointer<PlayerSelectionScreen> selection = Await<PlayerSelectionScreen>(p.navigator);
    TabTo(selection, "optPlayer0");
    Press(Qt::Key_Space);
    PressButton(selection, "cmdRenshu");

    // ---- the chooser: Page Down to page 5, row 13 is position 65 --------------
    QPointer<PracticeChooserScreen> chooser = Await<PracticeChooserScreen>(p.navigator);
    QVERIFY(chooser);
    for (int k = 0; k < 4; ++k) Press(Qt::Key_PageDown);
    QCOMPARE(chooser->model().view().page, 5);
    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageDown);
    QCOMPARE(Text(chooser, "lblMondai12"), QStringLiteral("65"));
    TabTo(chooser, "cmdMondai12");
    WindowShot(chooser, "focus-chooser.png");
    Press(Qt::Key_Space);

    // ---- the set ------------------------------------------------------------------
    QPointer<FractionDrillScreen> drill = Await<FractionDrillScreen>(p.navigator);
    QVERIFY(drill);
    QCOMPARE(drill->model().request().stage, 65);
    TabTo(drill, "cmdNextMondai");
    Press(Qt::Key_Return);
    const QuestionSet& set = state.Questions;
    for (int i = 1; i <= 10; ++i) {
        const auto q = static_cast<std::size_t>(i);
        const QString whole = Digits(set.CorrectRemainder[q]);
        const QString denominator = Digits(set.CorrectAnswer[1][q]);
        const QString numerator = Digits(set.CorrectAnswer[2][q]);
        if (i == 1) {
            // ---- the paper: scratch work, then the answer row, copied back --
            PressButton(drill, "cmdYoushi");
            QTRY_VERIFY(p.navigator.paper());
            QPointer<FractionPaperScreen> paper = qobject_cast<FractionPaperScreen*>(p.navigator.paper());
            QVERIFY(paper);
            QTRY_VERIFY(paper->window()->isActiveWindow());
            const FractionPaperView& v = paper->model().view();
            // Scratch work in the first row, in a cell or on a line.
            QCOMPARE(v.cursorRow, 1);
            Keyboard(QStringLiteral("12"));
            QCOMPARE(v.cursorInCells() ? v.row(1).cells[static_cast<std::size_t>(v.cursorCell)]
                                       : v.row(1).lines[static_cast<std::size_t>(v.cursorLine)],
                     std::string("12"));
            for (int k = 0; k < 20 && v.cursorRow != kFractionPaperAnswerRow; ++k) Press(Qt::Key_Down);
            QCOMPARE(v.cursorRow, kFractionPaperAnswerRow);
            QCOMPARE(v.cursorCell, 0);
            Keyboard(whole);
            Press(Qt::Key_Right);
            Keyboard(denominator);
            Press(Qt::Key_Right);
            Keyboard(numerator);
            Press(Qt::Key_Left);
            QCOMPARE(v.cursorCell, 1);
            QCOMPARE(Text(paper, "lbl_kotae0"), whole);
            QCOMPARE(Text(paper, "lbl_kotae1"), denominator);
            QCOMPARE(Text(paper, "lbl_kotae2"), numerator);
            PressButton(paper, "cmdCopy");
            QTRY_VERIFY(!p.navigator.paper());
            QTRY_VERIFY(drill->window()->isActiveWindow());
            QCOMPARE(Text(drill, "lblseisu"), whole);
            QCOMPARE(Text(drill, "lblbunbo"), denominator);
            QCOMPARE(Text(drill, "lblbunshi"), numerator);
            PressButton(drill, "cmdNextMondai");
            continue;
        }
        // The arrows choose the field: left the whole number, down the
        // denominator, up the numerator.
        Press(Qt::Key_Left);
        QCOMPARE(drill->model().activeAnswerField(), kWholeField);
        Keyboard(whole);
        Press(Qt::Key_Down);
        QCOMPARE(drill->model().activeAnswerField(), kDenominatorField);
        Keyboard(denominator);
        Press(Qt::Key_Up);
        QCOMPARE(drill->model().activeAnswerField(), kNumeratorField);
        Keyboard(numerator);
        QCOMPARE(Text(drill, "lblseisu"), whole);
        QCOMPARE(Text(drill, "lblbunbo"), denominator);
        QCOMPARE(Text(drill, "lblbunshi"), numerator);
        TabTo(drill, "cmdNextMondai");
        Press(Qt::Key_Return);
        if (QTest::currentTestFailed()) return;
    }

    // ---- grading: all right, back to the menu -----------------------------------
    QPointer<FractionGradingScreen> grading = Await<FractionGradingScreen>(p.navigator);
    QVERIFY(grading);
    PressButton(grading, "cmdNext");
    GradeToTheEnd(p.navigator, grading);
    menu = Await<MainMenuScreen>(p.navigator);
    QVERIFY(menu);
    QVERIFY(boxes.texts.contains(QStringLiteral("やった！　全問正解だ！")));

    std::vector<ResultRecord> results;
    QVERIFY(ReadResults(ResultFilePath(state, 1), results).ok());
    QCOMPARE(results.size(), std::size_t{1});
    QCOMPARE(results[0].Mode, 2);
    QCOMPARE(results[0].Stage, 65);
    QCOMPARE(results[0].Correct, 10);
    QCOMPARE(results[0].Passed, -1);
    QCOMPARE(state.Players[1].PracticeCount, 1);
}

void KeyboardTest::theRingShowsTheFocusAndChangesNothingElse() {
    PupilAtScreens p;
    QVERIFY(LoadDataFiles(p.state).ok());
    p.state.PlayerCount = 1;
    p.state.Players[1].Name = "はなこ      ";
    p.state.CurrentPlayer = 1;
    p.navigator.show(Screen::PracticeChooser);
    QPointer<PracticeChooserScreen> chooser = Await<PracticeChooserScreen>(p.navigator);
    QVERIFY(chooser);
    QWidget* window = chooser->window();
    // The screen itself has the focus: no ring.
    chooser->setFocus();
    QVERIFY(!FocusRing::Current());
    const QImage plain = window->grab().toImage();

    QWidget* button = Child(chooser, "cmdMondai3");
    button->setFocus(Qt::TabFocusReason);
    FocusRing* ring = FocusRing::Current();
    QVERIFY(ring);
    QCOMPARE(ring->widget(), button);
    const QRect around = ring->geometry();
    QCOMPARE(around, QRect(button->mapTo(window, QPoint(0, 0)), button->size())
                         .adjusted(-FocusRing::kMargin, -FocusRing::kMargin, FocusRing::kMargin, FocusRing::kMargin));
    const QImage ringed = window->grab().toImage();
    QCOMPARE(ringed.size(), plain.size());
    const qreal ratio = ringed.devicePixelRatio();
    const QRect changed(QPointF(around.topLeft()).toPoint() * ratio, around.size() * ratio);
    int ringPixels = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (changed.contains(x, y)) {
                if (QColor(ringed.pixel(x, y)) == FocusRing::colour()) ++ringPixels;
                continue;
            }
            if (plain.pixel(x, y) != ringed.pixel(x, y)) QFAIL(qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(y)));
        }
    }
    // The band of the ring is there to see, all round the button.
    QVERIFY2(ringPixels > 2 * (around.width() + around.height()), qPrintable(QString::number(ringPixels)));

    // The focus goes back to the screen: the screen is as it was.
    chooser->setFocus();
    QVERIFY(!FocusRing::Current());
    QCOMPARE(window->grab().toImage(), plain);
}

void KeyboardTest::theQuizEndTheRecordsAndTheSettingsListsAreReachedByKeys() {
    PupilAtScreens p;
    BoxAnswerer boxes(BoxAnswerer::ByEnter);
    p.records.write("Player5.dat",
                    EncodePlayerRecord(Player("はなこ      ", 3)) + EncodePlayerRecord(Player("たろう      ", 0)));
    QVERIFY(LoadDataFiles(p.state).ok());

    // ---- the quiz starts and ends from the keyboard -----------------------------
    p.navigator.show(Screen::Menu);
    QPointer<MainMenuScreen> menu = Await<MainMenuScreen>(p.navigator);
    PressButton(menu, "cmdQuiz");
    QVERIFY(menu->model().quizOn());
    // "クイズ終わり" takes the place and the focus of "地理クイズ".
    QCOMPARE(QApplication::focusWidget(), Child(menu, "cmdQuizEnd"));
    Press(Qt::Key_Escape);
    QVERIFY(!menu->model().quizOn());
    QCOMPARE(QApplication::focusWidget(), Child(menu, "cmdQuiz"));
    PressButton(menu, "cmdQuiz");
    Press(Qt::Key_Space);
    QVERIFY(!menu->model().quizOn());

    // ---- the records: a player's row opened with Enter -----------------------------
    PressButton(menu, "cmdSeiseki");
    QTRY_COMPARE(p.navigator.currentScreen(), Screen::RecordsOverview);
    QPointer<QWidget> overview = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowActive(overview->window()));
    TabTo(overview, "msgSeiseki");
    auto* grid = Child<QTableWidget>(overview, "msgSeiseki");
    QCOMPARE(grid->currentRow(), 1);
    Press(Qt::Key_Down);
    QCOMPARE(grid->currentRow(), 2);
    Press(Qt::Key_Return);
    QTRY_COMPARE(p.navigator.currentScreen(), Screen::RecordList);
    QCOMPARE(p.state.CurrentPlayer, 2);
    QPointer<QWidget> list = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowActive(list->window()));
    PressButton(list, "cmdGraph");
    QTRY_COMPARE(p.navigator.currentScreen(), Screen::ProgressChart);
    QPointer<QWidget> chart = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowActive(chart->window()));
    // Escape goes back a screen at a time.
    Press(Qt::Key_Escape);
    QTRY_COMPARE(p.navigator.currentScreen(), Screen::RecordList);
    QVERIFY(QTest::qWaitForWindowActive(p.navigator.current()->window()));
    Press(Qt::Key_Escape);
    QTRY_COMPARE(p.navigator.currentScreen(), Screen::RecordsOverview);
    QVERIFY(QTest::qWaitForWindowActive(p.navigator.current()->window()));
    Press(Qt::Key_Escape);
    QTRY_COMPARE(p.navigator.currentScreen(), Screen::Menu);

    // ---- the settings: both lists by Tab and the arrows, the pages by arrows --
    menu = Await<MainMenuScreen>(p.navigator);
    PressButton(menu, "cmdSettei");
    QPointer<SettingsScreen> settings = Await<SettingsScreen>(p.navigator);
    QVERIFY(settings);
    TabTo(settings, "lstName");
    Press(Qt::Key_End);
    QCOMPARE(settings->model().view().nameRow, 1);
    QCOMPARE(settings->model().view().nameText, std::string("たろう"));
    Press(Qt::Key_Up);
    QCOMPARE(settings->model().view().nameRow, 0);
    TabTo(settings, "optSettei0");
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    QVERIFY(Child<QRadioButton>(settings, "optSettei2")->isChecked());
    TabTo(settings, "lstOrder");
    Press(Qt::Key_Home);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    QCOMPARE(settings->model().view().orderRow, 2);
    Press(Qt::Key_Escape);
    QTRY_COMPARE(p.navigator.currentScreen(), Screen::Menu);
    QCOMPARE(p.exits, 0);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_qtest.moc"
