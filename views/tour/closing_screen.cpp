/*
 * Shows the closing celebration: FireworkCanvas paints the world picture or a night sky with the
 * firework's boxes on top, and ClosingScreen lays its labels and buttons over it. Each apply()
 * copies ClosingModel's view onto the labels, hands the canvas any boxes from a new firework tick,
 * and switches the picture, headings, values and closing line on or off. Boxes only accumulate:
 * the canvas keeps every box it was given in a list and in an image layer, and repaints just the
 * area new boxes cover.
 */
#include "views/tour/closing_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>

#include <string_view>

#include "core/screen_kit/twips.h"
#include "ui/pictures.h"

namespace tolvan {

namespace {

using K = ControlKind;
// The headings use kRight so their text ends beside the value column. For example, Lbl_Kiroku1
// ends at 1080 + 3960 = 5040 twips, and lbl_kiroku_0 starts at 5160.
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The night sky the boxes stay on once the picture is gone.
const QColor kSky(0x0b, 0x16, 0x38);

// The summary's value labels, lbl_kiroku(0) .. lbl_kiroku(8). Their names
// carry an underscore before the index: lbl_kiroku3 and lbl_kiroku6 are
// other controls of this screen (a heading and the closing line).
const char* const kValueNames[kSummaryValues] = {
    "lbl_kiroku_0", "lbl_kiroku_1", "lbl_kiroku_2", "lbl_kiroku_3", "lbl_kiroku_4",
    "lbl_kiroku_5", "lbl_kiroku_6", "lbl_kiroku_7", "lbl_kiroku_8",
};

// The eleven headings of the summary.
const char* const kHeadingNames[] = {
    "Lbl_Kiroku1", "lbl_Kiroku2",   "lbl_kiroku3",   "lbl_Kiroku4",   "lbl_Kiroku_s1", "lbl_kiroku_s2",
    "lbl_kiroku_s3", "lbl_Kiroku5", "lbl_Kiroku_r1", "lbl_Kiroku_r2", "lbl_kiroku_r3",
};

// The congratulations over the picture during the firework; the record
// below them in two parts: the whole trip (three rows of heading and value)
// and the exam and practice columns side by side.
const LayoutTable kLayout = {
    {"lblName", K::Label, "", 360, 240, 9000, 615, 18, true, kCentre},
    {"Lbloiwai1", K::Label, "", 1200, 1320, 7320, 2280, 36, true, kCentre},
    {"lbl_oiwai2", K::Label, "", 600, 4080, 8520, 960, 26, true, kCentre},

    {"Lbl_Kiroku1", K::Label, "チャレンジ開始日:", 1080, 1200, 3960, 480, 14, false, kRight},
    {"lbl_kiroku_0", K::Label, "", 5160, 1200, 3240, 480, 14, true},
    {"lbl_Kiroku2", K::Label, "今日までの日数　:", 1080, 1800, 3960, 480, 14, false, kRight},
    {"lbl_kiroku_1", K::Label, "", 5160, 1800, 3240, 480, 14, true},
    {"lbl_kiroku3", K::Label, "トータルの勉強時間:", 1080, 2400, 3960, 480, 14, false, kRight},
    {"lbl_kiroku_2", K::Label, "", 5160, 2400, 3240, 480, 14, true},

    {"lbl_Kiroku4", K::Label, "試験モードの記録", 720, 3240, 3960, 480, 14, true},
    {"lbl_Kiroku_s1", K::Label, "チャレンジ回数:", 960, 3840, 2280, 420, 14},
    {"lbl_kiroku_3", K::Label, "", 3300, 3840, 1080, 420, 14, true, kRight},
    {"lbl_kiroku_s2", K::Label, "合格回数:", 960, 4320, 2280, 420, 14},
    {"lbl_kiroku_4", K::Label, "", 3300, 4320, 1080, 420, 14, true, kRight},
    {"lbl_kiroku_s3", K::Label, "平均点:", 960, 4800, 2280, 420, 14},
    {"lbl_kiroku_5", K::Label, "", 3300, 4800, 1080, 420, 14, true, kRight},

    {"lbl_Kiroku5", K::Label, "練習モードの記録", 5040, 3240, 3960, 480, 14, true},
    {"lbl_Kiroku_r1", K::Label, "チャレンジ回数:", 5280, 3840, 2280, 420, 14},
    {"lbl_kiroku_6", K::Label, "", 7620, 3840, 1080, 420, 14, true, kRight},
    {"lbl_Kiroku_r2", K::Label, "合格回数:", 5280, 4320, 2280, 420, 14},
    {"lbl_kiroku_7", K::Label, "", 7620, 4320, 1080, 420, 14, true, kRight},
    {"lbl_kiroku_r3", K::Label, "平均点:", 5280, 4800, 2280, 420, 14},
    {"lbl_kiroku_8", K::Label, "", 7620, 4800, 1080, 420, 14, true, kRight},

    {"lbl_kiroku6", K::Label, "成績の記録を送るとトルバンとして認定されます。", 360, 5640, 9000, 555, 14, true,
     kCentre},
    {"cmdCertificate", K::Button, "賞状をプリント", 5040, 6480, 2640, 555, 14},
    {"cmdCancel", K::Button, "戻る", 7920, 6480, 1440, 555, 14},
};

// The panels' alpha is below 255, so the picture or the boxes beneath them stay partly visible.
const char* const kNameStyle =
    "QLabel { color: white; background: rgba(11, 22, 56, 190); border-radius: 10px; }";
const char* const kCongratulationStyle =
    "QLabel { color: #ffe14d; background: rgba(214, 32, 96, 215); border: 3px solid #ffe98a; "
    "border-radius: 22px; }";
const char* const kCheerStyle =
    "QLabel { color: white; background: rgba(24, 112, 214, 215); border: 3px solid #ffe98a; "
    "border-radius: 16px; }";
const char* const kHeadingStyle = "QLabel { color: #dfe8ff; background: transparent; }";
const char* const kModeStyle =
    "QLabel { color: #ffb347; background: transparent; border-bottom: 2px solid #ffb347; }";
const char* const kValueStyle = "QLabel { color: #ffe14d; background: transparent; }";
const char* const kClosingLineStyle =
    "QLabel { color: white; background: rgba(214, 32, 96, 200); border-radius: 10px; }";


}  // namespace

// ---- the drawing surface ---------------------------------------------------

FireworkCanvas::FireworkCanvas(QWidget* screen, const ScreenScale& scale, const QString& programFolder)
    : QWidget(screen), scale_(scale), folder_(programFolder) {
    setObjectName(QStringLiteral("Image1"));
    // With this attribute Qt does not clear the widget before painting, so paintEvent must cover
    // every pixel, either with the picture or with kSky.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(screen->rect());
    lower();
}

void FireworkCanvas::resizeEvent(QResizeEvent*) {
    // Reloads the picture at the new size and pixel ratio. If loading fails, picture_ stays null
    // and paintEvent fills the sky instead.
    picture_ = LoadScreenPicture(folder_, QStringLiteral("world5"), size(), devicePixelRatioF());
}

QRectF FireworkCanvas::boxRect(const FireworkBox& box) const {
    // Box coordinates are in twips. For example, at 15 twips per pixel a box at left 1500 starts
    // at 100 pixels.
    const double perTwip = 1.0 / scale_.twipsPerPixel();
    return {box.left * perTwip, box.top * perTwip, kFireworkBoxSize * perTwip, kFireworkBoxSize * perTwip};
}

void FireworkCanvas::paintBox(QPainter& painter, const FireworkBox& box) const {
    painter.fillRect(boxRect(box), QColor(box.red, box.green, box.blue));
}

void FireworkCanvas::ensureLayer() {
    const qreal ratio = devicePixelRatioF();
    const QSize device = size() * ratio;
    // The layer is rebuilt only when the device size or the pixel ratio differs, and then it is
    // filled by redrawing every stored box.
    if (layer_.size() == device && layer_.devicePixelRatio() == ratio) return;
    layer_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
    layer_.setDevicePixelRatio(ratio);
    layer_.fill(Qt::transparent);
    QPainter painter(&layer_);
    for (const FireworkBox& box : boxes_) paintBox(painter, box);
}

void FireworkCanvas::drawBoxes(const std::vector<FireworkBox>& boxes) {
    if (boxes.empty()) return;
    // The layer is made or rebuilt before the new boxes are added to boxes_. This way a rebuild
    // paints only the older boxes, and the new ones are painted once below.
    ensureLayer();
    QPainter painter(&layer_);
    QRegion changed;
    for (const FireworkBox& box : boxes) {
        paintBox(painter, box);
        // A pixel of margin on each side keeps the box's fractional edges inside the repainted
        // region.
        changed += boxRect(box).toAlignedRect().adjusted(-1, -1, 1, 1);
        boxes_.push_back(box);
    }
    update(changed);
}

void FireworkCanvas::setPictureShown(bool shown) {
    // apply() calls this on every pass, so an unchanged state must not trigger a full repaint.
    if (shown == pictureShown_) return;
    pictureShown_ = shown;
    update();
}

void FireworkCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Clipping to the event's region limits the work to the area drawBoxes marked as changed.
    painter.setClipRegion(event->region());
    if (pictureShown_ && !picture_.isNull()) painter.drawPixmap(rect(), picture_);
    else painter.fillRect(rect(), kSky);
    // The layer is not made until the first boxes arrive.
    if (boxes_.empty()) return;
    ensureLayer();
    painter.drawImage(QPointF(0, 0), layer_);
}

// ---- the screen ------------------------------------------------------------

ClosingScreen::ClosingScreen(ScreenContext& context)
    : ScreenViewOf(context, "ClosingScreen"), random_(SeededRandom::fromClock()) {
    setBackground(kSky);
    setModel(std::make_unique<ClosingModel>(context.state, context.services, random_, &certificates_));
    canvas_ = new FireworkCanvas(this, context.scale, QString::fromStdString(context.state.AppPath));
    layout_.build(kLayout);
    // The canvas is lowered again after the layout is built, so it stays beneath every label and
    // button.
    canvas_->lower();

    layout_.widget("lblName")->setStyleSheet(QString::fromLatin1(kNameStyle));
    layout_.widget("Lbloiwai1")->setStyleSheet(QString::fromLatin1(kCongratulationStyle));
    layout_.widget("lbl_oiwai2")->setStyleSheet(QString::fromLatin1(kCheerStyle));
    for (const char* name : kHeadingNames) {
        const std::string_view heading = name;
        // The two mode titles get the underlined style; the other nine headings get the plain one.
        const bool mode = heading == "lbl_Kiroku4" || heading == "lbl_Kiroku5";
        layout_.widget(name)->setStyleSheet(QString::fromLatin1(mode ? kModeStyle : kHeadingStyle));
    }
    for (const char* name : kValueNames) layout_.widget(name)->setStyleSheet(QString::fromLatin1(kValueStyle));
    layout_.widget("lbl_kiroku6")->setStyleSheet(QString::fromLatin1(kClosingLineStyle));

    onClick("cmdCertificate", &ClosingModel::pressCertificate);
    onClick("cmdCancel", &ClosingModel::pressBack);
    setCancelControl(layout_.button("cmdCancel"));
    start(ModelOpens::WhenBuilt);
}

void ClosingScreen::apply() {
    const ClosingView& v = model().view();
    layout_.label("lblName")->setText(QString::fromStdString(v.name));
    QLabel* congratulation = layout_.label("Lbloiwai1");
    congratulation->setText(QString::fromStdString(v.congratulation));
    QLabel* cheer = layout_.label("lbl_oiwai2");
    cheer->setText(QString::fromStdString(v.cheer));
    // The panels behind the texts show once there is text on them.
    congratulation->setVisible(v.congratulationsVisible && !v.congratulation.empty());
    cheer->setVisible(v.congratulationsVisible && !v.cheer.empty());
    layout_.widget("lblName")->setVisible(!v.name.empty());

    // apply() can run many times on one view. The tick check hands each tick's boxes over only
    // once, because drawBoxes appends them. A view whose tick is still 0 draws nothing.
    if (v.fireworkTick != drawnTick_) {
        drawnTick_ = v.fireworkTick;
        canvas_->drawBoxes(v.boxes);
    }
    canvas_->setPictureShown(v.pictureShown);

    for (const char* name : kHeadingNames) layout_.widget(name)->setVisible(v.headingsVisible);
    // Every value gets its text, but only the first valuesShown of them appear. For example,
    // valuesShown 3 shows lbl_kiroku_0 to lbl_kiroku_2.
    for (int k = 0; k < kSummaryValues; ++k) {
        QLabel* value = layout_.label(kValueNames[k]);
        value->setText(QString::fromStdString(v.values[static_cast<std::size_t>(k)]));
        value->setVisible(k < v.valuesShown);
    }
    layout_.widget("lbl_kiroku6")->setVisible(v.closingLineVisible);
    ApplyFlags(layout_.button("cmdCancel"), v.back);
    ApplyFlags(layout_.button("cmdCertificate"), v.certificate);
}

}  // namespace tolvan
