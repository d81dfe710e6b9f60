#include "views/drills/integer_drill_screen.h"

#include <QLabel>
#include <QPushButton>

#include "ui/pictures.h"

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// The keypad: rows 7 8 9 / 4 5 6 / 1 2 3 / 0 . at columns 240, 1080, 1920.
const LayoutTable kLayout = {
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
    {"cmdNum0", K::Button, "0", 240, 4920, 735, 615, 16, true},
    {"cmdNum1", K::Button, "1", 240, 4200, 735, 615, 16, true},
    {"cmdNum2", K::Button, "2", 1080, 4200, 735, 615, 16, true},
    {"cmdNum3", K::Button, "3", 1920, 4200, 735, 615, 16, true},
    {"cmdNum4", K::Button, "4", 240, 3480, 735, 615, 16, true},
    {"cmdNum5", K::Button, "5", 1080, 3480, 735, 615, 16, true},
    {"cmdNum6", K::Button, "6", 1920, 3480, 735, 615, 16, true},
    {"cmdNum7", K::Button, "7", 240, 2760, 735, 615, 16, true},
    {"cmdNum8", K::Button, "8", 1080, 2760, 735, 615, 16, true},
    {"cmdNum9", K::Button, "9", 1920, 2760, 735, 615, 16, true},
    {"cmdNum10", K::Button, ".", 1080, 4920, 735, 615, 16, true},
    {"cmdPartClear", K::Button, "消す", 1920, 4920, 735, 615, 12},
    {"cmdClear", K::Button, "全て消す", 2760, 4920, 1335, 615, 12},
    {"cmdYoushi", K::Button, "計算用紙", 2760, 4200, 1335, 615, 12},
    {"cmdCalc", K::PictureButton, "電卓", 3120, 4320, 735, 615, 12},
};

}  // namespace

IntegerDrillScreen::IntegerDrillScreen(ScreenContext& context, const DrillRequest& request)
    : DrillScreen(context, "IntegerDrillScreen") {
    model_ = std::make_unique<IntegerDrillModel>(context.state, context.services, request);
    setBackground(QColor(0xff, 0xfb, 0xea));
    layout_.build(kLayout);
    layout_.build(sharedLayout());
    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.label("Lbl_Start")->setStyleSheet(QStringLiteral("color: #c00000;"));

    layout_.button("cmdKotaeChg")->setIconSize(QSize(px(1215) - 12, px(495) - 8));
    onClick("cmdKotaeChg", [this] { model_->pressSwitchField(); });

    attach(*model_);
}

void IntegerDrillScreen::loadPictures() {
    DrillScreen::loadPictures();
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    for (const char* marker : {"Imgkotae", "Imgamari"}) {
        QLabel* image = layout_.label(marker);
        image->setPixmap(LoadPicture(appPath, Picture::FieldMarker, image->size()));
    }
    const QSize arrow = layout_.button("cmdKotaeChg")->iconSize();
    arrowRight_ = LoadPicture(appPath, Picture::ArrowRight, arrow);
    arrowLeft_ = LoadPicture(appPath, Picture::ArrowLeft, arrow);
    appliedSwitchPicture_ = -1;
}

void IntegerDrillScreen::applyFields() {
    const IntegerDrillView& v = model_->view();
    layout_.label("lblkotae")->setText(QString::fromStdString(v.answer));
    QLabel* remainder = layout_.label("lblamari");
    remainder->setText(QString::fromStdString(v.remainder));
    remainder->setVisible(v.remainderFieldVisible);
    layout_.widget("lblamari1")->setVisible(v.remainderLabelsVisible);
    layout_.widget("lblamari2")->setVisible(v.remainderLabelsVisible);
    layout_.widget("Imgkotae")->setVisible(v.answerMarkerVisible);
    layout_.widget("Imgamari")->setVisible(v.remainderMarkerVisible);
    describeAnswerField(layout_.label("lblkotae"), QStringLiteral("答え"), v.answerMarkerVisible);
    describeAnswerField(remainder, QStringLiteral("余り"), v.remainderMarkerVisible);
    QPushButton* sw = layout_.button("cmdKotaeChg");
    ApplyFlags(sw, v.switchField);
    if (appliedSwitchPicture_ != (v.switchShowsLeft ? 1 : 0)) {
        appliedSwitchPicture_ = v.switchShowsLeft ? 1 : 0;
        sw->setIcon(v.switchShowsLeft ? arrowLeft_ : arrowRight_);
    }
    ApplyFlags(layout_.widget("cmdPartClear"), v.partClear);
    ApplyFlags(layout_.widget("cmdClear"), v.clear);
}

}  // namespace tolvan
