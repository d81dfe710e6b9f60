#pragma once
// For the start-up measurement: when TOLVAN5_FIRST_PAINT_EXIT is set, the
// first paint of the watched widget prints the monotonic clock in
// nanoseconds (the same clock the measuring script reads before it starts
// the program) and ends the event loop.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tolvan {

class FirstPaintExit : public QObject {
public:
    static bool requested() { return std::getenv("TOLVAN5_FIRST_PAINT_EXIT") != nullptr; }

    explicit FirstPaintExit(QObject* watched) : QObject(watched) { watched->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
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
    bool done_ = false;
};

}  // namespace tolvan
