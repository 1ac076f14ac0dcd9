#pragma once
// Measurement noise for the simulated unit: a small xorshift generator, so a given seed gives the
// same run on every machine (the standard distributions are not portable).
#include <cstdint>

namespace zavo {

class SimNoise {
  public:
    explicit SimNoise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // An integer in -amplitude..amplitude.
    int Around(int amplitude) {
        if (amplitude <= 0) return 0;
        const uint32_t span = static_cast<uint32_t>(2 * amplitude + 1);
        return static_cast<int>(Next() % span) - amplitude;
    }

  private:
    uint32_t state_;
};

} // namespace zavo
