#pragma once
// The base of every screen's view: a widget of 9720 x 7320 twips shown in
// the host window (or, for a paper, in a window of its own), built from its
// layout table. It runs every event of the screen through one guard, applies
// the model's state whenever the model says it changed, and runs the
// screen's timer as the model's state says.
//
// A new screen derives from ScreenViewOf<ItsModel> and writes:
//   - a LayoutTable (or LayoutRows for generated rows) and layout_.build();
//   - its model handed to the base (in the constructor, or setModel() when
//     the model needs a member of the view);
//   - onClick / onKey / onClose lines naming the model's events;
//   - start(ModelOpens::...) as the constructor's last line;
//   - apply(), showing model().view() in the controls.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <QKeySequence>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/screen_kit/navigation.h"
#include "core/state/program_state.h"
#include "core/screen_kit/screen_model.h"
#include "core/screen_kit/screen_services.h"
#include "ui/screen_layout.h"
#include "ui/screen_scale.h"

class QAbstractButton;
class QPushButton;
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
    // Runs `event` on a click of the layout's button `name`, and on `keys`.
    void connectClick(const char* name, std::function<void()> event);
    void connectKey(const QKeySequence& keys, std::function<void()> event);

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

// When a screen's model opens (its open(), or for a model without one its
// first state shown): as the view is built, so the screen shows the opened
// state from its first paint, or when the screen first comes to the front.
enum class ModelOpens { WhenBuilt, WhenFirstShown };

// A view that owns its model. The model opens exactly once; clicks, keys
// and the window's close control run the model's events through the guard.
// `Base` is ScreenView or a base of a family of screens built on it (the
// drills' DrillScreen, the papers' PaperScreen), which keeps the family's
// own activation and close.
template <class Model, class Base = ScreenView>
class ScreenViewOf : public Base {
public:
    Model& model() { return *model_; }
    const Model& model() const { return *model_; }

    void activated() override {
        if (opens_ == ModelOpens::WhenFirstShown) openOnce();
        Base::activated();
    }
    bool hasCloseControl() const override { return static_cast<bool>(close_) || Base::hasCloseControl(); }
    bool requestClose() override {
        if (!close_) return Base::requestClose();
        this->run(close_);
        return true;
    }

protected:
    ScreenViewOf(ScreenContext& context, const char* objectName, std::unique_ptr<Model> model = nullptr)
        : Base(context, objectName), model_(std::move(model)) {}

    // For a model made from members of the view, after they are.
    void setModel(std::unique_ptr<Model> model) { model_ = std::move(model); }

    // The last line of a view's constructor, once its controls are built:
    // connects the model (the screen's timer runs its tick()) and opens it
    // now or when the screen first comes to the front.
    void start(ModelOpens opens) {
        if constexpr (requires(Model& m) { m.tick(); }) this->bindModel(*model_, [this] { model_->tick(); });
        else this->bindModel(*model_, [] {});
        opens_ = opens;
        if (opens == ModelOpens::WhenBuilt) openOnce();
    }

    // A click on the layout's button `name` runs a model event
    // (&Model::pressX) or any other event of the screen.
    template <class Event>
    void onClick(const char* name, Event event) {
        this->connectClick(name, bound(std::move(event)));
    }
    // The same for a key of the screen (a shortcut of its window).
    template <class Event>
    void onKey(const QKeySequence& keys, Event event) {
        this->connectKey(keys, bound(std::move(event)));
    }
    // The window's close control runs this event and closes nothing itself;
    // a screen without it has no close control (unless its Base gives one).
    template <class Event>
    void onClose(Event event) {
        close_ = bound(std::move(event));
    }

private:
    template <class Event>
    std::function<void()> bound(Event event) {
        if constexpr (std::is_member_function_pointer_v<Event>) return [this, event] { (model_.get()->*event)(); };
        else return std::function<void()>(std::move(event));
    }
    void openOnce() {
        if (opened_) return;
        opened_ = true;
        if constexpr (requires(Model& m) { m.open(); }) this->run([this] { model_->open(); });
        else this->run([this] { this->apply(); });
    }

    std::unique_ptr<Model> model_;
    std::function<void()> close_;
    ModelOpens opens_ = ModelOpens::WhenBuilt;
    bool opened_ = false;
};

}  // namespace tolvan
