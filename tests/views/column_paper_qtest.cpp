// A pupil works a decimal multiplication on the column paper: opens it from
// the drill, writes the two partial products and the answer with clicks and
// keys, places the point with the arrows, copies the answer back and stores
// it in the drill.
//
// With TOLVAN_SCREENSHOT_DIR set, the worked paper is saved as a PNG there.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "app/program.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "views/drills/integer_drill_screen.h"
#include "views/calculation_papers/column_paper_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// 2.3 X 45 = 103.5, a question of "小数と整数のかけ算".
void TwoPointThreeTimesFortyFive(QuestionSet& set, int stage, Random&) {
    const auto q = static_cast<std::size_t>(set.QuestionIndex);
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.QuestionText[q] = "2.3 × 45";
    set.ExplanationText[q] = "計算をしなさい。";
    set.QuestionOperator[1][q] = "X";
    set.QuestionOperand[1][q] = *Decimal::parse("2.3");
    set.QuestionOperand[2][q] = 45;
    set.CorrectAnswer[1][q] = *Decimal::parse("103.5");
    set.AnswerKind[q] = 1;
}

struct Program : ScreensOnFakes {
    Program() { world.questions.standIn = &TwoPointThreeTimesFortyFive; }
};

// Cells of a row from column 7 (or 5) down to 0, "_" for an empty cell.
QString Cells(QWidget* paper, const char* row, int highest) {
    QString cells;
    for (int c = highest; c >= 0; --c) {
        const QString cell = Text(paper, (QByteArray(row) + QByteArray::number(c)).constData());
        cells += cell.isEmpty() ? QStringLiteral("_") : cell;
    }
    return cells;
}

void ClickCell(QWidget* paper, const char* row, int column) {
    QLabel* cell = Child<QLabel>(paper, (QByteArray(row) + QByteArray::number(column)).constData());
    QVERIFY(cell->isVisible());
    QTest::mouseClick(cell, Qt::LeftButton);
}

}  // namespace

class ColumnPaperTest : public QObject {
    Q_OBJECT

private slots:
    void pupilWorksTheQuestionOnThePaperAndCopiesTheAnswerBack();
};

void ColumnPaperTest::pupilWorksTheQuestionOnThePaperAndCopiesTheAnswerBack() {
    InstallScreenFont();
    Program p;
    p.navigator.open(DrillRequest{26, PlayMode::Practice, false});
    QPointer<QWidget> drill = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    Click(drill, "cmdNextMondai");
    Click(drill, "cmdYoushi");

    QWidget* paper = p.navigator.paper();
    QVERIFY(qobject_cast<ColumnPaperScreen*>(paper));
    QVERIFY(QTest::qWaitForWindowExposed(paper));
    QCOMPARE(paper->window()->windowTitle(), QStringLiteral("トルバン５"));
    QCOMPARE(Cells(paper, "lblmondai2", 5), QStringLiteral("____23"));
    QCOMPARE(Cells(paper, "Lblmondai3", 5), QStringLiteral("____45"));
    QVERIFY(Shown(paper, "lbl_shou21"));
    QCOMPARE(Text(paper, "lbl_shou21"), QStringLiteral("."));
    QCOMPARE(Text(paper, "lblkigou1"), QStringLiteral("X"));
    QCOMPARE(Text(paper, "lblkigou0"), QString());
    // Two nonzero digits in the multiplier: the answer goes in row 3.
    QVERIFY(!Shown(paper, "lblwk30"));
    QCOMPARE(Child(paper, "lblkotae0")->geometry(), Child(paper, "lblwk30")->geometry());
    QVERIFY(Shown(paper, "Line_waku1"));
    QVERIFY(!Child<QPushButton>(paper, "cmdClear")->isEnabled());
    QVERIFY(!Child<QPushButton>(paper, "cmdCopy")->isEnabled());
    QVERIFY(!Shown(paper, "cmdinput_shurui"));
    QVERIFY(!Shown(paper, "cmdShousuLeft"));

    // Every caption and every picture button's name reaches a screen reader.
    const QStringList names = AccessibleNames(paper);
    for (const char* caption :
         {"計算用紙", "0", "9", "･", "消す", "全て消す", "答えをコピー", "元の画面に戻る", "?", "上へ動かす", "下へ動かす",
          "左へ動かす", "右へ動かす", "各けたに数字を入力して下さい。", "赤い四角の中に答えをいれて",
          "「答えをコピー」を押すこと", "X", "2", "3", "4", "5"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);

    // 23 x 5 = 115 in row 1, on the keypad.
    Keypad(paper, std::string("511"));
    QCOMPARE(Cells(paper, "lblwk1", 7), QStringLiteral("_____115"));
    QVERIFY(Child<QPushButton>(paper, "cmdClear")->isEnabled());
    QVERIFY(!Child<QPushButton>(paper, "cmdCopy")->isEnabled());
    // 23 x 4 = 92 one column further left in row 2, on the keyboard.
    Click(paper, "cmdDown");
    Click(paper, "cmdBack");
    Click(paper, "cmdBack");
    Keyboard(QStringLiteral("29"));
    QCOMPARE(Cells(paper, "lblwk2", 7), QStringLiteral("_____92_"));
    // A slip, cleared and written again.
    Keyboard(QStringLiteral("7"));
    QCOMPARE(Cells(paper, "lblwk2", 7), QStringLiteral("____792_"));
    Click(paper, "cmdBack");
    Click(paper, "cmdPartClear");
    QCOMPARE(Cells(paper, "lblwk2", 7), QStringLiteral("_____92_"));

    // The sum 1035 in the answer row; letters are ignored.
    ClickCell(paper, "lblkotae", 0);
    Keyboard(QStringLiteral("53a01"));
    QCOMPARE(Cells(paper, "lblkotae", 7), QStringLiteral("____1035"));
    QVERIFY(Child<QPushButton>(paper, "cmdCopy")->isEnabled());
    // The point with the arrows: after column 1.
    QCOMPARE(Child<QPushButton>(paper, "cmdinput_shurui")->text(), QStringLiteral("小数点を付ける"));
    Click(paper, "cmdinput_shurui");
    QCOMPARE(Text(paper, "lblinput"), QStringLiteral("小数点の位置を決めてください"));
    QVERIFY(!Shown(paper, "cmdUp"));
    QVERIFY(!Child<QPushButton>(paper, "cmdNum1")->isEnabled());
    Click(paper, "cmdShousuLeft");
    QVERIFY(Shown(paper, "lbl_shou41"));
    QVERIFY(Shown(paper, "imgShousu1"));
    QVERIFY(!Shown(paper, "imgShousu0"));
    Screenshot(paper->window(), "column_paper.png");
    Click(paper, "cmdinput_shurui");
    QVERIFY(!Shown(paper, "imgShousu1"));
    QVERIFY(Shown(paper, "lbl_shou41"));

    Click(paper, "cmdCopy");
    QVERIFY(!paper->window()->isVisible());
    QCOMPARE(Text(drill, "lblkotae"), QStringLiteral("103.5"));
    Click(drill, "cmdNextMondai");
    const QuestionSet& set = p.world.state.Questions;
    QCOMPARE(set.UserAnswer[1][1], *Decimal::parse("103.5"));
    QVERIFY(IsAnswerRight(set, 1));

    // On the next question the paper lays it out afresh; going back asks first.
    Click(drill, "cmdYoushi");
    QCOMPARE(p.navigator.paper(), paper);
    QVERIFY(paper->window()->isVisible());
    QCOMPARE(Cells(paper, "lblkotae", 7), QStringLiteral("________"));
    QCOMPARE(Cells(paper, "lblwk1", 7), QStringLiteral("________"));
    QCOMPARE(Cells(paper, "lblmondai2", 5), QStringLiteral("____23"));
    QVERIFY(!Shown(paper, "lbl_shou41"));
    // The paper holds the focus when shown again (the offscreen platform does
    // not activate a window shown a second time, so the key goes to it directly).
    QCOMPARE(paper->window()->focusWidget(), paper);
    QTest::keyClicks(paper, QStringLiteral("8"));
    p.world.dialogs.answers = {false};
    Click(paper, "cmdCancel");
    QCOMPARE(p.world.dialogs.shown.back(), std::string("この画面の内容は消えてしまいます。いいですか？"));
    QVERIFY(paper->window()->isVisible());
    QCOMPARE(Text(paper, "lblwk10"), QStringLiteral("8"));
    Click(paper, "cmdCancel");
    QVERIFY(!paper->window()->isVisible());
    QCOMPARE(Text(drill, "lblkotae"), QString());
}

QTEST_MAIN(ColumnPaperTest)
#include "column_paper_qtest.moc"
