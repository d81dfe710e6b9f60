/*
 * Lays out and drives the integer drill screen on a cream background. Its table holds the
 * question, the answer and remainder fields with their markers, the switch button, the keypad with
 * the point, and "消す", "全て消す", "計算用紙" and the calculator. The shared table is built after it. The
 * constructor registers the markers and the switch button's arrow before attach() and start(), and
 * applyFields() copies the model's view onto the fields, markers, arrow and buttons.
 */
#include "views/drills/integer_drill_screen.h"

#include <QLabel>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// The question and the answer fields; the keypad from 2760 down; beside it
// "消す", "全て消す", "計算用紙" and the calculator.
LayoutRows Layout() {
    // "lblsubtittle", "lbl_setsumei" and "lblmondai" match attach()'s default names, so the base
    // fills the subtitle, explanation and question with attach(model()) given no names.
    LayoutRows rows = {
        {"lblTitle", K::Label, "めざせ！　トルバン", 120, 0, 4680, 495, 18, true},
        {"lblsubtittle", K::Label, "", 120, 480, 4680, 420, 12},
        {"lbl_setsumei", K::Label, "", 360, 960, 8040, 420, 12},
        {"Label6", K::Label, "第", 360, 1560, 480, 420, 14},
        {"lblmondaisu", K::Label, "", 840, 1560, 720, 420, 14, false, kCentre},
        {"Label1", K::Label, "問", 1560, 1560, 480, 420, 14},
        {"lblmondai", K::Label, "", 0, 2040, 4575, 495, 16, false, kCentre},
        {"Label2", K::Label, " =", 4440, 2040, 480, 495, 16},
        {"Label11", K::Label, "答え", 4800, 1560, 960, 420, 12},
        {"lblkotae", K::Field, "", 4920, 2040, 2055, 495, 16},
        {"lblamari1", K::Label, "･･･", 6960, 2040, 600, 495, 16, false, kCentre},
        {"lblamari2", K::Label, "余り", 7680, 1560, 960, 420, 12},
        {"lblamari", K::Field, "", 7560, 2040, 1935, 495, 16},
        {"Imgkotae", K::Picture, "", 4920, 2640, 480, 360, 0},
        {"Imgamari", K::Picture, "", 7920, 2640, 480, 360, 0},
        {"cmdKotaeChg", K::PictureButton, "答える場所を動かす", 6240, 2760, 1215, 495, 12},
    };
    // The keypad rows fall at 2760, 3480, 4200 and 4920. On the last row 0 sits at 240 and the
    // point at 1080, so "消す" at 1920, 4920 completes that row, and "計算用紙" at 4200 lines up with
    // the third row.
    DrillScreen::addKeypad(rows, 2760, 720, true);
    rows.add({
        {"cmdPartClear", K::Button, "消す", 1920, 4920, 735, 615, 12},
        {"cmdClear", K::Button, "全て消す", 2760, 4920, 1335, 615, 12},
        {"cmdYoushi", K::Button, "計算用紙", 2760, 4200, 1335, 615, 12},
        {"cmdCalc", K::PictureButton, "電卓", 3120, 4320, 735, 615, 12},
    });
    return rows;
}

}  // namespace

IntegerDrillScreen::IntegerDrillScreen(ScreenContext& context, const DrillRequest& request)
    : ScreenViewOf(context, "IntegerDrillScreen",
                   std::make_unique<IntegerDrillModel>(context.state, context.services, request)) {
    setBackground(QColor(0xff, 0xfb, 0xea));
    layout_.build(Layout());
    layout_.build(sharedLayout());
    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.label("Lbl_Start")->setStyleSheet(QStringLiteral("color: #c00000;"));

    for (const char* marker : {"Imgkotae", "Imgamari"}) addPicture(marker, Picture::FieldMarker);
    // Names the button whose arrow showMoveArrow() sets. It comes before attach(), which loads the
    // pictures.
    setMoveArrow("cmdKotaeChg");
    onClick("cmdKotaeChg", &IntegerDrillModel::pressSwitchField);

    attach(model());
    start(ModelOpens::WhenBuilt);
}

void IntegerDrillScreen::applyFields() {
    const IntegerDrillView& v = model().view();
    layout_.label("lblkotae")->setText(QString::fromStdString(v.answer));
    QLabel* remainder = layout_.label("lblamari");
    remainder->setText(QString::fromStdString(v.remainder));
    // The remainder field and its two labels have separate flags, so the labels can show while the
    // field is hidden, or the other way round.
    remainder->setVisible(v.remainderFieldVisible);
    layout_.widget("lblamari1")->setVisible(v.remainderLabelsVisible);
    layout_.widget("lblamari2")->setVisible(v.remainderLabelsVisible);
    layout_.widget("Imgkotae")->setVisible(v.answerMarkerVisible);
    layout_.widget("Imgamari")->setVisible(v.remainderMarkerVisible);
    // A field is described as the one the keys go to when its marker is visible.
    describeAnswerField(layout_.label("lblkotae"), QStringLiteral("答え"), v.answerMarkerVisible);
    describeAnswerField(remainder, QStringLiteral("余り"), v.remainderMarkerVisible);
    showMoveArrow(v.switchField, v.switchShowsLeft);
    ApplyFlags(layout_.widget("cmdPartClear"), v.partClear);
    ApplyFlags(layout_.widget("cmdClear"), v.clear);
}

}  // namespace tolvan
