#pragma once
// Shows the screens: makes the next one from its request and shows it in
// the program's one window, deleting the one it replaces once the event that
// asked for it has been handled. A calculation paper opens in a window of
// its own over its drill; when it hands back it is hidden, not deleted, so
// it keeps what it remembers from question to question, and it goes when
// its drill goes. The exit sequence ends the program.

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <type_traits>

#include "core/state/interfaces.h"
#include "ui/host_window.h"
#include "ui/screen_view.h"

namespace tolvan {

class ScreenNavigator : public QObject, public Navigator {
    Q_OBJECT
public:
    explicit ScreenNavigator(const ScreenScale& scale);
    ~ScreenNavigator() override;
    void setContext(ScreenContext* context) { context_ = context; }

    // The maker of screen S, given its own kind of request.
    template <Screen S, class Make>
        requires std::is_invocable_r_v<ScreenView*, Make, ScreenContext&, const typename RequestOf<S>::type&>
    void registerScreen(Make make) {
        factories_[S] = [make = std::move(make)](ScreenContext& context, const ScreenRequest& request) {
            return make(context, *request.as<typename RequestOf<S>::type>());
        };
    }

    void open(const ScreenRequest& next) override;
    void returnFromPaper(const std::optional<PaperAnswer>& answer) override;

    HostWindow& window() { return host_; }
    ScreenView* current() const { return host_.screen(); }
    Screen currentScreen() const { return currentScreen_; }
    // The paper shown over the drill, if any.
    ScreenView* paper() const { return shownPaper_ ? shownPaper_->screen() : nullptr; }
    // Brings the program's window to the front (a second copy was started).
    void raiseCurrent();

    // Ends the program after the exit sequence (quits the event loop unless
    // set otherwise, as tests do).
    std::function<void(int exitCode)> onExit;

signals:
    void screenShown(tolvan::ScreenView* screen);

private:
    void exitSequence(bool afterFileError);
    using Factory = std::function<ScreenView*(ScreenContext&, const ScreenRequest&)>;

    void openPaper(Screen screen, const ScreenRequest& request);
    void hidePaper();
    void dropPapers();

    ScreenContext* context_ = nullptr;
    HostWindow host_;
    std::map<Screen, QPointer<HostWindow>> papers_;   // loaded while their drill is shown
    QPointer<HostWindow> shownPaper_;
    std::map<Screen, Factory> factories_;
    Screen currentScreen_ = Screen::Exit;
};

}  // namespace tolvan
