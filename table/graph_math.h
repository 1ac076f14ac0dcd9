#pragma once
// Number conversions shared by the graph views (ClampToInt comes from table/rounding.h). The graphs compute
// in doubles and store pixels and raw values as int; every conversion goes through these, so a huge or
// non-finite intermediate (a zero span, a hostile grid-step record) gives a clamped number instead of
// undefined behaviour.
#include <cmath>

#include "table/rounding.h"

namespace zavo {

// Cut toward zero.
inline int TruncToInt(double value) {
    return ClampToInt(std::trunc(value));
}

// "Rounded": floor(x + 0.5).
inline int RoundToInt(double value) {
    return ClampToInt(std::floor(value + 0.5));
}

inline int FloorToInt(double value) {
    return ClampToInt(std::floor(value));
}

// Pixels are kept within a million of the origin: far beyond any screen, yet small enough that the
// graphs can add margins, subtract pointer positions and square distances without overflowing.
inline constexpr double kPixelLimit = 1000000.0;

// A pixel position cut toward zero, limited to +-kPixelLimit.
inline int PixelOf(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(value < -kPixelLimit  ? -kPixelLimit
                                       : value > kPixelLimit ? kPixelLimit
                                                             : value));
}

// A span used as a divisor: an empty or reversed span counts as one raw unit, so that a range of a
// single point still maps to a finite scale.
inline double SpanOrOne(double span) {
    return span > 0.0 ? span : 1.0;
}

} // namespace zavo
