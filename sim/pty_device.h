#pragma once
// The pseudo-terminal the simulated unit sits behind. The program under test opens the slave side
// like any serial device; the unit reads and writes the master side. A slave descriptor is held open
// here, so the other side can open and close the device as often as it likes without the master
// seeing a hang-up.
#include <cstdint>
#include <memory>
#include <string>

namespace zavo {

class PtyDevice {
  public:
    // Longest time a write of answers may wait for room before the rest is dropped (nobody reads).
    static constexpr int kWriteWaitMs = 100;

    // A new pseudo-terminal, or nullptr with the system's reason in `error`.
    static std::unique_ptr<PtyDevice> Open(std::string& error);
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    // The device path the other side opens (/dev/pts/N).
    const std::string& path() const { return path_; }
    // The line speed the other side has set on the device (0 when it is not a known rate).
    int LineBaud() const;
    // Waits up to `timeoutMs` for bytes from the other side; true when some are waiting.
    bool WaitReadable(int timeoutMs) const;
    // Reads what is waiting, without blocking.
    int Read(uint8_t* buffer, int max);
    // Writes the answer, waiting a little for room; returns how many bytes went out.
    int Write(const uint8_t* data, int count);

  private:
    PtyDevice(int master, int slave, std::string path)
        : master_(master), slave_(slave), path_(std::move(path)) {}
    int master_;
    int slave_;
    std::string path_;
};

// The baud rate of a termios speed constant; 0 for none.
int SpeedToBaud(unsigned speed);

} // namespace zavo
