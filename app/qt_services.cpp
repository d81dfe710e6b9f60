/*
 * Qt versions of the logic layer's clock, time-zone clock and dialogs. Dates and times are copied
 * field by field into LocalDateTime. Every message box and file dialog is shown over the window
 * active at the time. Afterwards that window gets the keyboard back if it still exists and is
 * visible.
 */
#include "app/qt_services.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace tolvan {

// Local time of the system, milliseconds included.
LocalDateTime SystemClock::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime h = t.time();
    return LocalDateTime{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second(), h.msec()};
}

std::optional<LocalDateTime> SystemZoneClock::nowIn(const std::string& ianaZone) const {
    // An empty name would give a zone of Qt's choosing.
    if (ianaZone.empty()) return std::nullopt;
    // Each zone name is looked up in the time-zone database once and cached, including names that
    // give an invalid zone. An unknown name therefore costs one lookup and then returns nullopt on
    // every call.
    auto found = zones_.find(ianaZone);
    if (found == zones_.end())
        found = zones_.emplace(ianaZone, QTimeZone(QByteArray::fromStdString(ianaZone))).first;
    if (!found->second.isValid()) return std::nullopt;
    // The injected instant is used when one was given, otherwise the current UTC time.
    const QDateTime utc = utcNow_ ? utcNow_() : QDateTime::currentDateTimeUtc();
    const QDateTime there = utc.toTimeZone(found->second);
    const QDate d = there.date();
    const QTime h = there.time();
    return LocalDateTime{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second(), h.msec()};
}

namespace {

// Shows a box over the active window and gives that window the keyboard
// back afterwards, so the pupil can type on at once.
int ShowBox(const std::string& text, QMessageBox::StandardButtons buttons, const char* title = kMessageTitle) {
    // A QPointer turns null if the window is destroyed while the modal box runs, so the check
    // after exec never touches a deleted window.
    QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(title), QString::fromStdString(text), buttons, owner);
    // The Yes and No buttons are relabelled; a box without them keeps its other buttons as they
    // are.
    if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("はい"));
    if (QAbstractButton* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("いいえ"));
    const int answer = box.exec();
    if (owner && owner->isVisible()) owner->activateWindow();
    return answer;
}

}  // namespace

void MessageDialogs::inform(const std::string& text) { ShowBox(text, QMessageBox::Ok); }

bool MessageDialogs::ask(const std::string& text) {
    return ShowBox(text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MessageDialogs::informTitled(const std::string& title, const std::string& text) {
    ShowBox(text, QMessageBox::Ok, title.c_str());
}

std::optional<std::string> MessageDialogs::chooseSaveFile(const std::string& caption, const std::string& suggestedName,
                                                          const std::string& filter) {
    QPointer<QWidget> owner = QApplication::activeWindow();
    // The dialog starts in the home folder with the suggested file name.
    const QString start = QDir::home().filePath(QString::fromStdString(suggestedName));
    const QString chosen = QFileDialog::getSaveFileName(owner, QString::fromStdString(caption), start,
                                                        QString::fromStdString(filter));
    if (owner && owner->isVisible()) owner->activateWindow();
    // An empty result means the pupil cancelled, and it becomes nullopt.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

}  // namespace tolvan
