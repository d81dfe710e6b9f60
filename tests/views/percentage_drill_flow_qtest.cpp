// A pupil works a whole set of stage 81 (割・歩・厘) on the real screens:
// keys the three parts of each answer with the keypad and the keyboard,
// moving between the fields with the move button, watches the grading,
// corrects the two wrong answers in the review, and the result lands in the
// player's result file. Also: every button can be found by its caption, and
// the longest texts the generators make fit their controls.
//
// With TOLVAN_SCREENSHOT_DIR set, the screens are also saved as PNG files
// there (tools/take_screenshots.sh runs this under Xvfb).

#include <QAccessible>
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
#include "drills/generators/generators.h"
#include "drills/generators/random_sources.h"
#include "support/fake_services.h"
#include "support/screen_program.h"
#include "support/qt_test_support.h"
#include "ui/help_viewer.h"
#include "views/drills/percentage_drill_screen.h"
#include "views/grading/grading_screen.h"
#include "support/build_paths.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {


// A stage 83 question asking for 割・分・厘: 350 の 4割 は 140.
void BuaiBlankQuestion(QuestionSet& set, int stage, Random&) {
    // The set's arrays are indexed by the current QuestionIndex, from 1 upward, so the caller must
    // set QuestionIndex before each call. The three answer parts are CorrectRemainder for the 割
    // field and CorrectAnswer[1] and [2] for the 分 and 厘 fields, so 4, 0 and 0 reads 4割0分0厘; the
    // three units go to AnswerUnit[1] to [3].
    const auto q = static_cast<std::size_t>(set.QuestionIndex);
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.QuestionText[q] = " 350の(  )割(  )分(  )厘は 140";
    set.ExplanationText[q] = " かっこの中を歩合で答えなさい。";
    set.CorrectRemainder[q] = 4;
    set.CorrectAnswer[1][q] = 0;
    set.CorrectAnswer[2][q] = 0;
    set.AnswerUnit[1][q] = "割 ";
    set.AnswerUnit[2][q] = "分 ";
    set.AnswerUnit[3][q] = "厘 ";
    set.AnswerKind[q] = 3;
}


// A program of fakes around the real navigator and screens.
struct Program : ScreensOnFakes {
    // Points the program state's application path at the TOLVAN_PROGRAM_DIR build path; every test
    // that builds a Program starts from that directory rather than from whatever the fakes set.
    Program() { world.state.AppPath = TOLVAN_PROGRAM_DIR; }
};

}  // namespace

class PercentageDrillFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void pupilWorksASetAndCorrectsItInTheReview();
    void everyButtonIsReachableByItsCaption();
    void longestTextsFitTheirControls();

private:
    // The three parts into fields 1, 2 and 3, moving with the move button;
    // by the keypad or by the keyboard.
    void keyParts(QWidget* screen, const std::array<std::string, 3>& parts, bool byKeypad) {
        // The first part goes into the field the marker starts under; each later part first
        // presses the move button, so three parts end with the marker under the third field, as
        // the checks after keying expect.
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k > 0) Click(screen, "cmdKotaeChg");
            if (byKeypad) Keypad(screen, parts[k]);
            else Keyboard(parts[k]);
        }
    }
};

void PercentageDrillFlowTest::pupilWorksASetAndCorrectsItInTheReview() {
    PupilAtScreens pupil;
    ProgramState& state = pupil.state;
    FakeClock& clock = pupil.clock;
    RecordingSounds& sounds = pupil.sounds;
    ScreenNavigator& navigator = pupil.navigator;
    const int& exits = pupil.exits;
    BoxAnswerer boxes;

    // ---- the set -----------------------------------------------------------
    QPointer<QWidget> drill = pupil.openPractice(81);
    // Stage 81 must open the percentage drill screen; any other screen type fails here before the
    // flow runs.
    QVERIFY(qobject_cast<PercentageDrillScreen*>(drill));
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    QCOMPARE(drill->window()->windowTitle(), QStringLiteral("トルバン５"));
    QCOMPARE(drill->palette().color(QPalette::Window), QColor(0, 128, 255));
    QVERIFY(Shown(drill, "cmdCalc"));   // offered from the opening on
    // Before the set starts, the move button, the first field's marker and the clear button are
    // all hidden; they appear only after "次" begins the first question.
    QVERIFY(!Shown(drill, "cmdKotaeChg"));
    QVERIFY(!Shown(drill, "Imgkotae0"));
    QVERIFY(!Shown(drill, "cmdClear"));
    Screenshot(drill, "percentage-drill-start.png");
    Click(drill, "cmdNextMondai");
    QCOMPARE(Child<QPushButton>(drill, "cmdNextMondai")->text(), QStringLiteral("次"));
    QCOMPARE(Text(drill, "lblsubtittle"), QStringLiteral("歩合を求める"));

    const QuestionSet& set = state.Questions;
    // Ten questions, 1 to 10. Odd ones are keyed on the keypad and moved on with a click, even
    // ones typed on the keyboard and moved on with Enter, so both ways of entering and advancing
    // are exercised.
    for (int i = 1; i <= 10; ++i) {
        const auto q = static_cast<std::size_t>(i);
        QCOMPARE(Text(drill, "lblmondaisu"), QString::number(i));
        QCOMPARE(Text(drill, "lblmondai"), QString::fromStdString(set.QuestionText[q]));
        QCOMPARE(Text(drill, "lbl_setsumei"), QString::fromStdString(set.ExplanationText[q]));
        QCOMPARE(Text(drill, "lbltanni0"), QStringLiteral("割 "));
        QCOMPARE(Text(drill, "lbltanni1"), QStringLiteral("歩 "));
        QCOMPARE(Text(drill, "lbltanni2"), QStringLiteral("厘 "));
        QVERIFY(Shown(drill, "Imgkotae0") && !Shown(drill, "Imgkotae1") && !Shown(drill, "Imgkotae2"));
        // Questions 3 and 7 get a 歩 one too many.
        const std::array<std::string, 3> parts = {
            set.CorrectRemainder[q].text(), (set.CorrectAnswer[1][q] + Decimal(i == 3 || i == 7 ? 1 : 0)).text(),
            set.CorrectAnswer[2][q].text()};
        // Nine seconds per question: after ten questions ElapsedSeconds is 90, and the seconds
        // label reads 9·i mod 60, for example "63 mod 60 = 03" at question 7.
        clock.advance(9);
        if (i == 1) {
            // Empty fields are named by their units; the marker under the
            // field the keys go to says which it is.
            const QStringList names = AccessibleNames(drill);
            for (const char* name : {"答え（割）（空欄）", "答え（歩）（空欄）", "答え（厘）（空欄）", "入力中：答え（割）"})
                QVERIFY2(names.contains(QString::fromUtf8(name)), name);
            QVERIFY(!names.contains(QStringLiteral("入力中：答え（厘）")));
        }
        // After keying, only the third field's marker is shown, which shows the move button
        // stepped twice.
        keyParts(drill, parts, i % 2 == 1);
        QVERIFY(!Shown(drill, "Imgkotae0") && !Shown(drill, "Imgkotae1") && Shown(drill, "Imgkotae2"));
        if (i == 1) {
            const QStringList names = AccessibleNames(drill);
            QVERIFY(names.contains(QStringLiteral("入力中：答え（厘）")));
            QVERIFY(!names.contains(QStringLiteral("入力中：答え（割）")));
            QVERIFY(!names.contains(QStringLiteral("答え（割）（空欄）")));
            QCOMPARE(Child<QLabel>(drill, "lblkotae2")->accessibleDescription(), QStringLiteral("答え（厘）、入力中"));
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const QByteArray field = "lblkotae" + QByteArray::number(static_cast<int>(k));
            QCOMPARE(Text(drill, field.constData()), QString::fromStdString(parts[k]));
        }
        // QTRY waits until the seconds label catches up with the fake clock, zero-padded to two
        // digits.
        QTRY_COMPARE(Text(drill, "lbljissekiss"), QStringLiteral("%1").arg(9 * i % 60, 2, 10, QLatin1Char('0')));
        if (i == 4) Screenshot(drill, "percentage-drill-set.png");
        if (i % 2 == 1) {
            Click(drill, "cmdNextMondai");
        } else {
            // Keying moved the focus to "次": Enter presses it.
            QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(drill, "cmdNextMondai"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
    QTRY_VERIFY(qobject_cast<GradingScreen*>(navigator.current()));
    // Exactly one message box has come up so far: the end-of-set notice that hands over to
    // grading.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("問題は終わりました。\nさあ、採点をしましょう。")});
    QCOMPARE(state.AnsweredCount, 10);
    QCOMPARE(state.ElapsedSeconds, 90);
    QTRY_VERIFY(drill.isNull());

    // ---- grading, one question a tick -------------------------------------
    QPointer<QWidget> grading = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(grading));
    auto* grid = Child<QTableWidget>(grading, "msgSaiten");
    Click(grading, "cmdNext");
    auto* timer = Child<QTimer>(grading, "Timer1");
    QVERIFY(timer->isActive());
    // Each timeout grades one question, so ten calls fill all ten rows without waiting on the real
    // 1-second-scale timer.
    for (int tick = 1; tick <= 10; ++tick) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // Questions 3 and 7 were each off by one 歩, so 8 of 10 are right and the score is 80. Rows are
    // question numbers; on a right row columns 2 and 3 agree, on a wrong row they differ and
    // column 3 carries the 歩 unit.
    QCOMPARE(Text(grading, "lbltensu"), QStringLiteral("80"));
    QCOMPARE(grid->item(3, 4)->text(), QStringLiteral("×"));
    QCOMPARE(grid->item(7, 4)->text(), QStringLiteral("×"));
    QCOMPARE(grid->item(4, 4)->text(), QStringLiteral("○"));
    QCOMPARE(grid->item(4, 2)->text(), grid->item(4, 3)->text());
    QVERIFY(grid->item(3, 2)->text() != grid->item(3, 3)->text());
    QVERIFY(grid->item(3, 3)->text().contains(QStringLiteral("歩")));
    // One more tick after the last row ends grading: the pass notice and the review prompt follow
    // the set-end notice, and the drill screen reopens in review mode.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QTRY_VERIFY(qobject_cast<PercentageDrillScreen*>(navigator.current()));
    QCOMPARE(boxes.texts.mid(1), (QStringList{QStringLiteral("おめでとう！　合格です。"),
                                              QStringLiteral("さあ、復習をしましょう。")}));
    QTRY_VERIFY(grading.isNull());

    // ---- the review ---------------------------------------------------------
    QPointer<QWidget> review = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(review));
    QCOMPARE(Text(review, "lblsubtittle"), QStringLiteral("間違えた問題の復習だよ。"));
    QCOMPARE(Text(review, "lblmondaisu"), QStringLiteral("3"));
    // In review the "次" button and the minutes label are hidden, while the calculator button stays
    // offered.
    QVERIFY(!Shown(review, "cmdNextMondai"));
    QVERIFY(!Shown(review, "lbljissekimm"));
    QVERIFY(Shown(review, "cmdCalc"));
    // The same wrong answer again is refused, and the fields start over.
    keyParts(review, {set.CorrectRemainder[3].text(), (set.CorrectAnswer[1][3] + Decimal(1)).text(),
                      set.CorrectAnswer[2][3].text()}, false);
    Screenshot(review, "percentage-drill-review.png");
    Click(review, "cmdAwase");
    QTRY_COMPARE(boxes.texts.size(), 4);
    QCOMPARE(boxes.texts.back(), QStringLiteral("間違いです。\nやり直してください。"));
    QCOMPARE(Text(review, "lblmondaisu"), QStringLiteral("3"));
    QCOMPARE(Text(review, "lblkotae1"), QString());
    QVERIFY(Shown(review, "Imgkotae0"));
    // Each remaining wrong question, 3 then 7, answered correctly on the keypad; the sound list is
    // cleared first so the last sound played is this answer's maru.wav.
    for (int i : {3, 7}) {
        const auto q = static_cast<std::size_t>(i);
        QCOMPARE(Text(review, "lblmondaisu"), QString::number(i));
        sounds.played.clear();
        keyParts(review, {set.CorrectRemainder[q].text(), set.CorrectAnswer[1][q].text(),
                          set.CorrectAnswer[2][q].text()}, true);
        Click(review, "cmdAwase");
        QVERIFY(!sounds.played.empty());
        QCOMPARE(sounds.played.back(), std::string("maru.wav"));
    }
    // After the last correction the review closes itself and returns to the menu without the
    // program exiting.
    QTRY_COMPARE(boxes.texts.back(), QStringLiteral("復習は終わりです。"));
    QTRY_VERIFY(review.isNull());
    QCOMPARE(navigator.currentScreen(), Screen::Menu);
    QCOMPARE(exits, 0);

    // ---- what was recorded ------------------------------------------------
    const ResultRecord r = CheckPassedPracticeRecord(state, 81);
    // The record's stamp is compared as a fixed string, trailing space included.
    QCOMPARE(QString::fromStdString(r.Stamp), QStringLiteral("20241105 154130 "));
}

void PercentageDrillFlowTest::everyButtonIsReachableByItsCaption() {
    Program p;
    // DebugMode 1 makes the "Debug" button one of the captions a screen reader must find.
    p.world.state.DebugMode = 1;
    p.navigator.open(DrillRequest{81, PlayMode::Practice, false});
    QWidget* drill = p.navigator.current();
    QVERIFY(qobject_cast<PercentageDrillScreen*>(drill));
    QTest::mouseClick(drill->findChild<QPushButton*>(QStringLiteral("cmdNextMondai")), Qt::LeftButton);
    QStringList names;
    // CollectNames walks the accessibility tree from the drill, so a caption counts only if it is
    // exposed there, not merely present as a widget.
    CollectNames(QAccessible::queryAccessibleInterface(drill), names);
    for (const char* caption : {"やめる", "次", "消す", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "?",
                                "Debug", "答える場所を動かす", "電卓", "答え", "=", "第", "問", "かかった時間",
                                "終わりの時間", "開始", "終了"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
    QVERIFY(!names.contains(QStringLiteral("全て消す")));   // never shown on this screen
    QVERIFY(!names.contains(QStringLiteral("答えあわせ")));

    // The review: "答えあわせ" in place of "次".
    QuestionSet& set = p.world.state.Questions;
    // A seeded generator fills all questions of the set; question 5 is marked wrong and
    // CorrectCount set to 9 to match, so the review request opened next has exactly one question
    // to correct.
    SeededRandom random(81);
    for (int i = 1; i <= kQuestionsPerSet; ++i) {
        set.QuestionIndex = static_cast<std::int16_t>(i);
        GeneratePercentageQuestion(set, 81, random);
        set.AnswerOk[static_cast<std::size_t>(i)] = i == 5 ? 0 : 1;
    }
    p.world.state.CorrectCount = 9;
    p.navigator.open(DrillRequest{81, PlayMode::Practice, true});
    names.clear();
    CollectNames(QAccessible::queryAccessibleInterface(p.navigator.current()), names);
    for (const char* caption : {"答えあわせ", "やめる", "消す", "答える場所を動かす", "電卓"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
    // Neither "次" nor "始め" may be exposed in review; "答えあわせ" takes their place.
    QVERIFY(!names.contains(QStringLiteral("次")) && !names.contains(QStringLiteral("始め")));
}

void PercentageDrillFlowTest::longestTextsFitTheirControls() {
    Program p;
    p.world.questions.standIn = &BuaiBlankQuestion;
    PercentageDrillScreen screen(p.context, {83, PlayMode::Practice, false});
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdNextMondai")), Qt::LeftButton);
    QCOMPARE(Text(&screen, "lbltanni1"), QStringLiteral("分 "));
    // 4割 0分 0厘, with the marker under the third field.
    keyParts(&screen, {"4", "0", "0"}, true);
    Screenshot(&screen, "percentage-drill-buai.png");

    // Every sentence and instruction the generators write, and five
    // characters in a field.
    QString widestQuestion, widestExplanation;
    auto* question = Child<QLabel>(&screen, "lblmondai");
    auto* explanation = Child<QLabel>(&screen, "lbl_setsumei");
    const QFontMetrics questionFont(question->font());
    const QFontMetrics explanationFont(explanation->font());
    QuestionSet set;
    SeededRandom random(2024);
    // Seven stages times 300 draws each, 2100 questions in all, with QuestionIndex cycling through
    // the set's slots; only the widest question and the widest instruction by pixel advance are
    // kept, so each check below reports the single worst text.
    for (int stage = 79; stage <= 85; ++stage) {
        for (int n = 0; n < 300; ++n) {
            set.QuestionIndex = static_cast<std::int16_t>(n % kQuestionsPerSet + 1);
            GeneratePercentageQuestion(set, stage, random);
            const auto q = static_cast<std::size_t>(set.QuestionIndex);
            const QString text = QString::fromStdString(set.QuestionText[q]);
            if (questionFont.horizontalAdvance(text) > questionFont.horizontalAdvance(widestQuestion))
                widestQuestion = text;
            const QString instruction = QString::fromStdString(set.ExplanationText[q]);
            if (explanationFont.horizontalAdvance(instruction) > explanationFont.horizontalAdvance(widestExplanation))
                widestExplanation = instruction;
        }
    }
    QVERIFY2(questionFont.horizontalAdvance(widestQuestion) <= question->contentsRect().width(),
             qPrintable(widestQuestion));
    QVERIFY2(explanationFont.horizontalAdvance(widestExplanation) <= explanation->contentsRect().width(),
             qPrintable(widestExplanation));
    for (const char* name : {"lblkotae0", "lblkotae1", "lblkotae2"}) {
        auto* field = Child<QLabel>(&screen, name);
        // Five wide digits must fit each field with 8 pixels of the content width to spare.
        QVERIFY2(QFontMetrics(field->font()).horizontalAdvance(QStringLiteral("88888")) <=
                     field->contentsRect().width() - 8,
                 name);
    }
    // Every unit text, the percent sign included, is measured against the first unit label's font
    // and width.
    for (const char* unit : {"％", "割 ", "歩 ", "分 ", "厘 "}) {
        auto* label = Child<QLabel>(&screen, "lbltanni0");
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(QString::fromUtf8(unit)) <= label->width(), unit);
    }
}

QTEST_MAIN(PercentageDrillFlowTest)
#include "percentage_drill_flow_qtest.moc"
