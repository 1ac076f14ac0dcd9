#pragma once
// The text of an axis label in the graphs: the number of decimals and the k / M / m suffix follow the
// label step, so that neighbouring labels differ in their last shown digit.
#include <string>

namespace zavo {

// `value` and `step` are shown quantities (raw x scale). Steps below 0.01 print thousandths with "m",
// steps of 1000 and more print thousands with "k", of a million and more millions with "M".
std::string AxisNumberFormat(double value, double step);

} // namespace zavo
