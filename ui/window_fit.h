#pragma once
// Fits the program's screen to a larger window (maximised, full screen or
// dragged larger): the whole screen is drawn larger by one factor, so every
// control keeps its place in twips times that factor.
//
// How: the display's device pixel ratio is raised at run time, so Qt itself
// draws every widget, font and picture at the larger size. Text is rendered
// at the display's own resolution (never a scaled bitmap), the pictures pick
// their twice-size versions, and no screen has to know. Qt 6.4 has no public
// call for this, so this class uses its private scaling API
// (QHighDpiScaling) and is the only place in the program that does.
//
// The ratio belongs to a whole display, so one window (the program's main
// window) decides it; the other windows on that display are told their new
// logical size at once.

#include <QPointer>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace tolvan {

class WindowFit {
public:
    // `window` is a top-level window showing a screen of `screenSize`
    // logical pixels at the original scale.
    WindowFit(QWidget& window, QSize screenSize);
    // Gives the display its own ratio back.
    ~WindowFit();
    WindowFit(const WindowFit&) = delete;
    WindowFit& operator=(const WindowFit&) = delete;

    // How many times larger a screen of `original` physical pixels can be
    // drawn, uniformly, inside `physical` pixels; never below 1.
    static double Magnification(QSize physical, QSize original);

    // Scales the window's display so that the screen fills the window's
    // present physical size; true when the scale changed.
    bool fit();
    // Before the window is first shown full screen: scales its display for
    // the display's whole size now, so the first screen is made at that
    // scale, and keeps the window's normal size and place in physical pixels
    // (leaving full screen returns to them).
    void prepareFullScreen();

    // Whether the platform makes a window full screen when asked: not an X
    // display without a window manager that does (a kiosk started by
    // xinit), where the window then covers the display itself.
    static bool PlatformMakesFullScreen();
    // Covers the whole display with the window, keeping its present place
    // and size in physical pixels; uncovering gives them back.
    void coverDisplay(bool cover);
    // A top-level window's place and size in the display's own pixels;
    // setting them tells the window at once.
    static QRect PhysicalGeometry(QWidget& window);
    static void SetPhysicalGeometry(QWidget& window, const QRect& place);

    // How many times larger than at the original size the screen is drawn.
    double magnification() const { return magnification_; }
    // The least logical size of a window that keeps about its original
    // physical size (never more) while its screen is drawn `magnification`
    // times larger.
    static QSize MinimumSize(QSize screenSize, double magnification);

private:
    void adopt(QScreen* display);
    void scaleDisplay(double magnification);

    QWidget& window_;
    QSize screenSize_;
    QPointer<QScreen> display_;
    double ownFactor_ = 1.0;   // the display's factor before this window scaled it
    double base_ = 1.0;        // logical to physical at the original size
    double magnification_ = 1.0;
    bool fitting_ = false;
    bool covering_ = false;
    QRect normal_;             // the window's physical place while it covers the display
};

}  // namespace tolvan
