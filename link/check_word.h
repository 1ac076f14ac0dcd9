#pragma once
// The 16-bit bit-serial check word shared by link frames, the parameter image check words and the
// settings signature: register starts at 1, bits enter least significant first, generator 0x1083.
#include <cstddef>
#include <cstdint>

namespace zavo {

inline constexpr uint16_t kCheckWordStart = 1;
inline constexpr uint16_t kCheckWordGenerator = 0x1083;

// Feeds one byte into the register and returns the new register value.
constexpr uint16_t CheckWordFeed(uint16_t reg, uint8_t byte) {
    for (int bit = 0; bit < 8; ++bit) {
        const bool top = (reg & 0x8000u) != 0;
        reg = static_cast<uint16_t>((reg << 1) | ((byte >> bit) & 1u));
        if (top) reg ^= kCheckWordGenerator;
    }
    return reg;
}

// Runs the register over `count` bytes starting from `start`.
constexpr uint16_t CheckWordOver(const uint8_t* data, std::size_t count, uint16_t start = kCheckWordStart) {
    uint16_t reg = start;
    for (std::size_t i = 0; i < count; ++i) reg = CheckWordFeed(reg, data[i]);
    return reg;
}

} // namespace zavo
