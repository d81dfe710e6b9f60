#pragma once
// The program's one window, captioned "トルバン５": centred on the display
// once, and showing one screen at a time, so it keeps its place and does not
// flash between screens. A paper gets a window of the same kind above its
// drill.
//
// The window can be maximised, dragged larger or made full screen (F11):
// the screen is then drawn larger by one factor to fit it, centred on a calm
// dark border (see WindowFit). Back at its original size it is exactly the
// original screen again. A paper's window follows its drill's window.

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tolvan {

class ScreenScale;
class ScreenView;
class WindowFit;

inline constexpr const char* kWindowCaption = "トルバン５";

class HostWindow : public QWidget {
    Q_OBJECT
public:
    // A window with an owner that is a HostWindow (a paper over its drill)
    // follows the owner's size and full-screen state.
    explicit HostWindow(const ScreenScale& scale, QWidget* owner = nullptr);
    ~HostWindow() override;

    // Shows a screen in place of the one shown; the old one is hidden and
    // deleted once the event that asked for the change has been handled.
    void setScreen(ScreenView* screen);
    ScreenView* screen() const { return screen_; }
    // Hides and deletes the screen shown (the program ends, a paper closes).
    void dropScreen();

    // Restored from the task bar and brought to the front.
    void bringToFront();

    // F11: full screen on and off (a paper's window turns its drill's).
    void toggleFullScreen();
    // Starts full screen (before the window is first shown): the first
    // screen is already made at the full-screen scale.
    void startFullScreen();
    // How many times larger than at the original size the screen is drawn.
    double magnification() const;

    // The border around a screen drawn larger than the window's original size.
    static QColor borderColour();

signals:
    // The window's size or full-screen state changed (its papers follow).
    void fitChanged();

protected:
    // The window's close control runs the screen's cancel action; a screen
    // without one refuses to close.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeScreen();
    void followOwner();

    QSize screenSize_;
    QPointer<ScreenView> screen_;
    QPointer<HostWindow> owner_;
    std::unique_ptr<WindowFit> fit_;   // the window that decides the scale
    qreal ratio_ = 0;                  // the ratio the screen was last drawn at
};

}  // namespace tolvan
