/*
 * Computes the 2D graph's geometry from the shown sheet in a fixed order. Recompute2D assigns axis
 * roles and ranges, then LayoutGraph2D derives the plot rectangle, scales, strides, base index,
 * current curve and point count. PlacePoints2D then turns each cell value into a pixel position
 * and a hit rectangle. Curves are stacked vertically, with curve c lifted by (curveCount - c - 1)
 * * curveOffset data units, so curve 0 sits highest. HorizontalPixel and DataPixel convert single
 * values with the same scales, for grid lines and markers.
 */
#include "table/graph2d_layout.h"

#include <algorithm>
#include <cmath>

#include "table/graph2d_ranges.h"
#include "table/graph2d_roles.h"
#include "table/graph_math.h"

namespace zavo {

namespace {
constexpr char kRpmAxisName[] = "RPM";
}

bool HasMarker1Start(const Graph2D& graph, const CSheet& sheet) {
    return (sheet.flags & SF_MARKER_CLAMP_1) && sheet.Axis(graph.horizontalAxis).name == kRpmAxisName;
}

// E.g. with 3 curves and curveOffset 10, curve 0 is lifted 20, curve 1 is lifted 10 and curve 2 is
// lifted 0, converted through ClampToInt.
int CurveStacking(const Graph2D& graph, int curve) {
    return ClampToInt(static_cast<double>(graph.curveCount - curve - 1) * graph.curveOffset);
}

void LayoutGraph2D(Graph2D& graph, const CSheet& sheet, const GraphArea& area) {
    graph.area = area;
    graph.plotLeft = area.left + kPlotLeftInset;
    // Pixel y grows downward, so plotBottom is the larger y and values are subtracted from it.
    graph.plotBottom = area.height - area.bottom - kPlotBottomInset;
    // E.g. area width 400 with left and right margins of 10 gives 400 - 10 - 10 - 75 = 305 pixels,
    // or 320 with a single curve.
    graph.plotWidth = area.width - area.left - area.right - kPlotWidthLoss;
    if (graph.curveCount == 1) graph.plotWidth += kPlotOneCurveGain;
    graph.plotHeight = area.height - area.top - area.bottom - kPlotHeightLoss;

    const CAxe& horizontal = sheet.Axis(graph.horizontalAxis);
    // A range of a single value (one point of a non-proportional axis, a flat curve whose grid record
    // has a step below one raw unit) would divide by zero; it spans one raw unit instead.
    graph.scaleX =
        graph.plotWidth / SpanOrOne(static_cast<double>(horizontal.rangeMax) - horizontal.rangeMin);
    // The vertical span runs from the data minimum up to dataTop, which is set by the range step,
    // rather than up to the data maximum.
    graph.scaleY = graph.plotHeight / SpanOrOne(static_cast<double>(graph.dataTop) - sheet.data.rangeMin);

    // With X horizontal, neighbouring points along a curve are adjacent cells and curves are whole
    // rows apart; with Y horizontal the two strides swap.
    graph.alongStride = graph.horizontalAxis == kAxisX ? 1 : kRowStride;
    graph.acrossStride = graph.horizontalAxis == kAxisX ? kRowStride : 1;
    const CAxe& curveAxis = sheet.Axis(graph.curveAxis);
    graph.baseIndex = 0;
    // A collapsed curve axis pins the curve to its fixed index. std::max keeps the clamp range
    // valid when the capacity is 0.
    if (curveAxis.collapsed) {
        const int fixed = std::clamp(curveAxis.fixedIndex, 0, std::max(curveAxis.Capacity() - 1, 0));
        graph.baseIndex = fixed * graph.acrossStride;
    }
    // Pulls the current curve back into range after the curve count shrinks.
    graph.currentCurve = graph.curveCount == 1 ? 0 : std::clamp(graph.currentCurve, 0, graph.curveCount - 1);
    graph.pointCount = std::clamp(horizontal.count, 0, horizontal.Capacity());
}

void PlacePoints2D(Graph2D& graph, const CSheet& sheet, const LiveValues& live) {
    const CAxe& horizontal = sheet.Axis(graph.horizontalAxis);
    const bool marker1 = HasMarker1Start(graph, sheet);
    HitLayout& hits = graph.hitLayout;
    // Resets all hit rectangles, so cells not placed below keep a default-constructed ItemRect.
    hits = HitLayout{};
    hits.width = graph.area.width;
    hits.height = graph.area.height;
    hits.columnCount = sheet.x.count;
    hits.rowCount = sheet.y.count;
    const double dataMin = sheet.data.rangeMin;

    for (int c = 0; c < graph.curveCount; ++c) {
        const double stacking = CurveStacking(graph, c);
        // Index -1 is the curve's start point, taken from marker 1's live value or from the
        // curve's first cell; only its y is kept, in startY.
        for (int i = -1; i < graph.pointCount; ++i) {
            double offset = 0.0;
            double value = 0.0;
            if (i < 0) {
                value = marker1 ? live.markers[0]
                                : (graph.pointCount > 0 ? sheet.data.Value(graph.CellOf(c, 0)) : 0);
            } else {
                // A proportional axis places points by value, e.g. values 1000 and 2000 with
                // rangeMin 1000 and scaleX 0.1 put the second point 100 pixels right of plotLeft;
                // otherwise points are one index apart.
                offset = horizontal.proportional
                             ? static_cast<double>(horizontal.Value(i)) - horizontal.rangeMin
                             : i;
                value = sheet.data.Value(graph.CellOf(c, i));
            }
            // E.g. value 50, dataMin 20 and stacking 10 place the point 40 raw units above
            // plotBottom, times scaleY.
            value = value - dataMin + stacking;
            const int px = PixelOf(graph.plotLeft + offset * graph.scaleX);
            const int py = PixelOf(graph.plotBottom - value * graph.scaleY);
            if (i < 0) {
                graph.startY[static_cast<std::size_t>(c)] = py;
                continue;
            }
            const std::size_t id = static_cast<std::size_t>(PointId(c, i));
            graph.pointX[id] = px;
            graph.pointY[id] = py;
            const int cell = graph.CellOf(c, i);
            ItemRect& rect = hits.cells[static_cast<std::size_t>(cell)];
            rect = ItemRect{px - kPointHitHalf, py - kPointHitHalf, px + kPointHitHalf, py + kPointHitHalf,
                            true};
        }
    }
}

void Recompute2D(Graph2D& graph, std::span<CSheet> sheets, int shown, const GraphArea& area,
                 const LiveValues& live) {
    // An out-of-range sheet index recomputes nothing and leaves the graph's previous state in
    // place.
    if (shown < 0 || static_cast<std::size_t>(shown) >= sheets.size()) return;
    CSheet& sheet = sheets[static_cast<std::size_t>(shown)];
    AssignAxisRoles(graph, sheet);
    ComputeGraphRanges(graph, sheets, shown, live);
    LayoutGraph2D(graph, sheet, area);
    PlacePoints2D(graph, sheet, live);
}

int HorizontalPixel(const Graph2D& graph, const CSheet& sheet, double value) {
    const CAxe& horizontal = sheet.Axis(graph.horizontalAxis);
    // Rounds half up with floor(+0.5) before adding plotLeft, the form that the grid lines, labels
    // and markers share.
    return PixelOf(graph.plotLeft + std::floor((value - horizontal.rangeMin) * graph.scaleX + 0.5));
}

int DataPixel(const Graph2D& graph, const CSheet& sheet, double value) {
    // Uses the current curve's stacking, so data values land in the band of the curve being
    // edited.
    const double stacking = CurveStacking(graph, graph.currentCurve);
    return PixelOf(graph.plotBottom -
                   std::floor((value - sheet.data.rangeMin + stacking) * graph.scaleY + 0.5));
}

} // namespace zavo
