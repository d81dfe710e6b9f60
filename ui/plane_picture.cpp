/*
 * Keeps the two plane pictures and, in fly(), swaps the shown one only when the heading changes;
 * loadPictures sets shownHeading_ to -1, so the next fly() shows a freshly loaded picture.
 */
#include "ui/plane_picture.h"

#include "ui/pictures.h"

namespace tolvan {

PlanePicture::PlanePicture(QWidget* parent) : QLabel(parent) {}

void PlanePicture::loadPictures(const QString& programFolder, QLabel* facingLeftSource, QLabel* facingRightSource) {
    facingLeft_ = LoadPicture(programFolder, Picture::PlaneLeft, size());
    facingRight_ = LoadPicture(programFolder, Picture::PlaneRight, size());
    facingLeftSource->setPixmap(facingLeft_);
    facingRightSource->setPixmap(facingRight_);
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
