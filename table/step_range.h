#pragma once
// Grid-step records of an axis: the graphs pick the record for the span they draw.
#include <span>

#include "table/sheet.h"

namespace zavo {

// Stores records in order: the list ends at the first record whose third double (second step) is 0;
// at most five are kept, a sixth and later overwrite the fifth.
void StoreStepRanges(CAxe& axis, std::span<const StepRange> records);

// The first record whose threshold is at least `span`, else the last; four steps of 1.0 when the axis
// is not proportional or has no records.
void SelectStepRange(CAxe& axis, double span);

} // namespace zavo
