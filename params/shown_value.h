#pragma once
// The numbers the user sees for stored values: the same factor per field on the page, in files and in
// listings (AfrCoef and LindSet / 100, AindSet and an AFR axis / 10, a lambda axis / 1000, voltages in
// volts, filters in milliseconds).
#include <cstdint>
#include <string>

#include "params/param_fields.h"
#include "params/param_image.h"

namespace zavo {

// value / divisor written exactly, without trailing zeros: (1470, 100) -> "14.7", (30, 1000) -> "0.03".
std::string DecimalText(int64_t value, int divisor);

// The shown number of element `index` of a field in the image (an output axis takes its unit from the
// output's OutMode).
std::string ShownValueText(const ParamImage& image, const ParamField& field, int index);
// The unit of a field's shown values: the table's unit, "lambda" or "AFR" for the bar graphs and the
// coefficient, and by OutMode for an output axis.
std::string ShownUnit(const ParamImage& image, const ParamField& field);

} // namespace zavo
