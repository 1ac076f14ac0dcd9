#pragma once
// The 2D graph's layout: the plot rectangle inside the graph area, the scales, and the position of
// every point of every curve with its small hit rectangle (the rubber band selects over those).
#include <span>

#include "table/graph2d_state.h"
#include "table/sheet.h"

namespace zavo {

// Margins of the plot inside the graph area (Algorithms 3).
inline constexpr int kPlotLeftInset = 45;
inline constexpr int kPlotBottomInset = 18;
inline constexpr int kPlotWidthLoss = 75;
inline constexpr int kPlotOneCurveGain = 15; // one curve needs no room for curve labels on the right
inline constexpr int kPlotHeightLoss = 26;
inline constexpr int kPointHitHalf = 2; // a point's hit rectangle reaches 2 pixels each way

// The marker-1 start point applies: SF_MARKER_CLAMP_1 and a horizontal axis named "RPM".
bool HasMarker1Start(const Graph2D& graph, const CSheet& sheet);

// Plot rectangle, scales, strides and the current curve (Algorithms 3). Needs roles and ranges.
void LayoutGraph2D(Graph2D& graph, const CSheet& sheet, const GraphArea& area);

// Positions of the points and their hit rectangles (Algorithms 4). Needs the layout.
void PlacePoints2D(Graph2D& graph, const CSheet& sheet, const LiveValues& live);

// Recompute2D: axis roles, ranges, layout and point positions for the shown sheet.
void Recompute2D(Graph2D& graph, std::span<CSheet> sheets, int shown, const GraphArea& area,
                 const LiveValues& live);

// Pixel of a horizontal value on the grid and of a data value of the current curve's band (the
// rounded forms the grid lines, labels and markers use).
int HorizontalPixel(const Graph2D& graph, const CSheet& sheet, double value);
int DataPixel(const Graph2D& graph, const CSheet& sheet, double value);

// Stacking of curve c: how far its values are lifted above the curves below it.
int CurveStacking(const Graph2D& graph, int curve);

} // namespace zavo
