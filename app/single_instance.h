#pragma once
// One running copy per user: the first copy listens on a local socket; a
// second start finds it, asks it to raise its window and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace tolvan {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);

    // True when another copy answered and was asked to come forward.
    bool notifyRunningCopy();
    // Starts listening as the running copy; false if that failed.
    bool listen();

    static QString defaultName();

signals:
    void raiseRequested();

private:
    QString name_;
    QLocalServer server_;
};

}  // namespace tolvan
