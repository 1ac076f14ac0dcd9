/*
 * Moves bytes between the pseudo-terminal and the simulated unit, one Step at a time. Each Step
 * advances the unit's clock by the steady time since the last catch-up, then hands the unit its
 * input and collects its output.
 */
#include "sim/pty_server.h"

#include <vector>

namespace zavo {

PtyServer::PtyServer(PtyDevice& device, SimUnit& unit, int baud)
    : device_(device), unit_(unit), baud_(baud), last_(std::chrono::steady_clock::now()) {}

void PtyServer::Step(int timeoutMs) {
    const bool readable = device_.WaitReadable(timeoutMs);
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last_).count();
    if (elapsed > 0) {
        unit_.Advance(static_cast<uint32_t>(elapsed));
        // Only whole milliseconds are consumed, so the remainder carries into the next Step
        // instead of being lost.
        last_ += std::chrono::milliseconds(elapsed);
    }
    if (readable) {
        uint8_t buffer[kReadChunk];
        const int n = device_.Read(buffer, kReadChunk);
        // At another speed the unit would hear only noise; a loop-back plug returns whatever it gets.
        const bool heard = unit_.config().role == SimRole::Echo || device_.LineBaud() == baud_;
        if (heard)
            unit_.Receive(buffer, n);
        else
            mismatchedBytes_ += static_cast<unsigned long long>(n);
    }
    if (unit_.OutputSize() > 0) {
        const std::vector<uint8_t> out = unit_.TakeOutput();
        device_.Write(out.data(), static_cast<int>(out.size()));
    }
}

} // namespace zavo
