// Hover search, hover groups and dragging in the 2D graph.
#include <gtest/gtest.h>

#include <vector>

#include "graph_test_sheets.h"
#include "table/graph2d_drag.h"
#include "table/graph2d_hover.h"
#include "table/graph2d_layout.h"

namespace zavo {
namespace {

using namespace graph_test;

// Output 0 in AFR: points at x 80, 100, 121, 141, 162, 182 and y 184, 159, 133, 108, 83, 58.
struct OutputFixture {
    SheetBook book;
    int index = AddOutputCurve(book, kOut0Afr, kOut0Mv);
    Graph2D graph;
    LiveValues live;

    OutputFixture() { Layout(); }
    CSheet& Sheet() { return book.At(index); }
    void Layout() { Recompute2D(graph, Sheets(book), index, OutputTableArea(), live); }
    int X(int i) const { return graph.pointX[static_cast<std::size_t>(i)]; }
    int Y(int i) const { return graph.pointY[static_cast<std::size_t>(i)]; }
    void Select(std::initializer_list<int> rows) {
        for (int r : rows) Sheet().selection.cellStates[CellIndex(0, r)] = kItemSelected;
    }
    // Hover at the point's place and grab it there.
    void Grab(int i) {
        Hover2D(graph, Sheet(), live, X(i), Y(i));
        ASSERT_EQ(graph.hoverItem, i);
        ASSERT_TRUE(BeginDrag2D(graph, Sheet(), live, X(i), Y(i)));
    }
    Drag2DStep MoveTo(int x, int y, bool shift = false, bool ctrl = false) {
        return DragTo2D(graph, Sheets(book), index, live, x, y, shift, ctrl);
    }
    std::vector<int> Voltages() {
        std::vector<int> v;
        for (int r = 0; r < 6; ++r) v.push_back(Sheet().Cell(0, r));
        return v;
    }
    std::vector<int> Afr() {
        std::vector<int> v;
        for (int r = 0; r < 6; ++r) v.push_back(Sheet().y.Value(r));
        return v;
    }
};

TEST(Hover2D, DistanceBelowFivePixelsHovers) {
    struct Case {
        int dx, dy, item;
    };
    const Case cases[] = {
        {0, 0, 1},
        {4, 0, 1},
        {5, 0, kHoverNothing},
        {3, 3, 1},             // sqrt(18) cuts to 4
        {4, 3, kHoverNothing}, // exactly 5
        {0, -4, 1},
    };
    for (const Case& tc : cases) {
        OutputFixture f;
        const Hover2DResult r = Hover2D(f.graph, f.Sheet(), f.live, f.X(1) + tc.dx, f.Y(1) + tc.dy);
        EXPECT_TRUE(r.found);
        EXPECT_EQ(f.graph.hoverItem, tc.item) << tc.dx << "," << tc.dy;
    }
}

TEST(Hover2D, OutsideTheGraphAreaFindsNothing) {
    OutputFixture f;
    EXPECT_FALSE(Hover2D(f.graph, f.Sheet(), f.live, 5, 100).found);   // left of the area
    EXPECT_FALSE(Hover2D(f.graph, f.Sheet(), f.live, 100, 220).found); // in the bottom margin
    EXPECT_EQ(f.graph.hoverItem, kHoverNothing);
}

TEST(Hover2D, InterpolationCornerPreviewsInsteadOfHovering) {
    OutputFixture f;
    f.Sheet().selection.cellStates[CellIndex(0, 0)] = kItemSelected | kItemCorner;
    const Hover2DResult r = Hover2D(f.graph, f.Sheet(), f.live, f.X(0), f.Y(0));
    EXPECT_TRUE(r.repaint);
    EXPECT_EQ(f.graph.hoverItem, kHoverNothing);
    EXPECT_TRUE(f.graph.preview);
    // Moving off the corner ends the preview.
    EXPECT_TRUE(Hover2D(f.graph, f.Sheet(), f.live, f.X(3), f.Y(3)).repaint);
    EXPECT_FALSE(f.graph.preview);
    EXPECT_EQ(f.graph.hoverItem, 3);
}

TEST(Hover2D, NearestCurveBecomesCurrent) {
    SheetBook book;
    const int index = AddGrid(book, 4, 3, [](int c, int r) { return 100 * c + 50 * r; });
    Graph2D graph;
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 400, 300}, LiveValues{});
    ASSERT_EQ(graph.currentCurve, 0);
    const std::size_t id = static_cast<std::size_t>(PointId(2, 1));
    const Hover2DResult r =
        Hover2D(graph, book.At(index), LiveValues{}, graph.pointX[id] + 20, graph.pointY[id]);
    EXPECT_TRUE(r.repaint);
    EXPECT_EQ(graph.currentCurve, 2);
    EXPECT_EQ(graph.hoverItem, kHoverNothing); // 20 pixels away: the curve, but no point
}

TEST(HoverGroup, ByModifiersAndSelection) {
    SheetBook book;
    const int index = AddGrid(book, 4, 3, [](int c, int r) { return 100 * c + 50 * r; });
    Graph2D graph;
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 400, 300}, LiveValues{});
    CSheet& sheet = book.At(index);
    // Curves are rows (3), points are columns (4). Select (column 3, row 2) = point id 2 x 50 + 3.
    sheet.selection.cellStates[CellIndex(3, 2)] = kItemSelected;
    struct Case {
        int id;
        bool shift, ctrl;
        std::vector<int> group;
    };
    const Case cases[] = {
        {PointId(0, 1), false, false, {1}},
        {PointId(0, 1), true, false, {0, 1, 2, 3}},
        {PointId(0, 1), false, true, {1, 51, 101}},
        {PointId(0, 1), true, true, {0, 1, 2, 3, 50, 51, 52, 53, 100, 101, 102, 103}},
        {PointId(2, 3), false, false, {103}},
        // The selected point: with Shift its curve, with Ctrl its index on every curve.
        {PointId(2, 3), true, false, {100, 101, 102, 103}},
        {PointId(2, 3), false, true, {3, 53, 103}},
    };
    for (const Case& tc : cases) {
        EXPECT_EQ(HoverGroup(graph, sheet, tc.id, tc.shift, tc.ctrl), tc.group)
            << tc.id << tc.shift << tc.ctrl;
    }
    // A selected hovered point brings the other selected points along.
    sheet.selection.cellStates[CellIndex(0, 0)] = kItemSelected;
    EXPECT_EQ(HoverGroup(graph, sheet, PointId(2, 3), false, false), (std::vector<int>{0, 103}));
    EXPECT_EQ(HoverGroup(graph, sheet, PointId(2, 3), false, true),
              (std::vector<int>{0, 3, 50, 53, 100, 103}));
    // An unselected one does not.
    EXPECT_EQ(HoverGroup(graph, sheet, PointId(1, 1), false, false), (std::vector<int>{51}));
}

TEST(Drag2D, PointFollowsThePointerInRawSteps) {
    OutputFixture f;
    f.Grab(2);
    // 38 pixels up: 90 pixels above the plot bottom -> 3553 mV; the AFR stays at 13.2.
    const Drag2DStep step = f.MoveTo(f.X(2), f.Y(2) - 38);
    EXPECT_TRUE(step.changed);
    EXPECT_FALSE(step.movePointer); // ranges unchanged
    EXPECT_EQ(f.Voltages(), (std::vector<int>{30, 1024, 3553, 3012, 4006, 5000}));
    EXPECT_EQ(f.Afr(), (std::vector<int>{100, 116, 132, 148, 164, 180}));
    EXPECT_TRUE(EndDrag2D(f.graph));
    EXPECT_FALSE(EndDrag2D(f.graph));
}

TEST(Drag2D, StepUndoneByNormalisationChangesNothing) {
    OutputFixture f;
    f.Grab(5);
    // Above the 5000 mV limit and at the same AFR: clamped back to where it was.
    const Drag2DStep step = f.MoveTo(f.X(5), f.Y(5) - 40);
    EXPECT_FALSE(step.changed);
    EXPECT_EQ(f.Voltages()[5], 5000);
}

TEST(Drag2D, DraggingPastANeighbourPushesIt) {
    OutputFixture f;
    f.Grab(2);
    // x 144 is AFR 15.0, beyond point 3 (14.8): the neighbour is pushed to 15.1 and drawn there.
    EXPECT_TRUE(f.MoveTo(144, f.Y(2)).changed);
    EXPECT_EQ(f.Afr(), (std::vector<int>{100, 116, 150, 151, 164, 180}));
    EXPECT_EQ(f.X(3), 55 + static_cast<int>((151 - 80) * f.graph.scaleX));
    // Back again: the pushed neighbour springs back to its place.
    EXPECT_TRUE(f.MoveTo(121, f.Y(2)).changed);
    EXPECT_EQ(f.Afr(), (std::vector<int>{100, 116, 132, 148, 164, 180}));
}

TEST(Drag2D, BeyondTheRangeGrowsItAndMovesThePointer) {
    OutputFixture f;
    f.Grab(5);
    // 40 pixels right: AFR 21.1, beyond the drawn 8..20. The range grows to 0..40 and the pointer is
    // put back on the point at the new scale.
    const Drag2DStep step = f.MoveTo(f.X(5) + 40, f.Y(5));
    EXPECT_TRUE(step.changed);
    EXPECT_EQ(f.Afr()[5], 211);
    EXPECT_EQ(f.Sheet().y.rangeMin, 0);
    EXPECT_EQ(f.Sheet().y.rangeMax, 400);
    ASSERT_TRUE(step.movePointer);
    EXPECT_EQ(step.pointerX, 135); // 55 + 211 x 153 / 400
    EXPECT_EQ(step.pointerY, 58);  // the data scale did not change
    EXPECT_EQ(step.pointerX, f.X(5));
}

TEST(Drag2D, NonEditableAxisMovesOnlyTheOtherWay) {
    OutputFixture f;
    f.Sheet().y.editable = 0;
    f.Grab(1);
    EXPECT_TRUE(f.MoveTo(f.X(1) + 30, f.Y(1) - 20).changed);
    EXPECT_EQ(f.Afr()[1], 116); // not editable: kept
    EXPECT_GT(f.Voltages()[1], 1024);
}

TEST(Drag2D, NothingEditableStartsNoDrag) {
    OutputFixture f;
    f.Sheet().y.editable = 0;
    f.Sheet().data.editable = 0;
    Hover2D(f.graph, f.Sheet(), f.live, f.X(1), f.Y(1));
    EXPECT_FALSE(BeginDrag2D(f.graph, f.Sheet(), f.live, f.X(1), f.Y(1)));
    EXPECT_EQ(f.graph.dragging, 0);
    // Nothing hovered starts nothing either.
    f.Sheet().data.editable = 1;
    Hover2D(f.graph, f.Sheet(), f.live, 60, 100);
    EXPECT_FALSE(BeginDrag2D(f.graph, f.Sheet(), f.live, 60, 100));
}

TEST(Drag2D, SelectedPointsMoveTogether) {
    struct Case {
        const char* what;
        int grabbed;
        bool shift;
        std::vector<int> volts;
    };
    // Rows 1 and 3 selected. The grabbed point is lifted to 2566 mV (point 1, by 1542) or 3553 mV
    // (point 2, by 1535); the points that move with it are lifted as much, within the 5000 mV limit.
    const Case cases[] = {
        {"selected point brings the selection", 1, false, {30, 2566, 2018, 4554, 4006, 5000}},
        {"unselected point moves alone", 2, false, {30, 1024, 3553, 3012, 4006, 5000}},
        {"shift moves the whole curve", 2, true, {1565, 2559, 3553, 4547, 5000, 5000}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        OutputFixture f;
        f.Select({1, 3});
        f.Grab(tc.grabbed);
        const int targetY = tc.grabbed == 1 ? 120 : 95;
        EXPECT_TRUE(f.MoveTo(f.X(tc.grabbed), targetY, tc.shift, false).changed);
        EXPECT_EQ(f.Voltages(), tc.volts);
    }
}

TEST(Drag2D, CtrlMovesTheIndexOnEveryCurveAndTheBreakpointOnce) {
    SheetBook book;
    const int index = AddGrid(book, 4, 3, [](int c, int r) { return 100 * c + 50 * r; });
    Graph2D graph;
    LiveValues live;
    const GraphArea area{10, 10, 27, 27, 400, 300};
    Recompute2D(graph, Sheets(book), index, area, live);
    CSheet& sheet = book.At(index);
    const std::size_t id = static_cast<std::size_t>(PointId(1, 1));
    const int x = graph.pointX[id];
    const int y = graph.pointY[id];
    Hover2D(graph, sheet, live, x, y);
    ASSERT_EQ(graph.hoverItem, PointId(1, 1));
    ASSERT_TRUE(BeginDrag2D(graph, sheet, live, x, y));
    // 18 pixels right (50 RPM at 0.36 px per RPM); 8 pixels up from y 164 to 156, 99 pixels above the
    // plot bottom: 1253 raw, less the curve's stacking of 1000, is 253 (103 above its 150).
    const Drag2DStep step = DragTo2D(graph, Sheets(book), index, live, x + 18, y - 8, false, true);
    EXPECT_TRUE(step.changed);
    EXPECT_EQ(sheet.x.Value(1), 650);
    EXPECT_EQ(sheet.x.Value(0), 400);
    EXPECT_EQ(sheet.x.Value(2), 800);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(sheet.Cell(1, r), 100 + 50 * r + 103) << r;
    EXPECT_EQ(sheet.Cell(2, 1), 250); // other columns keep their values
}

TEST(Drag2D, MarkersOfAnRpmCurve) {
    SheetBook book;
    const int index = AddGrid(
        book, 4, 1, [](int c, int) { return 1000 + 100 * c; }, SF_MARKER_CLAMP_1 | SF_MARKER_CLAMP_2);
    CSheet& sheet = book.At(index);
    sheet.y.collapsed = 1;
    LiveValues live;
    live.markers = {2000, 1000, 0};
    Graph2D graph;
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 400, 300}, live);
    // Marker 1: the curve's start point at the plot's left edge.
    Hover2D(graph, sheet, live, graph.plotLeft, graph.startY[0]);
    ASSERT_EQ(graph.hoverItem, kHoverMarker1);
    ASSERT_TRUE(BeginDrag2D(graph, sheet, live, graph.plotLeft, graph.startY[0]));
    // Data 0..3 ms over 237 pixels: 20 pixels up from 2 ms (y 97) is 178 pixels above the bottom.
    ASSERT_EQ(graph.startY[0], 97);
    DragTo2D(graph, Sheets(book), index, live, graph.plotLeft, 77, false, false);
    EXPECT_EQ(live.markers[0], 2253);
    DragTo2D(graph, Sheets(book), index, live, graph.plotLeft, -100000, false, false);
    EXPECT_EQ(live.markers[0], sheet.data.maxValue); // clamped into the data limits
    EndDrag2D(graph);
    // Marker 2: its vertical line, dragged right by 36 pixels.
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 400, 300}, live);
    const int mx = Marker2X(graph, sheet, live);
    const int top = graph.plotBottom - graph.plotHeight + 2; // far from the curve, which lies low now
    Hover2D(graph, sheet, live, mx + 2, top);
    ASSERT_EQ(graph.hoverItem, kHoverMarker2);
    ASSERT_TRUE(BeginDrag2D(graph, sheet, live, mx + 2, top));
    // RPM 0..1100 over 303 pixels: marker 2 (1000) is drawn 275 pixels right of the plot's left edge;
    // 36 pixels more are 311 pixels, 1129 RPM.
    ASSERT_EQ(mx, graph.plotLeft + 275);
    DragTo2D(graph, Sheets(book), index, live, mx + 2 + 36, top, false, false);
    EXPECT_EQ(live.markers[1], 1129);
}

TEST(Graph2DCells, PointCellsAndPlotClamp) {
    OutputFixture f;
    // Swapped, X collapsed: point i is row i of the single column.
    EXPECT_EQ(CellOfPoint(f.graph, 4).column, 0);
    EXPECT_EQ(CellOfPoint(f.graph, 4).row, 4);
    const GridPoint p = ClampIntoPlot(f.graph, 0, 500);
    EXPECT_EQ(p.x, f.graph.plotLeft + 1);
    EXPECT_EQ(p.y, f.graph.plotBottom - 1);
    const GridPoint q = ClampIntoPlot(f.graph, 1000, -5);
    EXPECT_EQ(q.x, f.graph.plotLeft + f.graph.plotWidth - 1);
    EXPECT_EQ(q.y, f.graph.plotBottom - f.graph.plotHeight + 1);
}

} // namespace
} // namespace zavo
