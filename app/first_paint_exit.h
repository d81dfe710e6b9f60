#pragma once
// For the start-up measurement: when TOLVAN5_FIRST_PAINT_EXIT is set, the
// first paint in the watched window (of the window itself or of any widget
// in it: an opaque backdrop spares its parents from painting) prints the monotonic clock in
// nanoseconds (the same clock the measuring script reads before it starts
// the program) and ends the event loop.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tolvan {

class FirstPaintExit : public QObject {
public:
    static bool requested() { return std::getenv("TOLVAN5_FIRST_PAINT_EXIT") != nullptr; }

    explicit FirstPaintExit(QWidget* window) : QObject(window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_ && target->isWidgetType() &&
            static_cast<QWidget*>(target)->window() == window_) {
            done_ = true;
            // Once this paint has been handled.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-paint-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool done_ = false;
};

}  // namespace tolvan
