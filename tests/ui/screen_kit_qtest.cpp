// The screen kit as a new screen uses it: a view that owns its model opens
// it exactly once, at the moment the screen chose; clicks, keys and the
// window's close control run the model's events through the error guard;
// a layout table builds every kind of control in the table's order, the
// order the pupil tabs through them.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/fake_services.h"
#include "ui/help_viewer.h"
#include "ui/outlined_label.h"
#include "ui/record_grid.h"
#include "ui/screen_view.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

struct ToyView {
    std::string shown = "before";
};

// Each handler appends its own tag to events and does nothing else, so the tests can compare the
// exact sequence of handlers the screen ran. The order of tags is the order of the calls, and a
// tag that appears twice means a handler ran twice.
class ToyModel : public ScreenModelOf<ToyView> {
public:
    using ScreenModelOf::ScreenModelOf;
    std::vector<std::string> events;
    // Writes the view and then reports the change. The test that checks opening expects lblShown
    // to read "opened" afterwards, so this value has to reach the screen's apply.
    void open() {
        events.push_back("open");
        view_.shown = "opened";
        changed();
    }
    void pressGo() { events.push_back("go"); }
    void pressNext() { events.push_back("next"); }
    // Throws instead of recording a tag. The error-guard test expects the dialog text to be the
    // guard's heading, a newline, and then this exception's message.
    void pressFail() { throw std::runtime_error("壊れた"); }
    // This handler is bound only when the screen is built closable. Otherwise the window's close
    // control never reaches it.
    void closeWindow() { events.push_back("close"); }
};

using K = ControlKind;

// The table holds one row per control kind. The group box comes before its two options, and both
// options name it as their parent. The table order here is the child order that the tab-order test
// expects.
LayoutRows ToyLayout() {
    LayoutRows rows = {
        {"cmdGo", K::Button, "行く", 100, 100, 1200, 400},
        {"frm設定", K::GroupBox, "設定内容", 100, 600, 3000, 2000},
    };
    // repeat(2, 0, 540, ...) makes optPage0 and optPage1 and moves each run 540 twips down. The
    // second option's top is 420 + 540 = 960, which the geometry check expects.
    rows.repeat(2, 0, 540, {{"optPage", K::Option, "ページ", 240, 420, 2160, 420, 12, false, Qt::AlignLeft, "frm設定"}});
    // These rows follow the repeated options, so they are created after the group box's contents.
    rows.add({
        {"lstName", K::List, "名前の一覧", 3300, 600, 2000, 1500, 14},
        {"cboMark", K::ComboBox, "合格点", 3300, 2200, 1400, 495, 14},
        {"msgGrid", K::Grid, "表", 100, 3000, 4000, 1000, 9},
        {"lblMap", K::OutlinedText, "アジア", 5000, 100, 1000, 300, 10, true, Qt::AlignCenter},
        {"lblShown", K::Label, "", 5000, 600, 2000, 300},
        {"cmdFail", K::Button, "壊す", 5000, 1000, 1200, 400},
        {"cmdCancel", K::Button, "戻る", 5000, 1500, 1200, 400},
    });
    return rows;
}

// opens chooses whether the model opens during construction or at the first activation. closable
// chooses whether a close handler is bound at all.
class ToyScreen : public ScreenViewOf<ToyModel> {
public:
    ToyScreen(ScreenContext& context, ModelOpens opens, bool closable)
        : ScreenViewOf(context, "ToyScreen", std::make_unique<ToyModel>(context.state, context.services)) {
        // The bindings below name controls such as cmdGo and cmdFail that come from this table.
        layout_.build(ToyLayout());
        onClick("cmdGo", &ToyModel::pressGo);
        onClick("cmdFail", &ToyModel::pressFail);
        // A lambda can stand in for a model method. The click test expects its "lambda" tag to
        // fall between "go" and "next".
        onClick("cmdCancel", [this] { model().events.push_back("lambda"); });
        onKey(QKeySequence(Qt::Key_PageDown), &ToyModel::pressNext);
        // With no onClose, the test expects hasCloseControl() to be false and requestClose() to
        // return false. It also expects no "close" tag.
        if (closable) onClose(&ToyModel::closeWindow);
        // start comes after every binding. With WhenBuilt, the test finds "open" in events as soon
        // as the constructor returns.
        start(opens);
    }
    int applied = 0;

protected:
    // Copies the model's view into lblShown. This is how the opening test sees "opened" in place
    // of "before".
    void apply() override {
        ++applied;
        layout_.label("lblShown")->setText(QString::fromStdString(model().view().shown));
    }
};

}  // namespace

// One FakeWorld and one context are shared by every slot. A slot that compares dialogs therefore
// clears them first.
class ScreenKitTest : public QObject {
    Q_OBJECT

    FakeWorld world;
    HelpViewer help{QString::fromUtf8(TOLVAN_PROGRAM_DIR)};
    // ScreenScale is left at its default. The geometry checks turn twips into pixels with
    // screen.px.
    ScreenContext context{world.state, world.services, help, ScreenScale{}};

private slots:
    void theModelOpensOnceAtTheMomentTheScreenChose() {
        struct Case {
            const char* what;
            ModelOpens opens;
            // These are the model's events straight after construction: "open" when built, nothing
            // when waiting for the first show.
            std::vector<std::string> afterBuild;
        };
        const Case cases[] = {
            {"when built", ModelOpens::WhenBuilt, {"open"}},
            {"when first shown", ModelOpens::WhenFirstShown, {}},
        };
        for (const Case& c : cases) {
            // Each case builds a fresh screen, so events start empty for every case.
            ToyScreen screen(context, c.opens, true);
            QVERIFY2(screen.model().events == c.afterBuild, c.what);
            // Two activations and a returned paper must together leave exactly one "open". For
            // WhenFirstShown, the first activation is the one that opens.
            screen.activated();
            screen.activated();
            screen.paperReturned(std::nullopt);
            QVERIFY2(screen.model().events == std::vector<std::string>{"open"}, c.what);
            QCOMPARE(screen.layout().label("lblShown")->text(), QStringLiteral("opened"));
        }
    }

    // Plain has no open of its own. The screen must still apply its first state once, on the first
    // activation, and not again on the second.
    void aModelWithoutOpenShowsItsFirstStateOnce() {
        struct Plain : ScreenModelOf<ToyView> {
            using ScreenModelOf::ScreenModelOf;
        };
        struct PlainScreen : ScreenViewOf<Plain> {
            explicit PlainScreen(ScreenContext& c)
                : ScreenViewOf(c, "PlainScreen", std::make_unique<Plain>(c.state, c.services)) {
                start(ModelOpens::WhenFirstShown);
            }
            int applied = 0;
            void apply() override { ++applied; }
        };
        PlainScreen screen(context);
        // Nothing is applied before the screen is first activated.
        QCOMPARE(screen.applied, 0);
        screen.activated();
        screen.activated();
        QCOMPARE(screen.applied, 1);
    }

    void clicksKeysAndTheCloseControlRunTheModelsEvents() {
        ToyScreen screen(context, ModelOpens::WhenBuilt, true);
        // The screen is shown and exposed first, so that the simulated clicks and the key press
        // reach real widgets.
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTest::mouseClick(screen.layout().button("cmdGo"), Qt::LeftButton);
        QTest::mouseClick(screen.layout().button("cmdCancel"), Qt::LeftButton);
        // The key goes to the screen itself rather than to a control. PageDown must still reach
        // pressNext.
        QTest::keyClick(&screen, Qt::Key_PageDown);
        QVERIFY(screen.hasCloseControl());
        // requestClose returns true and runs closeWindow, which adds the final "close" tag.
        QVERIFY(screen.requestClose());
        QCOMPARE(screen.model().events, (std::vector<std::string>{"open", "go", "lambda", "next", "close"}));

        ToyScreen fixed(context, ModelOpens::WhenBuilt, false);
        QVERIFY(!fixed.hasCloseControl());
        QVERIFY(!fixed.requestClose());
        QCOMPARE(fixed.model().events, (std::vector<std::string>{"open"}));
    }

    void aFailingEventIsReportedAndTheScreenStays() {
        ToyScreen screen(context, ModelOpens::WhenBuilt, true);
        // Earlier slots may have left dialogs in the shared world. Clearing them means only this
        // click's report is compared.
        world.dialogs.shown.clear();
        QTest::mouseClick(screen.layout().button("cmdFail"), Qt::LeftButton);
        QCOMPARE(world.dialogs.shown, (std::vector<std::string>{"エラーが発生しました。\n壊れた"}));
        // After the failure is reported, the same screen must still run the next click's handler.
        QTest::mouseClick(screen.layout().button("cmdGo"), Qt::LeftButton);
        QCOMPARE(screen.model().events.back(), std::string("go"));
    }

    void theTableBuildsEachKindInItsOrderAndPlace() {
        ToyScreen screen(context, ModelOpens::WhenBuilt, true);
        const ScreenLayout& layout = screen.layout();
        // Creation order is tab order: the screen's children in table order,
        // the options inside their box.
        QStringList children;
        // qobject_cast keeps only widget children and skips other QObjects the screen owns. The
        // options do not appear here because their parent is the group box.
        for (QObject* child : screen.children())
            if (qobject_cast<QWidget*>(child)) children << child->objectName();
        QCOMPARE(children, (QStringList{"cmdGo", QString::fromUtf8("frm設定"), "lstName", "cboMark", "msgGrid",
                                        "lblMap", "lblShown", "cmdFail", "cmdCancel"}));
        QGroupBox* box = layout.groupBox("frm設定");
        QCOMPARE(box->title(), QString::fromUtf8("設定内容"));
        QRadioButton* second = layout.option("optPage1");
        QCOMPARE(second->parentWidget(), box);
        // Geometry is relative to the group box: left 240 and top 420 + 540 = 960 twips, each
        // scaled by px.
        QCOMPARE(second->geometry(), QRect(screen.px(240), screen.px(960), screen.px(2160), screen.px(420)));
        QCOMPARE(layout.list("lstName")->accessibleName(), QString::fromUtf8("名前の一覧"));
        QCOMPARE(layout.list("lstName")->selectionMode(), QAbstractItemView::SingleSelection);
        QComboBox* combo = layout.comboBox("cboMark");
        // The combo box is editable, and its accessible name sits on its line edit. A screen
        // reader meets that line edit.
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->lineEdit()->accessibleName(), QString::fromUtf8("合格点"));
        QCOMPARE(layout.grid("msgGrid")->accessibleName(), QString::fromUtf8("表"));
        QCOMPARE(layout.outlined("lblMap")->alignment(), Qt::Alignment(Qt::AlignCenter));
        // rect gives pixels. The first option's rect is expected to equal the second's shifted up
        // by exactly px(540).
        QCOMPARE(layout.rect("optPage0"), second->geometry().translated(0, -screen.px(540)));
    }
};

QTEST_MAIN(ScreenKitTest)
#include "screen_kit_qtest.moc"
