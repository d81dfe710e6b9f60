#pragma once
// The program's one window, captioned "トルバン５": a fixed border without a
// maximise button, centred on the display once, and showing one screen at a
// time, so it keeps its place and does not flash between screens. A paper
// gets a window of the same kind above its drill.

#include <QPointer>
#include <QWidget>

namespace tolvan {

class ScreenScale;
class ScreenView;

inline constexpr const char* kWindowCaption = "トルバン５";

class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(const ScreenScale& scale, QWidget* owner = nullptr);

    // Shows a screen in place of the one shown; the old one is hidden and
    // deleted once the event that asked for the change has been handled.
    void setScreen(ScreenView* screen);
    ScreenView* screen() const { return screen_; }
    // Hides and deletes the screen shown (the program ends, a paper closes).
    void dropScreen();

    // Restored from the task bar and brought to the front.
    void bringToFront();

protected:
    // The window's close control runs the screen's cancel action; a screen
    // without one refuses to close.
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<ScreenView> screen_;
};

}  // namespace tolvan
