#pragma once
// Percent mode (SF_PERCENT_OF_BASE): the sheet's cells hold percentages of a base table, which is
// interpolated at the sheet's own breakpoints; the absolute values are derived on every flush.
#include <span>

#include "table/sheet.h"

namespace zavo {

// Supplies the base table: `data` row-major with stride 50, `xs` and `ys` its breakpoints. Counts are
// clamped to the capacity and to the lengths given; false (nothing changed) when the sheet has no
// percent-mode arrays or a count is below 1.
bool SetBaseTable(CSheet& sheet, std::span<const int32_t> data, std::span<const int32_t> xs,
                  std::span<const int32_t> ys, int xCount, int yCount);

// Interpolates (and extrapolates) the base table bilinearly at every cell of the sheet.
void ResampleBase(CSheet& sheet);

// resultData = data x base / 100 rounded (showPercent set) or data itself.
void PercentToValues(CSheet& sheet);

} // namespace zavo
