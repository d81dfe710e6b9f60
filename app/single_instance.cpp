#include "app/single_instance.h"

#include <QLocalSocket>
#include <unistd.h>

namespace tolvan {

namespace {
constexpr int kTimeoutMs = 1000;
const QByteArray kRaise = "raise\n";
}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
    // An abstract-namespace socket leaves no file behind after a crash, and a
    // live one is never silently replaced.
    server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains("raise")) emit raiseRequested();
                peer->disconnectFromServer();
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
}

QString SingleInstance::defaultName() {
    // Tests run their own copies side by side with a pupil's game.
    const QString override = qEnvironmentVariable("TOLVAN5_INSTANCE");
    if (!override.isEmpty()) return override;
    return QStringLiteral("tolvan5-%1").arg(::getuid());
}

bool SingleInstance::notifyRunningCopy() {
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kTimeoutMs)) return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(kTimeoutMs);
    // Wait until the running copy has taken the request.
    socket.waitForDisconnected(kTimeoutMs);
    return true;
}

bool SingleInstance::listen() { return server_.listen(name_); }

}  // namespace tolvan
