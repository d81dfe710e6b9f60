#include "ui/host_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

#include "core/twips.h"
#include "ui/screen_view.h"

namespace tolvan {

HostWindow::HostWindow(const ScreenScale& scale, QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(scale.px(kScreenWidthTwips), scale.px(kScreenHeightTwips));
    if (QScreen* display = QGuiApplication::primaryScreen()) {
        const QRect area = display->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (screen_ && screen_->helpContext() != 0) screen_->showHelpTopic();
    });
}

void HostWindow::setScreen(ScreenView* screen) {
    ScreenView* old = screen_;
    screen_ = screen;
    screen->setParent(this);
    screen->move(0, 0);
    screen->show();
    if (old) {
        old->hide();
        // The screen that asked is still handling its event: delete it after.
        old->deleteLater();
    }
    screen->setFocus();
}

void HostWindow::dropScreen() {
    if (!screen_) return;
    screen_->hide();
    screen_->deleteLater();
    screen_ = nullptr;
}

void HostWindow::bringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // The program closes itself through the exit sequence; a close request
    // that arrives here comes from the pupil or the system.
    // Either way the window stays: a screen that leaves hands over to the
    // next one in this window.
    event->ignore();
    if (screen_ && screen_->hasCloseControl()) screen_->requestClose();
}

}  // namespace tolvan
