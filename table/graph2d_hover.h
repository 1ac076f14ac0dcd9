#pragma once
// What the pointer is on in the 2D graph: the nearest point (which also makes its curve the current
// one), a marker line, or nothing; and the group of points that move together with a hovered point.
#include <vector>

#include "table/graph2d_state.h"
#include "table/sheet.h"

namespace zavo {

// A point is hovered closer than this many pixels; a marker line likewise horizontally.
inline constexpr int kHoverDistance = 5;

struct Hover2DResult {
    bool found = false;   // a nearest point exists: rebuild the status text
    bool repaint = false; // current curve, hover or interpolation preview changed
};

// Pointer move without a drag or rubber band. Updates currentCurve, hoverItem and preview.
Hover2DResult Hover2D(Graph2D& graph, const CSheet& sheet, const LiveValues& live, int x, int y);

// The points (ids) that move with point `id`: the point itself; with Shift its whole curve, with Ctrl
// every curve's point at its index, with both every point. A selected point also brings the selected
// points (with Shift the curves that hold one, with Ctrl the indexes that have one). Sorted by id.
std::vector<int> HoverGroup(const Graph2D& graph, const CSheet& sheet, int id, bool shift, bool ctrl);

// The sheet cell of a point: its index along the horizontal axis and its curve, placed as column and
// row (a collapsed axis gives its fixed point).
GridItem CellOfPoint(const Graph2D& graph, int id);

// Marker positions on the plot, and whether markers 2 and 3 apply (clamp flag and an "RPM" axis).
int Marker2X(const Graph2D& graph, const CSheet& sheet, const LiveValues& live);
bool MarkerApplies(const Graph2D& graph, const CSheet& sheet, int marker);

// A pointer clamped one pixel inside the plot, for the rubber band.
GridPoint ClampIntoPlot(const Graph2D& graph, int x, int y);

} // namespace zavo
