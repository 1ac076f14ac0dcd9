#include "app/handover_client.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zavo {

namespace {

// Closes the socket on every way out.
class SocketGuard {
  public:
    explicit SocketGuard(int fd) : fd_(fd) {}
    ~SocketGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    SocketGuard(const SocketGuard&) = delete;
    SocketGuard& operator=(const SocketGuard&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

HandoverSendResult FromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ECONNREFUSED:
    case ENOTDIR:
        return HandoverSendResult::NoListener;
    case EACCES:
    case EPERM:
        return HandoverSendResult::PermissionDenied;
    default:
        return HandoverSendResult::Failed;
    }
}

} // namespace

HandoverSendResult SendHandover(const std::string& socketPath, const HandoverMessage& message) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating NUL must fit.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return HandoverSendResult::PathTooLong;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());

    SocketGuard sock(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (sock.fd() < 0) return HandoverSendResult::Failed;
    if (::connect(sock.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return FromErrno(errno);

    const auto bytes = EncodeHandover(message);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(sock.fd(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FromErrno(errno);
        }
        sent += static_cast<std::size_t>(n);
    }
    return HandoverSendResult::Sent;
}

const char* HandoverSendResultText(HandoverSendResult result) {
    switch (result) {
    case HandoverSendResult::Sent:
        return "sent";
    case HandoverSendResult::PathTooLong:
        return "the hand-over socket path is too long";
    case HandoverSendResult::NoListener:
        return "no zavo window is listening (is the program running for this user?)";
    case HandoverSendResult::PermissionDenied:
        return "permission denied on the hand-over socket";
    case HandoverSendResult::Failed:
        break;
    }
    return "the hand-over message could not be sent";
}

} // namespace zavo
