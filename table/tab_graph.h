#pragma once
// TTabGraph: the graph object of a table control, shared by its 2D and 3D views. The control keeps one,
// calls the Recompute functions when a relayout was requested and the Paint functions to get the
// primitives its painter draws.
#include <span>
#include <string>

#include "table/graph2d_state.h"
#include "table/graph3d_paint.h"
#include "table/graph3d_state.h"
#include "table/graph3d_surface.h"
#include "table/graph_primitives.h"
#include "table/sheet.h"
#include "table/tab_geometry.h"

namespace zavo {

struct TTabGraph {
    Graph2D view2D;
    Graph3D view3D;
    std::string dragText; // the hint / status text of both views
    SurfaceGrid surface;  // scratch space of the 3D painting, kept to avoid reallocating per frame
};

// The graph area of the control's layout: its margins and the client size.
inline GraphArea GraphAreaOf(const TabGeometry& geometry) {
    return GraphArea{geometry.graph.left,   geometry.graph.top, geometry.graph.right,
                     geometry.graph.bottom, geometry.width,     geometry.height};
}

// 2D: axis roles, ranges, layout and point positions.
void Recompute2D(TTabGraph& graph, std::span<CSheet> sheets, int shown, const GraphArea& area,
                 const LiveValues& live);

// 3D: the axis roles and ranges of the 2D view (which the 3D view draws over), then the projection.
void Recompute3D(TTabGraph& graph, std::span<CSheet> sheets, int shown, const GraphArea& area,
                 const LiveValues& live);

// The 3D view's primitives (appended to `out`). Needs Recompute3D.
void Paint3D(TTabGraph& graph, const CSheet& sheet, const GraphArea& area, const LiveValues& live,
             const Paint3DStyle& style, GraphPrimitives& out);

} // namespace zavo
