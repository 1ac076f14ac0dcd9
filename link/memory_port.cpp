/*
 * Simulates a serial line with two byte queues behind one mutex: bytes the peer sends wait in a
 * deque for the port side's reads, and the port side's writes collect in a vector that the peer
 * drains with TakeWritten. MemoryPort forwards each SerialPort call to its shared line, marking
 * the line open with its baud when constructed and closed when destroyed.
 */
#include "link/memory_port.h"

#include <algorithm>

namespace zavo {

void MemoryLine::PeerSend(const uint8_t* data, int count) {
    std::lock_guard lock(mutex_);
    toPort_.insert(toPort_.end(), data, data + count);
}

std::vector<uint8_t> MemoryLine::TakeWritten() {
    std::lock_guard lock(mutex_);
    std::vector<uint8_t> out;
    // Swapping hands over the whole buffer and leaves it empty, so each written byte reaches the
    // peer once.
    out.swap(fromPort_);
    return out;
}

int MemoryLine::baud() const {
    std::lock_guard lock(mutex_);
    return open_ ? baud_ : 0;
}

bool MemoryLine::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

int MemoryLine::Waiting() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(toPort_.size());
}

int MemoryLine::Receive(uint8_t* buffer, int max) {
    std::lock_guard lock(mutex_);
    const int n = std::min<int>(max, static_cast<int>(toPort_.size()));
    std::copy_n(toPort_.begin(), n, buffer);
    toPort_.erase(toPort_.begin(), toPort_.begin() + n);
    return n;
}

int MemoryLine::Transmit(const uint8_t* data, int count) {
    std::lock_guard lock(mutex_);
    // A negative limit, the default, stores everything; otherwise a write is cut to the limit,
    // e.g. count 100 with limit 8 stores and returns 8.
    const int n = writeLimit_ >= 0 ? std::min(count, writeLimit_) : count;
    fromPort_.insert(fromPort_.end(), data, data + n);
    return n;
}

// Only unread incoming bytes are dropped; what the port side wrote stays for the peer.
void MemoryLine::Purge() {
    std::lock_guard lock(mutex_);
    toPort_.clear();
}

void MemoryLine::SetOpen(bool open, int baud) {
    std::lock_guard lock(mutex_);
    open_ = open;
    baud_ = baud;
}

void MemoryLine::SetWriteLimit(int maxBytesPerWrite) {
    std::lock_guard lock(mutex_);
    writeLimit_ = maxBytesPerWrite;
}

MemoryPort::MemoryPort(std::shared_ptr<MemoryLine> line, int baud) : line_(std::move(line)) {
    line_->SetOpen(true, baud);
}

MemoryPort::~MemoryPort() {
    line_->SetOpen(false, 0);
}

} // namespace zavo
