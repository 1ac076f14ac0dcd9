#pragma once
// Conversions from shown (double) values to raw integers. Values are rounded half away from zero (add
// 0.5 with the sign of the value, then cut toward zero). Pasted or typed numbers can be anything, so the
// result is clamped to the int range instead of overflowing; a NaN gives 0.
#include <cmath>
#include <cstdint>
#include <limits>

namespace zavo {

inline int ClampToInt(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int32_t>::max());
    if (v <= lo) return std::numeric_limits<int32_t>::min();
    if (v >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int>(v); // cuts toward zero
}

inline int RoundHalfAway(double v) {
    return ClampToInt(v < 0 ? v - 0.5 : v + 0.5);
}

inline int ClampToInt(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int>(v);
}

// A shown value typed or pasted for an axis of `scale`: number / scale, rounded half away from zero.
// A scale of 0 would divide by zero; such an axis takes the number as it stands.
inline int ShownToRaw(double number, double scale) {
    return RoundHalfAway(scale != 0.0 ? number / scale : number);
}

} // namespace zavo
