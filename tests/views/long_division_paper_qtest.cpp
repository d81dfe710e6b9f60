// A pupil works a decimal division with a remainder on the long-division
// paper: opens it from the drill, moves the points, writes the quotient,
// the product, the difference and the remainder with clicks and keys,
// copies the answer back and stores it in the drill.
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
#include "views/calculation_papers/long_division_paper_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// 7.3 ÷ 2.4 = 3 remainder 0.1, a question of "余りのある小数のわり算１".
void SevenPointThreeByTwoPointFour(QuestionSet& set, int stage, Random&) {
    const auto q = static_cast<std::size_t>(set.QuestionIndex);
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.QuestionText[q] = "7.3 ÷ 2.4";
    set.ExplanationText[q] = "商は整数で求め、あまりも出しなさい。";
    set.QuestionOperator[1][q] = "÷";
    set.QuestionOperand[1][q] = *Decimal::parse("7.3");
    set.QuestionOperand[2][q] = *Decimal::parse("2.4");
    set.CorrectAnswer[1][q] = 3;
    set.CorrectRemainder[q] = *Decimal::parse("0.1");
    set.HasRemainder[q] = true;
    set.AnswerKind[q] = 1;
}

struct Program : ScreensOnFakes {
    Program() { world.questions.standIn = &SevenPointThreeByTwoPointFour; }
};

// The dividend row from the left, "_" for an empty cell.
QString DividendRow(QWidget* paper) {
    QString row;
    for (int j = 0; j < kPaperColumns; ++j) {
        const QString cell = Text(paper, QByteArray("lblmondai1" + QByteArray::number(j)).constData());
        row += cell.isEmpty() ? QStringLiteral("_") : cell;
    }
    return row;
}

void ClickCell(QWidget* paper, int row, int column) {
    QLabel* cell = Child<QLabel>(paper, LongDivisionPaperScreen::cellName(row, column).toLatin1().constData());
    QVERIFY(cell->isVisible());
    QTest::mouseClick(cell, Qt::LeftButton);
}

}  // namespace

class LongDivisionPaperTest : public QObject {
    Q_OBJECT

private slots:
    void pupilWorksTheQuestionOnThePaperAndCopiesTheAnswerBack();
};

void LongDivisionPaperTest::pupilWorksTheQuestionOnThePaperAndCopiesTheAnswerBack() {
    InstallScreenFont();
    Program p;
    p.navigator.open(DrillRequest{47, PlayMode::Practice, false});
    QPointer<QWidget> drill = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    Click(drill, "cmdNextMondai");
    Click(drill, "cmdYoushi");

    QWidget* paper = p.navigator.paper();
    QVERIFY(qobject_cast<LongDivisionPaperScreen*>(paper));
    QVERIFY(QTest::qWaitForWindowExposed(paper));
    QCOMPARE(paper->window()->windowTitle(), QStringLiteral("トルバン５"));
    QCOMPARE(Text(paper, "lblmondai"), QStringLiteral("7.3 ÷ 2.4"));
    QCOMPARE(Text(paper, "lbl_setsumei"), QStringLiteral("商は整数で求め、あまりも出しなさい。"));
    QCOMPARE(DividendRow(paper), QStringLiteral("73______"));
    QVERIFY(Shown(paper, "lbl_shousu27"));
    QCOMPARE(Text(paper, "lblmondai2"), QStringLiteral("2.4"));
    QVERIFY(Shown(paper, "Lbl_Chousei"));
    Screenshot(paper->window(), "long_division_paper_hint.png");
    QVERIFY(!Shown(paper, "Cmdcopy"));
    QVERIFY(!Child<QPushButton>(paper, "cmdclear")->isEnabled());

    // Every caption and every picture button's name reaches a screen reader.
    const QStringList names = AccessibleNames(paper);
    for (const char* caption :
         {"割り算の計算用紙", "問題", "あまり", "･･･", "小数点位置の調整", "このボタンを押してください  ↑", "0", "9", "･",
          "消す", "全て消す", "元の画面に戻る", "?", "上へ動かす", "下へ動かす", "左へ動かす", "右へ動かす",
          "答えとあまりは黒い枠の中に、位を考えて入れよう", "    を、正しい位に動かしてから数字を入れよう", "7.3 ÷ 2.4"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);

    // Both points move one place: 73 ÷ 24.
    Click(paper, "Cmdshousuu_chousei");
    QCOMPARE(DividendRow(paper), QStringLiteral("73______"));
    QVERIFY(!Shown(paper, "lbl_shousu27"));
    QCOMPARE(Text(paper, "lblmondai2"), QStringLiteral("24"));
    QVERIFY(!Shown(paper, "Cmdshousuu_chousei"));
    QVERIFY(!Shown(paper, "Lbl_Chousei"));

    // The quotient over the 3, then 72 under 73 and the difference 1.
    ClickCell(paper, 1, 6);
    Click(paper, "cmdnum3");
    QCOMPARE(Text(paper, "lblkotae6"), QStringLiteral("3"));
    ClickCell(paper, 2, 7);
    Keyboard(QStringLiteral("72"));
    QCOMPARE(Text(paper, "lblwk17"), QStringLiteral("7"));
    QCOMPARE(Text(paper, "lblwk16"), QStringLiteral("2"));
    QVERIFY(Shown(paper, "Line2"));
    QVERIFY(!Shown(paper, "Line3"));
    Click(paper, "cmdForward");
    Click(paper, "cmdDown");
    Click(paper, "cmdnum1");
    QCOMPARE(Text(paper, "lblwk26"), QStringLiteral("1"));
    // The remainder keeps the point the pupil moved back: 0.1.
    QTest::mouseClick(Child<QLabel>(paper, "lblamari"), Qt::LeftButton);
    Keyboard(QStringLiteral("0.1"));
    QCOMPARE(Text(paper, "lblamari"), QStringLiteral("0.1"));
    QVERIFY(Child<QPushButton>(paper, "cmdclear")->isEnabled());
    Screenshot(paper->window(), "long_division_paper.png");

    Click(paper, "Cmdcopy");
    QVERIFY(!paper->window()->isVisible());
    QCOMPARE(Text(drill, "lblkotae"), QStringLiteral("3"));
    QCOMPARE(Text(drill, "lblamari"), QStringLiteral("0.1"));
    Click(drill, "cmdNextMondai");
    const QuestionSet& set = p.world.state.Questions;
    QCOMPARE(set.UserAnswer[1][1], Decimal(3));
    QCOMPARE(set.UserRemainder[1], *Decimal::parse("0.1"));
    QVERIFY(IsAnswerRight(set, 1));

    // On the next question the paper lays it out afresh; going back asks first.
    Click(drill, "cmdYoushi");
    QCOMPARE(p.navigator.paper(), paper);
    QCOMPARE(Text(paper, "lblkotae6"), QString());
    QCOMPARE(Text(paper, "lblmondai2"), QStringLiteral("2.4"));
    QVERIFY(Shown(paper, "Cmdshousuu_chousei"));
    Click(paper, "cmdCancel");
    QCOMPARE(p.world.dialogs.shown.back(), std::string("この画面の内容は消えてしまいます。いいですか？"));
    QVERIFY(!paper->window()->isVisible());
    QCOMPARE(Text(drill, "lblkotae"), QString());
}

QTEST_MAIN(LongDivisionPaperTest)
#include "long_division_paper_qtest.moc"
