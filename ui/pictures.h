#pragma once
// The small pictures of the screens. A file of that name in the pictures
// folder of the program (PNG or SVG) is used when there is one; otherwise
// the program draws its own.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace tolvan {

enum class Picture {
    ArrowRight,   // switch button while the answer field is active
    ArrowLeft,    // switch button while the remainder field is active
    FieldMarker,  // under the active entry field
    Calculator,   // calculator button
    RightIcon,    // a right answer on the grading screen
    WrongIcon,    // a wrong answer on the grading screen
    HandRight,    // beside the active answer field of the fraction drill, pointing right
    HandLeft,     // the same, pointing left
    MoveAnswer,   // the fraction drill's "答える場所を動かす" button
    PaperArrowUp,      // the calculation papers' cursor arrows
    PaperArrowDown,
    PaperArrowLeft,
    PaperArrowRight,
    PlaneRight,   // the tour's plane flying right (east)
    PlaneLeft,    // flying left (west)
    SoundOn,      // the main menu's sound button while the sound is on
    SoundOff,     // the same while it is off
};

// The file name (without extension) looked for in <program>/pictures.
const char* PictureName(Picture picture);

QPixmap LoadPicture(const QString& programFolder, Picture picture, QSize size);

// A screen-sized picture of the program folder ("world5" reads world5.bmp)
// at the size it is drawn, from its twice-size version when it is drawn
// larger than its own size; a null pixmap when there is none.
QPixmap LoadScreenPicture(const QString& programFolder, const QString& name, QSize size, qreal ratio);

// The program's own drawing of a picture.
QPixmap DrawPicture(Picture picture, QSize size);

}  // namespace tolvan
