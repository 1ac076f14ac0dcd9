#pragma once
// Colours of the core are Windows values 0x00BBGGRR (blue in the high byte); values with the top bit
// set are system colours, of which the program uses the button face. Only the widget layer can turn
// them into what the screen shows.
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace zavo {

inline bool IsSystemColour(uint32_t value) {
    return (value & 0x80000000u) != 0;
}

inline QColor ToQColor(uint32_t value, const QPalette& palette) {
    // Every system colour the program writes is the button face (0x8000000F or the monitor's form).
    if (IsSystemColour(value)) return palette.color(QPalette::Button);
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

} // namespace zavo
