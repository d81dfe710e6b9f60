// Where the three calculation papers' windows have always differed, though
// they share one base: only the column paper's window closes from the
// window's close control (after the leave question), and only on the
// long-division paper does Enter press the button with the focus. On each
// the cursor keys stay the paper's while a button has the focus.

#include <QPushButton>
#include <QtTest>

#include <string>

#include "calculation_papers/paper_model.h"
#include "core/state/stage_table.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"

using namespace tolvan;
using namespace tolvan::testing;

Q_DECLARE_METATYPE(tolvan::PaperKind)

namespace {

// The paper of the first stage that has one of that kind, over its drill's
// first question.
ScreenView* OpenPaper(ScreensOnFakes& p, PaperKind kind) {
    int stage = 1;
    while (StageOf(stage).paper != kind) ++stage;
    p.navigator.open(DrillRequest{stage, PlayMode::Practice, false});
    QWidget* drill = p.navigator.current();
    Click(drill, "cmdNextMondai");
    Click(drill, "cmdYoushi");
    return p.navigator.paper();
}

}  // namespace

class PaperScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void eachPaperKeepsItsWindowsWays_data();
    void eachPaperKeepsItsWindowsWays();
};

void PaperScreenTest::eachPaperKeepsItsWindowsWays_data() {
    QTest::addColumn<PaperKind>("kind");
    QTest::addColumn<bool>("closes");         // from the window's close control
    QTest::addColumn<bool>("enterPresses");   // Enter presses the focused button
    QTest::newRow("column") << PaperKind::Column << true << false;
    QTest::newRow("long division") << PaperKind::LongDivision << false << true;
    QTest::newRow("fraction") << PaperKind::Fraction << false << false;
}

void PaperScreenTest::eachPaperKeepsItsWindowsWays() {
    QFETCH(PaperKind, kind);
    QFETCH(bool, closes);
    QFETCH(bool, enterPresses);
    ScreensOnFakes p;
    ScreenView* paper = OpenPaper(p, kind);
    QVERIFY(paper);
    QWidget* window = paper->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // Enter on "元の画面に戻る": the leave question (answered no) or nothing.
    auto* cancel = Child<QPushButton>(paper, "cmdCancel");
    cancel->setFocus();
    p.world.dialogs.answers = {false};
    const std::size_t boxes = p.world.dialogs.shown.size();
    QTest::keyClick(cancel, Qt::Key_Return);
    QCOMPARE(p.world.dialogs.shown.size(), boxes + (enterPresses ? 1 : 0));
    QVERIFY(window->isVisible());

    // A cursor key with a button focused is the paper's: the focus stays.
    QTest::keyClick(cancel, Qt::Key_Down);
    QCOMPARE(window->focusWidget(), cancel);

    // The window's close control: the column paper asks, then goes back to
    // the drill whatever the answer; the others stay.
    QCOMPARE(paper->hasCloseControl(), closes);
    p.world.dialogs.answers = {false};
    window->close();
    QCOMPARE(window->isVisible(), !closes);
    if (closes) QCOMPARE(p.world.dialogs.shown.back(), std::string(kLeavePaperQuestion));
}

QTEST_MAIN(PaperScreenTest)
#include "paper_screen_qtest.moc"
