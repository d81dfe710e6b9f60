#pragma once
// One running copy per user: the first copy listens on a local socket; a
// second start finds it, asks it to raise its window and ends. Plain Unix
// sockets watched by the event loop: the program needs no network library
// for this, which keeps its start-up lean.

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace tolvan {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another copy answered and was asked to come forward.
    bool notifyRunningCopy();
    // Starts listening as the running copy; false if that failed.
    bool listen();

    static QString defaultName();

signals:
    void raiseRequested();

private:
    void acceptPeers();

    QString name_;
    int listening_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tolvan
