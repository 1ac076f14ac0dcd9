#pragma once
// Step sizes of increments: one raw unit, about 1 % of the value (the geometric ladder, SF_LOG_STEP),
// or 1 % of the base value in percent mode.
#include <array>

#include "table/sheet.h"

namespace zavo {

inline constexpr int kLadderSize = 1200;
inline constexpr double kLadderStart = 100.0;
inline constexpr double kLadderFactor = 1.01;

// T(i) = 100 x 1.01^i, i = 0..1199, built by repeated multiplication of a double (as the older
// program did) and stored in single precision.
const std::array<float, kLadderSize>& StepLadder();

// The raw change of cell (column, row) for one step of +1 or -1 (0 gives 0).
int StepFor(const CSheet& sheet, int column, int row, int step);

} // namespace zavo
