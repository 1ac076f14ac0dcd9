#pragma once
// Normalisation of the image before it is used (programming, verifying, saving, every committed edit):
// the output axes and the correction points strictly increasing within their ranges, the voltages and
// corrections clamped, the bar-graph marks in order.
#include "params/param_address.h"
#include "params/param_image.h"

namespace zavo {

// Upper ends of the output axes by OutMode.
inline constexpr int kAxisMaxAfr = 1000;    // AFR x 10
inline constexpr int kAxisMaxLambda = 3200; // lambda x 1000
inline constexpr int kVoltMax = 5000;       // mV
inline constexpr int kCorCorMax = 250;      // percent

void Normalise(ParamImage& image);

// The general rule. With step > 0, elements 0..count-1 of the array at `code` become strictly increasing
// by at least `step` within [minimum, maximum] in three passes (raise element j to minimum + j*step,
// lower it to maximum - (count-1-j)*step, then lift each element that is not above its predecessor to
// predecessor + step). With step 0 every element is only clamped into [minimum, maximum].
void ConstrainTable(ParamImage& image, uint32_t code, int count, int minimum, int maximum, int step);

// The bar-graph rule over four marks at `code`: marks 1..3 raised to mark 0, marks 0..2 lowered to
// mark 3, mark 2 raised to mark 1.
void ConstrainBarGraph(ParamImage& image, uint32_t code);

} // namespace zavo
