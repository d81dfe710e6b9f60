#include "app/calculator_launcher.h"

#include <signal.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tolvan {

bool ProcessCalculator::isOpen() {
    if (pid_ <= 0) return false;
    if (::kill(pid_, 0) == 0) return true;
    pid_ = 0;
    return false;
}

void ProcessCalculator::bringForward() {
    // The calculator's window carries its process id; xdotool raises it
    // (and activates it where a window manager runs). Without xdotool the
    // calculator simply stays where it is.
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) return;
    QProcess::startDetached(QStringLiteral("xdotool"),
                            {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid_),
                             QStringLiteral("windowraise"), QStringLiteral("windowactivate")});
}

bool ProcessCalculator::start(const std::string& program) {
    qint64 pid = 0;
    if (!QProcess::startDetached(QString::fromStdString(program), {}, QString(), &pid) || pid <= 0) return false;
    pid_ = static_cast<pid_t>(pid);
    return true;
}

void ProcessCalculator::close() {
    if (isOpen()) ::kill(pid_, SIGTERM);
    pid_ = 0;
}

}  // namespace tolvan
