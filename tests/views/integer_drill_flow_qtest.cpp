// A pupil works a whole set of stage 12 (division with remainder) on the
// real screens: keys the answers with the keypad and the keyboard, watches
// the grading, corrects the two wrong answers in the review, and the result
// lands in the player's result file.
//
// With TOLVAN_SCREENSHOT_DIR set, the screens are also saved as PNG files
// there (tools/take_screenshots.sh runs this under Xvfb).

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "app/program.h"
#include "app/qt_services.h"
#include "app/screen_navigator.h"
#include "core/files/data_files.h"
#include "core/screen_kit/program_flow.h"
#include "core/state/stage_table.h"
#include "support/fake_services.h"
#include "support/screen_program.h"
#include "support/qt_test_support.h"
#include "ui/help_viewer.h"
#include "views/drills/integer_drill_screen.h"
#include "views/grading/grading_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

// The test class has a single slot that follows one stage 12 practice set from the drill through
// grading and review to the result on disk; each phase only starts once the navigator has handed
// over to the next screen.
class IntegerDrillFlowTest : public QObject {
    Q_OBJECT

private slots:
    void pupilWorksASetAndCorrectsItInTheReview();

private:
};

// The fixture's state, clock, sounds, navigator, records folder and exit count are taken by
// reference, so the later checks read the very objects the screens change.
void IntegerDrillFlowTest::pupilWorksASetAndCorrectsItInTheReview() {
    InstallScreenFont();
    PupilAtScreens pupil;
    ProgramState& state = pupil.state;
    FakeClock& clock = pupil.clock;
    RecordingSounds& sounds = pupil.sounds;
    ScreenNavigator& navigator = pupil.navigator;
    const TempFolder& records = pupil.records;
    const int& exits = pupil.exits;
    // BoxAnswerer collects every message box's text in order, and the later checks index into that
    // list: the end-of-set box is entry 0, the pass and review boxes are 1 and 2, and the review's
    // refusal is entry 3.
    BoxAnswerer boxes;

    // ---- the set -----------------------------------------------------------
    QPointer<QWidget> drill = pupil.openPractice(12);
    QVERIFY(qobject_cast<IntegerDrillScreen*>(drill));
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    QCOMPARE(drill->window()->windowTitle(), QStringLiteral("トルバン５"));
    QCOMPARE(drill->window()->size(), QSize(648, 488));
    QCOMPARE(Child<QPushButton>(drill, "cmdNextMondai")->text(), QStringLiteral("始め"));
    Click(drill, "cmdNextMondai");
    QCOMPARE(Child<QPushButton>(drill, "cmdNextMondai")->text(), QStringLiteral("次"));
    QCOMPARE(Text(drill, "lblsubtittle"), QStringLiteral("余りのある整数のわり算１"));

    const QuestionSet& set = state.Questions;
    // Questions in QuestionSet are indexed from 1, so i runs from 1 to 10 and is cast to size_t
    // for indexing; odd questions are keyed on the on-screen keypad and even ones on the keyboard,
    // so both input paths are used.
    for (int i = 1; i <= 10; ++i) {
        const auto q = static_cast<std::size_t>(i);
        QCOMPARE(Text(drill, "lblmondaisu"), QString::number(i));
        QCOMPARE(Text(drill, "lblmondai"), QString::fromStdString(set.QuestionText[q]));
        QVERIFY(Child<QLabel>(drill, "lblamari")->isVisible());
        // Questions 3 and 7 get a quotient one too big.
        const std::string answer = (set.CorrectAnswer[1][q] + Decimal(i == 3 || i == 7 ? 1 : 0)).text();
        const std::string remainder = set.CorrectRemainder[q].text();
        // Each question moves the fake clock on by 9 seconds, so the set takes 90 seconds and the
        // seconds label reads 9*i % 60 padded to two digits; for example, i=7 gives 63 % 60 = 3,
        // shown as "03".
        clock.advance(9);
        if (i == 1) {
            // Empty, the two fields are named for what they take; the
            // answer's is the one the keys go to.
            const QStringList names = AccessibleNames(drill);
            QVERIFY(names.contains(QStringLiteral("答え（空欄）")));
            QVERIFY(names.contains(QStringLiteral("余り（空欄）")));
            QCOMPARE(Child<QLabel>(drill, "lblkotae")->accessibleDescription(), QStringLiteral("答え、入力中"));
            QCOMPARE(Child<QLabel>(drill, "lblamari")->accessibleDescription(), QStringLiteral("余り"));
        }
        if (i % 2 == 1) {
            Keypad(drill, answer);
            // Between the two entries, cmdKotaeChg moves the input to the remainder field, which
            // is why the remainder's accessible description reads "余り、入力中" afterwards.
            Click(drill, "cmdKotaeChg");
            Keypad(drill, remainder);
        } else {
            Keyboard(answer);
            Click(drill, "cmdKotaeChg");
            Keyboard(remainder);
        }
        QCOMPARE(Text(drill, "lblkotae"), QString::fromStdString(answer));
        QCOMPARE(Text(drill, "lblamari"), QString::fromStdString(remainder));
        if (i == 1) {
            // Filled, a field is read by its digits.
            const QStringList names = AccessibleNames(drill);
            QVERIFY(!names.contains(QStringLiteral("答え（空欄）")));
            QVERIFY(names.contains(QString::fromStdString(remainder)));
            QCOMPARE(Child<QLabel>(drill, "lblamari")->accessibleDescription(), QStringLiteral("余り、入力中"));
        }
        // QTRY is needed because the drill updates this label on its own timer, not when the clock
        // is advanced.
        QTRY_COMPARE(Text(drill, "lbljissekiss"), QStringLiteral("%1").arg(9 * i % 60, 2, 10, QLatin1Char('0')));
        if (i == 4) Screenshot(drill, "drill-set.png");
        if (i % 2 == 1) {
            Click(drill, "cmdNextMondai");
        } else {
            // Keying moved the focus to "次": Enter presses it.
            QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(drill, "cmdNextMondai"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
    // After the tenth question the handover to grading happens asynchronously, so the test waits
    // for it before checking that exactly one box was shown.
    QTRY_VERIFY(qobject_cast<GradingScreen*>(navigator.current()));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("問題は終わりました。\nさあ、採点をしましょう。")});
    QCOMPARE(state.AnsweredCount, 10);
    QCOMPARE(state.ElapsedSeconds, 90);
    // The QPointer becomes null once the drill widget has been deleted, which confirms the old
    // screen is gone and not merely hidden.
    QTRY_VERIFY(drill.isNull());

    // ---- grading, one question a tick -------------------------------------
    QPointer<QWidget> grading = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(grading));
    auto* grid = Child<QTableWidget>(grading, "msgSaiten");
    QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("きみの答え"));
    QCOMPARE(grid->item(5, 1)->text(), QStringLiteral(" ") + QString::fromStdString(set.QuestionText[5]));
    QCOMPARE(Text(grading, "lbljissekimm"), QStringLiteral("1"));
    // 90 seconds is shown split as 1 minute and 30 seconds.
    QCOMPARE(Text(grading, "lbljissekiss"), QStringLiteral("30"));
    Click(grading, "cmdNext");
    QVERIFY(!Child<QPushButton>(grading, "cmdNext")->isVisible());
    auto* timer = Child<QTimer>(grading, "Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // The timeout signal is fired directly rather than waiting a second per tick; it takes ten
    // ticks to grade the ten questions, and grid rows line up with question numbers because row 0
    // holds the headings.
    for (int tick = 1; tick <= 10; ++tick) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(Text(grading, "lbltensu"), QStringLiteral("80"));
    QCOMPARE(grid->item(3, 4)->text(), QStringLiteral("×"));
    QCOMPARE(grid->item(4, 4)->text(), QStringLiteral("○"));
    QCOMPARE(grid->item(1, 2)->text(), grid->item(1, 3)->text());
    // A quotient with a remainder is shown with "･･･", so the check is skipped only when question
    // 1's remainder is zero.
    QVERIFY(grid->item(1, 2)->text().contains(QStringLiteral("･･･")) ||
            set.CorrectRemainder[1].isZero());
    // Right icons from the left, the two wrong ones from the right.
    QVERIFY(!Child<QLabel>(grading, "Imgtensuu7")->pixmap().isNull());
    QVERIFY(!Child<QLabel>(grading, "Imgtensuu9")->pixmap().isNull());
    Screenshot(grading, "grading-end.png");
    // One more tick after the last question moves from grading on to the review.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QTRY_VERIFY(qobject_cast<IntegerDrillScreen*>(navigator.current()));
    QCOMPARE(boxes.texts.mid(1), (QStringList{QStringLiteral("おめでとう！　合格です。"),
                                              QStringLiteral("さあ、復習をしましょう。")}));
    QVERIFY(records.path().size() > 0);
    {
        // The result file is read into an empty vector, and it must still be empty at this point.
        std::vector<ResultRecord> none;
        ReadResults(ResultFilePath(state, 1), none);
        QVERIFY(none.empty());   // a pass with wrong answers is recorded after the review
    }
    QTRY_VERIFY(grading.isNull());

    // ---- the review ---------------------------------------------------------
    QPointer<QWidget> review = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(review));
    QCOMPARE(Text(review, "lblsubtittle"), QStringLiteral("間違えた問題の復習だよ。"));
    QCOMPARE(Text(review, "lblmondaisu"), QStringLiteral("3"));
    QVERIFY(!Child<QPushButton>(review, "cmdNextMondai")->isVisible());
    QVERIFY(!Child<QLabel>(review, "lbljissekimm")->isVisible());
    // The same wrong answer again is refused.
    Keyboard((set.CorrectAnswer[1][3] + Decimal(1)).text());
    Click(review, "cmdKotaeChg");
    Keyboard(set.CorrectRemainder[3].text());
    Screenshot(review, "drill-review.png");
    Click(review, "cmdAwase");
    QTRY_COMPARE(boxes.texts.size(), 4);
    QCOMPARE(boxes.texts.back(), QStringLiteral("間違いです。\nやり直してください。"));
    QCOMPARE(Text(review, "lblmondaisu"), QStringLiteral("3"));
    QCOMPARE(Text(review, "lblkotae"), QString());
    for (int i : {3, 7}) {
        const auto q = static_cast<std::size_t>(i);
        QCOMPARE(Text(review, "lblmondaisu"), QString::number(i));
        // Clearing the sounds first means back() is the sound for this answer alone.
        sounds.played.clear();
        Keypad(review, set.CorrectAnswer[1][q].text());
        Click(review, "cmdKotaeChg");
        Keypad(review, set.CorrectRemainder[q].text());
        Click(review, "cmdAwase");
        QVERIFY(!sounds.played.empty());
        QCOMPARE(sounds.played.back(), std::string("maru.wav"));
    }
    // After the last corrected answer the review closes itself, and the program returns to the
    // menu without exiting.
    QTRY_COMPARE(boxes.texts.back(), QStringLiteral("復習は終わりです。"));
    QTRY_VERIFY(review.isNull());
    QCOMPARE(navigator.currentScreen(), Screen::Menu);
    QCOMPARE(exits, 0);

    // ---- what was recorded ------------------------------------------------
    const ResultRecord r = CheckPassedPracticeRecord(state, 12);
    QCOMPARE(r.Position, 0);
    QCOMPARE(QString::fromStdString(r.Stamp), QStringLiteral("20241105 154130 "));
    QCOMPARE(state.Players[1].Position, 0);
}

// QTEST_MAIN supplies main(), and the .moc include brings in the meta-object code Q_OBJECT needs
// for a class declared in a .cpp file.
QTEST_MAIN(IntegerDrillFlowTest)
#include "integer_drill_flow_qtest.moc"
