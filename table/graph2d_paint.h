#pragma once
// Paint2D: the 2D graph as an ordered list of primitives: plot background and bands, grid, axis labels,
// axes, live lines, curves, points, the hover mark and the rubber band. (The view-switch bitmap is the
// widget's own.)
#include "table/graph2d_state.h"
#include "table/graph_primitives.h"
#include "table/sheet.h"

namespace zavo {

// Colours of the 2D view (red, green, blue).
inline constexpr Rgb kPlotWhite{255, 255, 255};
inline constexpr Rgb kPlotCream{255, 251, 240};
inline constexpr Rgb kLimiterArea{221, 221, 221};
inline constexpr Rgb kLimiterAreaStacked{221, 213, 192};
inline constexpr Rgb kGridSilver{192, 192, 192};
inline constexpr Rgb kCurveRed{255, 0, 0};
inline constexpr Rgb kCurveGrey{128, 128, 128};
inline constexpr Rgb kPointYellow{255, 255, 0};
inline constexpr Rgb kSelectionBlue{0, 0, 255};
inline constexpr Rgb kCornerGreen{0, 128, 0};
inline constexpr Rgb kLiveLime{0, 255, 0};

// Texts of table 2 ids that mark the coolant and intake-air curves of a coded curve axis.
inline constexpr int kCoolantCurveId = 10010;
inline constexpr int kIntakeAirCurveId = 10020;

struct Paint2DStyle {
    int language = 0;
    Rgb controlColour{240, 240, 240};
    const TextMetrics* metrics = nullptr; // required
    bool shift = false;                   // modifier keys as the control read them last
    bool ctrl = false;
    Rgb text{0, 0, 0}; // texts on the control colour (the palette's text colour in dark themes)
};

// Appends the 2D view to `out` (which is not cleared). Needs Recompute2D.
void Paint2D(const Graph2D& graph, const CSheet& sheet, const LiveValues& live, const Paint2DStyle& style,
             GraphPrimitives& out);

} // namespace zavo
