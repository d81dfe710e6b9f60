/*
 * Paints the tour backdrop from three parts: the sky and map pictures, reloaded at each resize for
 * the current pixel ratio, and the route lines, stored in twips and converted to pixels when
 * painted. A press on the map is passed back in twips through onMapPressed.
 */
#include "views/tour/tour_backdrop.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

#include "ui/pictures.h"
#include "ui/screen_scale.h"

namespace tolvan {

TourBackdrop::TourBackdrop(QWidget* screen, const ScreenScale& scale, const QString& programFolder, int mapLeft,
                           int mapTop)
    : QWidget(screen), scale_(scale), folder_(programFolder) {
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The map rectangle is fixed here in pixels, from twip coordinates and the map's twip size.
    mapRect_ = QRect(scale.px(mapLeft), scale.px(mapTop), scale.px(RouteGeometry::kMapWidth),
                     scale.px(RouteGeometry::kMapHeight));
    setGeometry(screen->rect());
    lower();
}

void TourBackdrop::resizeEvent(QResizeEvent*) {
    const qreal ratio = devicePixelRatioF();
    sky_ = LoadScreenPicture(folder_, QStringLiteral("back"), size(), ratio);
    map_ = LoadScreenPicture(folder_, QStringLiteral("world5"), mapRect_.size(), ratio);
}

QPointF TourBackdrop::toPixels(TwipPoint point) const {
    const double perTwip = 1.0 / scale_.twipsPerPixel();
    return {point.x * perTwip, point.y * perTwip};
}

QRect TourBackdrop::lineBounds(const TwipSegment& line) const {
    const QPointF a = toPixels(line.from), b = toPixels(line.to);
    const QRectF box(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    // Three pixels of margin around the line's bounding box give room for the pen's thickness.
    return box.toAlignedRect().adjusted(-3, -3, 3, 3);
}

void TourBackdrop::setRoute(std::vector<TwipSegment> lines) {
    // An identical route causes no repaint at all.
    if (lines == lines_) return;
    // Repaint the lines that went and the lines that came; the rest stays.
    QRegion changed;
    for (const TwipSegment& old : lines_)
        if (std::find(lines.begin(), lines.end(), old) == lines.end()) changed += lineBounds(old);
    for (const TwipSegment& line : lines)
        if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) changed += lineBounds(line);
    lines_ = std::move(lines);
    update(changed);
}

void TourBackdrop::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    // WA_OpaquePaintEvent requires every pixel to be painted, so a missing picture is replaced by
    // a flat colour.
    if (sky_.isNull()) p.fillRect(rect(), QColor(0x7c, 0xc6, 0xf5));
    else p.drawPixmap(rect(), sky_);
    if (map_.isNull()) p.fillRect(mapRect_, QColor(0x9f, 0xd3, 0xf2));
    else p.drawPixmap(mapRect_, map_);
    if (lines_.empty()) return;
    p.setRenderHint(QPainter::Antialiasing);
    // White lines two pixels wide at the designed size, wider in proportion
    // on a larger screen.
    const double width = std::max(2.0, 2.0 * 15.0 / scale_.twipsPerPixel());
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap));
    for (const TwipSegment& line : lines_) p.drawLine(toPixels(line.from), toPixels(line.to));
}

void TourBackdrop::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!mapRect_.contains(at) || !onMapPressed) return;
    const int perPixel = scale_.twipsPerPixel();
    // Converts pixels back to twips by multiplying. For example, a press at x = 100 at 15 twips
    // per pixel arrives as 1500.
    onMapPressed(TwipPoint{at.x() * perPixel, at.y() * perPixel});
}

}  // namespace tolvan
