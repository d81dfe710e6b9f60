#include "app/screen_navigator.h"

#include <QCoreApplication>

#include "core/data_files.h"

namespace tolvan {

namespace {
bool IsPaper(Screen s) { return s == Screen::Youshi || s == Screen::WariYoushi || s == Screen::BunYoushi; }
}  // namespace

ScreenNavigator::~ScreenNavigator() {
    delete paper_;
    delete current_;
}

void ScreenNavigator::registerScreen(Screen screen, Factory factory) { factories_[screen] = std::move(factory); }

void ScreenNavigator::closePaper() {
    if (!paper_) return;
    paper_->hide();
    paper_->deleteLater();
    paper_ = nullptr;
}

void ScreenNavigator::show(Screen next) {
    if (next == Screen::Exit) {
        exitSequence();
        return;
    }
    if (IsPaper(next)) {
        auto found = factories_.find(next);
        if (found == factories_.end()) {
            context_->services.dialogs.inform("計算用紙はまだ使えません。");
            return;
        }
        closePaper();
        paper_ = found->second(*context_);
        paper_->show();
        paper_->activated();
        return;
    }
    // A paper going back to the drill behind it.
    if (paper_ && current_ && next == currentScreen_) {
        closePaper();
        current_->raise();
        current_->activateWindow();
        current_->activated();
        return;
    }
    auto found = factories_.find(next);
    const Factory& make = found != factories_.end() ? found->second : fallback_;
    if (!make) return;
    ScreenFrame* screen = make(*context_);
    ScreenFrame* old = current_;
    current_ = screen;
    currentScreen_ = next;
    screen->show();
    screen->raise();
    screen->activateWindow();
    // The screen that asked is still handling its event: delete it after.
    closePaper();
    if (old) {
        old->hide();
        old->deleteLater();
    }
    screen->activated();
    emit screenShown(screen);
}

void ScreenNavigator::raiseCurrent() {
    QWidget* window = paper_ ? static_cast<QWidget*>(paper_) : static_cast<QWidget*>(current_);
    if (!window) return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void ScreenNavigator::exitSequence() {
    context_->services.calculator.close();
    const FileOutcome saved = SavePlayers(context_->state);
    if (!saved.ok()) context_->services.dialogs.inform(SaveErrorMessage(saved));
    closePaper();
    if (current_) {
        current_->hide();
        current_->deleteLater();
        current_ = nullptr;
    }
    const int code = saved.ok() ? 0 : 1;
    if (onExit) onExit(code);
    else QCoreApplication::exit(code);
}

}  // namespace tolvan
