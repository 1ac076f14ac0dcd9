#include "monitor/gauge_model.h"

#include <algorithm>

namespace zavo {

double GaugeFill(const GaugeModel& gauge) {
    const double span = static_cast<double>(gauge.maximum) - gauge.minimum;
    if (span <= 0.0) return gauge.progress >= gauge.maximum ? 1.0 : 0.0;
    return std::clamp((static_cast<double>(gauge.progress) - gauge.minimum) / span, 0.0, 1.0);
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
