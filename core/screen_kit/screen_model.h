#pragma once
// What every screen's model shares: the program state and the outside
// world, the view's change notification, message boxes that let the view
// apply the state first (so no timer tick runs under a box), the screen's
// timer, and leaving for another screen, after which late events (a queued
// tick or click before the view is gone) are ignored.

#include <functional>
#include <string>

#include "core/screen_kit/navigation.h"
#include "core/state/program_state.h"
#include "core/screen_kit/screen_services.h"

namespace tolvan {

// A control's two flags as the screen shows them.
struct ControlFlags {
    bool visible = true;
    bool enabled = true;
    friend bool operator==(const ControlFlags&, const ControlFlags&) = default;
};

// The one timer a screen may run, as its view should set it.
struct TimerState {
    bool running = false;
    int interval = 1000;   // milliseconds
    friend bool operator==(const TimerState&, const TimerState&) = default;
};

class ScreenModel {
public:
    ScreenModel(ProgramState& state, ScreenServices& services) : state_(state), services_(services) {}
    virtual ~ScreenModel() = default;
    ScreenModel(const ScreenModel&) = delete;
    ScreenModel& operator=(const ScreenModel&) = delete;

    // Called after every event that changed what the screen shows, and
    // before every message box.
    std::function<void()> onChanged;

    const TimerState& timer() const { return timer_; }
    // True once the screen has handed over to another.
    bool hasLeft() const { return left_; }

protected:
    void changed() {
        if (onChanged) onChanged();
    }
    void inform(const std::string& text) {
        changed();
        services_.dialogs.inform(text);
    }
    bool ask(const std::string& text) {
        changed();
        return services_.dialogs.ask(text);
    }
    // Stops the timer, shows the state once more and opens the next screen.
    void leaveTo(const ScreenRequest& next) {
        stopForGood();
        services_.navigator.open(next);
    }
    void leaveTo(PlainRequest next) { leaveTo(ScreenRequest{next}); }
    // Nothing more happens on this screen; the next screen, if any, has
    // been opened by someone else (a file error ending the program).
    void stopForGood() {
        timer_.running = false;
        left_ = true;
        changed();
    }

    ProgramState& state_;
    ScreenServices& services_;
    TimerState timer_;

private:
    bool left_ = false;
};

// A model whose view reads one plain struct. Base is ScreenModel or the
// base a family of screens shares (DrillModel, PaperModel).
template <class View, class Base = ScreenModel>
class ScreenModelOf : public Base {
public:
    using Base::Base;
    const View& view() const { return view_; }

protected:
    View view_{};
};

}  // namespace tolvan
