#pragma once
// The parameter memory as the unit sees it: where the fields it acts on lie, what a fresh unit holds,
// and the check words and settings signature it keeps over that memory.
#include <array>
#include <cstdint>

namespace zavo {

inline constexpr int kUnitMemorySize = 192;
using UnitImage = std::array<uint8_t, kUnitMemorySize>;

// Offsets of the fields the unit itself uses.
namespace unit_field {
inline constexpr int kHwCode = 0;
inline constexpr int kFormatKey = 2;
inline constexpr int kUnitWord = 4;
inline constexpr int kNoReading = 8;
inline constexpr int kAirCalib = 12;
inline constexpr int kAfrCoef = 16;
inline constexpr int kOutMode = 18;   // + output
inline constexpr int kOutAxis = 20;   // + 12 x output + 2 x point
inline constexpr int kOutVolt = 44;   // + 12 x output + 2 x point
inline constexpr int kOutInit = 68;   // + 2 x output
inline constexpr int kSimCorU = 72;   // + 2 x point
inline constexpr int kSimCorCor = 84; // + point
inline constexpr int kVdd = 112;
inline constexpr int kCorMode = 115;
inline constexpr int kOutFlt = 116; // + output
inline constexpr int kVref = 120;
inline constexpr int kCheckA = 126;
inline constexpr int kCheckB = 190;
inline constexpr int kBlockAEnd = 126; // CheckA covers 0..125
inline constexpr int kBlockBStart = 128;
inline constexpr int kBlockBEnd = 190; // CheckB covers 128..189
inline constexpr int kCurvePoints = 6;
inline constexpr int kSimOutputs = 2;
} // namespace unit_field

// The unit's own calibration of a fresh simulated unit (supply and reference voltage in mV).
inline constexpr uint16_t kSimVdd = 5005;
inline constexpr uint16_t kSimVref = 2504;
// A word the tool writes when it does not know the unit's calibration: the unit keeps its own.
inline constexpr uint16_t kSimUnknownCalibration = 0xFFFF;

// The memory of a unit fresh from the maker: the tool's defaults plus the unit's own calibration.
UnitImage FreshUnitImage();
// Recomputes CheckA (bytes 0..125) and CheckB (bytes 128..189) in place.
void UpdateCheckWords(UnitImage& image);
// The settings signature the unit reports in its monitor block.
uint16_t UnitSettingsSignature(const UnitImage& image);

inline uint16_t ImageWord(const UnitImage& image, int offset) {
    return static_cast<uint16_t>(image[static_cast<std::size_t>(offset)] |
                                 (image[static_cast<std::size_t>(offset) + 1] << 8));
}
inline void SetImageWord(UnitImage& image, int offset, uint16_t value) {
    image[static_cast<std::size_t>(offset)] = static_cast<uint8_t>(value & 0xFF);
    image[static_cast<std::size_t>(offset) + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace zavo
