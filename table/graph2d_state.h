#pragma once
// The 2D graph's part of the control's graph object (TTabGraph): axis roles, ranges, the plot
// rectangle and scales, the positions of every drawn point and the small hit layout the rubber band
// works on, and the pointer state (hover, drag).
#include <array>

#include "table/hit_layout.h"
#include "table/sheet.h"

namespace zavo {

// Point ids are curve x 50 + index along the horizontal axis. With swapped axes in mode 3 there can be
// 50 curves (the sheet's columns) of up to 30 points, so the arrays hold 50 curves of 50 points.
inline constexpr int kMaxCurves = kMaxColumns;
inline constexpr int kCurveStride = kMaxColumns;
inline constexpr int kMaxGraphPoints = kMaxCurves * kCurveStride;

// hoverItem values below 0.
inline constexpr int kHoverMarker1 = -1;
inline constexpr int kHoverMarker2 = -2;
inline constexpr int kHoverMarker3 = -3;
inline constexpr int kHoverNothing = -100;

// graphMode values.
inline constexpr int kGraphModeYCollapsed = 1;
inline constexpr int kGraphModeXCollapsed = 2;
inline constexpr int kGraphModeBoth = 3;

// The area the control gives the graph: its margins inside the control, and the control's size.
struct GraphArea {
    int left = 10;
    int top = 10;
    int right = 27;
    int bottom = 27;
    int width = 0; // the control's client width and height
    int height = 0;

    bool Contains(int px, int py) const {
        return px >= left && px < width - right && py >= top && py < height - bottom;
    }
};

struct Graph2DDrag {
    int item = kHoverNothing; // what is dragged: a point id or a marker (-1, -2, -3)
    int curve = 0;            // curve of the dragged item
    int grabX = 0;            // pointer minus the item's position at the press
    int grabY = 0;
    int horizontalValue = 0; // the item's values at the press
    int dataValue = 0;
};

struct Graph2D {
    // Axis roles (Recompute2D, from the shown sheet). Axes are named by kAxisX / kAxisY.
    int graphMode = kGraphModeBoth;
    int firstAxis = kAxisX;
    int secondAxis = kAxisY;
    int horizontalAxis = kAxisX;
    int curveAxis = kAxisY;
    int curveCount = 1;
    int currentCurve = 0;

    // Ranges beyond the axes' own rangeMin / rangeMax.
    int curveOffset = 0;
    int firstRowTop = 0;
    int dataTop = 0;
    bool percentMode = false; // the data axis is shown as raw percentages with scale 1.0

    // Layout.
    GraphArea area;
    int plotLeft = 0;
    int plotBottom = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    double scaleX = 1.0; // pixels per raw unit of the horizontal axis (per index when not proportional)
    double scaleY = 1.0; // pixels per raw unit of the data axis
    int alongStride = 1;
    int acrossStride = kRowStride;
    int baseIndex = 0;
    int pointCount = 0; // points per curve: the count of the horizontal axis

    // Point positions, by point id, and each curve's start height at the plot's left edge.
    std::array<int, kMaxGraphPoints> pointX{};
    std::array<int, kMaxGraphPoints> pointY{};
    std::array<int, kMaxCurves> startY{};
    HitLayout hitLayout;

    // Pointer state.
    int hoverItem = kHoverNothing;
    bool preview = false; // the pointer is on an interpolation corner: the interpolation is previewed
    int dragging = 0;
    Graph2DDrag drag;

    int CellOf(int curve, int index) const { return index * alongStride + curve * acrossStride + baseIndex; }
};

inline int PointId(int curve, int index) {
    return curve * kCurveStride + index;
}
inline int PointCurve(int id) {
    return id / kCurveStride;
}
inline int PointIndex(int id) {
    return id % kCurveStride;
}

} // namespace zavo
