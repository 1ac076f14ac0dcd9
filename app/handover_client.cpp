/*
 * Connects to a local stream socket, writes one encoded hand-over message and waits for a reply of
 * the same fixed size that echoes its port. Each failure of a system call is turned into a
 * HandoverSendResult, with FromErrno mapping errno values. SocketGuard closes the socket on every
 * return. HandoverSendResultText gives each result a sentence for the command line.
 */
#include "app/handover_client.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zavo {

namespace {

// Closes the socket on every way out.
class SocketGuard {
  public:
    // Takes ownership of a descriptor, which may be negative when socket() failed; a negative one
    // is not closed.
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

// A missing path or a refused connection means nobody listens, rights errors mean the socket is
// someone else's, and the rest are plain failures.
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

// Waits for the window's reply to the message just sent.
HandoverSendResult AwaitReply(int fd, const HandoverMessage& message, int timeoutMs) {
    std::array<uint8_t, kHandoverMessageSize> reply{};
    std::size_t got = 0;
    // The deadline is fixed once, so retries and partial reads share one budget: with 3000 ms and
    // 1200 ms spent on a first partial read, the next poll waits at most about 1800 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got < reply.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // With under a whole millisecond left, the cast gives 0 and the wait ends.
        if (left.count() <= 0) return HandoverSendResult::NoAcknowledgement;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return HandoverSendResult::NoAcknowledgement;
        const ssize_t n = ::recv(fd, reply.data() + got, reply.size() - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return HandoverSendResult::NoAcknowledgement; // closed without a word
        got += static_cast<std::size_t>(n);
    }
    const auto decoded = DecodeHandoverReply(reply);
    // A reply for another port does not acknowledge this message.
    if (!decoded || decoded->port != message.port) return HandoverSendResult::NoAcknowledgement;
    switch (static_cast<HandoverReply>(decoded->reply)) {
    case HandoverReply::Done:
        return HandoverSendResult::Done;
    case HandoverReply::OtherPort:
        return HandoverSendResult::OtherPort;
    case HandoverReply::UnknownCode:
        return HandoverSendResult::RefusedCode;
    case HandoverReply::BadPort:
        return HandoverSendResult::RefusedPort;
    }
    // Reached for a reply code outside the enumeration.
    return HandoverSendResult::NoAcknowledgement;
}

} // namespace

HandoverSendResult SendHandover(const std::string& socketPath, const HandoverMessage& message,
                                int replyTimeoutMs) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating NUL must fit.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return HandoverSendResult::PathTooLong;
    // No NUL is copied: the zeroed address already holds one after the path.
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());

    SocketGuard sock(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (sock.fd() < 0) return HandoverSendResult::Failed;
    if (::connect(sock.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return FromErrno(errno);

    const auto bytes = EncodeHandover(message);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a closed peer fail the send with an error instead of raising SIGPIPE.
        const ssize_t n = ::send(sock.fd(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FromErrno(errno);
        }
        sent += static_cast<std::size_t>(n);
    }
    // Only a matching reply counts as Done; a fully sent message alone does not.
    return AwaitReply(sock.fd(), message, replyTimeoutMs);
}

const char* HandoverSendResultText(HandoverSendResult result) {
    switch (result) {
    case HandoverSendResult::Done:
        return "done";
    case HandoverSendResult::OtherPort:
        return "the window does not use this port; nothing was done";
    case HandoverSendResult::RefusedCode:
        return "the window does not know this request; nothing was done";
    case HandoverSendResult::RefusedPort:
        return "the window refused the port number (COM1 to COM255); nothing was done";
    case HandoverSendResult::NoAcknowledgement:
        return "the message was sent, but the window did not acknowledge it (an older or a hung window?)";
    case HandoverSendResult::PathTooLong:
        return "the hand-over socket path is too long";
    case HandoverSendResult::NoListener:
        return "no zavo window is listening (is the program running for this user?)";
    case HandoverSendResult::PermissionDenied:
        return "permission denied on the hand-over socket";
    case HandoverSendResult::Failed:
        // Failed shares the closing text with any value outside the enumeration.
        break;
    }
    return "the hand-over message could not be sent";
}

} // namespace zavo
