/*
 * Turns screen requests into shown views. Exit and abort requests run the closing sequence. Paper
 * screens go to windows of their own, kept in papers_ by screen kind, and every other screen
 * replaces the view in host_. A paper window is built once and reused while its drill lasts; a new
 * main screen drops all papers with deleteLater. shownPaper_ marks the one paper on top and
 * decides what returnFromPaper hides and what raiseCurrent raises.
 */
#include "app/screen_navigator.h"

#include <QCoreApplication>

#include "core/screen_kit/program_flow.h"
#include "core/state/stage_table.h"

namespace tolvan {

ScreenNavigator::ScreenNavigator(const ScreenScale& scale) : host_(scale) {}

ScreenNavigator::~ScreenNavigator() {
    for (auto& [screen, window] : papers_) delete window;
}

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

void ScreenNavigator::openPaper(Screen screen, const ScreenRequest& request) {
    auto found = factories_.find(screen);
    if (found == factories_.end()) {
        context_->services.dialogs.inform("この画面は、まだ使えません。");
        return;
    }
    // The paper on top is hidden, not deleted, so at most one paper shows at a time.
    hidePaper();
    // operator[] inserts a null QPointer the first time a kind is asked for, so the window below
    // is built once; later requests reuse it and its factory is not called again.
    QPointer<HostWindow>& window = papers_[screen];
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
    const Screen screen = ScreenOf(next);
    if (screen == Screen::Exit || screen == Screen::Abort) {
        exitSequence(screen == Screen::Abort);
        return;
    }
    if (IsPaper(screen)) {
        openPaper(screen, next);
        return;
    }
    auto found = factories_.find(screen);
    if (found == factories_.end()) {
        // Every screen of the program has its maker; a test may leave some out.
        context_->services.dialogs.inform("この画面は、まだ使えません。");
        return;
    }
    ScreenView* view = found->second(*context_, next);
    currentScreen_ = screen;
    // The new view is made before anything is torn down; then the papers of the drill being
    // replaced go with it.
    dropPapers();
    host_.setScreen(view);
    host_.bringToFront();
    view->activated();
    emit screenShown(view);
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

// The abort or normal exit sequence runs first and yields the exit code; only then are the windows
// cleared, and onExit, if set, takes the code instead of the event loop.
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
