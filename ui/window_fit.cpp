#include "ui/window_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tolvan {

namespace {

// Qt's factor for every display (QT_SCALE_FACTOR), under each display's own.
double GlobalFactor() { return QHighDpiScaling::scaleAndOrigin(static_cast<const QScreen*>(nullptr)).factor; }

// A change smaller than half a physical pixel across the screen is no change:
// it only blurs, and the rounding of logical sizes would make it come and go.
bool SameScale(double a, double b, QSize original) {
    return std::abs(a - b) * std::max(original.width(), original.height()) < 0.5;
}

// An atom of the X display, or none when no client has made it.
xcb_atom_t ExistingAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The values of a window's property, as 32-bit words; none when it has no
// such property or the window is gone.
std::vector<uint32_t> PropertyWords(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                    xcb_atom_t type) {
    std::vector<uint32_t> words;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        words.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return words;
}

// Whether a running window manager of the X display says it makes windows
// full screen (the EWMH way: its check window names itself, and its
// supported list holds the full-screen state).
bool WindowManagerMakesFullScreen(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (!setup) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_atom_t check = ExistingAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported = ExistingAtom(connection, "_NET_SUPPORTED");
    const xcb_atom_t fullScreen = ExistingAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    if (check == XCB_ATOM_NONE || supported == XCB_ATOM_NONE || fullScreen == XCB_ATOM_NONE) return false;
    const std::vector<uint32_t> manager = PropertyWords(connection, root, check, XCB_ATOM_WINDOW);
    // A window manager that ended leaves its words on the root window.
    if (manager.empty() || PropertyWords(connection, manager[0], check, XCB_ATOM_WINDOW) != manager) return false;
    const std::vector<uint32_t> states = PropertyWords(connection, root, supported, XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), fullScreen) != states.end();
}

}  // namespace

bool WindowFit::PlatformMakesFullScreen() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return true;
    return WindowManagerMakesFullScreen(x11->connection());
}

QRect WindowFit::PhysicalGeometry(QWidget& window) {
    window.winId();
    QWindow* handle = window.windowHandle();
    return handle && handle->handle() ? handle->handle()->geometry() : QRect();
}

void WindowFit::SetPhysicalGeometry(QWidget& window, const QRect& place) {
    window.winId();
    QWindow* handle = window.windowHandle();
    if (!handle || !handle->handle() || place.isEmpty()) return;
    handle->handle()->setGeometry(place);
    // Told at once, so the screen is fitted before anything is painted.
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(handle, place);
}

void WindowFit::coverDisplay(bool cover) {
    if (cover == covering_) return;
    QScreen* display = window_.screen();
    if (!display || !display->handle()) return;
    if (cover) normal_ = PhysicalGeometry(window_);
    covering_ = cover;
    SetPhysicalGeometry(window_, cover ? display->handle()->geometry() : normal_);
}

WindowFit::WindowFit(QWidget& window, QSize screenSize) : window_(window), screenSize_(screenSize) {}

WindowFit::~WindowFit() {
    if (qApp && display_ && magnification_ != 1.0) scaleDisplay(1.0);
}

double WindowFit::Magnification(QSize physical, QSize original) {
    if (original.isEmpty() || physical.isEmpty()) return 1.0;
    const double fits = std::min(double(physical.width()) / original.width(),
                                 double(physical.height()) / original.height());
    // Less than a pixel larger is the original size.
    if ((fits - 1.0) * std::max(original.width(), original.height()) < 1.0) return 1.0;
    return fits;
}

void WindowFit::adopt(QScreen* display) {
    if (display_ && display_ != display && magnification_ != 1.0) scaleDisplay(1.0);
    display_ = display;
    base_ = display ? QHighDpiScaling::factor(display) : 1.0;
    ownFactor_ = base_ / GlobalFactor();
    magnification_ = 1.0;
}

void WindowFit::scaleDisplay(double magnification) {
    fitting_ = true;
    magnification_ = magnification;
    QHighDpiScaling::setScreenFactor(display_, ownFactor_ * magnification);
    // The pictures ask the application for the ratio to load at, the shown
    // screen's among them while its window takes the new size below.
    QGuiApplicationPrivate::resetCachedDevicePixelRatio();
    // Qt moves nothing by itself: tell every window on the display its new
    // logical size now, before anything is painted at the old one.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && window->screen() == display_)
            QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
                window, window->handle()->geometry());
    }
    fitting_ = false;
}

bool WindowFit::fit() {
    if (fitting_) return false;
    QWindow* window = window_.windowHandle();
    if (!window || !window->handle() || !window->screen()) return false;
    if (window->screen() != display_) adopt(window->screen());
    const QSize original = screenSize_ * base_;
    const double wanted = Magnification(window->handle()->geometry().size(), original);
    if (SameScale(wanted, magnification_, original)) return false;
    scaleDisplay(wanted);
    return true;
}

void WindowFit::prepareFullScreen() {
    QScreen* display = window_.screen();
    if (!display || !display->handle()) return;
    if (display != display_) adopt(display);
    const QSize original = screenSize_ * base_;
    const double wanted = Magnification(display->handle()->geometry().size(), original);
    if (SameScale(wanted, magnification_, original)) return;
    const QRect normal = QHighDpi::toNativePixels(window_.geometry(), display);
    scaleDisplay(wanted);
    // Whole logical pixels cannot hold the original size at this scale: the
    // window is made and given it in physical pixels. Until it is shown full
    // screen, its normal size must not scale the display back.
    fitting_ = true;
    window_.setMinimumSize(MinimumSize(screenSize_, wanted));
    window_.winId();
    if (QWindow* window = window_.windowHandle(); window && window->handle()) {
        window->handle()->setGeometry(normal);
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(window, normal);
    }
    fitting_ = false;
}

QSize WindowFit::MinimumSize(QSize screenSize, double magnification) {
    // Rounded down: the window manager must still allow the original size.
    return {int(std::floor(screenSize.width() / magnification + 1e-6)),
            int(std::floor(screenSize.height() / magnification + 1e-6))};
}

}  // namespace tolvan
