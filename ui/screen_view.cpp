/*
 * Implements the base screen view, which sizes itself from twips and wires model, timer, shortcuts
 * and buttons to the screen's events. bindModel puts a timer on the view and hooks the model's
 * onChanged to modelChanged, which first brings the timer into line with the model's TimerState
 * and then calls the screen's apply(). Every click, key and tick passes through run(), so a thrown
 * exception reaches reportFailure, which stops the timer and tells the pupil.
 */
#include "ui/screen_view.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>

#include <cstdio>

#include "core/screen_kit/twips.h"
#include "ui/help_viewer.h"

namespace tolvan {

void ApplyFlags(QWidget* control, const ControlFlags& flags) {
    if (!control) return;
    control->setVisible(flags.visible);
    control->setEnabled(flags.enabled);
}

void ApplyTurnFlags(QWidget* first, const ControlFlags& firstFlags, QWidget* second, const ControlFlags& secondFlags) {
    // Focus is read before the flags are applied, because hiding or disabling a control moves
    // focus away at once and hasFocus would then be false.
    const bool firstHadFocus = first->hasFocus();
    const bool secondHadFocus = second->hasFocus();
    ApplyFlags(first, firstFlags);
    ApplyFlags(second, secondFlags);
    const bool firstUsable = firstFlags.visible && firstFlags.enabled;
    const bool secondUsable = secondFlags.visible && secondFlags.enabled;
    if (firstHadFocus && !firstUsable && secondUsable) second->setFocus();
    if (secondHadFocus && !secondUsable && firstUsable) first->setFocus();
}

ScreenView::ScreenView(ScreenContext& context, const char* objectName)
    : context_(context), layout_(this, context.scale) {
    setObjectName(QString::fromLatin1(objectName));
    // At the default 15 twips per pixel, 9720 twips becomes 648 pixels.
    setFixedSize(px(kScreenWidthTwips), px(kScreenHeightTwips));
}

// The paper's answer is ignored here, and the screen is treated as coming to the front again.
void ScreenView::paperReturned(const std::optional<PaperAnswer>&) { activated(); }

void ScreenView::pixelRatioChanged() {
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Old and new sizes are the same, so each control reloads its pictures without changing
        // its geometry.
        QResizeEvent resized(control->size(), control->size());
        QCoreApplication::sendEvent(control, &resized);
    }
}

void ScreenView::bindModel(ScreenModel& model, std::function<void()> tick) {
    model_ = &model;
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    connect(timer_, &QTimer::timeout, this, [this, tick = std::move(tick)] { run(tick); });
    // Assigning this replaces any handler already set on the model.
    model.onChanged = [this] { modelChanged(); };
}

void ScreenView::modelChanged() {
    // The timer first: no tick may run under a message box.
    const TimerState& t = model_->timer();
    if (!t.running) {
        timer_->stop();
    } else {
        // The interval is set only when it differs and start() runs only when the timer is
        // inactive, so a model change does not restart a running timer's count.
        if (timer_->interval() != t.interval) timer_->setInterval(t.interval);
        if (!timer_->isActive()) timer_->start();
    }
    apply();
}

void ScreenView::reportFailure(const char* what) {
    std::fprintf(stderr, "tolvan5: %s\n", what);
    // Stopped before the message box, so no tick runs while it is open.
    if (timer_) timer_->stop();
    context_.services.dialogs.inform(std::string("エラーが発生しました。\n") + what);
}

void ScreenView::setBackground(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

void ScreenView::setCancelControl(QAbstractButton* button) {
    // The Escape shortcut is made only on the first call; later calls just change which button it
    // presses.
    if (!cancel_) {
        // The window's shortcut: Escape works wherever the focus is on the
        // screen, even when no control has it. A hidden screen (one being
        // replaced) takes no shortcut.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        escape->setContext(Qt::WindowShortcut);
        connect(escape, &QShortcut::activated, this, [this] {
            // cancel_ is a QPointer, so a deleted button reads as null here and nothing is
            // clicked.
            if (cancel_ && cancel_->isVisible() && cancel_->isEnabled()) cancel_->click();
        });
    }
    cancel_ = button;
}

void ScreenView::showHelp(int context) { context_.help.show(context); }

void ScreenView::connectClick(const char* name, std::function<void()> event) {
    connect(layout_.button(name), &QPushButton::clicked, this, [this, event = std::move(event)] { run(event); });
}

void ScreenView::connectKey(const QKeySequence& keys, std::function<void()> event) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, event = std::move(event)] { run(event); });
}

}  // namespace tolvan
