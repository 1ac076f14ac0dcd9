#pragma once
// Where the engine is now in a table: the axis label picks the live quantity, the nearest breakpoint
// (or, for the sensor temperature, the interval) gives the index.
#include "table/sheet.h"

namespace zavo {

// The index of the live quantity on `axis`, or kNoLivePosition (-2) when the label names no live
// quantity or there is no live data. Below the first breakpoint: 0 (-1 for "RPM" with
// SF_MARKER_CLAMP_1 in `sheetFlags`).
int FindLivePosition(const LiveValues& live, int sheetFlags, const CAxe& axis);

// Recomputes liveColumn, liveRow and liveState of a sheet; true when any of them changed.
bool UpdateLivePosition(CSheet& sheet, const LiveValues& live);

} // namespace zavo
