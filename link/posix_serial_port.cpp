/*
 * Opens a serial device for exclusive raw 8N1 use and wraps the descriptor in a PosixSerialPort.
 * Open runs in this order: check the baud, open without blocking, save the terminal settings,
 * lock, apply raw mode, flush. Each failing step closes the descriptor and reports an OpenFailure.
 * The destructor undoes the setup, reads never wait, and Write waits with poll until one deadline.
 */
#include "link/posix_serial_port.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zavo {

// Only the listed rates map to a constant; any other rate, such as 14400, gives 0, and Open turns
// that into LineSettings before it touches the device.
speed_t BaudToSpeed(int baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return 0;
    }
}

// Missing or vanished devices become NoSuchPort, refused access becomes PermissionDenied, and a
// held device becomes Busy; every other errno is Other.
static OpenFailure FailureFromErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return OpenFailure::NoSuchPort;
    case EACCES:
    case EPERM:
        return OpenFailure::PermissionDenied;
    case EBUSY:
    case EWOULDBLOCK:
        return OpenFailure::Busy;
    default:
        return OpenFailure::Other;
    }
}

std::unique_ptr<SerialPort> PosixSerialPort::Open(const std::string& path, int baud, OpenFailure& failure) {
    const speed_t speed = BaudToSpeed(baud);
    if (speed == 0) {
        failure = OpenFailure::LineSettings;
        return nullptr;
    }
    // O_NONBLOCK lets open return without waiting on the modem lines, and O_NOCTTY keeps the
    // device from becoming this process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = FailureFromErrno(errno);
        return nullptr;
    }
    // The saved settings go to the destructor for restoring at close, and they are put back at
    // once if the new settings are refused.
    termios saved{};
    if (::tcgetattr(fd, &saved) != 0) {
        failure = OpenFailure::LineSettings; // not a terminal at all
        ::close(fd);
        return nullptr;
    }
    // Not shared: flock keeps out other programs that honour it, TIOCEXCL the rest (except root).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        // If flock fails, TIOCEXCL is never tried; closing the descriptor also releases any flock
        // already taken.
        failure = OpenFailure::Busy;
        ::close(fd);
        return nullptr;
    }
    termios raw = saved;
    ::cfmakeraw(&raw);
    // Clears the data-size, parity, two-stop-bit, hardware-flow and hang-up-on-close bits, then
    // sets 8 data bits, ignore modem control and receiver on, which gives 8N1 with no flow
    // control.
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    raw.c_cflag |= CS8 | CLOCAL | CREAD;
    // With software flow control off, the bytes 0x11 and 0x13 inside frames pass through as data.
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    raw.c_cc[VMIN] = 0; // reads return what is already received
    raw.c_cc[VTIME] = 0;
    if (::cfsetispeed(&raw, speed) != 0 || ::cfsetospeed(&raw, speed) != 0 ||
        ::tcsetattr(fd, TCSANOW, &raw) != 0) {
        ::tcsetattr(fd, TCSANOW, &saved);
        failure = OpenFailure::LineSettings;
        ::close(fd);
        return nullptr;
    }
    ::tcflush(fd, TCIOFLUSH);
    failure = OpenFailure::None;
    return std::unique_ptr<SerialPort>(new PosixSerialPort(fd, saved));
}

// Runs in reverse of Open: drops unread input, restores the saved settings, leaves exclusive mode,
// and closes, which also releases the flock.
PosixSerialPort::~PosixSerialPort() {
    ::tcflush(fd_, TCIFLUSH);
    ::tcsetattr(fd_, TCSANOW, &saved_);
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

int PosixSerialPort::BytesWaiting() {
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) != 0) return 0;
    return waiting;
}

int PosixSerialPort::Read(uint8_t* buffer, int max) {
    if (max <= 0) return 0;
    const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(max));
    // An error, "nothing yet" (EAGAIN) and end of file all come back as 0 bytes read.
    return n > 0 ? static_cast<int>(n) : 0;
}

int PosixSerialPort::Write(const uint8_t* data, int count) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once for the whole call, so all chunks together get kWriteTimeoutMs,
    // for example 1000 ms in total.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs);
    int written = 0;
    while (written < count) {
        const ssize_t n = ::write(fd_, data + written, static_cast<size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        // Any other error ends the write at once with the partial count; a zero-length write falls
        // through and waits like EAGAIN.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        // Waits until the driver accepts more output or the remaining time runs out; then the loop
        // tries again.
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(left.count()));
    }
    return written;
}

void PosixSerialPort::Purge() {
    ::tcflush(fd_, TCIOFLUSH);
}

} // namespace zavo
