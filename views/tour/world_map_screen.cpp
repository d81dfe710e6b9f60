#include "views/tour/world_map_screen.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

#include "ui/pictures.h"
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
    {"lbl_Europe", K::Label, "ヨーロッパ", 706, 1258, 1500, 300, 10, false, kCentre},
    {"Lbl_Asia", K::Label, "アジア", 2072, 2139, 1500, 300, 10, false, kCentre},
    {"Lalbl_Africa", K::Label, "アフリカ", 132, 3235, 1500, 300, 10, false, kCentre},
    {"lbl_N_America", K::Label, "北アメリカ", 6692, 1698, 1500, 300, 10, false, kCentre},
    {"lbl_S_America", K::Label, "南アメリカ", 7922, 4265, 1500, 300, 10, false, kCentre},
    {"lbl_Auseania", K::Label, "オセアニア", 3330, 4504, 1500, 300, 10, false, kCentre},
    {"lblcity1", K::Label, "スタート", 0, 0, kStartLabelWidth, kStartLabelHeight, 9},
    {"lblcity2", K::Label, "東京", 0, 0, kStartLabelWidth, kStartLabelHeight, 9},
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
    {"LblCity_Modori", K::Label, "▲", 0, 0, kCityMarkerWidth, kCityMarkerHeight, 12, false, kCentre},
    {"lblcityn", K::Label, "●", 0, 0, kCityMarkerWidth, kCityMarkerHeight, 12, false, kCentre},
    // The plane and its two hidden source pictures.
    {"Image3", K::Picture, "", 0, 0, kPlaneSize, kPlaneSize, 0},
    {"Image4", K::Picture, "", 0, 0, kPlaneSize, kPlaneSize, 0},
    {"Image2", K::Picture, "", 0, 0, kPlaneSize, kPlaneSize, 0},
    {"cmdPlayer0", K::Button, "", 180, 6600, 1440, 570, 11},
    {"cmdPlayer1", K::Button, "", 1680, 6600, 1440, 570, 11},
    {"cmdPlayer2", K::Button, "", 3180, 6600, 1440, 570, 11},
    {"cmdPlayer3", K::Button, "", 4680, 6600, 1440, 570, 11},
    {"cmdPlayer4", K::Button, "", 6180, 6600, 1440, 570, 11},
    {"cmdCancel", K::Button, "", 7800, 6600, 1680, 570, 14, true},
};

constexpr const char* kWarnings[] = {"LblNext4", "LblNext5", "LblNext6", "LblNext7"};
constexpr const char* kContinents[] = {"lbl_Europe", "Lbl_Asia", "Lalbl_Africa",
                                       "lbl_N_America", "lbl_S_America", "lbl_Auseania"};

const QColor kNavy(0x14, 0x28, 0x5a);
const QColor kRed(255, 0, 0);

QColor MarkColour(MapColour colour) {
    switch (colour) {
    case MapColour::White: return Qt::white;
    case MapColour::Red: return kRed;
    case MapColour::Plain: break;
    }
    return kNavy;
}

// Paints a label's text with an outline of another colour, so that a
// marker or a name stays legible on every colour of the map. The label's
// own text colour fills the letters.
class OutlinedText : public QObject {
public:
    OutlinedText(QColor outline, qreal width, QObject* parent) : QObject(parent), outline_(outline), width_(width) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label) return false;
        const QString text = label->text();
        if (text.isEmpty()) return true;
        QPainter p(label);
        p.setRenderHint(QPainter::Antialiasing);
        const QFontMetricsF metrics(label->font());
        const QRectF box = label->contentsRect();
        const qreal advance = metrics.horizontalAdvance(text);
        qreal x = box.left() + width_;
        if (label->alignment() & Qt::AlignHCenter) x = box.left() + (box.width() - advance) / 2;
        const qreal baseline = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
        QPainterPath path;
        path.addText(x, baseline, label->font(), text);
        p.strokePath(path, QPen(outline_, width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(path, label->palette().color(QPalette::WindowText));
        return true;
    }

private:
    QColor outline_;
    qreal width_;
};

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A line of text on a light panel, or a white one on a dark panel.
QString PanelStyle(MapColour colour, int padding) {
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
    : ScreenView(context, "WorldMapScreen"), model_(context.state, context.services, mode) {
    setHelpContext(kMapHelp);
    const QString appPath = QString::fromStdString(context.state.AppPath);
    backdrop_ = new TourBackdrop(this, context.scale, appPath, kWorldMapLeft, kWorldMapTop);
    layout_.build(kLayout);

    const qreal outline = std::max(2.0, 3.0 * 15.0 / scale().twipsPerPixel());
    auto* onMap = new OutlinedText(Qt::white, outline, this);
    for (const char* name : kContinents) {
        QLabel* label = layout_.label(name);
        SetTextColour(label, QColor(0x2a, 0x2a, 0x40));
        label->installEventFilter(onMap);
    }
    for (const char* name : {"lblcity1", "lblcity2"}) layout_.label(name)->installEventFilter(onMap);
    auto* marker = new OutlinedText(kNavy, outline, this);
    for (const char* name : {"lblcityn", "LblCity_Modori"}) layout_.label(name)->installEventFilter(marker);

    loadPictures();
    layout_.label("Image3")->hide();
    layout_.label("Image4")->hide();
    QLabel* plane = layout_.label("Image2");
    plane->setAccessibleName(QStringLiteral("飛行機"));
    plane->hide();

    connect(layout_.button("cmdCancel"), &QPushButton::clicked, this,
            [this] { run([this] { model_.pressCancel(); }); });
    for (int i = 0; i < kPlayerButtons; ++i) {
        const QByteArray name = "cmdPlayer" + QByteArray::number(i);
        connect(layout_.button(name.constData()), &QPushButton::clicked, this,
                [this, i] { run([this, i] { model_.pressPlayer(i); }); });
    }
    bindModel(model_, [this] { model_.tick(); });
    run([this] { model_.open(); });
}

void WorldMapScreen::loadPictures() {
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    const QSize planeSize(px(kPlaneSize), px(kPlaneSize));
    layout_.label("Image3")->setPixmap(LoadPicture(appPath, Picture::PlaneLeft, planeSize));
    layout_.label("Image4")->setPixmap(LoadPicture(appPath, Picture::PlaneRight, planeSize));
    planePictureShown_ = false;
}

void WorldMapScreen::pixelRatioChanged() {
    ScreenView::pixelRatioChanged();
    loadPictures();
    run([this] { applyPlane(); });
}

void WorldMapScreen::applyMark(const char* name, const MapMark& mark) {
    QLabel* label = layout_.label(name);
    label->setText(QString::fromStdString(mark.text));
    const QColor colour = MarkColour(mark.colour);
    auto shown = markColours_.find(label);
    if (shown == markColours_.end() || shown->second != colour) {
        markColours_[label] = colour;
        SetTextColour(label, colour);
    }
    const QRect table = layout_.rect(name);
    const QRect target(px(mark.at.x), px(mark.at.y), table.width(), table.height());
    if (label->geometry() != target) label->setGeometry(target);
    label->setVisible(mark.visible);
}

void WorldMapScreen::applyText(const char* name, const std::string& text, MapColour colour) {
    QLabel* label = layout_.label(name);
    const QString shown = QString::fromStdString(text);
    label->setText(shown);
    const QString style = PanelStyle(colour, px(60));
    if (label->styleSheet() != style) label->setStyleSheet(style);
    if (shown.isEmpty()) {
        label->hide();
        return;
    }
    const QRect table = layout_.rect(name);
    const QRect fitted(table.topLeft(), QSize(std::min(table.width(), label->sizeHint().width()), table.height()));
    if (label->geometry() != fitted) label->setGeometry(fitted);
    label->show();
}

void WorldMapScreen::applyPlane() {
    const PlaneMark& p = model_.view().plane;
    QLabel* plane = layout_.label("Image2");
    if (!planePictureShown_ || planePicture_ != p.picture) {
        planePictureShown_ = true;
        planePicture_ = p.picture;
        plane->setPixmap(layout_.label(p.picture == PlanePicture::Right ? "Image4" : "Image3")->pixmap());
    }
    const QRect target(px(p.at.x), px(p.at.y), px(kPlaneSize), px(kPlaneSize));
    if (plane->geometry() != target) plane->setGeometry(target);
    plane->setVisible(p.visible);
}

void WorldMapScreen::apply() {
    const WorldMapView& v = model_.view();
    backdrop_->setRoute(v.legs.segments(model_.geometry()));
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
        button->setText(QString::fromStdString(v.playerCaptions[slot]));
        ApplyFlags(button, v.players[slot]);
    }
}

}  // namespace tolvan
