#pragma once
// Rotation and orthographic projection of the 3D graph, and its height palette.
#include <array>

#include "table/graph2d_state.h"
#include "table/graph3d_state.h"
#include "table/sheet.h"

namespace zavo {

// Room the 3D box leaves inside the graph area beside the legend panel, and the offset of its origin.
inline constexpr int kBoxMargin = 20;
inline constexpr int kBoxOffset = 10;
// Aspect shrink, and the band around 1.0 that snaps to exactly 1.0.
inline constexpr double kAspectShrink = 0.95;
inline constexpr double kAspectSnapLow = 0.94;
inline constexpr double kAspectSnapHigh = 1.06;

// The 63 height colours: linear between seven key colours at indexes 0, 15, 25, 32, 40, 52 and 61.
std::array<Rgb, kPaletteSize> BuildHeightPalette();

// Raw span an axis fills in the 3D box: rangeMax - rangeMin, or one raw unit when the range is a single
// value (a one-point axis would otherwise divide by zero).
double AxisSpan3D(const CAxe& axis);

// Recompute3D: the projection for the shown sheet in the graph area. Uses the ranges of the first,
// second and data axes, so the 2D ranges (ComputeGraphRanges) must be current.
void Recompute3D(Graph3D& graph, const CSheet& sheet, const GraphArea& area);

// Projects (offset along the first axis, height, offset along the second axis), all raw units above the
// ranges' minimums.
ProjectedPoint Project(const Projection3D& projection, double first, double height, double second);

} // namespace zavo
