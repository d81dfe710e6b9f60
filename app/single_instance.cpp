#include "app/single_instance.h"

#include <QSocketNotifier>

#include <cstddef>
#include <cstring>
#include <string_view>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tolvan {

namespace {

constexpr int kTimeoutMs = 1000;
// How long the running copy waits for a caller's request line.
constexpr int kRequestWaitMs = 200;

// An abstract-namespace address: it leaves no file behind after a crash,
// and a live one is never silently replaced.
socklen_t AddressOf(const QString& name, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const QByteArray bytes = name.toUtf8().left(static_cast<int>(sizeof address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(bytes.size()));
}

bool WaitToRead(int fd, int milliseconds) {
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, milliseconds) == 1;
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
    delete notifier_;
    if (listening_ >= 0) ::close(listening_);
}

QString SingleInstance::defaultName() {
    // Tests run their own copies side by side with a pupil's game.
    const QString override = qEnvironmentVariable("TOLVAN5_INSTANCE");
    if (!override.isEmpty()) return override;
    return QStringLiteral("tolvan5-%1").arg(::getuid());
}

bool SingleInstance::notifyRunningCopy() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address;
    const socklen_t length = AddressOf(name_, address);
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    if (answered) {
        static constexpr char kRaise[] = "raise\n";
        (void)::send(fd, kRaise, sizeof kRaise - 1, MSG_NOSIGNAL);
        // Wait until the running copy has taken the request and hung up.
        char reply = 0;
        if (WaitToRead(fd, kTimeoutMs)) (void)::recv(fd, &reply, 1, 0);
    }
    ::close(fd);
    return answered;
}

bool SingleInstance::listen() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    sockaddr_un address;
    const socklen_t length = AddressOf(name_, address);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    listening_ = fd;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { acceptPeers(); });
    return true;
}

void SingleInstance::acceptPeers() {
    int peer;
    while ((peer = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
        // A second copy writes its one line at once; a caller that says
        // nothing is let go after a moment.
        char request[64];
        ssize_t got = 0;
        if (WaitToRead(peer, kRequestWaitMs)) got = ::recv(peer, request, sizeof request, 0);
        if (got > 0 && std::string_view(request, static_cast<std::size_t>(got)).find("raise") != std::string_view::npos)
            emit raiseRequested();
        ::close(peer);
    }
}

}  // namespace tolvan
