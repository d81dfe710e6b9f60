/*
 * Paints a QLabel's text with an outline in place of QLabel's own painting. Around draws a
 * prepared QStaticText eight times at offsets in the outline colour, then once in the fill colour.
 * Stroked builds a path of the text, strokes it with the outline pen and fills it. The setters
 * repaint through update() or setPalette(). The static text is kept between paints and laid out
 * again only when the text or the font changes.
 */
#include "ui/outlined_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace tolvan {

void OutlinedLabel::setOutline(Outline style, const QColor& colour, qreal width) {
    style_ = style;
    outline_ = colour;
    width_ = width;
    update();
}

void OutlinedLabel::setFill(const QColor& colour) {
    // setPalette would repaint even for an equal colour, so the same colour returns early.
    if (palette().color(QPalette::WindowText) == colour) return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

void OutlinedLabel::showMark(const QString& text, QPoint at, bool visible) {
    // Each property is set only when it differs, so a mark that stays put is not moved or laid out
    // again.
    if (this->text() != text) setText(text);
    if (pos() != at) move(at);
    setVisible(visible);
}

void OutlinedLabel::paintEvent(QPaintEvent*) {
    const QString shown = text();
    // An empty text draws nothing, not even its outline.
    if (shown.isEmpty()) return;
    QPainter p(this);
    if (style_ == Outline::Around) paintAround(p, shown);
    else paintStroked(p, shown);
}

void OutlinedLabel::paintAround(QPainter& p, const QString& shown) {
    p.setFont(font());
    // Laid out once for its text and font, then drawn nine times.
    if (laidOut_.text() != shown || laidOutFont_ != font()) {
        laidOutFont_ = font();
        laidOut_.setTextFormat(Qt::PlainText);
        laidOut_.setText(shown);
        laidOut_.prepare(QTransform(), font());
    }
    // Narrowed by the outline width on both sides, so the copies drawn r to the left and right
    // stay inside the label.
    const QRectF area = QRectF(contentsRect()).adjusted(width_, 0, -width_, 0);
    const QSizeF size = laidOut_.size();
    qreal x = area.left();
    if (alignment() & Qt::AlignRight) x = area.right() - size.width();
    else if (alignment() & Qt::AlignHCenter) x = area.left() + (area.width() - size.width()) / 2;
    const QPointF at(x, area.top() + (area.height() - size.height()) / 2);
    p.setPen(outline_);
    const qreal r = width_;
    // d is r divided by the square root of two, which puts the diagonal copies on the same circle
    // as the others: a width of 2 gives diagonals of about 1.41.
    const qreal d = r * 0.7071;
    const QPointF around[] = {{-r, 0}, {r, 0}, {0, -r}, {0, r}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    for (const QPointF& offset : around) p.drawStaticText(at + offset, laidOut_);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawStaticText(at, laidOut_);
}

void OutlinedLabel::paintStroked(QPainter& p, const QString& shown) {
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const QRectF box = contentsRect();
    const qreal advance = metrics.horizontalAdvance(shown);
    qreal x = box.left() + width_;
    // Only centring is honoured; otherwise the text starts width_ in, so the left half of the pen
    // stays inside.
    if (alignment() & Qt::AlignHCenter) x = box.left() + (box.width() - advance) / 2;
    // The font's height is centred in the box, and the ascent then gives the baseline.
    const qreal baseline = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
    QPainterPath path;
    path.addText(x, baseline, font(), shown);
    // Stroked before it is filled, so the fill covers the inner half of the pen and the outline
    // shows half its width outside the letters.
    p.strokePath(path, QPen(outline_, width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, palette().color(QPalette::WindowText));
}

}  // namespace tolvan
