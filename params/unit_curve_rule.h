#pragma once
// How the unit turns an input into an output through a six-point curve, shared by the unit model
// (sim/) and the tool's own use of the output curves (the voltage tables, the wiring check), so that
// both follow one rule.
namespace zavo {

// Linear interpolation over `count` points (axis increasing); below the first point the first value,
// above the last the last value. The rise is computed in integers and truncated toward zero, as the
// unit does. A step in the axis that does not increase takes the later point.
int InterpolateCurve(const int* axis, const int* values, int count, int x);

// AFR x 10 for lambda x 1000 and the stoichiometric ratio x 100, truncated as the unit computes it
// (the input of an output curve that works in AFR).
int AfrTimes10(int lambda1000, int afrCoef100);

} // namespace zavo
