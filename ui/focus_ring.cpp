#include "ui/focus_ring.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

#include "ui/screen_view.h"

namespace tolvan {

namespace {

// How far outside its control Qt places the ring, and above it.
class RingStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) return FocusRing::kMargin;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_FocusFrame_AboveWidget) return 1;
        if (hint == SH_FocusFrame_Mask) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The ring lives in the window of its control and goes with it when that
// window is deleted (a paper, a message box); the next focus makes a new one.
QPointer<FocusRing>& Ring() {
    static QPointer<FocusRing> ring;
    return ring;
}

bool Ringed(const QWidget* widget) {
    return widget && !widget->isWindow() && !qobject_cast<const ScreenView*>(widget) &&
           !qobject_cast<const FocusRing*>(widget);
}

}  // namespace

FocusRing::FocusRing() {
    setObjectName(QStringLiteral("FocusRing"));
    auto* style = new RingStyle;
    style->setParent(this);
    setStyle(style);
}

QColor FocusRing::colour() { return {0xff, 0x6a, 0x00}; }

FocusRing* FocusRing::Current() {
    FocusRing* ring = Ring();
    return ring && ring->widget() && ring->isVisible() ? ring : nullptr;
}

void FocusRing::Install() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        QPointer<FocusRing>& ring = Ring();
        if (!Ringed(now)) {
            if (ring) ring->setWidget(nullptr);
            return;
        }
        if (!ring) ring = new FocusRing;
        ring->setWidget(now);
    });
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (!widget()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Orange, edged inside with a thin dark line so that it shows on the
    // orange and yellow of the screens too; all of it outside the control.
    constexpr qreal kOrange = kThickness - 1;
    painter.setPen(QPen(colour(), kOrange));
    painter.setBrush(Qt::NoBrush);
    const qreal half = kOrange / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 3, 3);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0x10, 0x1c, 0x3c), 1));
    painter.drawRect(QRect(rect()).adjusted(kMargin - 1, kMargin - 1, -kMargin, -kMargin));
}

}  // namespace tolvan
