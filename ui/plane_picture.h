#pragma once
// The tour's plane over a map: one picture facing left or right, moved to
// where the animation has it. The main menu and the world map fly it.
// It keeps both pictures and changes its own only when the heading does,
// so a frame of the flight moves it and repaints nothing else.

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QString>

namespace tolvan {

class PlanePicture : public QLabel {
    Q_OBJECT
public:
    explicit PlanePicture(QWidget* parent);

    // Loads the two pictures from the program folder at the plane's size and
    // the display's present ratio (again when the ratio changes), and hands
    // them to the screen's two hidden source pictures too; the next flight
    // step shows the one of its heading again.
    void loadPictures(const QString& programFolder, QLabel* facingLeftSource, QLabel* facingRightSource);
    // One step of the flight: the heading, the picture's top-left corner in
    // pixels, and whether the plane is in the air at all.
    void fly(bool facingRight, QPoint at, bool visible);

private:
    QPixmap facingLeft_;
    QPixmap facingRight_;
    int shownHeading_ = -1;   // -1 none yet, 0 left, 1 right
};

}  // namespace tolvan
