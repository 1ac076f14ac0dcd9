/*
 * Creates and drives the pseudo-terminal behind the simulated unit. Open allocates the master,
 * unlocks it, opens and raws the slave, and makes the master non-blocking. The destructor closes
 * both ends. LineBaud reads back the speed the other side chose, WaitReadable and Read take its
 * bytes, and Write sends answers within a bounded wait.
 */
#include "sim/pty_device.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "link/posix_serial_port.h"

namespace zavo {

namespace {

// A speed constant outside these rates maps to 0 in SpeedToBaud.
constexpr int kSupportedRates[] = {1200,  2400,   4800,   9600,   19200, 38400,
                                   57600, 115200, 230400, 460800, 921600};
constexpr std::size_t kPathSize = 128;

std::string Reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

} // namespace

int SpeedToBaud(unsigned speed) {
    for (int rate : kSupportedRates)
        if (BaudToSpeed(rate) == speed) return rate;
    return 0;
}

std::unique_ptr<PtyDevice> PtyDevice::Open(std::string& error) {
    // O_NOCTTY keeps the terminal from becoming the controlling terminal, and O_CLOEXEC keeps it
    // out of child processes.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        error = Reason("posix_openpt");
        return nullptr;
    }
    char name[kPathSize] = {};
    // grantpt and unlockpt must both succeed before the slave can be opened. ptsname_r then writes
    // the slave's path into the fixed buffer.
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        error = Reason("preparing the pseudo-terminal");
        ::close(master);
        return nullptr;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        error = Reason("opening the slave side");
        ::close(master);
        return nullptr;
    }
    // A serial line carries bytes as they are: no echo, no line editing, no character translation.
    termios t{};
    // If the settings cannot be read, the slave keeps its defaults and Open still succeeds.
    if (::tcgetattr(slave, &t) == 0) {
        ::cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(slave, TCSANOW, &t);
    }
    const int flags = ::fcntl(master, F_GETFL);
    ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
    return std::unique_ptr<PtyDevice>(new PtyDevice(master, slave, name));
}

PtyDevice::~PtyDevice() {
    ::close(slave_);
    ::close(master_);
}

int PtyDevice::LineBaud() const {
    // On the master, the terminal settings are those of the slave side, as the other side set them.
    termios t{};
    if (::tcgetattr(master_, &t) != 0) return 0;
    return SpeedToBaud(static_cast<unsigned>(::cfgetospeed(&t)));
}

bool PtyDevice::WaitReadable(int timeoutMs) const {
    pollfd p{master_, POLLIN, 0};
    const int n = ::poll(&p, 1, timeoutMs);
    return n > 0 && (p.revents & POLLIN) != 0;
}

int PtyDevice::Read(uint8_t* buffer, int max) {
    const ssize_t n = ::read(master_, buffer, static_cast<std::size_t>(max));
    // An error, EAGAIN on an empty master and end of file all come back as 0 bytes.
    return n > 0 ? static_cast<int>(n) : 0;
}

int PtyDevice::Write(const uint8_t* data, int count) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWriteWaitMs);
    int written = 0;
    while (written < count) {
        const ssize_t n = ::write(master_, data + written, static_cast<std::size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        // On a full buffer (EAGAIN) or an interrupted call, the loop polls for room. Any other
        // error ends the write early.
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The deadline covers the whole answer, so a reader that never drains the line delays the
        // unit by at most kWriteWaitMs before the rest is dropped.
        if (left <= 0) break;
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(left));
    }
    return written;
}

} // namespace zavo
