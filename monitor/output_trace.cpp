/*
 * Reads the chart's output voltages back through each output's curve to lambda or AFR.
 * OutputTraceValue converts one voltage to millivolts, reads it back, and gives NaN for an unknown
 * voltage or a failed reading. DecimateOutputTrace takes the curve's error from a reading at 0 mV
 * and gives no columns when there is one. Otherwise it reduces the voltage series to one span per
 * pixel column and converts only the four values of each valid column.
 */
#include "monitor/output_trace.h"

#include <cmath>
#include <utility>

namespace zavo {

OutputCurves OutputCurvesOf(const ParamImage& image) {
    OutputCurves curves;
    for (int i = 0; i < kTracedOutputs; ++i) curves[static_cast<std::size_t>(i)] = OutputCurveOf(image, i);
    return curves;
}

float OutputTraceValue(const OutputCurvePoints& curve, float volts, ChartSeries axis) {
    if (std::isnan(volts)) return NAN;
    const OutputReading r = ReadOutput(curve, volts * 1000.0);
    if (r.error != InverseError::None) return NAN;
    return static_cast<float>(axis == ChartSeries::Afr ? r.afr : r.lambda);
}

OutputTrace DecimateOutputTrace(const ChartData& data, int output, const OutputCurvePoints& curve,
                                ChartSeries axis, double t0, double t1, int columns) {
    OutputTrace trace;
    trace.error = ReadOutput(curve, 0.0).error;
    if (trace.error != InverseError::None) return trace;
    const ChartSeries volts = output == 0 ? ChartSeries::Out1Volts : ChartSeries::Out2Volts;
    trace.columns = Decimate(data, volts, t0, t1, columns);
    const bool falling = ShapeOf(curve).direction == CurveDirection::Falling;
    for (ColumnSpan& span : trace.columns) {
        if (!span.valid) continue;
        span.first = OutputTraceValue(curve, span.first, axis);
        span.last = OutputTraceValue(curve, span.last, axis);
        span.min = OutputTraceValue(curve, span.min, axis);
        span.max = OutputTraceValue(curve, span.max, axis);
        // On a falling curve the lowest voltage reads as the highest value, so min and max trade
        // places.
        if (falling) std::swap(span.min, span.max);
    }
    return trace;
}

} // namespace zavo
