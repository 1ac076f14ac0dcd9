#pragma once
// The page's side of its three table sheets: an output table's Y axis set up for lambda or AFR, and the
// six points of a table written into its sheet and read from it (row j: the Y value and the value of
// the single column).
#include <cstdint>

#include "params/page_values.h"
#include "table/sheet.h"

namespace zavo {

// The Y-axis settings of an output table for OutMode `mode`, written into the sheet's Y axis directly
// (the values are not converted): AFR 0..1000 at 0.1, named "AFR", with the AFR grid steps; lambda
// 0..3200 at 0.001, named "Lambda", with the lambda grid steps. No unit in either.
void SetOutputYAxis(CSheet& sheet, uint8_t mode);

// The six points into the sheet (Y values and column 0), and back.
void ShowCurve(CSheet& sheet, const CurvePoints& points);
CurvePoints CurveOf(const CSheet& sheet);

} // namespace zavo
