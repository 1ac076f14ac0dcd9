#pragma once
// Paint3D: the 3D graph as an ordered list of primitives. Frame and axes, the surface cell by cell from
// far to near (four triangles per cell, coloured by height and subdivided where the colour changes, up
// to the chosen grain), value labels and the live point, the far axes again, and the legend panel.
#include "table/graph2d_state.h"
#include "table/graph3d_state.h"
#include "table/graph3d_surface.h"
#include "table/graph_primitives.h"
#include "table/sheet.h"

namespace zavo {

// Colours of the 3D view (red, green, blue).
inline constexpr Rgb kOneColourFill{136, 136, 255};
inline constexpr Rgb kBackFaceFill{192, 192, 192};
inline constexpr Rgb kSelectedEdge{0, 0, 255};
inline constexpr Rgb kCornerEdge{0, 128, 0};
inline constexpr Rgb kLegendScale{128, 128, 128};
inline constexpr Rgb kLiveValid{68, 244, 68};
inline constexpr Rgb kLivePartlyValid{244, 244, 68};

// Legend panel placement inside the graph area.
inline constexpr int kLegendBarLeft = 30;
inline constexpr int kLegendBarRight = 90;
inline constexpr int kLegendBarTop = 45;
inline constexpr int kLegendRotationTextTop = 25;
inline constexpr int kLegendBands = 61;

// Value label fonts: 9 points, 7 points when every value is labelled.
inline constexpr int kValueFont = 9;
inline constexpr int kValueFontAll = 7;

struct Paint3DStyle {
    int language = 0; // of the axis names (table 2)
    Rgb controlColour{240, 240, 240};
    const TextMetrics* metrics = nullptr; // required
    Rgb text{0, 0, 0}; // texts on the control colour (the palette's text colour in dark themes)
};

// Drawing order of the cells (painter's algorithm): each loop starts at the end of its axis that lies
// farther away (smaller depth), and the axis that is shorter on screen horizontally is the outer loop.
struct CellOrder {
    bool firstOuter = false;    // the first axis forms the outer loop
    bool firstReversed = false; // the loop along the first axis runs from its end down
    bool secondReversed = false;
    bool heightEndOn = false; // the height axis is seen end-on (top view)
    int firstDepthSign = 0;
    int secondDepthSign = 0;
};
CellOrder ComputeCellOrder(const Projection3D& projection);

// Calls visit(i, j) for every cell (i along the first axis, j along the second) in drawing order.
template <typename Visit>
void ForEachCellInOrder(int cellsFirst, int cellsSecond, const CellOrder& order, Visit visit) {
    const int outerCount = order.firstOuter ? cellsFirst : cellsSecond;
    const int innerCount = order.firstOuter ? cellsSecond : cellsFirst;
    const bool outerReversed = order.firstOuter ? order.firstReversed : order.secondReversed;
    const bool innerReversed = order.firstOuter ? order.secondReversed : order.firstReversed;
    for (int o = 0; o < outerCount; ++o) {
        const int outer = outerReversed ? outerCount - 1 - o : o;
        for (int n = 0; n < innerCount; ++n) {
            const int inner = innerReversed ? innerCount - 1 - n : n;
            if (order.firstOuter)
                visit(outer, inner);
            else
                visit(inner, outer);
        }
    }
}

// Appends the whole 3D view to `out` (which is not cleared). `grid` is scratch space, reusable.
void Paint3D(const Graph3D& graph, const CSheet& sheet, const GraphArea& area, const LiveValues& live,
             const Paint3DStyle& style, SurfaceGrid& grid, GraphPrimitives& out);

} // namespace zavo
