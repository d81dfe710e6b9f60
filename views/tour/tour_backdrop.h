#pragma once
// The backdrop of the tour screens: the sky picture over the whole screen,
// the world map picture at its place and the route flown so far, painted
// with QPainter beneath the screen's labels and buttons. A change of route
// repaints only the lines that came or went.

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

#include "tour/route.h"

namespace tolvan {

class ScreenScale;

class TourBackdrop : public QWidget {
    Q_OBJECT
public:
    // The map picture's place in twips; the backdrop covers its parent.
    TourBackdrop(QWidget* screen, const ScreenScale& scale, const QString& programFolder, int mapLeft, int mapTop);

    void setRoute(std::vector<TwipSegment> lines);
    const std::vector<TwipSegment>& route() const { return lines_; }
    // The map picture's rectangle in pixels.
    QRect mapRect() const { return mapRect_; }

    // A press of the mouse on the map picture, in twips of the screen.
    std::function<void(TwipPoint)> onMapPressed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect lineBounds(const TwipSegment& line) const;
    QPointF toPixels(TwipPoint point) const;

    const ScreenScale& scale_;
    QString folder_;
    QRect mapRect_;
    QPixmap sky_;
    QPixmap map_;
    std::vector<TwipSegment> lines_;
};

}  // namespace tolvan
