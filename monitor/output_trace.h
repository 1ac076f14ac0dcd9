#pragma once
// The chart's wiring check: the voltages of the two analogue outputs taken back through the output
// curves of the page to the chart's main axis (lambda, or AFR when the indicator shows AFR), drawn as
// traces beside the measured lambda. A user sees at a glance whether what the engine computer reads
// on its input matches what the unit measures. The curves are the page's at the time of drawing, for
// the live values and for a recording alike (a recording keeps no curves of its own).
#include <array>
#include <cstddef>
#include <vector>

#include "monitor/chart_data.h"
#include "params/output_voltage_table.h"

namespace zavo {

inline constexpr int kTracedOutputs = 2;
using OutputCurves = std::array<OutputCurvePoints, kTracedOutputs>;

// The page's two output curves.
OutputCurves OutputCurvesOf(const ParamImage& image);

// The value output voltage `volts` stands for on `axis` (Lambda or Afr; AFR at the curve's ratio).
// NaN when the voltage is not known or the curve cannot be read backwards.
float OutputTraceValue(const OutputCurvePoints& curve, float volts, ChartSeries axis);

struct OutputTrace {
    InverseError error = InverseError::None; // the curve cannot be read backwards: no trace at all
    std::vector<ColumnSpan> columns;         // as Decimate gives them, on the main axis
};

// Output `output` (0 or 1) of `data` in [t0, t1) over `columns` pixel columns, on `axis`. The voltages
// are reduced to one span per column first and the span read back through the curve: a curve that can
// be read backwards is monotonic, so the smallest and largest voltage of a column stand for its
// smallest and largest value (swapped on a falling curve), and only four readings per column are made
// however many samples the column holds.
OutputTrace DecimateOutputTrace(const ChartData& data, int output, const OutputCurvePoints& curve,
                                ChartSeries axis, double t0, double t1, int columns);

} // namespace zavo
