#pragma once
// The value ranges the graphs draw (rangeMin / rangeMax of the shown sheet's axes, plus the stacking of
// several curves): found over the sheet and the sheets linked to it, extended by the auxiliary markers,
// and widened outwards to whole grid steps so that the curves never touch the plot's edges.
#include <span>

#include "table/graph2d_state.h"
#include "table/sheet.h"

namespace zavo {

// The grid-step record for a span of shown units: the first record whose threshold the span does not
// exceed, else the last; four steps of 1.0 for an axis that is not proportional or has no records.
StepRange PickStepRange(const CAxe& axis, double span);
// The same choice over the fixed records that percent mode uses instead of the data axis's own.
StepRange PickPercentStepRange(double span);

struct WidenedRange {
    int rangeMin = 0;
    int rangeMax = 0;
};

// Widens a raw range outwards by a fifth of `step` (shown units) and out to whole steps; a range that
// lay on one side of zero stays there. An empty result is opened to one step. A step that is not
// positive leaves the range as it is.
WidenedRange WidenRange(int rangeMin, int rangeMax, double scale, double step);

// Algorithms 2 of the 2D graph, run before every layout: writes rangeMin / rangeMax and
// currentStepRange of the shown sheet's first, second and data axis, and curveOffset, firstRowTop,
// dataTop and percentMode of the graph. `graph` must hold the axis roles (AssignAxisRoles).
void ComputeGraphRanges(Graph2D& graph, std::span<CSheet> sheets, int shown, const LiveValues& live);

} // namespace zavo
