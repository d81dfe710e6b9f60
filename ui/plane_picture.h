#pragma once
// The tour's plane over a map: one picture facing left or right, moved to
// where the animation has it. The main menu and the world map fly it.
// It keeps both pictures and changes its own only when the heading does,
// so a frame of the flight moves it and repaints nothing else.

#include <QLabel>
#include <QPixmap>
#include <QPoint>

namespace tolvan {

class PlanePicture : public QLabel {
    Q_OBJECT
public:
    explicit PlanePicture(QWidget* parent);

    // The two pictures, at the display's present ratio; the next flight
    // step shows the one of its heading again.
    void setPictures(const QPixmap& facingLeft, const QPixmap& facingRight);
    // One step of the flight: the heading, the picture's top-left corner in
    // pixels, and whether the plane is in the air at all.
    void fly(bool facingRight, QPoint at, bool visible);

private:
    QPixmap facingLeft_;
    QPixmap facingRight_;
    int shownHeading_ = -1;   // -1 none yet, 0 left, 1 right
};

}  // namespace tolvan
