/*
 * Moves points and marker lines of the 2D graph with the pointer. BeginDrag2D stores the hovered
 * item, its curve, the grab offset and the starting values in graph.drag, and sets graph.dragging.
 * DragTo2D reads that state on each move and turns the pixel position into raw values. It writes
 * those values into the shown sheet or the live markers, normalises, and lets Rescale lay the
 * graph out again. EndDrag2D clears the flag. Items from 0 up are points, decoded by PointCurve
 * and PointIndex; the negative items name markers.
 */
#include "table/graph2d_drag.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "table/graph2d_hover.h"
#include "table/graph2d_layout.h"
#include "table/graph_math.h"
#include "table/normalise.h"

namespace zavo {

namespace {

constexpr char kRpmAxisName[] = "RPM";

int HorizontalKind(const Graph2D& graph) {
    return graph.horizontalAxis == kAxisX ? kNormaliseX : kNormaliseY;
}

// Horizontal offset of a horizontal value as the point positions use it (an index on an axis that is
// not proportional).
double HorizontalOffset(const CAxe& axis, int index, int value) {
    return axis.proportional ? static_cast<double>(value) - axis.rangeMin : index;
}

// A breakpoint of an axis that is not proportional is drawn at its index, so a drag cannot turn a pointer
// position into its value: such an axis moves only vertically.
bool MovesHorizontally(const Graph2D& graph, const CSheet& sheet, int item) {
    // Marker 2 moves sideways whatever the axis flags say; other negative items never do.
    if (item == kHoverMarker2) return true;
    if (item < 0) return false;
    const CAxe& axis = sheet.Axis(graph.horizontalAxis);
    return axis.editable && axis.proportional;
}

bool MovesVertically(const CSheet& sheet, int item) {
    if (item == kHoverMarker1) return true;
    return item >= 0 && sheet.data.editable;
}

// The sum is taken in 64 bits so the addition cannot overflow before ClampToInt.
int AddClamped(int value, int64_t delta) {
    return ClampToInt(static_cast<int64_t>(value) + delta);
}

// Rescale during a drag: ranges and layout again; where a scale changed, the pointer goes back onto the
// dragged item.
void Rescale(Graph2D& graph, std::span<CSheet> sheets, int shown, const LiveValues& live, int x, int y,
             int newHorizontal, int newData, Drag2DStep& step) {
    CSheet& sheet = sheets[static_cast<std::size_t>(shown)];
    // The old scales show afterwards whether Recompute2D changed them. An axis whose scale stayed
    // the same leaves the pointer alone.
    const double oldScaleX = graph.scaleX;
    const double oldScaleY = graph.scaleY;
    const GraphArea area = graph.area;
    Recompute2D(graph, sheets, shown, area, live);
    const int item = graph.drag.item;
    int px = x;
    int py = y;
    bool moved = false;
    if (graph.scaleX != oldScaleX && MovesHorizontally(graph, sheet, item)) {
        const CAxe& axis = sheet.Axis(graph.horizontalAxis);
        const double offset = item == kHoverMarker2 ? static_cast<double>(newHorizontal) - axis.rangeMin
                                                    : HorizontalOffset(axis, PointIndex(item), newHorizontal);
        // This inverts the drag mapping: the value offset times the scale, from plotLeft, plus the
        // grab offset. The item therefore sits under the same spot of the pointer as at the press.
        px = PixelOf(offset * graph.scaleX + graph.plotLeft + graph.drag.grabX);
        moved = true;
    }
    if (graph.scaleY != oldScaleY && MovesVertically(sheet, item)) {
        const double stacking = CurveStacking(graph, graph.drag.curve);
        py = PixelOf(graph.plotBottom - (newData + stacking - sheet.data.rangeMin) * graph.scaleY +
                     graph.drag.grabY);
        moved = true;
    }
    if (moved) {
        step.movePointer = true;
        step.pointerX = px;
        step.pointerY = py;
    }
}

} // namespace

void ClampMarkers(const CSheet& sheet, LiveValues& live) {
    if (!(sheet.x.name == kRpmAxisName)) return;
    // std::clamp needs low <= high, so a maximum below the minimum is raised to it. With limits
    // (100, 50), the marker becomes exactly 100.
    if (sheet.flags & SF_MARKER_CLAMP_1)
        live.markers[0] = std::clamp(live.markers[0], sheet.data.minValue,
                                     std::max(sheet.data.minValue, sheet.data.maxValue));
    const int low = sheet.x.minValue;
    const int high = std::max(sheet.x.minValue, sheet.x.maxValue);
    if (sheet.flags & SF_MARKER_CLAMP_2) live.markers[1] = std::clamp(live.markers[1], low, high);
    if (sheet.flags & SF_MARKER_CLAMP_3) live.markers[2] = std::clamp(live.markers[2], low, high);
}

bool BeginDrag2D(Graph2D& graph, const CSheet& sheet, const LiveValues& live, int x, int y) {
    if (graph.dragging) return false;
    const int item = graph.hoverItem;
    Graph2DDrag drag;
    drag.item = item;
    drag.curve = graph.currentCurve;
    // The grab offset is the distance from the item's pixel to the press, so an off-centre press
    // does not make the item jump. Points measure from their own pixel. Marker 1 measures from
    // plotLeft and its curve's start. Markers 2 and 3 measure from their horizontal pixel and
    // plotBottom.
    if (item >= 0) {
        const CAxe& horizontal = sheet.Axis(graph.horizontalAxis);
        if (!horizontal.editable && !sheet.data.editable) return false;
        const std::size_t id = static_cast<std::size_t>(item);
        drag.curve = PointCurve(item);
        drag.grabX = x - graph.pointX[id];
        drag.grabY = y - graph.pointY[id];
        drag.horizontalValue = horizontal.Value(PointIndex(item));
        drag.dataValue = sheet.data.Value(graph.CellOf(drag.curve, PointIndex(item)));
    } else if (item == kHoverMarker1) {
        drag.grabX = x - graph.plotLeft;
        drag.grabY = y - graph.startY[static_cast<std::size_t>(drag.curve)];
        drag.dataValue = live.markers[0];
    } else if (item == kHoverMarker2 || item == kHoverMarker3) {
        const int marker = item == kHoverMarker2 ? live.markers[1] : live.markers[2];
        drag.grabX = x - HorizontalPixel(graph, sheet, marker);
        drag.grabY = y - graph.plotBottom;
        drag.horizontalValue = marker;
    } else {
        return false;
    }
    graph.drag = drag;
    graph.dragging = 1;
    return true;
}

bool EndDrag2D(Graph2D& graph) {
    if (!graph.dragging) return false;
    graph.dragging = 0;
    return true;
}

Drag2DStep DragTo2D(Graph2D& graph, std::span<CSheet> sheets, int shown, LiveValues& live, int x, int y,
                    bool shift, bool ctrl) {
    Drag2DStep step;
    if (!graph.dragging || shown < 0 || static_cast<std::size_t>(shown) >= sheets.size()) return step;
    CSheet& sheet = sheets[static_cast<std::size_t>(shown)];
    // This is the pointer less the grab offset, relative to the plot's bottom-left corner; dy is
    // negative above the bottom.
    const int dx = x - graph.plotLeft - graph.drag.grabX;
    const int dy = y - graph.plotBottom - graph.drag.grabY;
    CAxe& horizontal = sheet.Axis(graph.horizontalAxis);
    const int item = graph.drag.item;

    if (item >= 0) {
        const int index = PointIndex(item);
        const int curve = PointCurve(item);
        const int cell = graph.CellOf(curve, index);
        const int oldHorizontal = horizontal.Value(index);
        const int oldData = sheet.data.Value(cell);
        int newHorizontal = oldHorizontal;
        if (MovesHorizontally(graph, sheet, item))
            newHorizontal = AddClamped(horizontal.rangeMin, FloorToInt(dx / graph.scaleX + 0.5));
        int newData = oldData;
        if (sheet.data.editable) {
            // Up means larger: dy = -100 at scaleY 2 gives rangeMin + 50, less the curve's
            // stacking offset, which Rescale adds back when placing the pointer.
            const int64_t value = static_cast<int64_t>(sheet.data.rangeMin) -
                                  FloorToInt(dy / graph.scaleY + 0.5) - CurveStacking(graph, curve);
            newData = ClampToInt(value);
        }
        horizontal.SetValue(index, newHorizontal);
        sheet.data.SetValue(cell, newData);
        const int kinds = kNormaliseData | HorizontalKind(graph);
        // Normalisation may change what was set. The values it leaves, not the requested ones,
        // decide the shift given to the group.
        Normalise(sheet, kinds);
        const int gotHorizontal = horizontal.Value(index);
        const int gotData = sheet.data.Value(cell);
        // If normalisation gives back the old values, nothing is reported and the group stays put.
        if (gotHorizontal == oldHorizontal && gotData == oldData) return step;
        const int64_t horizontalShift = static_cast<int64_t>(gotHorizontal) - oldHorizontal;
        const int64_t dataShift = static_cast<int64_t>(gotData) - oldData;

        // The points that move with it take the same differences: each point's value once, each
        // breakpoint along the horizontal axis once.
        std::vector<bool> indexMoved(static_cast<std::size_t>(kCurveStride), false);
        indexMoved[static_cast<std::size_t>(index)] = true;
        for (int other : HoverGroup(graph, sheet, item, shift, ctrl)) {
            if (other == item) continue;
            const int otherIndex = PointIndex(other);
            const int otherCell = graph.CellOf(PointCurve(other), otherIndex);
            if (dataShift != 0)
                sheet.data.SetValue(otherCell, AddClamped(sheet.data.Value(otherCell), dataShift));
            // Points on different curves can share a breakpoint index; indexMoved keeps that
            // breakpoint from being shifted twice.
            if (horizontalShift != 0 && !indexMoved[static_cast<std::size_t>(otherIndex)]) {
                indexMoved[static_cast<std::size_t>(otherIndex)] = true;
                horizontal.SetValue(otherIndex, AddClamped(horizontal.Value(otherIndex), horizontalShift));
            }
        }
        Normalise(sheet, kinds);
        step.changed = true;
        // Rescale gets the final normalised values, so the pointer goes back to where the item
        // really ended.
        Rescale(graph, sheets, shown, live, x, y, horizontal.Value(index), sheet.data.Value(cell), step);
        return step;
    }

    if (item == kHoverMarker1) {
        const int64_t value = static_cast<int64_t>(sheet.data.rangeMin) -
                              FloorToInt(dy / graph.scaleY + 0.5) - CurveStacking(graph, graph.drag.curve);
        live.markers[0] = ClampToInt(value);
        ClampMarkers(sheet, live);
        Normalise(sheet, 0);
        step.changed = true;
        Rescale(graph, sheets, shown, live, x, y, 0, live.markers[0], step);
        return step;
    }
    if (item == kHoverMarker2) {
        // Marker 2 uses the proportional horizontal mapping. Its data argument of 0 is unused,
        // because it never moves vertically in Rescale.
        live.markers[1] = AddClamped(horizontal.rangeMin, FloorToInt(dx / graph.scaleX + 0.5));
        ClampMarkers(sheet, live);
        step.changed = true;
        Rescale(graph, sheets, shown, live, x, y, live.markers[1], 0, step);
        return step;
    }
    // Marker 3 has no drag effect.
    return step;
}

} // namespace zavo
