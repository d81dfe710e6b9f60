// A pupil opens the fraction paper over a fraction drill, works the question
// on it with clicks and keys (one fraction over a common denominator, a row
// of mixed numbers, the answer row), copies the answer back, and stores it
// in the drill as the right answer. Shown again for the next question, the
// paper is empty; "元の画面に戻る" hands nothing back. Every caption reads in
// the accessibility tree, nothing in view overlaps and no text is cut.
//
// With TOLVAN_SCREENSHOT_DIR set, the paper with the worked question is saved
// there as fraction-paper.png (run with QT_SCALE_FACTOR=2 for the
// high-density look).

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "app/program.h"
#include "app/screen_navigator.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "views/drills/fraction_drill_screen.h"
#include "views/calculation_papers/fraction_paper_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

constexpr int kStage = 65;

// Every question is 1 1/4 + 1/2, whose answer is 1 3/4.
void OneAndAQuarterAndAHalf(QuestionSet& set, int stage, Random&) {
    const auto q = static_cast<std::size_t>(set.QuestionIndex);
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.ExplanationText[q] = "計算をしなさい。";
    set.OperandWholePart[1][q] = 1;
    set.QuestionOperand[1][q] = 4;
    set.QuestionOperand[2][q] = 1;
    set.QuestionOperand[3][q] = 2;
    set.QuestionOperand[4][q] = 1;
    set.QuestionOperator[1][q] = "+";
    set.CorrectRemainder[q] = 1;
    set.CorrectAnswer[1][q] = 4;
    set.CorrectAnswer[2][q] = 3;
    set.AnswerKind[q] = 2;
}

struct Program : PupilAtScreens {
    Program() {
        navigator.registerScreen<Screen::FractionDrill>([](ScreenContext& c, const DrillRequest& r) {
            return new FractionDrillScreen(c, r, &OneAndAQuarterAndAHalf);
        });
    }
};

// Digits on the paper's own keypad (cmdnum0..cmdnum9).
void PaperKeys(QWidget* paper, const QString& digits) {
    for (QChar c : digits) {
        const QByteArray name = "cmdnum" + QByteArray::number(c.digitValue());
        Click(paper, name.constData());
    }
}

// Work row r's cell c, line l (1 numerator, 0 denominator), answer cell k.
QByteArray CellName(int r, int c) { return "lbl_t_wk" + QByteArray::number(r) + QByteArray::number(c); }
QByteArray LineName(int r, int l) {
    return (r == 1 ? "Lbl_s_wk" : "lbl_s_wk") + QByteArray::number(r) + QByteArray::number(l);
}
QString CellText(QWidget* paper, int r, int c) { return Text(paper, CellName(r, c).constData()); }
QString LineText(QWidget* paper, int r, int l) { return Text(paper, LineName(r, l).constData()); }

// The one cell or line in view drawn as the cursor's.
QString Highlighted(QWidget* paper) {
    QStringList found;
    for (QLabel* label : paper->findChildren<QLabel*>())
        if (label->isVisible() && label->property("current").toBool()) found << label->objectName();
    return found.join(QLatin1Char(' '));
}

}  // namespace

class FractionPaperTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void pupilWorksTheQuestionOnThePaperAndCopiesTheAnswer();

private:
    void checkLooks(QWidget* paper);
};

// Nothing in view overlaps another control (neighbouring cells may share
// their one-pixel border), and every text fits its box.
void FractionPaperTest::checkLooks(QWidget* paper) {
    QList<QWidget*> inView;
    for (QWidget* w : paper->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) inView << w;
    for (int a = 0; a < inView.size(); ++a) {
        for (int b = a + 1; b < inView.size(); ++b) {
            const QRect both = inView[a]->geometry() & inView[b]->geometry();
            QVERIFY2(both.isEmpty() || both.width() <= 1 || both.height() <= 1,
                     qPrintable(inView[a]->objectName() + QStringLiteral(" / ") + inView[b]->objectName()));
        }
    }
    for (QLabel* label : paper->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
        QVERIFY2(metrics.height() <= label->contentsRect().height() + 2, qPrintable(label->objectName()));
    }
    for (QPushButton* button : paper->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width() - 4,
                 qPrintable(button->objectName()));
    }
}

void FractionPaperTest::pupilWorksTheQuestionOnThePaperAndCopiesTheAnswer() {
    Program p;
    BoxAnswerer boxes;
    QPointer<ScreenView> drill = p.openPractice(kStage);
    QVERIFY(drill);
    Click(drill, "cmdNextMondai");   // 始め
    QCOMPARE(p.state.Questions.QuestionIndex, 1);
    Click(drill, "cmdYoushi");
    QPointer<ScreenView> paper = p.navigator.paper();
    QVERIFY(paper);
    QVERIFY(paper->window()->isVisible());

    // The question as the drill shows it; a mixed number opens every row as
    // several fractions.
    QCOMPARE(Text(paper, "lblmondaisei1"), QStringLiteral("1"));
    QCOMPARE(Text(paper, "lblmondai1"), QStringLiteral("1"));
    QCOMPARE(Text(paper, "lblmondai0"), QStringLiteral("4"));
    QCOMPARE(Text(paper, "Lblkigou0"), QStringLiteral("+"));
    QCOMPARE(Text(paper, "lblmondai3"), QStringLiteral("1"));
    QCOMPARE(Text(paper, "lblmondai2"), QStringLiteral("2"));
    QVERIFY(Shown(paper, "Linemondai2"));
    QVERIFY(!Shown(paper, "Linemondai3"));
    for (int r = 1; r <= 5; ++r) {
        QVERIFY(Shown(paper, CellName(r, 0).constData()));
        QVERIFY(!Shown(paper, LineName(r, 1).constData()));
    }
    QCOMPARE(Child<QPushButton>(paper, "cmd_bun_shurui")->text(), QStringLiteral("全部を通分して表示"));
    QVERIFY(!Shown(paper, "cmdCopy"));
    QVERIFY(!Shown(paper, "cmdclear"));

    // Row 1 as one fraction: (5 + 2) over 4, typed and clicked.
    Click(paper, "cmd_bun_shurui");
    QCOMPARE(Child<QPushButton>(paper, "cmd_bun_shurui")->text(), QStringLiteral("複数の分数で表示"));
    QVERIFY(!Shown(paper, "cmdForward"));
    QCOMPARE(Highlighted(paper), QStringLiteral("Lbl_s_wk11"));
    QTest::keyClicks(paper, "5+");
    PaperKeys(paper, QStringLiteral("2"));
    Click(paper, "cmdDown");
    QTest::keyClicks(paper, "4");
    QCOMPARE(LineText(paper, 1, 1), QStringLiteral("5＋2"));
    QCOMPARE(LineText(paper, 1, 0), QStringLiteral("4"));
    QCOMPARE(Highlighted(paper), QStringLiteral("Lbl_s_wk10"));
    QVERIFY(Shown(paper, "Line_s1"));
    QVERIFY(!Shown(paper, "Line_t_10"));

    // Row 2 as a mixed number, 1 3/4; "×" does not go into a cell.
    Click(paper, "cmdDown");
    QVERIFY(Shown(paper, "cmdForward"));
    PaperKeys(paper, QStringLiteral("1"));
    Click(paper, "cmdBack");
    QTest::keyClicks(paper, "4");
    Click(paper, "cmdBack");
    PaperKeys(paper, QStringLiteral("3"));
    Click(paper, "cmdBack");
    Click(paper, "Cmdkakeru");
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("ここには、入りません。")});
    QCOMPARE(CellText(paper, 2, 0), QStringLiteral("1"));
    QCOMPARE(CellText(paper, 2, 1), QStringLiteral("4"));
    QCOMPARE(CellText(paper, 2, 2), QStringLiteral("3"));
    QCOMPARE(CellText(paper, 2, 3), QString());

    // Down to the answer row: the layout button goes.
    for (int k = 0; k < 4; ++k) Click(paper, "cmdDown");
    QVERIFY(!Shown(paper, "cmd_bun_shurui"));
    PaperKeys(paper, QStringLiteral("1"));
    Click(paper, "cmdBack");
    QTest::keyClicks(paper, "4");
    Click(paper, "cmdBack");
    QCOMPARE(Highlighted(paper), QStringLiteral("lbl_kotae2"));
    QTest::keyClicks(paper, "3");
    QCOMPARE(Text(paper, "lbl_kotae0"), QStringLiteral("1"));
    QCOMPARE(Text(paper, "lbl_kotae1"), QStringLiteral("4"));
    QCOMPARE(Text(paper, "lbl_kotae2"), QStringLiteral("3"));
    QVERIFY(Shown(paper, "cmdCopy"));
    QVERIFY(Shown(paper, "cmdclear"));
    QVERIFY(Shown(paper, "cmdpartclear"));

    const QStringList names = AccessibleNames(paper);
    for (const char* caption :
         {"計算用紙", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "＋", "－", "×", "消す", "全て消す", "答えをコピー",
          "元の画面に戻る", "?", "上へ動かす", "下へ動かす", "左へ動かす", "右へ動かす", "←ここに答えを入れて",
          "「答えをコピー」を押すこと", "5＋2"}) {
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
    }
    checkLooks(paper);
    Screenshot(paper, "fraction-paper.png");

    // Copied back: whole number, denominator and numerator in their fields.
    Click(paper, "cmdCopy");
    QVERIFY(!paper->window()->isVisible());
    QCOMPARE(Text(drill, "lblseisu"), QStringLiteral("1"));
    QCOMPARE(Text(drill, "lblbunbo"), QStringLiteral("4"));
    QCOMPARE(Text(drill, "lblbunshi"), QStringLiteral("3"));
    Click(drill, "cmdNextMondai");
    QCOMPARE(p.state.Questions.QuestionIndex, 2);
    QCOMPARE(p.state.Questions.UserRemainder[1].text(), std::string("1"));
    QCOMPARE(p.state.Questions.UserAnswer[1][1].text(), std::string("4"));
    QCOMPARE(p.state.Questions.UserAnswer[2][1].text(), std::string("3"));
    QVERIFY(IsAnswerRightAllSlots(p.state.Questions, 1));

    // The next question: the same paper, empty again; going back hands
    // nothing over.
    Click(drill, "cmdYoushi");
    QCOMPARE(p.navigator.paper(), paper.data());
    QCOMPARE(LineText(paper, 1, 1), QString());
    QCOMPARE(CellText(paper, 2, 0), QString());
    QCOMPARE(Text(paper, "lbl_kotae0"), QString());
    QCOMPARE(Child<QPushButton>(paper, "cmd_bun_shurui")->text(), QStringLiteral("全部を通分して表示"));
    PaperKeys(paper, QStringLiteral("7"));
    Click(paper, "cmdCancel");
    QTRY_COMPARE(boxes.texts.size(), 2);
    QCOMPARE(boxes.texts.last(), QStringLiteral("この画面の内容は消えてしまいます。いいですか？"));
    QTRY_VERIFY(!paper->window()->isVisible());
    QCOMPARE(Text(drill, "lblseisu"), QString());
    QVERIFY(!Child<QPushButton>(drill, "cmdNextMondai")->isEnabled());
}

QTEST_MAIN(FractionPaperTest)
#include "fraction_paper_qtest.moc"
