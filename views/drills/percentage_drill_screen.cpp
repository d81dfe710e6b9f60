#include "views/drills/percentage_drill_screen.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// The sentence runs across the screen; below it "=", "答え" and the three
// fields, each with its unit after it and its marker under it, the move
// button at the end of the row; the keypad from 3960 down on the left with
// "消す" and "全て消す", the calculator beside it.
LayoutRows Layout() {
    LayoutRows rows = {
        {"lblTitle", K::Label, "めざせ！　トルバン", 120, 0, 4680, 495, 18, true},
        {"lblsubtittle", K::Label, "", 120, 480, 4680, 420, 12},
        {"lbl_setsumei", K::Label, "", 360, 960, 7200, 420, 12},
        {"Label6", K::Label, "第", 360, 1440, 480, 420, 14},
        {"lblmondaisu", K::Label, "", 840, 1440, 720, 420, 14, false, kCentre},
        {"Label1", K::Label, "問", 1560, 1440, 480, 420, 14},
        {"lblmondai", K::Label, "", 360, 1980, 7920, 555, 16, true, kCentre},
        {"Label2", K::Label, "=", 360, 2700, 480, 555, 16, true, kCentre},
        {"Label11", K::Label, "答え", 840, 2700, 900, 555, 14},
        {"lblkotae0", K::Field, "", 1800, 2700, 1140, 555, 16, false, kCentre},
        {"lbltanni0", K::Label, "", 3000, 2700, 600, 555, 16, true},
        {"lblkotae1", K::Field, "", 3720, 2700, 1140, 555, 16, false, kCentre},
        {"lbltanni1", K::Label, "", 4920, 2700, 600, 555, 16, true},
        {"lblkotae2", K::Field, "", 5640, 2700, 1140, 555, 16, false, kCentre},
        {"lbltanni2", K::Label, "", 6840, 2700, 600, 555, 16, true},
        {"Imgkotae0", K::Picture, "", 2130, 3300, 480, 360, 0},
        {"Imgkotae1", K::Picture, "", 4050, 3300, 480, 360, 0},
        {"Imgkotae2", K::Picture, "", 5970, 3300, 480, 360, 0},
        {"cmdKotaeChg", K::PictureButton, "答える場所を動かす", 6960, 3300, 1215, 495, 12},
    };
    DrillScreen::addKeypad(rows, 3960, 720, true);
    rows.add({
        {"cmdPartClear", K::Button, "消す", 1920, 6120, 735, 615, 12},
        {"cmdClear", K::Button, "全て消す", 2880, 6120, 1335, 615, 12},
        {"cmdCalc", K::PictureButton, "電卓", 2880, 3960, 735, 615, 12},
    });
    return rows;
}

constexpr std::array<const char*, kAnswerPartCount> kFields = {"lblkotae0", "lblkotae1", "lblkotae2"};
constexpr std::array<const char*, kAnswerPartCount> kUnits = {"lbltanni0", "lbltanni1", "lbltanni2"};
constexpr std::array<const char*, kAnswerPartCount> kMarkers = {"Imgkotae0", "Imgkotae1", "Imgkotae2"};

// The texts on the blue screen: white, the title and the start hint yellow.
constexpr std::array<const char*, 19> kWhiteTexts = {
    "lblsubtittle", "lbl_setsumei", "Label6", "lblmondaisu", "Label1", "Label2", "Label11",
    "lbltanni0", "lbltanni1", "lbltanni2", "Label3", "lbljissekimm", "Label5", "lbljissekiss", "Label7",
    "Label4", "lblmokuhyoutime", "Label9", "Label8",
};

}  // namespace

PercentageDrillScreen::PercentageDrillScreen(ScreenContext& context, const DrillRequest& request)
    : ScreenViewOf(context, "PercentageDrillScreen",
                   std::make_unique<PercentageDrillModel>(context.state, context.services, request)) {
    setBackground(QColor(0, 128, 255));
    layout_.build(Layout());
    layout_.build(sharedLayout());

    for (const char* marker : kMarkers) {
        layout_.label(marker)->setAlignment(Qt::AlignCenter);
        addPicture(marker, Picture::FieldMarker);
    }
    setMoveArrow("cmdKotaeChg");
    onClick("cmdKotaeChg", &PercentageDrillModel::pressMoveField);
    for (const char* name : {"cmdKotaeChg", "cmdPartClear", "cmdCalc"}) layout_.button(name)->setAutoDefault(false);

    const QString white = QStringLiteral("color: white;");
    for (const char* name : kWhiteTexts) layout_.widget(name)->setStyleSheet(white);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: yellow;"));
    layout_.widget("Lbl_Start")->setStyleSheet(QStringLiteral("color: yellow;"));
    // The sentence stands out on a darker band.
    layout_.widget("lblmondai")->setStyleSheet(
        QStringLiteral("color: white; background: #0a4f9c; border: 1px solid #9cc8ff; border-radius: 6px;"));

    attach(model());
    start(ModelOpens::WhenBuilt);
}

bool PercentageDrillScreen::arrowKey(int key) {
    if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
    const int step = key == Qt::Key_Left ? -1 : 1;
    run([this, step] { model().pressField(model().activePart() + step); });
    return true;
}

void PercentageDrillScreen::applyFields() {
    const PercentageDrillView& v = model().view();
    for (std::size_t k = 0; k < kAnswerPartCount; ++k) {
        const bool shown = static_cast<int>(k) < v.shownParts;
        QLabel* field = layout_.label(kFields[k]);
        field->setText(QString::fromStdString(v.fields[k]));
        field->setVisible(shown);
        QLabel* unit = layout_.label(kUnits[k]);
        unit->setText(QString::fromStdString(v.units[k]));
        unit->setVisible(shown);
        const bool active = v.marker == static_cast<int>(k) + 1;
        QLabel* marker = layout_.label(kMarkers[k]);
        marker->setVisible(active);
        // Which field the keys go to, by its unit when there are several:
        // the marker under it is named for it.
        const QString unitName = QString::fromStdString(v.units[k]).trimmed();
        const QString what = v.shownParts <= 1 ? QStringLiteral("答え")
                             : unitName.isEmpty()
                                 ? QStringLiteral("答え（%1つめ）").arg(k + 1)
                                 : QStringLiteral("答え（%1）").arg(unitName);
        describeAnswerField(field, what, active);
        const QString markerName = QStringLiteral("入力中：") + what;
        if (marker->accessibleName() != markerName) marker->setAccessibleName(markerName);
    }
    showMoveArrow(v.moveField, v.moveShowsLeft);
    ApplyFlags(layout_.widget("cmdPartClear"), v.partClear);
    // "全て消す" is never shown here; its action is the clearing of each question.
    layout_.widget("cmdClear")->setVisible(false);
}

}  // namespace tolvan
