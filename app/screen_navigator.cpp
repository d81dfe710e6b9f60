#include "app/screen_navigator.h"

#include <QCoreApplication>

#include "core/screen_kit/program_flow.h"

namespace tolvan {

ScreenNavigator::ScreenNavigator(const ScreenScale& scale) : host_(scale) {}

ScreenNavigator::~ScreenNavigator() {
    for (auto& [screen, window] : papers_) delete window;
}

void ScreenNavigator::registerScreen(Screen screen, Factory factory) { factories_[screen] = std::move(factory); }

void ScreenNavigator::hidePaper() {
    if (shownPaper_) shownPaper_->hide();
    shownPaper_ = nullptr;
}

void ScreenNavigator::dropPapers() {
    hidePaper();
    // A paper's own event may be running: delete after it.
    for (auto& [screen, window] : papers_)
        if (window) window->deleteLater();
    papers_.clear();
}

void ScreenNavigator::openPaper(const ScreenRequest& request) {
    auto found = factories_.find(request.screen);
    if (found == factories_.end()) {
        context_->services.dialogs.inform("この画面は、まだ使えません。");
        return;
    }
    hidePaper();
    QPointer<HostWindow>& window = papers_[request.screen];
    if (!window) {
        window = new HostWindow(context_->scale, &host_);
        window->setScreen(found->second(*context_, request));
    }
    shownPaper_ = window;
    window->bringToFront();
    // Shown again: the paper lays the question out afresh.
    window->screen()->activated();
}

void ScreenNavigator::open(const ScreenRequest& next) {
    if (next.screen == Screen::Exit || next.screen == Screen::Abort) {
        exitSequence(next.screen == Screen::Abort);
        return;
    }
    if (IsPaper(next.screen)) {
        openPaper(next);
        return;
    }
    auto found = factories_.find(next.screen);
    if (found == factories_.end()) {
        // Every screen of the program has its maker; a test may leave some out.
        context_->services.dialogs.inform("この画面は、まだ使えません。");
        return;
    }
    ScreenView* screen = found->second(*context_, next);
    currentScreen_ = next.screen;
    dropPapers();
    host_.setScreen(screen);
    host_.bringToFront();
    screen->activated();
    emit screenShown(screen);
}

void ScreenNavigator::returnFromPaper(const std::optional<PaperAnswer>& answer) {
    hidePaper();
    host_.bringToFront();
    if (ScreenView* drill = host_.screen()) drill->paperReturned(answer);
}

void ScreenNavigator::raiseCurrent() {
    if (shownPaper_) shownPaper_->bringToFront();
    else host_.bringToFront();
}

void ScreenNavigator::exitSequence(bool afterFileError) {
    const int code = afterFileError ? RunAbortSequence(context_->services)
                                    : RunExitSequence(context_->state, context_->services);
    dropPapers();
    host_.dropScreen();
    host_.hide();
    if (onExit) onExit(code);
    else QCoreApplication::exit(code);
}

}  // namespace tolvan
