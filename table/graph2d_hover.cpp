#include "table/graph2d_hover.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "table/graph2d_layout.h"
#include "table/graph_math.h"

namespace zavo {

namespace {

// Markers apply only when the horizontal axis carries this name, in addition to the sheet's clamp
// flag.
constexpr char kRpmAxisName[] = "RPM";

// Maps the point to its sheet cell through CellOf and tests that cell's selection bit, so the cell
// index must lie inside cellStates.
bool PointSelected(const Graph2D& graph, const CSheet& sheet, int curve, int index) {
    const int cell = graph.CellOf(curve, index);
    return (sheet.selection.cellStates[static_cast<std::size_t>(cell)] & kItemSelected) != 0;
}

// Computed in double so the squared differences cannot overflow int; the length is then converted
// by TruncToInt, e.g. (0,0) to (3,4) gives 5.
int Distance(int x0, int y0, int x1, int y1) {
    const double dx = static_cast<double>(x0) - x1;
    const double dy = static_cast<double>(y0) - y1;
    return TruncToInt(std::sqrt(dx * dx + dy * dy));
}

} // namespace

// Marker 1 maps to clamp flag 1 and 2 to flag 2; any other number, including 0, maps to flag 3.
bool MarkerApplies(const Graph2D& graph, const CSheet& sheet, int marker) {
    const int flag = marker == 1 ? SF_MARKER_CLAMP_1 : marker == 2 ? SF_MARKER_CLAMP_2 : SF_MARKER_CLAMP_3;
    return (sheet.flags & flag) && sheet.Axis(graph.horizontalAxis).name == kRpmAxisName;
}

// Marker n sits at live.markers[n - 1], so marker 2 reads index 1.
int Marker2X(const Graph2D& graph, const CSheet& sheet, const LiveValues& live) {
    return HorizontalPixel(graph, sheet, live.markers[1]);
}

// The cell number is row * kRowStride + column, so the remainder gives the column and the quotient
// gives the row.
GridItem CellOfPoint(const Graph2D& graph, int id) {
    const int cell = graph.CellOf(PointCurve(id), PointIndex(id));
    return GridItem{cell % kRowStride, cell / kRowStride};
}

// Keeps one pixel inside each plot edge. std::max keeps each upper bound at or above its lower
// bound when the plot is under two pixels wide or tall, since std::clamp needs lo <= hi; e.g.
// plotLeft 45 and width 200 allow x from 46 to 244.
GridPoint ClampIntoPlot(const Graph2D& graph, int x, int y) {
    const int left = graph.plotLeft + 1;
    const int right = std::max(left, graph.plotLeft + graph.plotWidth - 1);
    const int top = graph.plotBottom - graph.plotHeight + 1;
    const int bottom = std::max(top, graph.plotBottom - 1);
    return GridPoint{std::clamp(x, left, right), std::clamp(y, top, bottom)};
}

Hover2DResult Hover2D(Graph2D& graph, const CSheet& sheet, const LiveValues& live, int x, int y) {
    Hover2DResult result;
    // Outside the graph area nothing changes, not even the current curve, and found stays false.
    if (!graph.area.Contains(x, y)) return result;
    const bool starts = HasMarker1Start(graph, sheet);
    // The strict comparisons below make ties go to the earlier candidate: a curve's start point
    // before its points, and lower curves before higher ones.
    int best = std::numeric_limits<int>::max();
    int bestItem = kHoverNothing;
    int bestCurve = -1;
    for (int c = 0; c < graph.curveCount; ++c) {
        if (starts) {
            const int d = Distance(x, y, graph.plotLeft, graph.startY[static_cast<std::size_t>(c)]);
            if (d < best) {
                best = d;
                bestItem = kHoverMarker1;
                bestCurve = c;
            }
        }
        for (int i = 0; i < graph.pointCount; ++i) {
            const std::size_t id = static_cast<std::size_t>(PointId(c, i));
            const int d = Distance(x, y, graph.pointX[id], graph.pointY[id]);
            if (d < best) {
                best = d;
                bestItem = PointId(c, i);
                bestCurve = c;
            }
        }
    }
    // This is reached with no candidate when there are no curves, or when there are no points and
    // no start points.
    if (bestCurve < 0) return result;
    result.found = true;
    // The nearest curve becomes current even when the pointer is farther than kHoverDistance from
    // it.
    if (bestCurve != graph.currentCurve) {
        graph.currentCurve = bestCurve;
        result.repaint = true;
    }
    // Strictly less than: with a distance of 5, only 0 to 4 pixels hover.
    int hover = best < kHoverDistance ? bestItem : kHoverNothing;
    if (hover == kHoverNothing) {
        // Marker lines are tested only horizontally, and marker 2 wins over marker 3 when both are
        // in reach.
        if (MarkerApplies(graph, sheet, 2) && std::abs(x - Marker2X(graph, sheet, live)) < kHoverDistance)
            hover = kHoverMarker2;
        else if (MarkerApplies(graph, sheet, 3) &&
                 std::abs(x - HorizontalPixel(graph, sheet, live.markers[2])) < kHoverDistance)
            hover = kHoverMarker3;
    }
    // A point on a corner of the interpolation rectangle previews the interpolation instead.
    bool preview = false;
    // Point ids are the non-negative items, as DrawHover also treats them; a corner cell clears
    // the hover and sets the preview instead.
    if (hover >= 0) {
        const int cell = graph.CellOf(PointCurve(hover), PointIndex(hover));
        if (sheet.selection.cellStates[static_cast<std::size_t>(cell)] & kItemCorner) {
            preview = true;
            hover = kHoverNothing;
        }
    }
    // The old hover and preview are compared before being overwritten, so repaint reflects a real
    // change.
    if (hover != graph.hoverItem || preview != graph.preview) result.repaint = true;
    graph.hoverItem = hover;
    graph.preview = preview;
    return result;
}

// The bitset is indexed by point id, so ids must stay below kMaxGraphPoints. Reading it back in
// order yields ids sorted ascending, and ids added twice appear once.
std::vector<int> HoverGroup(const Graph2D& graph, const CSheet& sheet, int id, bool shift, bool ctrl) {
    std::bitset<kMaxGraphPoints> in;
    const int curve = PointCurve(id);
    const int index = PointIndex(id);
    auto addCurve = [&](int c) {
        for (int i = 0; i < graph.pointCount; ++i) in.set(static_cast<std::size_t>(PointId(c, i)));
    };
    auto addIndex = [&](int i) {
        for (int c = 0; c < graph.curveCount; ++c) in.set(static_cast<std::size_t>(PointId(c, i)));
    };
    in.set(static_cast<std::size_t>(id));
    if (shift && ctrl) {
        for (int c = 0; c < graph.curveCount; ++c) addCurve(c);
    } else if (shift) {
        addCurve(curve);
    } else if (ctrl) {
        addIndex(index);
    }
    // The selection widens the group only when the hovered point is itself selected; Shift and
    // Ctrl then apply to each selected point's curve and index.
    if (PointSelected(graph, sheet, curve, index)) {
        for (int c = 0; c < graph.curveCount; ++c) {
            for (int i = 0; i < graph.pointCount; ++i) {
                if (!PointSelected(graph, sheet, c, i)) continue;
                in.set(static_cast<std::size_t>(PointId(c, i)));
                if (shift) addCurve(c);
                if (ctrl) addIndex(i);
            }
        }
    }
    std::vector<int> group;
    for (int k = 0; k < kMaxGraphPoints; ++k)
        if (in.test(static_cast<std::size_t>(k))) group.push_back(k);
    return group;
}

} // namespace zavo
