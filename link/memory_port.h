#pragma once
// An in-memory serial line: the port side is a SerialPort, the peer side is driven by a test or by the
// in-process simulated unit. Thread-safe, so threaded tests and demo mode can use it.
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "link/serial_port.h"

namespace zavo {

class MemoryLine {
  public:
    // Peer side.
    void PeerSend(const uint8_t* data, int count);
    void PeerSend(const std::vector<uint8_t>& data) { PeerSend(data.data(), static_cast<int>(data.size())); }
    std::vector<uint8_t> TakeWritten(); // everything the port side wrote since the last call
    int baud() const;                   // line speed the port side opened with (0 while closed)
    bool isOpen() const;

    // Port side, used by MemoryPort.
    int Waiting() const;
    int Receive(uint8_t* buffer, int max);
    int Transmit(const uint8_t* data, int count);
    void Purge();
    void SetOpen(bool open, int baud);
    // Makes the port side's writes come up short (a port that stalls).
    void SetWriteLimit(int maxBytesPerWrite);

  private:
    mutable std::mutex mutex_;
    std::deque<uint8_t> toPort_;
    std::vector<uint8_t> fromPort_;
    int baud_ = 0;
    bool open_ = false;
    int writeLimit_ = -1;
};

class MemoryPort final : public SerialPort {
  public:
    MemoryPort(std::shared_ptr<MemoryLine> line, int baud);
    ~MemoryPort() override;
    int BytesWaiting() override { return line_->Waiting(); }
    int Read(uint8_t* buffer, int max) override { return line_->Receive(buffer, max); }
    int Write(const uint8_t* data, int count) override { return line_->Transmit(data, count); }
    void Purge() override { line_->Purge(); }

  private:
    std::shared_ptr<MemoryLine> line_;
};

} // namespace zavo
