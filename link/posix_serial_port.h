#pragma once
// A serial device or pseudo-terminal opened the careful POSIX way: exclusive, raw 8N1, non-blocking
// reads of what is there, writes bounded by a time-out.
#include <string>
#include <termios.h>

#include "link/serial_port.h"

namespace zavo {

class PosixSerialPort final : public SerialPort {
  public:
    // Longest time a write may take before it counts as short (the unit's frames are small).
    static constexpr int kWriteTimeoutMs = 1000;

    static std::unique_ptr<SerialPort> Open(const std::string& path, int baud, OpenFailure& failure);
    ~PosixSerialPort() override;

    int BytesWaiting() override;
    int Read(uint8_t* buffer, int max) override;
    int Write(const uint8_t* data, int count) override;
    void Purge() override;
    int WaitHandle() const override { return fd_; }

  private:
    PosixSerialPort(int fd, const termios& saved) : fd_(fd), saved_(saved) {}
    int fd_;
    termios saved_; // restored on close, as the settings were before we opened the port
};

// Maps a baud rate to its termios speed constant; 0 when the rate is not supported.
speed_t BaudToSpeed(int baud);

} // namespace zavo
