/*
 * Turns a gauge's minimum, maximum and progress into a fill fraction or a whole number of pixels,
 * and picks bar and temperature colours from fixed thresholds.
 */
#include "monitor/gauge_model.h"

#include <algorithm>

namespace zavo {

double GaugeFill(const GaugeModel& gauge) {
    const double span = static_cast<double>(gauge.maximum) - gauge.minimum;
    if (span <= 0.0) return gauge.progress >= gauge.maximum ? 1.0 : 0.0;
    return std::clamp((static_cast<double>(gauge.progress) - gauge.minimum) / span, 0.0, 1.0);
}

int GaugeFilledPixels(int minimum, int maximum, int progress, int length) {
    // 64-bit arithmetic: a range near the int limits must not overflow.
    const int64_t span = static_cast<int64_t>(maximum) - minimum;
    if (span <= 0 || length <= 0) return 0;
    const int64_t held = std::clamp<int64_t>(progress, minimum, maximum);
    // Example: range 0..200, progress 150, length 300 gives 150 * 300 / 200 = 225 pixels; the
    // product is formed in 64 bits before the division, and it is never negative, so the result
    // rounds down.
    return static_cast<int>((held - minimum) * length / span);
}

Colour BarColour(int value, const std::array<uint16_t, 4>& marks) {
    if (value < marks[1]) return kBlue;
    if (value < marks[2]) return kDarkGreen;
    return kFuchsia;
}

Colour TemperatureColour(int celsius) {
    if (celsius < kWarmTemperature) return kYellow;
    if (celsius < kHotTemperature) return kAqua;
    return kRed;
}

} // namespace zavo
