#pragma once
// The arithmetic of the indicator dial's scale: how many ticks fit, how far apart they are, where a
// fraction of the scale lies on the 270-degree arc, and how a tick's number is written and placed.
#include <string>

namespace zavo {

inline constexpr int kDialMaxTicks = 20;
inline constexpr double kDialAngleStart = 3.9269908169872414; // 5/4 pi: the scale starts lower left
inline constexpr double kDialAngleSweep = 4.71238898038469;   // 3/2 pi, run clockwise
inline constexpr double kDialNeedleMin = -0.05;               // the needle stops 5 % outside the scale
inline constexpr double kDialNeedleMax = 1.05;
inline constexpr int kDialSmallFontMin = 2; // fonts of 3..6 points are raised to 8 for a few numbers
inline constexpr int kDialSmallFontMax = 6;
inline constexpr int kDialRaisedFont = 8;

// The most ticks a dial of this size should carry.
int DialTickBudget(int width, int height);

// Ticks lie at multiples of 1/g. Returns g for a scale of `span` with `budget` ticks, or 0 when the
// span gives no usable step (not positive, not finite, or a step the number type cannot hold).
double DialTickFactor(double span, int budget);

// Angle in radians (counter-clockwise from the positive x axis, y up) of a fraction of the scale.
double DialAngle(double fraction);

// Converts a floating value to int truncating toward zero; NaN gives 0 and values beyond the int
// range are held at its ends, so no input can make the conversion undefined.
int TruncToInt(double value);

// The number text of tick value `value` when ticks lie at multiples of 1/g.
std::string DialNumberText(double value, double g);

// Offset of a number's centre from the inner end of its tick (ox, oy; oy counted upwards).
struct DialTextOffset {
    int ox = 0;
    int oy = 0;
};
DialTextOffset DialNumberOffset(double angle, int textWidth, int textHeight);

} // namespace zavo
