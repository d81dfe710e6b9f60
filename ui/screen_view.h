#pragma once
// The base of every screen's view: a widget of 9720 x 7320 twips shown in
// the host window (or, for a paper, in a window of its own), built from its
// layout table. It runs every event of the screen through one guard, applies
// the model's state whenever the model says it changed, and runs the
// screen's timer as the model's state says.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>
#include <string>

#include "core/screen_kit/navigation.h"
#include "core/state/program_state.h"
#include "core/screen_kit/screen_model.h"
#include "core/screen_kit/screen_services.h"
#include "ui/screen_layout.h"
#include "ui/screen_scale.h"

class QAbstractButton;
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
// The same for two controls that take turns in one place ("地理クイズ" and
// "クイズ終わり", the two page buttons): when the one with the keyboard
// focus goes away, the focus goes to the other, not on to the next control.
void ApplyTurnFlags(QWidget* first, const ControlFlags& firstFlags, QWidget* second, const ControlFlags& secondFlags);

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
    // The button Escape presses: the screen's cancel ("戻る", "やめる"). A
    // hidden or disabled one is not pressed.
    void setCancelControl(QAbstractButton* button);
    void setHelpContext(int context) { helpContext_ = context; }
    void showHelp(int context);

    ScreenContext& context_;
    ScreenLayout layout_;

private:
    void modelChanged();
    void reportFailure(const char* what);

    ScreenModel* model_ = nullptr;
    QTimer* timer_ = nullptr;
    QPointer<QAbstractButton> cancel_;
    int helpContext_ = 0;
};

}  // namespace tolvan
