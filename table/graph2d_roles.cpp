/*
 * Picks the 2D graph's axis roles from the sheet's swap flag and its collapsed flags.
 * AssignAxisRoles writes the mode, the first and second axis, the horizontal and curve axes and
 * the curve count, which the range and paint code then read.
 */
#include "table/graph2d_roles.h"

#include <algorithm>
#include <utility>

namespace zavo {

int FirstGraphAxis(const CSheet& sheet) {
    return (sheet.flags & SF_SWAP_AXES) ? kAxisY : kAxisX;
}

int SecondGraphAxis(const CSheet& sheet) {
    return (sheet.flags & SF_SWAP_AXES) ? kAxisX : kAxisY;
}

void AssignAxisRoles(Graph2D& graph, const CSheet& sheet) {
    graph.firstAxis = FirstGraphAxis(sheet);
    graph.secondAxis = SecondGraphAxis(sheet);
    // X wins when both axes are collapsed.
    graph.graphMode = sheet.x.collapsed   ? kGraphModeXCollapsed
                      : sheet.y.collapsed ? kGraphModeYCollapsed
                                          : kGraphModeBoth;
    const bool firstCollapsed = sheet.Axis(graph.firstAxis).collapsed != 0;
    const bool secondCollapsed = sheet.Axis(graph.secondAxis).collapsed != 0;
    graph.curveCount = 1;
    switch (graph.graphMode) {
    // Y collapsed: the horizontal axis is X either way, and the roles are swapped back when X is
    // the second axis.
    case kGraphModeYCollapsed:
        graph.horizontalAxis = graph.firstAxis;
        graph.curveAxis = graph.secondAxis;
        if (firstCollapsed) std::swap(graph.horizontalAxis, graph.curveAxis);
        break;
    case kGraphModeXCollapsed:
        // X collapsed: the second axis runs horizontally unless it is collapsed too.
        if (!secondCollapsed) {
            graph.horizontalAxis = graph.secondAxis;
            graph.curveAxis = graph.firstAxis;
        } else {
            graph.horizontalAxis = graph.firstAxis;
            graph.curveAxis = graph.secondAxis;
        }
        break;
    default:
        graph.horizontalAxis = graph.firstAxis;
        graph.curveAxis = graph.secondAxis;
        // Only this mode has several curves: one per point of the second axis, from 1 to
        // kMaxCurves.
        graph.curveCount = std::clamp(sheet.Axis(graph.secondAxis).count, 1, kMaxCurves);
        break;
    }
}

} // namespace zavo
