#pragma once
// The base of every screen's view: a widget of 9720 x 7320 twips shown in
// the host window (or, for a paper, in a window of its own), built from its
// layout table. It runs every event of the screen through one guard, applies
// the model's state whenever the model says it changed, and runs the
// screen's timer as the model's state says.

#include <QColor>
#include <QWidget>

#include <exception>
#include <optional>
#include <string>

#include "core/navigation.h"
#include "core/program_state.h"
#include "core/screen_model.h"
#include "core/screen_services.h"
#include "ui/screen_layout.h"
#include "ui/screen_scale.h"

class QTimer;

namespace tolvan {

class HelpViewer;

// What a screen is given when it is made.
struct ScreenContext {
    ProgramState& state;
    ScreenServices& services;
    HelpViewer& help;
    ScreenScale scale{};
};

// Shows and enables a control as the flags say; nothing for no control.
void ApplyFlags(QWidget* control, const ControlFlags& flags);

class ScreenView : public QWidget {
    Q_OBJECT
public:
    ScreenView(ScreenContext& context, const char* objectName);

    // The screen came to the front: first shown, or again after a paper.
    virtual void activated() {}
    // A paper over this screen closed, with its answer or without.
    virtual void paperReturned(const std::optional<PaperAnswer>& answer);
    // Whether the window's close control works on this screen.
    virtual bool hasCloseControl() const { return false; }
    // The pupil closed the window: the screen's cancel action; false keeps
    // the screen (the pupil chose to stay).
    virtual bool requestClose() { return false; }
    // The window's device pixel ratio changed while the screen was shown
    // (the window went full screen, say). Qt draws the controls and their
    // text at the new ratio by itself; each control placed on the screen
    // gets a resize event, where the painted backdrops load their pictures.
    // A screen holding pictures of its own makes them again here.
    virtual void pixelRatioChanged();
    // The help topic of F1 (0 for none).
    int helpContext() const { return helpContext_; }
    void showHelpTopic() { showHelp(helpContext_); }

    int px(int twips) const { return context_.scale.px(twips); }
    const ScreenScale& scale() const { return context_.scale; }
    const ScreenLayout& layout() const { return layout_; }

protected:
    // Runs one event of the screen; an unexpected failure is reported to the
    // pupil, never thrown through Qt.
    template <class F>
    void run(F&& event) {
        try {
            event();
        } catch (const std::exception& e) {
            reportFailure(e.what());
        }
    }
    // Connects the model: after every change the timer is set and apply()
    // runs; the screen's timer calls `tick`.
    void bindModel(ScreenModel& model, std::function<void()> tick);
    // Shows the model's state in the controls.
    virtual void apply() = 0;

    void setBackground(const QColor& colour);
    void setHelpContext(int context) { helpContext_ = context; }
    void showHelp(int context);

    ScreenContext& context_;
    ScreenLayout layout_;

private:
    void modelChanged();
    void reportFailure(const char* what);

    ScreenModel* model_ = nullptr;
    QTimer* timer_ = nullptr;
    int helpContext_ = 0;
};

}  // namespace tolvan
