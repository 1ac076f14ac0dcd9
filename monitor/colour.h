#pragma once
// Colours as the unit's tool has always written them: one 0x00BBGGRR value (blue in the high byte),
// plus the system's button-face colour, which only the widget layer can resolve.
#include <cstdint>

namespace zavo {

struct Colour {
    uint32_t value = 0; // 0x00BBGGRR, or kButtonFaceValue

    static constexpr uint32_t kButtonFaceValue = 0x8000000Fu; // system colour 15, not an RGB value

    constexpr bool IsButtonFace() const { return value == kButtonFaceValue; }
    constexpr uint8_t Red() const { return static_cast<uint8_t>(value & 0xFFu); }
    constexpr uint8_t Green() const { return static_cast<uint8_t>((value >> 8) & 0xFFu); }
    constexpr uint8_t Blue() const { return static_cast<uint8_t>((value >> 16) & 0xFFu); }

    static constexpr Colour FromRgb(uint8_t r, uint8_t g, uint8_t b) {
        return Colour{static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
                      (static_cast<uint32_t>(b) << 16)};
    }
    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kBlack{0x000000};
inline constexpr Colour kWhite{0xFFFFFF};
inline constexpr Colour kSilver{0xC0C0C0};
inline constexpr Colour kGrey{0x808080};
inline constexpr Colour kLightGrey{0xBFBFBF}; // a quarter black, three quarters white
inline constexpr Colour kRed{0x0000FF};
inline constexpr Colour kLime{0x00FF00};
inline constexpr Colour kBlue{0xFF0000};
inline constexpr Colour kDarkGreen{0x008000};
inline constexpr Colour kFuchsia{0xFF00FF};
inline constexpr Colour kYellow{0x00FFFF};
inline constexpr Colour kAqua{0xFFFF00};
inline constexpr Colour kButtonFace{Colour::kButtonFaceValue};

} // namespace zavo
