/*
 * Builds the world map screen from a layout table, with a TourBackdrop beneath it, and each
 * apply() copies WorldMapModel's view onto it. The route goes to the backdrop, and the movable
 * labels are placed at the model's twip points. Each text line is sized to its text or hidden when
 * empty. The plane is flown to its place, and the captions and flags go to the buttons. Escape is
 * tied to the cancel button only while its caption is 戻る. When the display's pixel ratio changes,
 * the plane's pictures are reloaded and the plane is applied again.
 */
#include "views/tour/world_map_screen.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <string>

#include "ui/outlined_label.h"
#include "ui/plane_picture.h"
#include "views/tour/tour_backdrop.h"

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Texts above the map on the left (who and where) and on the right (where
// next), the warning before a review city over the southern ocean, the
// continents' names where the map leaves room for them, and the buttons
// below the map. The markers, the plane and the Tokyo labels are moved by
// the model; their row gives their size.
const LayoutTable kLayout = {
    {"lbl_Europe", K::OutlinedText, "ヨーロッパ", 706, 1258, 1500, 300, 10, false, kCentre},
    {"Lbl_Asia", K::OutlinedText, "アジア", 2072, 2139, 1500, 300, 10, false, kCentre},
    {"Lalbl_Africa", K::OutlinedText, "アフリカ", 132, 3235, 1500, 300, 10, false, kCentre},
    {"lbl_N_America", K::OutlinedText, "北アメリカ", 6692, 1698, 1500, 300, 10, false, kCentre},
    {"lbl_S_America", K::OutlinedText, "南アメリカ", 7922, 4265, 1500, 300, 10, false, kCentre},
    {"lbl_Auseania", K::OutlinedText, "オセアニア", 3330, 4504, 1500, 300, 10, false, kCentre},
    {"lblcity1", K::OutlinedText, "スタート", 0, 0, kStartLabelWidth, kStartLabelHeight, 9},
    {"lblcity2", K::OutlinedText, "東京", 0, 0, kStartLabelWidth, kStartLabelHeight, 9},
    {"lblname", K::Label, "", 120, 60, 4200, 360, 12},
    {"lblcity", K::Label, "", 120, 420, 4200, 360, 12},
    {"lbl1", K::Label, "", 120, 780, 4200, 360, 12},
    {"lblNext1", K::Label, "", 5400, 60, 4200, 360, 12},
    {"lblNext2", K::Label, "", 5400, 420, 4200, 360, 12},
    {"lblNext3", K::Label, "", 5400, 780, 4200, 360, 12},
    {"LblNext4", K::Label, "", 120, 5190, 4200, 330, 12},
    {"LblNext5", K::Label, "", 120, 5520, 4200, 330, 12},
    {"LblNext6", K::Label, "", 120, 5850, 4200, 330, 12},
    {"LblNext7", K::Label, "", 120, 6180, 4200, 330, 12},
    {"LblCity_Modori", K::OutlinedText, "▲", 0, 0, kCityMarkerWidth, kCityMarkerHeight, 12, false, kCentre},
    {"lblcityn", K::OutlinedText, "●", 0, 0, kCityMarkerWidth, kCityMarkerHeight, 12, false, kCentre},
    // The plane and its two hidden source pictures.
    {"Image3", K::Picture, "", 0, 0, kPlaneSize, kPlaneSize, 0},
    {"Image4", K::Picture, "", 0, 0, kPlaneSize, kPlaneSize, 0},
    {"Image2", K::Plane, "", 0, 0, kPlaneSize, kPlaneSize, 0},
    {"cmdPlayer0", K::Button, "", 180, 6600, 1440, 570, 11},
    {"cmdPlayer1", K::Button, "", 1680, 6600, 1440, 570, 11},
    {"cmdPlayer2", K::Button, "", 3180, 6600, 1440, 570, 11},
    {"cmdPlayer3", K::Button, "", 4680, 6600, 1440, 570, 11},
    {"cmdPlayer4", K::Button, "", 6180, 6600, 1440, 570, 11},
    {"cmdCancel", K::Button, "", 7800, 6600, 1680, 570, 14, true},
};

// In apply(), index 2 of this list is the warning line drawn in red.
constexpr const char* kWarnings[] = {"LblNext4", "LblNext5", "LblNext6", "LblNext7"};
constexpr const char* kContinents[] = {"lbl_Europe", "Lbl_Asia", "Lalbl_Africa",
                                       "lbl_N_America", "lbl_S_America", "lbl_Auseania"};

const QColor kNavy(0x14, 0x28, 0x5a);
const QColor kRed(255, 0, 0);

// MapColour::Plain, and any value the switch does not return for, falls through to navy.
QColor MarkColour(MapColour colour) {
    switch (colour) {
    case MapColour::White: return Qt::white;
    case MapColour::Red: return kRed;
    case MapColour::Plain: break;
    }
    return kNavy;
}

// A line of text on a light panel, or a white one on a dark panel.
QString PanelStyle(MapColour colour, int padding) {
    // The padding is in pixels. apply passes px(60), so at 15 twips per pixel it is 4 pixels.
    const QString pad = QStringLiteral("border-radius: %1px; padding: 0px %1px;").arg(padding);
    switch (colour) {
    case MapColour::White: return QStringLiteral("color: white; background: rgba(20, 40, 90, 215); ") + pad;
    case MapColour::Red: return QStringLiteral("color: rgb(255, 0, 0); background: rgba(255, 255, 255, 225); ") + pad;
    case MapColour::Plain: break;
    }
    return QStringLiteral("color: #14285a; background: rgba(255, 255, 255, 225); ") + pad;
}

}  // namespace

WorldMapScreen::WorldMapScreen(ScreenContext& context, MapMode mode)
    : ScreenViewOf(context, "WorldMapScreen", std::make_unique<WorldMapModel>(context.state, context.services, mode)) {
    setHelpContext(kMapHelp);
    const QString appPath = QString::fromStdString(context.state.AppPath);
    backdrop_ = new TourBackdrop(this, context.scale, appPath, kWorldMapLeft, kWorldMapTop);
    layout_.build(kLayout);

    // The names on the map in white outlines, the markers in navy ones, so
    // each stays legible on every colour of the map.
    const qreal outline = std::max(2.0, 3.0 * 15.0 / scale().twipsPerPixel());
    for (const char* name : kContinents) {
        OutlinedLabel* label = layout_.outlined(name);
        label->setFill(QColor(0x2a, 0x2a, 0x40));
        label->setOutline(OutlinedLabel::Outline::Stroked, Qt::white, outline);
    }
    for (const char* name : {"lblcity1", "lblcity2"})
        layout_.outlined(name)->setOutline(OutlinedLabel::Outline::Stroked, Qt::white, outline);
    for (const char* name : {"lblcityn", "LblCity_Modori"})
        layout_.outlined(name)->setOutline(OutlinedLabel::Outline::Stroked, kNavy, outline);

    loadPictures();
    // Image3 and Image4 only hold the plane's two source pictures. They stay hidden, and Image2
    // shows one of them.
    layout_.label("Image3")->hide();
    layout_.label("Image4")->hide();
    QLabel* plane = layout_.label("Image2");
    plane->setAccessibleName(QStringLiteral("飛行機"));
    // The plane stays hidden until the first apply() places it.
    plane->hide();

    onClick("cmdCancel", &WorldMapModel::pressCancel);
    for (int i = 0; i < kPlayerButtons; ++i)
        onClick(("cmdPlayer" + std::to_string(i)).c_str(), [this, i] { model().pressPlayer(i); });
    start(ModelOpens::WhenBuilt);
}

void WorldMapScreen::loadPictures() {
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    layout_.plane("Image2")->loadPictures(appPath, layout_.label("Image3"), layout_.label("Image4"));
}

void WorldMapScreen::pixelRatioChanged() {
    ScreenView::pixelRatioChanged();
    loadPictures();
    // Applies the plane again so it switches to the freshly loaded pictures without waiting for
    // the model to change.
    run([this] { applyPlane(); });
}

void WorldMapScreen::applyMark(const char* name, const MapMark& mark) {
    OutlinedLabel* label = layout_.outlined(name);
    label->setFill(MarkColour(mark.colour));
    label->showMark(QString::fromStdString(mark.text), QPoint(px(mark.at.x), px(mark.at.y)), mark.visible);
}

void WorldMapScreen::applyText(const char* name, const std::string& text, MapColour colour) {
    QLabel* label = layout_.label(name);
    const QString shown = QString::fromStdString(text);
    label->setText(shown);
    const QString style = PanelStyle(colour, px(60));
    // The style sheet and the geometry are set only when they differ, so repeated apply() passes
    // do not restyle or move an unchanged label.
    if (label->styleSheet() != style) label->setStyleSheet(style);
    if (shown.isEmpty()) {
        label->hide();
        return;
    }
    const QRect table = layout_.rect(name);
    // The panel keeps its table position and height, but its width shrinks to the text's preferred
    // width, never beyond the table width.
    const QRect fitted(table.topLeft(), QSize(std::min(table.width(), label->sizeHint().width()), table.height()));
    if (label->geometry() != fitted) label->setGeometry(fitted);
    label->show();
}

void WorldMapScreen::applyPlane() {
    const PlaneMark& p = model().view().plane;
    layout_.plane("Image2")->fly(p.heading == PlaneHeading::Right, QPoint(px(p.at.x), px(p.at.y)), p.visible);
}

void WorldMapScreen::apply() {
    const WorldMapView& v = model().view();
    backdrop_->setRoute(v.legs.segments(model().geometry()));
    applyMark("lblcity1", v.start);
    applyMark("lblcity2", v.tokyo);
    applyMark("lblcityn", v.cityMarker);
    applyMark("LblCity_Modori", v.returnMarker);

    applyText("lblname", v.name, MapColour::Plain);
    applyText("lblcity", v.city, v.cityColour);
    applyText("lbl1", v.verb, MapColour::Plain);
    applyText("lblNext1", v.next[0], MapColour::Plain);
    applyText("lblNext2", v.next[1], v.nextColour);
    applyText("lblNext3", v.next[2], MapColour::Plain);
    for (std::size_t k = 0; k < v.warning.size(); ++k)
        applyText(kWarnings[k], v.warning[k], k == 2 ? MapColour::Red : MapColour::Plain);
    applyPlane();

    QPushButton* cancel = layout_.button("cmdCancel");
    cancel->setText(QString::fromStdString(v.cancelCaption));
    ApplyFlags(cancel, v.cancel);
    // Escape goes back ("戻る"); it never starts an exam ("スタート").
    setCancelControl(v.cancelCaption == "戻る" ? cancel : nullptr);
    for (int i = 0; i < kPlayerButtons; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const QByteArray name = "cmdPlayer" + QByteArray::number(i);
        QPushButton* button = layout_.button(name.constData());
        // The caption and flags of each player button come from the same index of playerCaptions
        // and players.
        button->setText(QString::fromStdString(v.playerCaptions[slot]));
        ApplyFlags(button, v.players[slot]);
    }
}

}  // namespace tolvan
