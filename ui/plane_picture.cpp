#include "ui/plane_picture.h"

namespace tolvan {

PlanePicture::PlanePicture(QWidget* parent) : QLabel(parent) {}

void PlanePicture::setPictures(const QPixmap& facingLeft, const QPixmap& facingRight) {
    facingLeft_ = facingLeft;
    facingRight_ = facingRight;
    shownHeading_ = -1;
}

void PlanePicture::fly(bool facingRight, QPoint at, bool visible) {
    const int heading = facingRight ? 1 : 0;
    if (heading != shownHeading_) {
        setPixmap(facingRight ? facingRight_ : facingLeft_);
        shownHeading_ = heading;
    }
    if (pos() != at) move(at);
    setVisible(visible);
}

}  // namespace tolvan
