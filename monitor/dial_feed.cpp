/*
 * Turns the monitor values and the bar-graph settings of the chosen view into one DialInput per
 * tick. The scale ends come from the first and last setting, and the needle value passes through
 * that view's own smoothing filter. The two middle settings split the scale into three coloured
 * bands. The filter is reset inside Next whenever the sensor is not measuring.
 */
#include "monitor/dial_feed.h"

#include "monitor/dial_scale.h"
#include "monitor/measuring.h"

namespace zavo {

DialView DialViewFromIndex(int itemIndex) {
    return itemIndex == 1 ? DialView::Afr : DialView::Lambda;
}

DialInput DialFeed::Next(DialView view, const BarGraphSettings& bars, const MonitorValues& values,
                         bool live) {
    const bool afr = view == DialView::Afr;
    const std::array<uint16_t, 4>& set = afr ? bars.aind : bars.lind;
    const double scale = afr ? kAfrBarScale : kLambdaBarScale;
    const double factor = afr ? kAfrValueFactor : kLambdaValueFactor;
    const double raw = afr ? values.afr : values.lambda;

    DialInput in;
    in.minimum = set[0] * scale;
    in.maximum = set[3] * scale;
    // A reversed or equal pair of settings gets a one-unit scale ending at the maximum, so span is
    // never zero below.
    if (!(in.minimum < in.maximum)) in.minimum = in.maximum - 1.0;
    const double span = in.maximum - in.minimum;
    const bool measuring = SensorMeasuring(values);
    if (measuring) {
        // raw is the scaled value from the record; factor turns the filtered value into lambda or
        // AFR.
        in.value = smoothing_[Index(view)].Step(raw) * factor;
    } else {
        smoothing_[Index(view)] = DialSmoothing{};
        in.value = in.minimum + kDialNeedleMin * span; // the needle's rest
    }

    // Band edges as fractions of the scale. Lambda settings 70, 90, 110 and 130 give a span of
    // 0.6, f1 = 0.333 and f2 = 0.667.
    const double f1 = (static_cast<int>(set[1]) - static_cast<int>(set[0])) * scale / span;
    const double f2 = (static_cast<int>(set[2]) - static_cast<int>(set[0])) * scale / span;
    in.rangeCount = kDialRangeCount;
    in.ranges[0] = {0.0, f1, kBlue};
    in.ranges[1] = {f1, f2, kDarkGreen};
    in.ranges[2] = {f2, 1.0, kFuchsia};

    // The dial is live only with fresh values of a unit, a measuring sensor that does not see free air.
    in.active = live && measuring && values.afr < kAirThreshold;
    return in;
}

} // namespace zavo
