#pragma once
// The 64-byte monitor block the unit sends: live values in the byte order of the unit (words
// little-endian). The unit fills a SimMonitorValues and encodes it.
#include <array>
#include <cstdint>

namespace zavo {

inline constexpr int kMonitorBlockSize = 64;
using MonitorBlock = std::array<uint8_t, kMonitorBlockSize>;

// Offsets in the block.
namespace monitor_field {
inline constexpr int kKey = 0;
inline constexpr int kFirmware = 2; // 4 bytes: day, month, year (two digits), letter
inline constexpr int kSignature = 6;
inline constexpr int kTestWords = 8; // 6 words C..H
inline constexpr int kBitWords = 20; // 2 words
inline constexpr int kWordsUZ = 24;  // 6 words U..Z
inline constexpr int kLambda = 36;
inline constexpr int kAfr = 38;
inline constexpr int kTemperature = 40;
inline constexpr int kOut1 = 42;
inline constexpr int kOut2 = 44;
inline constexpr int kPotentiometer = 46;
inline constexpr int kCjIdent = 50;
inline constexpr int kCjDiag = 51;
inline constexpr int kState = 52;
inline constexpr int kGlow = 53;
inline constexpr int kBattery = 54;
inline constexpr int kProgCount = 56;
inline constexpr int kAfrRatio = 58;
inline constexpr int kCorrection = 60;
inline constexpr int kO2 = 62;
} // namespace monitor_field

// The sensor chip's identification (family 0x60, revision 3) and "no failure" in its diagnosis.
inline constexpr uint8_t kSimCjIdent = 0x63;
inline constexpr uint8_t kSimCjDiagNoFailure = 0xFF;

struct SimMonitorValues {
    uint16_t key = 0;
    std::array<uint8_t, 4> firmware{};
    uint16_t signature = 0;
    std::array<uint16_t, 6> testWords{};
    std::array<uint16_t, 2> bitWords{};
    std::array<uint16_t, 6> wordsUZ{};
    uint16_t lambda = 0;      // x 1000, or x 100 for key 1000
    uint16_t afr = 0;         // x 10
    uint16_t temperature = 0; // degrees C
    uint16_t out1 = 0;        // units of 0.5 mV
    uint16_t out2 = 0;
    uint16_t potentiometer = 0; // mV
    uint8_t cjIdent = kSimCjIdent;
    uint8_t cjDiag = kSimCjDiagNoFailure;
    uint8_t state = 0;
    uint8_t glow = 0;     // percent
    uint16_t battery = 0; // mV
    uint16_t progCount = 0;
    uint16_t afrRatio = 0;  // x 100
    uint8_t correction = 0; // percent
    uint16_t o2 = 0;        // units of 0.0025 %
};

MonitorBlock EncodeMonitorBlock(const SimMonitorValues& values);

// Oxygen left in the exhaust for lambda x 1000, in units of 0.0025 % (none for rich mixtures).
uint16_t OxygenFromLambda(int lambda1000);

} // namespace zavo
