#pragma once
// The check words of the image and the settings signature, all by the bit-serial rule the unit uses
// (register starts at 1, bits least significant first, generator 0x1083).
#include <cstddef>
#include <cstdint>
#include <span>

#include "params/param_image.h"

namespace zavo {

// Block A is bytes 0..125 with CheckA at 126; block B is bytes 128..189 with CheckB at 190.
inline constexpr std::size_t kBlockAFirst = 0;
inline constexpr std::size_t kBlockASize = 126;
inline constexpr std::size_t kCheckAOffset = 126;
inline constexpr std::size_t kBlockBFirst = 128;
inline constexpr std::size_t kBlockBSize = 62;
inline constexpr std::size_t kCheckBOffset = 190;
// The settings signature runs over bytes 0..121.
inline constexpr std::size_t kSignatureEnd = 122;

uint16_t ImageCheckWord(std::span<const uint8_t> bytes);

uint16_t CheckA(const ParamImage& image);
uint16_t CheckB(const ParamImage& image);
// Stores CheckA and CheckB (little-endian) into the image.
void UpdateCheckWords(ParamImage& image);

// The check word over bytes 0..121 without the bytes that are not settings: 4, 5 (UnitWord), 9..11
// (reserved), 12, 13 (AirCalib) and the low bytes of Vdd (112) and Vref (120). The unit reports its own
// in the monitor block; equal signatures mean unit and PC hold the same settings.
uint16_t SettingsSignature(const ParamImage& image);

} // namespace zavo
