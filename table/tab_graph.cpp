/*
 * Forwards the control's calls to the 2D and 3D graph functions with the parts of its single
 * TTabGraph each one needs. The 3D recompute runs the 2D view's axis roles and ranges first and
 * only then the projection, and 3D painting reuses the graph's surface grid.
 */
#include "table/tab_graph.h"

#include "table/graph2d_layout.h"
#include "table/graph2d_ranges.h"
#include "table/graph2d_roles.h"
#include "table/graph3d_projection.h"

namespace zavo {

void Recompute2D(TTabGraph& graph, std::span<CSheet> sheets, int shown, const GraphArea& area,
                 const LiveValues& live) {
    Recompute2D(graph.view2D, sheets, shown, area, live);
}

void Recompute3D(TTabGraph& graph, std::span<CSheet> sheets, int shown, const GraphArea& area,
                 const LiveValues& live) {
    // An out-of-range sheet index leaves both views unchanged.
    if (shown < 0 || static_cast<std::size_t>(shown) >= sheets.size()) return;
    const CSheet& sheet = sheets[static_cast<std::size_t>(shown)];
    AssignAxisRoles(graph.view2D, sheet);
    ComputeGraphRanges(graph.view2D, sheets, shown, live);
    Recompute3D(graph.view3D, sheet, area);
}

void Paint3D(TTabGraph& graph, const CSheet& sheet, const GraphArea& area, const LiveValues& live,
             const Paint3DStyle& style, GraphPrimitives& out) {
    Paint3D(graph.view3D, sheet, area, live, style, graph.surface, out);
}

} // namespace zavo
