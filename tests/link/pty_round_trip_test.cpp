// The POSIX backend through a real pseudo-terminal pair: open, write, poll, read, exclusive access.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "link/com_data.h"
#include "link/frame.h"
#include "link/port_directory.h"
#include "link/posix_serial_port.h"

namespace zavo {
namespace {

// Opens a pseudo-terminal master without blocking and keeps the slave's name. The tests open the
// slave as a serial port and play the device on the master.
class PtyPair {
  public:
    PtyPair() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) slave_ = ::ptsname(master_);
    }
    ~PtyPair() {
        if (master_ >= 0) ::close(master_);
    }
    // Ready only when the master opened and granting, unlocking and the name lookup all succeeded.
    bool ok() const { return master_ >= 0 && !slave_.empty(); }
    const std::string& slave() const { return slave_; }
    void Send(const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Collects bytes from the master until `want` have arrived or 100 polls of 20 ms have passed,
    // about 2 s in all. It may return fewer bytes than asked for.
    std::vector<uint8_t> Receive(std::size_t want) {
        std::vector<uint8_t> got;
        for (int tries = 0; tries < 100 && got.size() < want; ++tries) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            uint8_t buf[600];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) got.insert(got.end(), buf, buf + n);
        }
        return got;
    }
    // Reads the line settings through the master; the test expects them to show the speed the
    // slave was opened with.
    speed_t SlaveSpeed() const {
        termios t{};
        ::tcgetattr(master_, &t);
        return ::cfgetospeed(&t);
    }

  private:
    int master_ = -1;
    std::string slave_;
};

// Builds the frame into a buffer of the largest frame size, then trims it to the length BuildFrame
// returns.
std::vector<uint8_t> Frame(uint16_t command, uint16_t value, std::vector<uint8_t> payload = {}) {
    std::vector<uint8_t> f(kMaxFrameSize);
    f.resize(static_cast<std::size_t>(
        BuildFrame(f.data(), command, value, static_cast<int>(payload.size()), payload.data())));
    return f;
}

TEST(PtyRoundTrip, OpenWritePollRead) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // The tty folder does not exist, so COM40, mapped by override onto the pty slave, is the only
    // port.
    PortDirectory directory("/nonexistent-sys", "/dev");
    directory.AddOverride(40, pty.slave());
    COMData com(directory);
    const int id = com.Open(40, 115200, kKindCrcFrames);
    ASSERT_GT(id, 0) << "open of " << pty.slave();
    EXPECT_EQ(pty.SlaveSpeed(), B115200);

    const auto request = Frame(0xFEEE, 0);
    // Writing the whole frame returns kWriteAll, and the master must receive the frame byte for
    // byte.
    ASSERT_EQ(com.Write(id, request.data(), static_cast<int>(request.size())), COMData::kWriteAll);
    EXPECT_EQ(pty.Receive(request.size()), request);

    // Raw mode: bytes that a cooked terminal would turn or eat (CR, ^C, ^S, 0xFF) arrive unchanged.
    const auto reply = Frame(0xFEEE, 0x0D03, {0x0D, 0x0A, 0x03, 0x13, 0x11, 0xFF, 0x7F});
    pty.Send(reply);
    int queued = 0;
    // Polls with a rising tick up to 199 times, sleeping 2 ms whenever nothing is queued, until
    // Poll reports one queued message.
    for (uint32_t tick = 1; tick < 200 && queued == 0; ++tick) {
        queued = com.Poll(tick);
        if (queued == 0) ::usleep(2000);
    }
    ASSERT_EQ(queued, 1);
    uint8_t buf[COMData::kMessageSize];
    const int n = com.Read(id, buf, sizeof buf);
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + n), reply);
}

// A second open of the same slave fails as Busy while the first is held. Dropping the first lets a
// third open succeed.
TEST(PtyRoundTrip, APortIsOpenedExclusively) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    OpenFailure failure = OpenFailure::None;
    auto first = PosixSerialPort::Open(pty.slave(), 57600, failure);
    ASSERT_TRUE(first);
    auto second = PosixSerialPort::Open(pty.slave(), 57600, failure);
    EXPECT_FALSE(second);
    EXPECT_EQ(failure, OpenFailure::Busy);
    first.reset();
    auto third = PosixSerialPort::Open(pty.slave(), 57600, failure);
    EXPECT_TRUE(third) << "closing releases the port";
}

// Each open overwrites `failure`. A missing path gives NoSuchPort, while the unsupported speed
// 12345 and /dev/null, which is not a terminal, both give LineSettings.
TEST(PtyRoundTrip, OpenFailuresSayWhy) {
    OpenFailure failure = OpenFailure::None;
    EXPECT_FALSE(PosixSerialPort::Open("/dev/does-not-exist-zavo", 57600, failure));
    EXPECT_EQ(failure, OpenFailure::NoSuchPort);
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    EXPECT_FALSE(PosixSerialPort::Open(pty.slave(), 12345, failure));
    EXPECT_EQ(failure, OpenFailure::LineSettings);
    EXPECT_FALSE(PosixSerialPort::Open("/dev/null", 57600, failure)); // not a terminal
    EXPECT_EQ(failure, OpenFailure::LineSettings);
}

} // namespace
} // namespace zavo
