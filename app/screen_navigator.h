#pragma once
// Shows the screens: makes the next one, shows it, and deletes the one it
// replaces once the event that asked for it has been handled. A calculation
// paper opens over its drill screen, which stays loaded until the paper
// goes back to it; the exit sequence ends the program.

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

#include "app/screen_frame.h"
#include "core/interfaces.h"

namespace tolvan {

class ScreenNavigator : public QObject, public Navigator {
    Q_OBJECT
public:
    using Factory = std::function<ScreenFrame*(ScreenContext&)>;

    ScreenNavigator() = default;
    // The screens shown work on the state the navigator was given: they go
    // with it.
    ~ScreenNavigator() override;
    void setContext(ScreenContext* context) { context_ = context; }

    void registerScreen(Screen screen, Factory factory);
    // What is shown for a screen that has no maker yet.
    void setFallback(Factory factory) { fallback_ = std::move(factory); }
    bool hasScreen(Screen screen) const { return factories_.count(screen) != 0; }

    void show(Screen next) override;

    ScreenFrame* current() const { return current_; }
    Screen currentScreen() const { return currentScreen_; }
    // Brings the program's window to the front (a second copy was started).
    void raiseCurrent();

    // Ends the program after the exit sequence (quits the event loop unless
    // set otherwise, as tests do).
    std::function<void(int exitCode)> onExit;

signals:
    void screenShown(tolvan::ScreenFrame* screen);

private:
    void exitSequence();
    void closePaper();

    ScreenContext* context_ = nullptr;
    std::map<Screen, Factory> factories_;
    Factory fallback_;
    QPointer<ScreenFrame> current_;
    QPointer<ScreenFrame> paper_;
    Screen currentScreen_ = Screen::Exit;
};

}  // namespace tolvan
