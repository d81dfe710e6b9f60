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
#include "core/data_files.h"
#include "core/program_flow.h"
#include "core/stage_table.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "ui/help_viewer.h"
#include "views/drills/integer_drill_screen.h"
#include "views/grading/grading_screen.h"

using namespace tolvan;
using tolvan::testing::BoxAnswerer;

class IntegerDrillFlowTest : public QObject {
    Q_OBJECT

private slots:
    void pupilWorksASetAndCorrectsItInTheReview();

private:
    template <class T>
    T* child(QWidget* screen, const char* name) {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    void click(QWidget* screen, const char* name) {
        QPushButton* button = child<QPushButton>(screen, name);
        QVERIFY2(button->isVisible() && button->isEnabled(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void keypad(QWidget* screen, const std::string& text) {
        for (char c : text) {
            const QByteArray name = "cmdNum" + QByteArray::number(c == '.' ? 10 : c - '0');
            click(screen, name.constData());
        }
    }
    void keyboard(const std::string& text) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClicks(target, QString::fromStdString(text));
    }
    QString text(QWidget* screen, const char* label) { return child<QLabel>(screen, label)->text(); }
    void screenshot(QWidget* screen, const char* name) {
        const QByteArray folder = qgetenv("TOLVAN_SCREENSHOT_DIR");
        if (folder.isEmpty()) return;
        QApplication::processEvents();
        QVERIFY(screen->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name)));
    }
};

void IntegerDrillFlowTest::pupilWorksASetAndCorrectsItInTheReview() {
    InstallScreenFont();
    testing::TempFolder records;
    ProgramState state;
    state.AppPath = TOLVAN_PROGRAM_DIR;
    state.RecordPath = records.path();
    state.LimitTime = 10;
    state.LimitScore = 80;
    state.CalcUse = 1;
    state.PlayerCount = 1;
    state.Players[1].Name = "はなこ      ";
    std::string error;
    const std::optional<DrillRequest> practice = StartPractice(state, {12, 1}, error);
    QVERIFY(practice);

    testing::FakeClock clock;
    clock.time = {2024, 11, 5, 15, 40, 0, 0};
    testing::RecordingSounds sounds;
    MessageDialogs dialogs;
    testing::FakeCalculator calculator;
    ScreenScale scale;
    ScreenNavigator navigator(scale);
    HelpViewer help(QString::fromStdString(state.AppPath));
    ScreenServices services{clock, sounds, dialogs, navigator, calculator};
    ScreenContext context{state, services, help, scale};
    navigator.setContext(&context);
    RegisterScreens(navigator);
    int exits = 0;
    navigator.onExit = [&exits](int) { ++exits; };
    BoxAnswerer boxes;

    // ---- the set -----------------------------------------------------------
    navigator.open(DrillScreenRequest(*practice));
    QPointer<QWidget> drill = navigator.current();
    QVERIFY(qobject_cast<IntegerDrillScreen*>(drill));
    QVERIFY(QTest::qWaitForWindowExposed(drill));
    QCOMPARE(drill->window()->windowTitle(), QStringLiteral("トルバン５"));
    QCOMPARE(drill->window()->size(), QSize(648, 488));
    QCOMPARE(child<QPushButton>(drill, "cmdNextMondai")->text(), QStringLiteral("始め"));
    click(drill, "cmdNextMondai");
    QCOMPARE(child<QPushButton>(drill, "cmdNextMondai")->text(), QStringLiteral("次"));
    QCOMPARE(text(drill, "lblsubtittle"), QStringLiteral("余りのある整数のわり算１"));

    const QuestionSet& set = state.Questions;
    for (int i = 1; i <= 10; ++i) {
        const auto q = static_cast<std::size_t>(i);
        QCOMPARE(text(drill, "lblmondaisu"), QString::number(i));
        QCOMPARE(text(drill, "lblmondai"), QString::fromStdString(set.QuestionText[q]));
        QVERIFY(child<QLabel>(drill, "lblamari")->isVisible());
        // Questions 3 and 7 get a quotient one too big.
        const std::string answer = (set.CorrectAnswer[1][q] + Decimal(i == 3 || i == 7 ? 1 : 0)).text();
        const std::string remainder = set.CorrectRemainder[q].text();
        clock.advance(9);
        if (i % 2 == 1) {
            keypad(drill, answer);
            click(drill, "cmdKotaeChg");
            keypad(drill, remainder);
        } else {
            keyboard(answer);
            click(drill, "cmdKotaeChg");
            keyboard(remainder);
        }
        QCOMPARE(text(drill, "lblkotae"), QString::fromStdString(answer));
        QCOMPARE(text(drill, "lblamari"), QString::fromStdString(remainder));
        QTRY_COMPARE(text(drill, "lbljissekiss"), QStringLiteral("%1").arg(9 * i % 60, 2, 10, QLatin1Char('0')));
        if (i == 4) screenshot(drill, "drill-set.png");
        if (i % 2 == 1) {
            click(drill, "cmdNextMondai");
        } else {
            // Keying moved the focus to "次": Enter presses it.
            QCOMPARE(QApplication::focusWidget(), child<QPushButton>(drill, "cmdNextMondai"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
    QTRY_VERIFY(qobject_cast<GradingScreen*>(navigator.current()));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("問題は終わりました。\nさあ、採点をしましょう。")});
    QCOMPARE(state.AnsweredCount, 10);
    QCOMPARE(state.ElapsedSeconds, 90);
    QTRY_VERIFY(drill.isNull());

    // ---- grading, one question a tick -------------------------------------
    QPointer<QWidget> grading = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(grading));
    auto* grid = child<QTableWidget>(grading, "msgSaiten");
    QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("きみの答え"));
    QCOMPARE(grid->item(5, 1)->text(), QStringLiteral(" ") + QString::fromStdString(set.QuestionText[5]));
    QCOMPARE(text(grading, "lbljissekimm"), QStringLiteral("1"));
    QCOMPARE(text(grading, "lbljissekiss"), QStringLiteral("30"));
    click(grading, "cmdNext");
    QVERIFY(!child<QPushButton>(grading, "cmdNext")->isVisible());
    auto* timer = child<QTimer>(grading, "Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    for (int tick = 1; tick <= 10; ++tick) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(text(grading, "lbltensu"), QStringLiteral("80"));
    QCOMPARE(grid->item(3, 4)->text(), QStringLiteral("×"));
    QCOMPARE(grid->item(4, 4)->text(), QStringLiteral("○"));
    QCOMPARE(grid->item(1, 2)->text(), grid->item(1, 3)->text());
    QVERIFY(grid->item(1, 2)->text().contains(QStringLiteral("･･･")) ||
            set.CorrectRemainder[1].isZero());
    // Right icons from the left, the two wrong ones from the right.
    QVERIFY(!child<QLabel>(grading, "Imgtensuu7")->pixmap().isNull());
    QVERIFY(!child<QLabel>(grading, "Imgtensuu9")->pixmap().isNull());
    screenshot(grading, "grading-end.png");
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QTRY_VERIFY(qobject_cast<IntegerDrillScreen*>(navigator.current()));
    QCOMPARE(boxes.texts.mid(1), (QStringList{QStringLiteral("おめでとう！　合格です。"),
                                              QStringLiteral("さあ、復習をしましょう。")}));
    QVERIFY(records.path().size() > 0);
    {
        std::vector<ResultRecord> none;
        ReadResults(ResultFilePath(state, 1), none);
        QVERIFY(none.empty());   // a pass with wrong answers is recorded after the review
    }
    QTRY_VERIFY(grading.isNull());

    // ---- the review ---------------------------------------------------------
    QPointer<QWidget> review = navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(review));
    QCOMPARE(text(review, "lblsubtittle"), QStringLiteral("間違えた問題の復習だよ。"));
    QCOMPARE(text(review, "lblmondaisu"), QStringLiteral("3"));
    QVERIFY(!child<QPushButton>(review, "cmdNextMondai")->isVisible());
    QVERIFY(!child<QLabel>(review, "lbljissekimm")->isVisible());
    // The same wrong answer again is refused.
    keyboard((set.CorrectAnswer[1][3] + Decimal(1)).text());
    click(review, "cmdKotaeChg");
    keyboard(set.CorrectRemainder[3].text());
    screenshot(review, "drill-review.png");
    click(review, "cmdAwase");
    QTRY_COMPARE(boxes.texts.size(), 4);
    QCOMPARE(boxes.texts.back(), QStringLiteral("間違いです。\nやり直してください。"));
    QCOMPARE(text(review, "lblmondaisu"), QStringLiteral("3"));
    QCOMPARE(text(review, "lblkotae"), QString());
    for (int i : {3, 7}) {
        const auto q = static_cast<std::size_t>(i);
        QCOMPARE(text(review, "lblmondaisu"), QString::number(i));
        sounds.played.clear();
        keypad(review, set.CorrectAnswer[1][q].text());
        click(review, "cmdKotaeChg");
        keypad(review, set.CorrectRemainder[q].text());
        click(review, "cmdAwase");
        QVERIFY(!sounds.played.empty());
        QCOMPARE(sounds.played.back(), std::string("maru.wav"));
    }
    QTRY_COMPARE(boxes.texts.back(), QStringLiteral("復習は終わりです。"));
    QTRY_VERIFY(review.isNull());
    QCOMPARE(navigator.currentScreen(), Screen::Menu);
    QCOMPARE(exits, 0);

    // ---- what was recorded ------------------------------------------------
    std::vector<ResultRecord> results;
    QVERIFY(ReadResults(ResultFilePath(state, 1), results).ok());
    QCOMPARE(results.size(), std::size_t{1});
    const ResultRecord& r = results[0];
    QCOMPARE(r.Mode, 2);
    QCOMPARE(r.Stage, 12);
    QCOMPARE(r.Position, 0);
    QCOMPARE(r.Questions, 10);
    QCOMPARE(r.Answered, 10);
    QCOMPARE(r.Correct, 8);
    QCOMPARE(r.Seconds, 90);
    QCOMPARE(r.Passed, -1);
    QCOMPARE(QString::fromStdString(r.Stamp), QStringLiteral("20241105 154130 "));
    QCOMPARE(state.Players[1].PracticeCount, 1);
    QCOMPARE(state.Players[1].PracticePassCount, 1);
    QCOMPARE(state.Players[1].Position, 0);
}

QTEST_MAIN(IntegerDrillFlowTest)
#include "integer_drill_flow_qtest.moc"
