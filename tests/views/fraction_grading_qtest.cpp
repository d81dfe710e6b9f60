// The fraction grading screen on real widgets: a prepared set of fraction
// questions is graded tick by tick; the table's labels show what the model
// says, the stacked fractions line up inside their cells, and every control
// can be found by its caption.
//
// With TOLVAN_SCREENSHOT_DIR set, the screen after the seventh question is
// saved there as fraction-grading-7.png.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/program.h"
#include "app/screen_navigator.h"
#include "drills/generators/generators.h"
#include "drills/generators/random_sources.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "ui/help_viewer.h"
#include "views/grading/fraction_grading_screen.h"
#include "support/build_paths.h"

using namespace tolvan;
using tolvan::testing::CollectNames;

namespace {

// Bundles a fake world with the real navigator and screen context. Members are built in the order
// declared, so the scale exists before the navigator and the world and navigator exist before the
// services that refer to them.
struct Program {
    testing::FakeWorld world;
    ScreenScale scale;
    ScreenNavigator navigator{scale};
    HelpViewer help{QString::fromUtf8(TOLVAN_PROGRAM_DIR)};
    ScreenServices services{world.clock, world.sounds, world.dialogs, navigator,
                            world.calculator, world.zones, world.questions};
    ScreenContext context{world.state, services, help, scale};

    // The context is handed to the navigator before the screens are registered. onExit is replaced
    // with a lambda that ignores its exit code.
    Program() {
        navigator.setContext(&context);
        RegisterScreens(navigator);
        navigator.onExit = [](int) {};
    }
};

// Slot 2 of the fraction takes the numerator and slot 1 the denominator. For example, (…, 3, 1, 1,
// 6) stores question 3's answer as 1 1/6.
void SetAnswer(PerQuestion<Decimal>& whole, PerSlot<Decimal, 2>& fraction, int i, int w, int n, int d) {
    const auto q = static_cast<std::size_t>(i);
    whole[q] = w;
    fraction[2][q] = n;
    fraction[1][q] = d;
}

// Operand k is 1-based: its whole part goes to OperandWholePart[k], its numerator to
// QuestionOperand[2k] and its denominator to QuestionOperand[2k-1]. For k = 3 that is slots 6 and
// 5; k = 0 would make 2k-1 wrap around as a size_t.
void SetOperand(QuestionSet& set, int i, int k, int w, int n, int d) {
    const auto q = static_cast<std::size_t>(i);
    const auto s = static_cast<std::size_t>(k);
    set.OperandWholePart[s][q] = static_cast<std::int16_t>(w);
    set.QuestionOperand[2 * s][q] = n;
    set.QuestionOperand[2 * s - 1][q] = d;
}

// Ten questions of several fraction stages from a seeded source, answered
// right except: 3 (made by hand) as an improper fraction of the right value, 4 with a whole
// number only, 5 (a reduction made by hand) unreduced, 6 as 1 and 0 over 5;
// 7 is a three-operand question made by hand, answered right.
void PrepareSet(ProgramState& state) {
    QuestionSet& set = state.Questions;
    ResetQuestionSet(set);
    // A fixed seed makes the generated questions the same on every run, so the checks on rows 0 to
    // 4 stay stable.
    SeededRandom random(20240510);
    // The stage for question i is stages[i - 1], so question 1 uses stage 59 and question 10 uses
    // stage 71.
    const int stages[10] = {59, 60, 63, 65, 59, 72, 77, 74, 64, 71};
    for (int i = 1; i <= 10; ++i) {
        // QuestionIndex is set to i before each generation, and the copies below read slot i.
        set.QuestionIndex = static_cast<std::int16_t>(i);
        GenerateFractionQuestion(set, stages[i - 1], random);
        const auto q = static_cast<std::size_t>(i);
        // The correct answer is copied into the pupil's answer, so every question starts out right
        // until the hand-made ones below overwrite it.
        set.UserRemainder[q] = set.CorrectRemainder[q];
        set.UserAnswer[1][q] = set.CorrectAnswer[1][q];
        set.UserAnswer[2][q] = set.CorrectAnswer[2][q];
    }
    // 3: 2/3 + 1/2 = 1 1/6, keyed as 7/6.
    SetOperand(set, 3, 1, 0, 2, 3);
    SetOperand(set, 3, 2, 0, 1, 2);
    // Zeroing the third operand and emptying the second operator turns question 3 into a
    // two-operand sum.
    SetOperand(set, 3, 3, 0, 0, 0);
    set.QuestionOperator[1][3] = " + ";
    set.QuestionOperator[2][3] = "";
    SetAnswer(set.CorrectRemainder, set.CorrectAnswer, 3, 1, 1, 6);
    // 7/6 has the same value as 1 1/6, but the whole part is 0, and the grading still expects ×.
    SetAnswer(set.UserRemainder, set.UserAnswer, 3, 0, 7, 6);
    // 4: only a whole number keyed.
    SetAnswer(set.UserRemainder, set.UserAnswer, 4, 123, 0, 0);
    // 5: 231/462 reduces to 1/2; keyed as 115/230.
    SetOperand(set, 5, 1, 0, 231, 462);
    SetAnswer(set.CorrectRemainder, set.CorrectAnswer, 5, 0, 1, 2);
    SetAnswer(set.UserRemainder, set.UserAnswer, 5, 0, 115, 230);
    // 6: keyed as 1 and 0 over 5.
    SetAnswer(set.UserRemainder, set.UserAnswer, 6, 1, 0, 5);
    // 7: 9 7/9 + 8 9/10 - 5 13/15 = 12 73/90.
    SetOperand(set, 7, 1, 9, 7, 9);
    SetOperand(set, 7, 2, 8, 9, 10);
    SetOperand(set, 7, 3, 5, 13, 15);
    set.QuestionOperator[1][7] = " + ";
    set.QuestionOperator[2][7] = " - ";
    SetAnswer(set.CorrectRemainder, set.CorrectAnswer, 7, 12, 73, 90);
    SetAnswer(set.UserRemainder, set.UserAnswer, 7, 12, 73, 90);
    // QuestionIndex is left one past the tenth question. The elapsed 321 seconds is 5 minutes 21
    // seconds, which the header shows as "5" and "21".
    set.QuestionIndex = 11;
    state.AnsweredCount = 10;
    state.ElapsedSeconds = 321;
}


// The stems of one stacked number's controls.
struct StackNames {
    const char* whole;
    const char* numerator;
    const char* bar;
    const char* denominator;
};
// The rows follow the order of the numbers array in checkRowsAgainstTheModel: three operands, the
// correct answer, then the pupil's answer. The same index k selects the column in
// checkStacksLineUp, and each stem gets a row number appended.
const StackNames kStacks[5] = {
    {"lblmondaisei1", "lblmondai1", "Linemondai1", "lblmondai0"},
    {"lblmondaisei2", "Lblmondai3", "linemondai2", "lblmondai2"},
    {"lblmondaisei3", "Lblmondai5", "Linemondai3", "Lblmondai4"},
    {"lblseikaisei", "Lblseikai1", "Lineseikai", "lblseikai0"},
    {"lblkaitousei", "lblkaitou1", "linekaitou", "lblkaitou0"},
};

}  // namespace

class FractionGradingTest : public QObject {
    Q_OBJECT

private slots:
    // The screen font is installed once, before any test runs, so the text measurements in
    // checkStacksLineUp use it.
    void initTestCase() { InstallScreenFont(); }
    void gradingShowsTheLastFiveQuestionsAsStackedFractions();

private:
    // The test method sets this pointer before any helper below is called. The helpers dereference
    // it without a check.
    QWidget* screen_ = nullptr;

    // The index is appended when it is zero or more, so ("lblNo", 4) looks up "lblNo4" and the
    // default -1 looks up the bare stem, such as "Label6". qFatal aborts the whole run on a
    // missing name instead of failing a single check.
    template <class T = QWidget>
    T* control(const char* stem, int index = -1) {
        const QString name = QString::fromLatin1(stem) + (index < 0 ? QString() : QString::number(index));
        T* found = screen_->findChild<T*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    QString text(const char* stem, int index = -1) { return control<QLabel>(stem, index)->text(); }
    // isVisible is false when the widget or any of its ancestors is hidden.
    bool shown(const char* stem, int index = -1) { return control(stem, index)->isVisible(); }
    // Polishing first makes sure the style has been applied to the palette before the foreground
    // colour is read from it.
    QColor colour(const char* stem, int index) {
        QLabel* label = control<QLabel>(stem, index);
        label->ensurePolished();
        return label->palette().color(label->foregroundRole());
    }
    void checkRowsAgainstTheModel(const FractionGradingView& view);
    void checkStacksLineUp();
};

// The labels say what the model's rows say.
void FractionGradingTest::checkRowsAgainstTheModel(const FractionGradingView& view) {
    for (int r = 0; r < kFractionTableRows; ++r) {
        const FractionRow& row = view.rows[static_cast<std::size_t>(r)];
        QCOMPARE(text("lblNo", r), QString::fromStdString(row.number));
        QCOMPARE(text("Lblkigou", r), QString::fromStdString(row.operators[0]));
        QCOMPARE(text("Lblkigou2", r), QString::fromStdString(row.operators[1]));
        QCOMPARE(text("lblsaiten", r), QString::fromStdString(row.mark));
        // The order here must match kStacks, because k indexes both arrays.
        const StackedNumber* numbers[5] = {&row.operands[0], &row.operands[1], &row.operands[2], &row.correct,
                                           &row.answer};
        for (int k = 0; k < 5; ++k) {
            const StackNames& s = kStacks[k];
            const StackedNumber& n = *numbers[k];
            QCOMPARE(text(s.whole, r), QString::fromStdString(n.whole));
            QCOMPARE(text(s.numerator, r), QString::fromStdString(n.numerator));
            QCOMPARE(text(s.denominator, r), QString::fromStdString(n.denominator));
            // The whole part's visibility is checked on its own, while the numerator, the bar and
            // the denominator all follow fractionShown.
            QCOMPARE(shown(s.whole, r), n.wholeShown);
            QCOMPARE(shown(s.numerator, r), n.fractionShown);
            QCOMPARE(shown(s.bar, r), n.fractionShown);
            QCOMPARE(shown(s.denominator, r), n.fractionShown);
        }
    }
}

// Numerator and denominator centred on their bar, above and below it, the
// whole part to the left; each inside its row and column; no caption cut.
void FractionGradingTest::checkStacksLineUp() {
    // px is a ScreenView member, so the screen is cast to ScreenView to convert layout units into
    // pixels.
    auto* screen = static_cast<ScreenView*>(screen_);
    // These are the left and right edges of each stack's column in layout units. The three
    // operands share the question column from 840 to 4560, the correct answer runs from 4560 to
    // 5880 and the pupil's answer from 5880 to 7560.
    const int columnOf[5][2] = {{840, 4560}, {840, 4560}, {840, 4560}, {4560, 5880}, {5880, 7560}};
    for (int r = 0; r < kFractionTableRows; ++r) {
        // Rows are 840 units tall and start at 1680. Row 0 spans 1680 to 2520, and row 4 spans
        // 5040 to 5880.
        const int top = screen->px(1680 + 840 * r), bottom = screen->px(1680 + 840 * (r + 1));
        for (int k = 0; k < 5; ++k) {
            const StackNames& s = kStacks[k];
            const QRect whole = control(s.whole, r)->geometry();
            const QRect numerator = control(s.numerator, r)->geometry();
            const QRect bar = control(s.bar, r)->geometry();
            const QRect denominator = control(s.denominator, r)->geometry();
            // A tolerance of one pixel allows for rounding when widths are odd.
            QVERIFY(qAbs(numerator.center().x() - bar.center().x()) <= 1);
            QVERIFY(qAbs(denominator.center().x() - bar.center().x()) <= 1);
            QVERIFY(numerator.bottom() < bar.top());
            QVERIFY(bar.bottom() < denominator.top());
            QVERIFY(whole.right() < numerator.left());
            QVERIFY(qAbs(whole.center().y() - bar.center().y()) <= 1);
            const QRect cell(QPoint(screen->px(columnOf[k][0]), top),
                             QPoint(screen->px(columnOf[k][1]), bottom));
            for (const QRect& part : {whole, numerator, bar, denominator})
                QVERIFY2(cell.contains(part), qPrintable(QStringLiteral("%1%2").arg(s.numerator).arg(r)));
        }
    }
    // Every visible label with text, not just the table cells, must fit its caption inside its
    // contents rectangle, both in width and in height.
    for (QLabel* label : screen_->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
        QVERIFY2(metrics.height() <= label->contentsRect().height(), qPrintable(label->objectName()));
    }
}

void FractionGradingTest::gradingShowsTheLastFiveQuestionsAsStackedFractions() {
    Program p;
    PrepareSet(p.world.state);
    // The navigator opens the grading screen for stage 65 in practice mode, reading the state that
    // PrepareSet filled.
    p.navigator.open(GradingRequest{{65, PlayMode::Practice}});
    auto* screen = qobject_cast<FractionGradingScreen*>(p.navigator.current());
    QVERIFY(screen);
    screen_ = screen;
    // Waiting until the window is exposed makes the visibility and geometry checks below refer to
    // real shown widgets.
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QVERIFY(!screen->hasCloseControl());
    QCOMPARE(screen->palette().color(QPalette::Window), QColor(0, 128, 255));

    // Opened: the time used, an empty table, the header.
    QCOMPARE(text("lbljissekimm"), QStringLiteral("5"));
    QCOMPARE(text("lbljissekiss"), QStringLiteral("21"));
    QCOMPARE(text("Label6"), QStringLiteral("さあ、何点　とったかな？"));
    QCOMPARE(text("Label13"), QStringLiteral("問題"));
    // Before any tick, every row's number is empty and every part of every stack is hidden.
    for (int r = 0; r < kFractionTableRows; ++r) {
        QCOMPARE(text("lblNo", r), QString());
        for (const StackNames& s : kStacks)
            for (const char* part : {s.whole, s.numerator, s.bar, s.denominator}) QVERIFY(!shown(part, r));
    }

    // Every control with a caption can be found by it, "点をつける" too.
    QStringList names;
    CollectNames(QAccessible::queryAccessibleInterface(screen), names);
    for (const char* caption : {"点をつける", "合計の点数", "かかった時間", "NO.", "問題", "正しい答", "きみの答", "〇×"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);

    // Clicking next hides the button and starts a timer of one second, which reveals one question
    // per tick.
    auto* next = control<QPushButton>("cmdNext");
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(!next->isVisible());
    auto* timer = control<QTimer>("Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Timeouts are invoked directly instead of waited for. After six ticks, question 6 is the
    // newest and sits in row 4.
    for (int tick = 1; tick <= 6; ++tick) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // Question 6 is new in row 4: its 0 over 5 shows.
    QCOMPARE(text("lblNo", 4), QStringLiteral("6"));
    QVERIFY(shown("lblkaitou1", 4) && shown("linekaitou", 4) && shown("lblkaitou0", 4));
    QCOMPARE(text("lblkaitou1", 4), QStringLiteral("0"));
    QCOMPARE(text("lblkaitou0", 4), QStringLiteral("5"));

    // The seventh tick scrolls the table so that rows 0 to 4 hold questions 3 to 7, that is r + 3.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    for (int r = 0; r < kFractionTableRows; ++r) QCOMPARE(text("lblNo", r), QString::number(r + 3));
    checkRowsAgainstTheModel(screen->model().view());

    // Row 4, question 7: 9 7/9 + 8 9/10 - 5 13/15 = 12 73/90, right.
    QCOMPARE(text("lblmondaisei1", 4), QStringLiteral("9"));
    QCOMPARE(text("lblmondai1", 4), QStringLiteral("7"));
    QCOMPARE(text("lblmondai0", 4), QStringLiteral("9"));
    QCOMPARE(text("Lblmondai3", 4), QStringLiteral("9"));
    QCOMPARE(text("lblmondai2", 4), QStringLiteral("10"));
    QCOMPARE(text("Lblmondai5", 4), QStringLiteral("13"));
    QCOMPARE(text("Lblmondai4", 4), QStringLiteral("15"));
    QCOMPARE(text("Lblkigou", 4), QStringLiteral(" + "));
    QCOMPARE(text("Lblkigou2", 4), QStringLiteral(" - "));
    QCOMPARE(text("lblseikaisei", 4), QStringLiteral("12"));
    QCOMPARE(text("Lblseikai1", 4), QStringLiteral("73"));
    QCOMPARE(text("lblseikai0", 4), QStringLiteral("90"));
    QVERIFY(shown("Linemondai3", 4) && shown("Lineseikai", 4) && shown("linekaitou", 4));
    // A right answer shows ○ in white, while a wrong one shows × in cyan (0, 255, 255).
    QCOMPARE(text("lblsaiten", 4), QStringLiteral("○"));
    QCOMPARE(colour("lblsaiten", 4), QColor(255, 255, 255));
    // Row 3, question 6 moved up: the 0 over 5 has gone, the 1 stays.
    QVERIFY(shown("lblkaitousei", 3));
    QCOMPARE(text("lblkaitousei", 3), QStringLiteral("1"));
    QVERIFY(!shown("lblkaitou1", 3) && !shown("linekaitou", 3) && !shown("lblkaitou0", 3));
    QCOMPARE(text("lblsaiten", 3), QStringLiteral("×"));
    QCOMPARE(colour("lblsaiten", 3), QColor(0, 255, 255));
    // Row 2, question 5: one operand to reduce, answered unreduced.
    QCOMPARE(text("lblmondai1", 2), QStringLiteral("231"));
    QCOMPARE(text("lblmondai0", 2), QStringLiteral("462"));
    QVERIFY(!shown("Lblmondai3", 2) && !shown("linemondai2", 2) && !shown("Lblmondai5", 2));
    QCOMPARE(text("lblkaitou1", 2), QStringLiteral("115"));
    QCOMPARE(text("lblsaiten", 2), QStringLiteral("×"));
    // Row 1, question 4: only the whole number the pupil keyed.
    QVERIFY(shown("lblkaitousei", 1));
    QCOMPARE(text("lblkaitousei", 1), QStringLiteral("123"));
    QVERIFY(!shown("lblkaitou1", 1) && !shown("linekaitou", 1) && !shown("lblkaitou0", 1));
    // Row 0, question 3: the right value as an improper fraction is wrong.
    QVERIFY(!shown("lblkaitousei", 0));
    QCOMPARE(text("lblsaiten", 0), QStringLiteral("×"));
    QCOMPARE(colour("lblsaiten", 0), QColor(0, 255, 255));
    // After seven questions, questions 1, 2 and 7 are right and questions 3 to 6 are wrong. Three
    // right answers give 30 points.
    QCOMPARE(text("lbltensu"), QStringLiteral("30"));
    QVERIFY(!control<QLabel>("Imgtensuu0")->pixmap().isNull());
    QVERIFY(!control<QLabel>("Imgtensuu9")->pixmap().isNull());
    QVERIFY(control<QLabel>("Imgtensuu5")->pixmap().isNull());

    checkStacksLineUp();

    names.clear();
    CollectNames(QAccessible::queryAccessibleInterface(screen), names);
    // Every visible label or button with a non-empty caption must appear among the accessible
    // names collected just above.
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(w)) caption = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(w)) caption = button->text();
        if (!caption.isEmpty()) QVERIFY2(names.contains(caption), qPrintable(w->objectName()));
    }

    const QByteArray folder = qgetenv("TOLVAN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // Pending events are processed before grabbing, so the picture matches the checked state.
        QApplication::processEvents();
        QVERIFY(screen->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/fraction-grading-7.png")));
    }

    // The other three, then the ending: four wrong of ten fails the set.
    for (int tick = 8; tick <= 11; ++tick) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // Four wrong answers out of ten give 60 points. That is below 80, so the failure dialog
    // appears, six answers are counted right and the navigator returns to the fraction drill.
    QCOMPARE(p.world.dialogs.shown, std::vector<std::string>{"80点より悪いので、不合格です。"});
    QCOMPARE(p.world.state.CorrectCount, 6);
    QCOMPARE(p.navigator.currentScreen(), Screen::FractionDrill);
}

QTEST_MAIN(FractionGradingTest)
#include "fraction_grading_qtest.moc"
