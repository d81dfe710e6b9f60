#include "app/screen_navigator.h"

#include <QCoreApplication>

#include "core/program_flow.h"

namespace tolvan {

ScreenNavigator::ScreenNavigator(const ScreenScale& scale) : host_(scale) {}

ScreenNavigator::~ScreenNavigator() { delete paperWindow_; }

void ScreenNavigator::registerScreen(Screen screen, Factory factory) { factories_[screen] = std::move(factory); }

void ScreenNavigator::closePaper() {
    if (!paperWindow_) return;
    paperWindow_->hide();
    paperWindow_->deleteLater();
    paperWindow_ = nullptr;
}

void ScreenNavigator::openPaper(const ScreenRequest& request) {
    auto found = factories_.find(request.screen);
    if (found == factories_.end()) {
        context_->services.dialogs.inform("計算用紙はまだ使えません。");
        return;
    }
    closePaper();
    paperWindow_ = new HostWindow(context_->scale, &host_);
    ScreenView* paper = found->second(*context_, request);
    paperWindow_->setScreen(paper);
    paperWindow_->bringToFront();
    paper->activated();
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
    const Factory& make = found != factories_.end() ? found->second : fallback_;
    if (!make) return;
    ScreenView* screen = make(*context_, next);
    currentScreen_ = next.screen;
    closePaper();
    host_.setScreen(screen);
    host_.bringToFront();
    screen->activated();
    emit screenShown(screen);
}

void ScreenNavigator::returnFromPaper(const std::optional<PaperAnswer>& answer) {
    closePaper();
    host_.bringToFront();
    if (ScreenView* drill = host_.screen()) drill->paperReturned(answer);
}

void ScreenNavigator::raiseCurrent() {
    if (paperWindow_) paperWindow_->bringToFront();
    else host_.bringToFront();
}

void ScreenNavigator::exitSequence(bool afterFileError) {
    const int code = afterFileError ? RunAbortSequence(context_->services)
                                    : RunExitSequence(context_->state, context_->services);
    closePaper();
    host_.dropScreen();
    host_.hide();
    if (onExit) onExit(code);
    else QCoreApplication::exit(code);
}

}  // namespace tolvan
