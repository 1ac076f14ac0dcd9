/*
 * Turns the sheet's first and second graph axes and its data cells into a grid of projected,
 * coloured vertices for the 3D surface. BuildSurfaceAxis lists the grid positions along one axis,
 * with the table point each uses and whether it is a real point or an edge or marker position.
 * BuildSurface crosses the two lists, reads heights and selection states, and projects every
 * vertex through a projection that Recompute3D must already have built. IsLocalExtremum is
 * separate from the grid and tests whether a cell lies strictly above or below all its neighbours.
 */
#include "table/graph3d_surface.h"

#include <algorithm>

#include "table/graph2d_roles.h"
#include "table/graph3d_projection.h"
#include "table/graph_math.h"

namespace zavo {

namespace {

constexpr char kRpmAxisName[] = "RPM";

// Positions past kMaxGridPositions are dropped without notice, so count never runs past the
// arrays.
void Push(SurfaceAxis& axis, double position, int point, bool real, bool marker) {
    if (axis.count >= kMaxGridPositions) return;
    const std::size_t k = static_cast<std::size_t>(axis.count++);
    axis.position[k] = position;
    axis.point[k] = point;
    axis.real[k] = real ? 1 : 0;
    axis.marker[k] = marker ? 1 : 0;
}

// Keeps a fixed index inside the axis storage; a capacity of zero or less yields 0.
int ClampPoint(const CAxe& axis, int index) {
    return std::clamp(index, 0, std::max(axis.Capacity() - 1, 0));
}

} // namespace

// Maps a value linearly onto colour indexes 0 to 61 and clamps values outside that range. For
// example, bottom 0, top 100 and value 50 give 30.5. A zero span counts as one unit through
// SpanOrOne.
double ColourIndex(double value, double bottom, double top) {
    const double index = (value - bottom) / SpanOrOne(top - bottom) * kTopColourIndex;
    return std::clamp(index, 0.0, static_cast<double>(kTopColourIndex));
}

void BuildSurfaceAxis(SurfaceAxis& out, const CSheet& sheet, int axisBit) {
    const CAxe& axis = sheet.Axis(axisBit);
    out.axisBit = axisBit;
    out.count = 0;
    const int count = std::clamp(axis.count, 0, axis.Capacity());
    // Proportional axes place points at their values' offsets from rangeMin, with extra non-real
    // positions at 0 and at rangeMax that reuse the first and last points. Example: values 500,
    // 1000 and 2000 on a range of 0 to 3000 give positions 0, 500, 1000, 2000 and 3000 with points
    // 0, 0, 1, 2 and 2.
    if (axis.proportional && count > 0) {
        const double low = axis.rangeMin;
        const bool markerStep = (sheet.flags & SF_MARKER_CLAMP_1) && axis.name == kRpmAxisName;
        const bool markerHeight = markerStep && !axis.collapsed;
        // The surface runs flat out to the range's edges; an RPM axis with marker 1 steps up from it.
        Push(out, 0.0, 0, false, markerHeight);
        // This copy of the first point is flagged as a marker along with the edge. The strip from
        // the edge to the first value therefore sits at marker height, and a zero-width cell then
        // steps up to the real data.
        if (markerStep) Push(out, axis.Value(0) - low, 0, false, markerHeight);
        for (int k = 0; k < count; ++k) Push(out, axis.Value(k) - low, k, true, false);
        Push(out, static_cast<double>(axis.rangeMax) - low, count - 1, false, false);
    } else {
        // Otherwise the points sit one raw unit apart, in index order.
        for (int k = 0; k < count; ++k) Push(out, k, k, true, false);
    }
    // A single position would leave no cell to draw: a one-point axis shows as a strip one unit wide.
    if (out.count == 1) Push(out, out.position[0] + 1.0, out.point[0], false, false);
}

void BuildSurface(SurfaceGrid& grid, const CSheet& sheet, const Projection3D& projection,
                  const LiveValues& live) {
    BuildSurfaceAxis(grid.first, sheet, FirstGraphAxis(sheet));
    BuildSurfaceAxis(grid.second, sheet, SecondGraphAxis(sheet));
    const CAxe& firstAxis = sheet.Axis(grid.first.axisBit);
    const CAxe& secondAxis = sheet.Axis(grid.second.axisBit);
    const bool firstIsX = grid.first.axisBit == kAxisX;

    const CAxe& data = sheet.data;
    grid.heightBottom = data.colourByLimits ? data.minValue : data.rangeMin;
    grid.heightTop = data.colourByLimits ? data.maxValue : data.rangeMax;

    const bool tracking = (sheet.flags & SF_TRACK_LIVE) && sheet.liveState > 0;
    const int liveFirst = firstIsX ? sheet.liveColumn : sheet.liveRow;
    const int liveSecond = firstIsX ? sheet.liveRow : sheet.liveColumn;
    const double markerHeight = static_cast<double>(live.markers[0]) - data.rangeMin;

    // Vertices are stored with the first axis varying fastest: vertex (i, j) sits at i +
    // firstCount * j.
    grid.vertices.resize(static_cast<std::size_t>(grid.first.count * grid.second.count));
    for (int j = 0; j < grid.second.count; ++j) {
        const std::size_t sj = static_cast<std::size_t>(j);
        const int pointSecond = grid.second.point[sj];
        // A collapsed axis reads every position from its fixed point, so the surface repeats that
        // one row or column across the strip.
        const int cellSecond =
            secondAxis.collapsed ? ClampPoint(secondAxis, secondAxis.fixedIndex) : pointSecond;
        for (int i = 0; i < grid.first.count; ++i) {
            const std::size_t si = static_cast<std::size_t>(i);
            const int pointFirst = grid.first.point[si];
            const int cellFirst =
                firstAxis.collapsed ? ClampPoint(firstAxis, firstAxis.fixedIndex) : pointFirst;
            SurfaceVertex& v = grid.vertices[static_cast<std::size_t>(i + grid.first.count * j)];
            // The grid axes are first and second; which of them is X decides the cell's column and
            // row.
            v.column = firstIsX ? cellFirst : cellSecond;
            v.row = firstIsX ? cellSecond : cellFirst;
            const int cell = CellIndex(v.column, v.row);
            const bool onMarker = grid.first.marker[si] || grid.second.marker[sj];
            // Heights are raw offsets above the data range's minimum, matching Project. The colour
            // uses the absolute value measured against the colouring bounds chosen above.
            v.height = onMarker ? markerHeight : static_cast<double>(data.Value(cell)) - data.rangeMin;
            v.colourIndex = ColourIndex(v.height + data.rangeMin, grid.heightBottom, grid.heightTop);
            v.state = sheet.selection.cellStates[static_cast<std::size_t>(cell)];
            v.real = grid.first.real[si] && grid.second.real[sj];
            // Only real vertices at the live point's indexes are flagged, and only while live
            // tracking is on and the live state is positive. Edge positions that share the point
            // stay unflagged.
            v.live = tracking && v.real && pointFirst == liveFirst && pointSecond == liveSecond;
            const ProjectedPoint p =
                Project(projection, grid.first.position[si], v.height, grid.second.position[sj]);
            v.x = static_cast<float>(p.x);
            v.y = static_cast<float>(p.y);
            v.depth = p.depth;
        }
    }
}

bool IsLocalExtremum(const CSheet& sheet, int column, int row) {
    const int value = sheet.Cell(column, row);
    bool allLower = true;  // every neighbour is below the point
    bool allHigher = true; // every neighbour is above it
    int neighbours = 0;
    // The comparisons are strict, so a neighbour equal to the value makes the cell neither a
    // maximum nor a minimum.
    auto visit = [&](int c, int r) {
        const int n = sheet.Cell(c, r);
        ++neighbours;
        if (!(n < value)) allLower = false;
        if (!(n > value)) allHigher = false;
    };
    // Only neighbours along non-collapsed axes and inside the axis counts take part, and a cell
    // with none is never an extremum.
    if (!sheet.x.collapsed) {
        if (column > 0) visit(column - 1, row);
        if (column + 1 < sheet.x.count) visit(column + 1, row);
    }
    if (!sheet.y.collapsed) {
        if (row > 0) visit(column, row - 1);
        if (row + 1 < sheet.y.count) visit(column, row + 1);
    }
    return neighbours > 0 && (allLower || allHigher);
}

} // namespace zavo
