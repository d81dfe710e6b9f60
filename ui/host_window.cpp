#include "ui/host_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

#include "core/screen_kit/twips.h"
#include "ui/focus_ring.h"
#include "ui/screen_view.h"
#include "ui/window_fit.h"

namespace tolvan {

namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowFullScreen | Qt::WindowMaximized;

}  // namespace

HostWindow::HostWindow(const ScreenScale& scale, QWidget* owner)
    : QWidget(owner, Qt::Window),
      screenSize_(scale.px(kScreenWidthTwips), scale.px(kScreenHeightTwips)),
      owner_(qobject_cast<HostWindow*>(owner)) {
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(screenSize_);
    // A paper's window made while its drill's is large starts at that scale.
    setMinimumSize(WindowFit::MinimumSize(screenSize_, magnification()));
    if (QScreen* display = QGuiApplication::primaryScreen()) {
        const QRect area = display->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    if (owner_) connect(owner_, &HostWindow::fitChanged, this, [this] {
        if (isVisible()) followOwner();
    });
    else fit_ = std::make_unique<WindowFit>(*this, screenSize_);

    // The focused control is shown plainly on every screen.
    FocusRing::Install();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (screen_ && screen_->helpContext() != 0) screen_->showHelpTopic();
    });
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    fullScreen->setContext(Qt::WindowShortcut);
    connect(fullScreen, &QShortcut::activated, this, &HostWindow::toggleFullScreen);
}

HostWindow::~HostWindow() {
    // Giving the display its own scale back resizes this window once more:
    // by then it no longer fits.
    std::unique_ptr<WindowFit> fit = std::move(fit_);
}

QColor HostWindow::borderColour() { return {0x20, 0x28, 0x30}; }

double HostWindow::magnification() const {
    if (fit_) return fit_->magnification();
    return owner_ ? owner_->magnification() : 1.0;
}

void HostWindow::setScreen(ScreenView* screen) {
    ScreenView* old = screen_;
    screen_ = screen;
    screen->setParent(this);
    ratio_ = devicePixelRatioF();
    placeScreen();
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
    if (owner_) followOwner();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HostWindow::toggleFullScreen() {
    if (owner_) {
        owner_->toggleFullScreen();
        return;
    }
    const bool entering = !(windowState() & Qt::WindowFullScreen);
    setWindowState(windowState() ^ Qt::WindowFullScreen);
    // With no window manager to do it, the window covers the display itself.
    if (!WindowFit::PlatformMakesFullScreen()) fit_->coverDisplay(entering);
}

void HostWindow::startFullScreen() {
    if (owner_) return;
    fit_->prepareFullScreen();
    setWindowState(windowState() | Qt::WindowFullScreen);
    if (!WindowFit::PlatformMakesFullScreen()) fit_->coverDisplay(true);
}

void HostWindow::followOwner() {
    if (!owner_) return;
    const Qt::WindowStates wanted = owner_->windowState() & kLargeStates;
    if ((windowState() & kLargeStates) != wanted) setWindowState((windowState() & ~kLargeStates) | wanted);
    if (!wanted) setGeometry(owner_->geometry());
    // With no window manager, over its owner to the pixel.
    else if (!WindowFit::PlatformMakesFullScreen())
        WindowFit::SetPhysicalGeometry(*this, WindowFit::PhysicalGeometry(*owner_));
}

void HostWindow::placeScreen() {
    if (!screen_) return;
    // Centred to the nearest pixel; on a display smaller than the screen its
    // top left stays in sight.
    const QPoint at(std::max(0, qRound((width() - screen_->width()) / 2.0)),
                    std::max(0, qRound((height() - screen_->height()) / 2.0)));
    if (screen_->pos() != at) screen_->move(at);
    const qreal ratio = devicePixelRatioF();
    if (ratio == ratio_) return;
    ratio_ = ratio;
    screen_->pixelRatioChanged();
}

void HostWindow::resizeEvent(QResizeEvent*) {
    // Fitting tells this window its new logical size at once (a resize
    // event within this one), so the screen is placed there.
    if (fit_ && fit_->fit()) emit fitChanged();
    setMinimumSize(WindowFit::MinimumSize(screenSize_, magnification()));
    placeScreen();
}

void HostWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && fit_) emit fitChanged();
}

void HostWindow::paintEvent(QPaintEvent* event) {
    // Only the border: the screen paints itself.
    QRegion border = event->region();
    if (screen_) border -= screen_->geometry();
    if (border.isEmpty()) return;
    QPainter painter(this);
    for (const QRect& part : border) painter.fillRect(part, borderColour());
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
