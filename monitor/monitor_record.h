#pragma once
// The unit's 64-byte monitor block: where each live value lies (16-bit words little-endian) and the
// values taken over from it as integers, which the display, the dial and the table markers read.
// MonitorRecord is the same type as the link's MonitorBytes. The firmware panel mode and text that
// follow each block are the link's (link/version_texts.h).
#include <array>
#include <cstdint>
#include <span>

namespace zavo {

inline constexpr int kMonitorSize = 64;
using MonitorRecord = std::array<uint8_t, kMonitorSize>;

// Byte offsets in the block.
inline constexpr int kMonKey = 0;
inline constexpr int kMonFirmwareName = 2; // four bytes
inline constexpr int kMonSignature = 6;
inline constexpr int kMonTestWords = 8; // six words C..H
inline constexpr int kMonBitWords = 20; // two words
inline constexpr int kMonWordsUZ = 24;  // six words U..Z
inline constexpr int kMonLambda = 36;
inline constexpr int kMonAfr = 38;
inline constexpr int kMonTemp = 40;
inline constexpr int kMonOut1 = 42;
inline constexpr int kMonOut2 = 44;
inline constexpr int kMonUpot = 46;
inline constexpr int kMonCjIdent = 50;
inline constexpr int kMonCjDiag = 51;
inline constexpr int kMonState = 52;
inline constexpr int kMonGlow = 53;
inline constexpr int kMonUbat = 54;
inline constexpr int kMonProgCount = 56;
inline constexpr int kMonAfrRatio = 58;
inline constexpr int kMonCorL = 60;
inline constexpr int kMonO2 = 62;

inline constexpr int kTestWordCount = 6;
inline constexpr int kBitWordCount = 2;
inline constexpr int kWordsUZCount = 6;

// Format keys: current units send lambda x 1000, the older ones lambda x 100.
inline constexpr uint16_t kMonKeyCurrent = 1001;
inline constexpr uint16_t kMonKeyOlder = 1000;
inline constexpr int kOlderLambdaFactor = 10;

// Values at or above this mean the sensor sees free air (lambda and AFR).
inline constexpr int kAirThreshold = 10000;
inline constexpr uint16_t kInitialAfrRatio = 1470; // shown until the first block arrives

inline constexpr double kOutputVoltsPerCount = 0.0005; // MonOut1/MonOut2 count half millivolts

struct MonitorValues {
    uint16_t key = 0;
    std::array<uint8_t, 4> firmwareName{};
    uint16_t signature = 0;
    std::array<uint16_t, kTestWordCount> testWords{};
    std::array<uint16_t, kBitWordCount> bitWords{};
    std::array<uint16_t, kWordsUZCount> wordsUZ{};
    int lambda = 0;    // x 1000 whatever the key (the older units' value is multiplied by 10)
    uint16_t afr = 0;  // x 10
    uint16_t temp = 0; // deg C
    uint16_t out1 = 0; // 0.5 mV
    uint16_t out2 = 0; // 0.5 mV
    uint16_t upot = 0; // mV
    uint8_t cjIdent = 0;
    uint8_t cjDiag = 0;
    uint8_t state = 0;
    uint8_t glow = 0;  // percent
    uint16_t ubat = 0; // mV
    uint16_t progCount = 0;
    uint16_t afrRatio = kInitialAfrRatio; // x 100
    uint8_t corL = 0;                     // percent
    uint16_t o2 = 0;                      // 0.0025 %
};

// Takes the values over from a block.
MonitorValues DecodeMonitorValues(std::span<const uint8_t, kMonitorSize> record);

} // namespace zavo
