#pragma once
// Runs a simulated unit behind a pseudo-terminal: bytes written by the other side reach the unit only
// when the line speed the other side set equals the unit's (a loop-back plug echoes at any speed);
// the unit's clock follows the steady clock.
#include <chrono>

#include "sim/pty_device.h"
#include "sim/sim_unit.h"

namespace zavo {

class PtyServer {
  public:
    // Longest wait for bytes. The unit's time is caught up whenever it wakes, and it only ever answers what
    // it hears, so a quiet line needs no waking; a signal ends the wait at once.
    static constexpr int kPollMs = 1000;
    static constexpr int kReadChunk = 4096;

    PtyServer(PtyDevice& device, SimUnit& unit, int baud);
    // Waits up to `timeoutMs` for bytes, lets the unit's time pass, hands it what arrived, sends its answers.
    void Step(int timeoutMs = kPollMs);

    // Bytes heard and dropped because the line speed did not match (for the user and tests).
    unsigned long long mismatchedBytes() const { return mismatchedBytes_; }

  private:
    PtyDevice& device_;
    SimUnit& unit_;
    int baud_;
    std::chrono::steady_clock::time_point last_;
    unsigned long long mismatchedBytes_ = 0;
};

} // namespace zavo
