// A pupil works a whole set of stage 65 (three mixed numbers) on the real
// screens: keys each answer's whole number, denominator and numerator with
// the keypad, the keyboard and the "-" key, moves the hand with the move
// button, "－" and clicks on the fields, watches the fraction grading,
// corrects the two wrong answers in the review, and the result lands in the
// player's result file. The question and the answer stand as stacked
// fractions that line up, nothing overlaps and no caption is cut.
//
// With TOLVAN_SCREENSHOT_DIR set, a question with three mixed numbers is
// saved there as fraction-drill-set.png and the first question of the review
// as fraction-drill-review.png (run with QT_SCALE_FACTOR=2 for the
// high-density look).

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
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
#include "views/drills/fraction_drill_screen.h"
#include "views/grading/fraction_grading_screen.h"

using namespace tolvan;
using namespace tolvan::testing;
using tolvan::testing::AccessibleNames;

namespace {

// The program's screens around a pupil practising stage 65.
struct Program : PupilAtScreens {
    FractionDrillScreen* openDrill() { return qobject_cast<FractionDrillScreen*>(openPractice(65)); }
};

// The controls of one stacked number: the whole part left of a numerator
// over a bar over a denominator.
struct Stack {
    const char* whole;
    const char* numerator;
    const char* bar;
    const char* denominator;
};
const Stack kStacks[4] = {
    {"lblmondaisei1", "lblmondai1", "Linemondai1", "lblmondai0"},
    {"lblmondaisei2", "lblmondai3", "Linemondai2", "lblmondai2"},
    {"lblmondaisei3", "lblmondai5", "Linemondai3", "lblmondai4"},
    {"lblseisu", "lblbunshi", "Linekotae", "lblbunbo"},
};

// The hands and captions of the denominator, the numerator and the whole
// number.
const char* const kHands[3] = {"Imgbunbo", "Imgbunnshi", "Imgseisu"};
const char* const kCaptions[3] = {"lblbunbo1", "lblbunshi1", "lblseisu1"};

QString Digits(const Decimal& v) { return v.isZero() ? QString() : QString::fromStdString(v.text()); }

}  // namespace

class FractionDrillFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void pupilWorksASetAndCorrectsItInTheReview();
    void everyButtonIsReachableByItsCaption();

private:
    void clickField(QWidget* screen, const char* name) {
        QLabel* field = Child<QLabel>(screen, name);
        QVERIFY2(field->isVisible(), name);
        QTest::mouseClick(field, Qt::LeftButton);
    }
    // Only the field `active` (0 denominator, 1 numerator, 2 whole number)
    // shows its hand and its caption.
    void checkHandAt(QWidget* screen, int active) {
        for (int f = 0; f < 3; ++f) {
            QCOMPARE(Shown(screen, kHands[f]), f == active);
            QCOMPARE(Shown(screen, kCaptions[f]), f == active);
        }
    }
    void checkQuestion(QWidget* screen, const QuestionSet& set, int i);
    void checkLayout(QWidget* screen);
};

// The operands of question i as the question set has them.
void FractionDrillFlowTest::checkQuestion(QWidget* screen, const QuestionSet& set, int i) {
    const auto q = static_cast<std::size_t>(i);
    QCOMPARE(Text(screen, "lblmondaisu"), QString::number(i));
    QCOMPARE(Text(screen, "lblmondai_setsumei"), QStringLiteral("計算をしなさい。"));
    for (std::size_t k = 1; k <= 3; ++k) {
        const Stack& s = kStacks[k - 1];
        const std::int16_t whole = set.OperandWholePart[k][q];
        QCOMPARE(Text(screen, s.whole), whole == 0 ? QString() : QString::number(whole));
        QCOMPARE(Text(screen, s.numerator), Digits(set.QuestionOperand[2 * k][q]));
        QCOMPARE(Text(screen, s.denominator),
                 set.QuestionOperand[2 * k][q].isZero() ? QString() : Digits(set.QuestionOperand[2 * k - 1][q]));
        QCOMPARE(Shown(screen, s.bar), !set.QuestionOperand[2 * k][q].isZero());
    }
    QCOMPARE(Text(screen, "Lblkigou0"), QString::fromStdString(set.QuestionOperator[1][q]));
    QCOMPARE(Text(screen, "Lblkigou1"), QString::fromStdString(set.QuestionOperator[2][q]));
}

// Numerators and denominators centred on their bars, above and below them,
// the whole parts to the left and level with the bars; no two controls in
// view overlap, and no caption is cut.
void FractionDrillFlowTest::checkLayout(QWidget* screen) {
    for (const Stack& s : kStacks) {
        const QRect whole = Child(screen, s.whole)->geometry();
        const QRect numerator = Child(screen, s.numerator)->geometry();
        const QRect bar = Child(screen, s.bar)->geometry();
        const QRect denominator = Child(screen, s.denominator)->geometry();
        QVERIFY2(qAbs(numerator.center().x() - bar.center().x()) <= 1, s.numerator);
        QVERIFY2(qAbs(denominator.center().x() - bar.center().x()) <= 1, s.denominator);
        QVERIFY2(numerator.bottom() < bar.top(), s.numerator);
        QVERIFY2(bar.bottom() < denominator.top(), s.denominator);
        QVERIFY2(whole.right() < qMin(numerator.left(), bar.left()), s.whole);
        QVERIFY2(qAbs(whole.center().y() - bar.center().y()) <= 1, s.whole);
    }
    // The widest numbers fit: three digits in a fraction or an answer field,
    // two in a question's whole part.
    for (const Stack& s : kStacks) {
        for (const char* name : {s.whole, s.numerator, s.denominator}) {
            QLabel* label = Child<QLabel>(screen, name);
            const QString widest = name == s.whole && name != kStacks[3].whole ? QStringLiteral("88")
                                                                             : QStringLiteral("888");
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(widest) <= label->contentsRect().width(), name);
        }
    }
    QList<QWidget*> inView;
    for (QWidget* w : screen->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) inView << w;
    for (int a = 0; a < inView.size(); ++a) {
        for (int b = a + 1; b < inView.size(); ++b) {
            QVERIFY2(!inView[a]->geometry().intersects(inView[b]->geometry()),
                     qPrintable(inView[a]->objectName() + QStringLiteral(" / ") + inView[b]->objectName()));
        }
    }
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
        QVERIFY2(metrics.height() <= label->contentsRect().height(), qPrintable(label->objectName()));
    }
    for (QPushButton* button : screen->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width() - 8,
                 qPrintable(button->objectName()));
    }
}

void FractionDrillFlowTest::pupilWorksASetAndCorrectsItInTheReview() {
    Program p;
    BoxAnswerer boxes;

    // ---- before the start ----------------------------------------------------
    QPointer<FractionDrillScreen> drill = p.openDrill();
    QVERIFY(drill);
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    QCOMPARE(drill->window()->windowTitle(), QStringLiteral("トルバン５"));
    QCOMPARE(drill->palette().color(QPalette::Window), QColor(0, 128, 255));
    QCOMPARE(drill->helpContext(), 34);
    // The hand at the denominator, every caption shown; no paper yet.
    QVERIFY(Shown(drill, "Imgbunbo") && !Shown(drill, "Imgbunnshi") && !Shown(drill, "Imgseisu"));
    for (const char* caption : kCaptions) QVERIFY(Shown(drill, caption));
    QVERIFY(!Shown(drill, "cmdYoushi"));
    Click(drill, "cmdNextMondai");
    QCOMPARE(Child<QPushButton>(drill, "cmdNextMondai")->text(), QStringLiteral("次"));
    QCOMPARE(Text(drill, "lblSubTitle"), QStringLiteral("３つの帯分数の足し算"));
    QVERIFY(Shown(drill, "cmdYoushi"));
    // The fraction paper opens over the drill; closed again, the drill is
    // as it was.
    Click(drill, "cmdYoushi");
    QVERIFY(p.navigator.paper());
    QCOMPARE(p.navigator.paper()->objectName(), QStringLiteral("FractionPaperScreen"));
    p.navigator.returnFromPaper(std::nullopt);
    QVERIFY(!p.navigator.paper());
    drill->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(drill->window()));

    // ---- the set: questions 3 and 7 get a whole number one too big ----------
    const QuestionSet& set = p.state.Questions;
    bool photographed = false;
    for (int i = 1; i <= 10; ++i) {
        const auto q = static_cast<std::size_t>(i);
        checkQuestion(drill, set, i);
        checkHandAt(drill, 2);
        QVERIFY(!Shown(drill, "Linekotae"));
        const QString whole = Digits(set.CorrectRemainder[q] + Decimal(i == 3 || i == 7 ? 1 : 0));
        const QString denominator = Digits(set.CorrectAnswer[1][q]);
        const QString numerator = Digits(set.CorrectAnswer[2][q]);
        p.clock.advance(9);
        QTRY_COMPARE(Text(drill, "lbljissekiss"), QStringLiteral("%1").arg(9 * i % 60, 2, 10, QLatin1Char('0')));
        if (i % 3 == 1) {
            // The keypad: the whole number, the move button, the denominator, "－", the numerator.
            Keypad(drill, whole);
            Click(drill, "cmdKotaeShurui");
            checkHandAt(drill, 0);
            Keypad(drill, denominator);
            Click(drill, "cmdLine");
            checkHandAt(drill, 1);
            QVERIFY(!Child<QPushButton>(drill, "cmdLine")->isEnabled());
            Keypad(drill, numerator);
            Click(drill, "cmdNextMondai");
        } else if (i % 3 == 2) {
            // The keyboard: the denominator's field clicked, "-" up to the numerator.
            Keyboard(whole);
            clickField(drill, "lblbunbo");
            checkHandAt(drill, 0);
            Keyboard(denominator + QLatin1Char('-') + numerator);
            checkHandAt(drill, 1);
            QVERIFY(!Child<QPushButton>(drill, "cmdLine")->isEnabled());
            // Keying moved the focus to "次": Enter presses it.
            QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(drill, "cmdNextMondai"));
            if (!photographed && set.OperandWholePart[1][q] != 0 && set.OperandWholePart[2][q] != 0 &&
                set.OperandWholePart[3][q] != 0) {
                photographed = true;
                QCOMPARE(Text(drill, "lblseisu"), whole);
                QCOMPARE(Text(drill, "lblbunshi"), numerator);
                QCOMPARE(Text(drill, "lblbunbo"), denominator);
                QCOMPARE(Shown(drill, "Linekotae"), !numerator.isEmpty());
                Screenshot(drill, "fraction-drill-set.png");
                checkLayout(drill);
                if (QTest::currentTestFailed()) return;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            // Field by field in any order, by clicks; a fourth digit and "－" do nothing here.
            clickField(drill, "lblbunshi");
            Keyboard(numerator);
            clickField(drill, "lblbunbo");
            Keypad(drill, denominator);
            clickField(drill, "lblseisu");
            Keypad(drill, whole + QStringLiteral("999"));
            Click(drill, "cmdLine");
            checkHandAt(drill, 2);
            QCOMPARE(Text(drill, "lblseisu"), (whole + QStringLiteral("999")).left(3));
            Click(drill, "cmdPartClear");
            QCOMPARE(Text(drill, "lblseisu"), QString());
            QCOMPARE(Text(drill, "lblbunshi"), numerator);
            Keyboard(whole);
            Click(drill, "cmdNextMondai");
        }
        if (QTest::currentTestFailed()) return;
    }
    QVERIFY(photographed);
    QTRY_VERIFY(qobject_cast<FractionGradingScreen*>(p.navigator.current()));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("問題は終わりました。\nさあ、さい点をしましょう。")});
    QCOMPARE(p.state.AnsweredCount, 10);
    QCOMPARE(p.state.ElapsedSeconds, 90);
    for (int i = 1; i <= 10; ++i) {
        const auto q = static_cast<std::size_t>(i);
        QCOMPARE(set.UserRemainder[q], set.CorrectRemainder[q] + Decimal(i == 3 || i == 7 ? 1 : 0));
        QCOMPARE(set.UserAnswer[1][q], set.CorrectAnswer[1][q]);
        QCOMPARE(set.UserAnswer[2][q], set.CorrectAnswer[2][q]);
    }
    QTRY_VERIFY(drill.isNull());

    // ---- grading, one question a tick ----------------------------------------
    QPointer<QWidget> grading = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(grading));
    Click(grading, "cmdNext");
    auto* timer = Child<QTimer>(grading, "Timer1");
    QVERIFY(timer->isActive());
    for (int tick = 1; tick <= 10; ++tick) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(Text(grading, "lbltensu"), QStringLiteral("80"));
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QTRY_VERIFY(qobject_cast<FractionDrillScreen*>(p.navigator.current()));
    QCOMPARE(boxes.texts.mid(1), (QStringList{QStringLiteral("おめでとう！　合格です。"),
                                              QStringLiteral("さあ、復習をしましょう。")}));
    QTRY_VERIFY(grading.isNull());

    // ---- the review -------------------------------------------------------------
    QPointer<FractionDrillScreen> review = qobject_cast<FractionDrillScreen*>(p.navigator.current());
    QVERIFY(QTest::qWaitForWindowExposed(review));
    QCOMPARE(Text(review, "lblSubTitle"), QStringLiteral("間違えた問題の復習だよ。"));
    QVERIFY(!Shown(review, "cmdNextMondai"));
    QVERIFY(!Shown(review, "lbljissekimm"));
    QVERIFY(Shown(review, "cmdYoushi"));
    checkQuestion(review, set, 3);
    checkHandAt(review, 2);
    Screenshot(review, "fraction-drill-review.png");
    checkLayout(review);
    if (QTest::currentTestFailed()) return;
    // The same wrong answer again is refused and the entry cleared.
    Keyboard(Digits(set.CorrectRemainder[3] + Decimal(1)));
    Click(review, "cmdKotaeShurui");
    Keyboard(Digits(set.CorrectAnswer[1][3]) + QLatin1Char('-') + Digits(set.CorrectAnswer[2][3]));
    QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(review, "cmdAwase"));
    Click(review, "cmdAwase");
    QTRY_COMPARE(boxes.texts.size(), 4);
    QCOMPARE(boxes.texts.back(), QStringLiteral("間違いです。\nやり直してください。"));
    QCOMPARE(Text(review, "lblmondaisu"), QStringLiteral("3"));
    QCOMPARE(Text(review, "lblbunbo"), QString());
    QVERIFY(Child<QPushButton>(review, "cmdLine")->isEnabled());
    for (int i : {3, 7}) {
        const auto q = static_cast<std::size_t>(i);
        checkQuestion(review, set, i);
        p.sounds.played.clear();
        Keypad(review, Digits(set.CorrectRemainder[q]));
        Click(review, "cmdKotaeShurui");
        Keypad(review, Digits(set.CorrectAnswer[1][q]));
        Click(review, "cmdLine");
        Keypad(review, Digits(set.CorrectAnswer[2][q]));
        Click(review, "cmdAwase");
        QVERIFY(!p.sounds.played.empty());
        QCOMPARE(p.sounds.played.back(), std::string("maru.wav"));
    }
    QTRY_COMPARE(boxes.texts.back(), QStringLiteral("復習は終わりです。"));
    QTRY_VERIFY(review.isNull());
    QCOMPARE(p.navigator.currentScreen(), Screen::Menu);
    QCOMPARE(p.exits, 0);

    // ---- what was recorded ----------------------------------------------------
    CheckPassedPracticeRecord(p.state, 65);
}

void FractionDrillFlowTest::everyButtonIsReachableByItsCaption() {
    Program p;
    p.state.DebugMode = 1;
    QPointer<FractionDrillScreen> drill = p.openDrill();
    QVERIFY(drill);
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    Click(drill, "cmdNextMondai");
    const QStringList names = AccessibleNames(drill);
    for (const char* caption : {"やめる", "次", "計算用紙", "消す", "全て消す", "0", "9", "－", "?", "Debug",
                                "答える場所を動かす", "かかった時間", "終わりの時間", "答え", "整数",
                                "手のマークを動かして、それぞれの場所に答えを入れること"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
    // The empty fields in view are named for what they take.
    int emptyFields = 0;
    for (const auto& [field, takes] : {std::pair{"lblseisu", "整数"}, {"lblbunshi", "分子"}, {"lblbunbo", "分母"}}) {
        auto* label = Child<QLabel>(drill, field);
        if (!label->isVisible() || !label->text().isEmpty()) continue;
        ++emptyFields;
        QVERIFY2(names.contains(QString::fromUtf8(takes) + QStringLiteral("（空欄）")), field);
    }
    QVERIFY(emptyFields > 0);
    // Every control in view that has a caption is found by it.
    for (QWidget* w : drill->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(w)) caption = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(w)) caption = button->text();
        if (!caption.isEmpty()) QVERIFY2(names.contains(caption), qPrintable(w->objectName()));
    }
}

QTEST_MAIN(FractionDrillFlowTest)
#include "fraction_drill_flow_qtest.moc"
