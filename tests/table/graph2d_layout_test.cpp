// Ranges, layout and point positions of the 2D graph for the page's tables and for stacked curves.
#include <gtest/gtest.h>

#include <array>

#include "graph_test_sheets.h"
#include "table/graph2d_layout.h"
#include "table/graph2d_ranges.h"
#include "table/graph2d_roles.h"

namespace zavo {
namespace {

using namespace graph_test;

struct CurveCase {
    const char* name;
    int kind; // 0 output AFR, 1 output lambda, 2 correction
    std::array<int, 6> axis;
    std::array<int, 6> data;
    int yMin, yMax, dataMin, dataMax, dataTop;
    std::array<int, 6> x;
    std::array<int, 6> y;
};

const CurveCase kCurves[] = {
    {"output0_afr",
     0,
     {100, 116, 132, 148, 164, 180},
     {30, 1024, 2018, 3012, 4006, 5000},
     80,
     200,
     0,
     6000,
     6000,
     {80, 100, 121, 141, 162, 182},
     {184, 159, 133, 108, 83, 58}},
    {"output1_lambda",
     1,
     {650, 840, 920, 1010, 1180, 2100},
     {968, 961, 895, 263, 66, 30},
     0,
     3000,
     0,
     2000,
     2000,
     {88, 97, 101, 106, 115, 162},
     {111, 111, 116, 165, 179, 182}},
    {"correction_flat",
     2,
     {0, 1000, 2000, 3000, 4000, 5000},
     {100, 100, 100, 100, 100, 100},
     0,
     6000,
     95,
     105,
     105,
     {55, 69, 84, 99, 113, 128},
     {109, 109, 109, 109, 109, 109}},
};

class OutputCurveLayout : public ::testing::TestWithParam<CurveCase> {};

TEST_P(OutputCurveLayout, RangesAndPointPositions) {
    const CurveCase& tc = GetParam();
    SheetBook book;
    int axis[6];
    int data[6];
    for (int i = 0; i < 6; ++i) {
        axis[i] = tc.axis[static_cast<std::size_t>(i)];
        data[i] = tc.data[static_cast<std::size_t>(i)];
    }
    const int index =
        tc.kind == 2 ? AddCorrectionCurve(book, axis, data) : AddOutputCurve(book, axis, data, tc.kind == 1);
    const GraphArea area = tc.kind == 2 ? CorrectionTableArea() : OutputTableArea();
    Graph2D graph;
    Recompute2D(graph, Sheets(book), index, area, LiveValues{});
    const CSheet& sheet = book.At(index);

    // X collapsed and axes swapped: one curve over the sheet's Y axis.
    EXPECT_EQ(graph.graphMode, kGraphModeXCollapsed);
    EXPECT_EQ(graph.horizontalAxis, kAxisY);
    EXPECT_EQ(graph.curveAxis, kAxisX);
    EXPECT_EQ(graph.curveCount, 1);
    EXPECT_EQ(graph.alongStride, kRowStride);
    EXPECT_EQ(graph.acrossStride, 1);
    EXPECT_EQ(graph.baseIndex, 0);

    EXPECT_EQ(sheet.y.rangeMin, tc.yMin);
    EXPECT_EQ(sheet.y.rangeMax, tc.yMax);
    EXPECT_EQ(sheet.data.rangeMin, tc.dataMin);
    EXPECT_EQ(sheet.data.rangeMax, tc.dataMax);
    EXPECT_EQ(graph.dataTop, tc.dataTop);

    EXPECT_EQ(graph.plotLeft, 55);
    EXPECT_EQ(graph.plotBottom, 185);
    EXPECT_EQ(graph.plotWidth, area.width - 10 - 27 - 75 + 15);
    EXPECT_EQ(graph.plotHeight, 152);

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(graph.pointX[static_cast<std::size_t>(i)], tc.x[static_cast<std::size_t>(i)]);
        EXPECT_EQ(graph.pointY[static_cast<std::size_t>(i)], tc.y[static_cast<std::size_t>(i)]);
        // Point i sits on the cell of row i; its 4 x 4 hit rectangle is centred on it.
        const ItemRect& hit = graph.hitLayout.Cell(0, i);
        EXPECT_TRUE(hit.present);
        EXPECT_EQ(hit.left, tc.x[static_cast<std::size_t>(i)] - 2);
        EXPECT_EQ(hit.bottom, tc.y[static_cast<std::size_t>(i)] + 2);
    }
    // The curve starts at the plot's left edge at the height of point 0.
    EXPECT_EQ(graph.startY[0], tc.y[0]);
    EXPECT_FALSE(graph.hitLayout.Cell(0, 6).present);
    EXPECT_EQ(graph.hitLayout.width, area.width);
    EXPECT_EQ(graph.hitLayout.rowCount, 6);
}

INSTANTIATE_TEST_SUITE_P(PageTables, OutputCurveLayout, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<CurveCase>& param) {
                             return std::string(param.param.name);
                         });

struct WidenCase {
    int low, high;
    double scale, step;
    int expectLow, expectHigh;
};

class WidenRangeTest : public ::testing::TestWithParam<WidenCase> {};

TEST_P(WidenRangeTest, WidensToWholeSteps) {
    const WidenCase& tc = GetParam();
    const WidenedRange r = WidenRange(tc.low, tc.high, tc.scale, tc.step);
    EXPECT_EQ(r.rangeMin, tc.expectLow);
    EXPECT_EQ(r.rangeMax, tc.expectHigh);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidenRangeTest,
    ::testing::Values(WidenCase{100, 180, 0.1, 2, 80, 200},      // a fifth of a step, out to whole steps
                      WidenCase{30, 5000, 0.001, 1, 0, 6000},    // a positive range never drops below 0
                      WidenCase{-5000, -30, 0.001, 1, -6000, 0}, // a negative one never rises above 0
                      WidenCase{-10, 10, 1, 5, -15, 15},         // a range across 0 widens both ways
                      WidenCase{100, 100, 1, 5, 95, 105},        // a flat range opens around its value
                      WidenCase{0, 0, 1, 5, 0, 5},               // zero: opened upwards by one step
                      WidenCase{400, 1000, 1, 100, 300, 1100},   // exact multiples still gain a step
                      WidenCase{3, 7, 1, 0, 3, 7},               // a step of 0 leaves the range alone
                      WidenCase{3, 7, 0, 1, 3, 7}));             // so does a scale of 0

TEST(GraphRanges, StackedCurvesInModeThree) {
    SheetBook book;
    // Four columns, three rows: each row 50 above the one before it, each column 100 above its left.
    const int index = AddGrid(book, 4, 3, [](int c, int r) { return 100 * c + 50 * r; });
    Graph2D graph;
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 400, 300}, LiveValues{});
    const CSheet& sheet = book.At(index);
    EXPECT_EQ(graph.graphMode, kGraphModeBoth);
    EXPECT_EQ(graph.horizontalAxis, kAxisX);
    EXPECT_EQ(graph.curveCount, 3);
    EXPECT_EQ(sheet.x.rangeMin, 300);
    EXPECT_EQ(sheet.x.rangeMax, 1100);
    EXPECT_EQ(sheet.data.rangeMin, 0);
    EXPECT_EQ(sheet.data.rangeMax, 1000);
    EXPECT_EQ(graph.curveOffset, 1000); // largest rise along Y (0.05) plus half a step, up to a step
    EXPECT_EQ(graph.firstRowTop, 1000);
    EXPECT_EQ(graph.dataTop, 3000);  // two offsets above the first row's top
    EXPECT_EQ(graph.plotWidth, 288); // several curves keep room for their labels
    // Curve 0 lies on top: lifted by two offsets.
    EXPECT_EQ(graph.pointX[static_cast<std::size_t>(PointId(0, 0))], 91);
    EXPECT_EQ(graph.pointY[static_cast<std::size_t>(PointId(0, 0))], 97);
    EXPECT_EQ(graph.pointX[static_cast<std::size_t>(PointId(2, 3))], 307);
    EXPECT_EQ(graph.pointY[static_cast<std::size_t>(PointId(2, 3))], 223);
    EXPECT_TRUE(graph.hitLayout.Cell(3, 2).present);
}

TEST(GraphRanges, LinkedSheetsShareRanges) {
    SheetBook book;
    const int a = AddOutputCurve(book, kOut0Afr, kOut0Mv);
    const int b = AddOutputCurve(book, {100, 200, 300, 400, 500, 600}, {30, 40, 50, 60, 70, 8000});
    Graph2D graph;
    // Not linked: each sheet has its own range.
    Recompute2D(graph, Sheets(book), a, OutputTableArea(), LiveValues{});
    EXPECT_EQ(book.At(a).y.rangeMax, 200);
    // Linked by a shared bit on Y and on the data axis: sheet b's points widen sheet a's ranges.
    book.At(a).y.linkMask = 0x3;
    book.At(b).y.linkMask = 0x2;
    book.At(a).data.linkMask = 0x4;
    book.At(b).data.linkMask = 0x4;
    Recompute2D(graph, Sheets(book), a, OutputTableArea(), LiveValues{});
    EXPECT_EQ(book.At(a).y.rangeMin, 0);
    EXPECT_EQ(book.At(a).y.rangeMax, 800);     // 10.0 .. 60.0 AFR widened by a step of 20
    EXPECT_EQ(book.At(a).data.rangeMax, 6000); // b's 8000 was clamped to the data limit 5000
    // A linked axis of another kind (not proportional) does not join.
    book.At(b).y.proportional = 0;
    Recompute2D(graph, Sheets(book), a, OutputTableArea(), LiveValues{});
    EXPECT_EQ(book.At(a).y.rangeMax, 200);
}

TEST(GraphRanges, MarkersJoinTheRangesOfAnRpmAxis) {
    SheetBook book;
    const int index = AddGrid(
        book, 4, 1, [](int c, int) { return 1000 + 100 * c; }, SF_MARKER_CLAMP_1 | SF_MARKER_CLAMP_2);
    CSheet& sheet = book.At(index);
    sheet.y.collapsed = 1; // one curve over RPM
    LiveValues live;
    live.markers = {5000, 3000, 0};
    Graph2D graph;
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 400, 300}, live);
    EXPECT_EQ(graph.horizontalAxis, kAxisX);
    // RPM lowered to 0 by marker 1's rule and stretched to marker 2 (3000 > 1000).
    EXPECT_EQ(sheet.x.rangeMin, 0);
    EXPECT_EQ(sheet.x.rangeMax, 3500);
    // Marker 1 (5 ms) joins the data range: 1.0 .. 5.0 ms widened to 0 .. 6 ms.
    EXPECT_EQ(sheet.data.rangeMin, 0);
    EXPECT_EQ(sheet.data.rangeMax, 6000);
    // The start point of each curve is drawn at marker 1's height.
    EXPECT_TRUE(HasMarker1Start(graph, sheet));
    EXPECT_EQ(graph.startY[0], static_cast<int>(graph.plotBottom - 5000 * graph.scaleY));
}

TEST(GraphRanges, SinglePointAxisKeepsFiniteScales) {
    SheetBook book;
    // One column and one row, not proportional: the horizontal range is a single index.
    const int index = AddGrid(book, 1, 1, [](int, int) { return 0; });
    book.At(index).x.proportional = 0;
    book.At(index).y.collapsed = 1;
    book.At(index).data.maxValue = 0; // the rule that opens the data range downwards
    Graph2D graph;
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 200, 200}, LiveValues{});
    EXPECT_EQ(book.At(index).x.rangeMin, 0);
    EXPECT_EQ(book.At(index).x.rangeMax, 0);
    EXPECT_DOUBLE_EQ(graph.scaleX, graph.plotWidth / 1.0);
    EXPECT_LT(book.At(index).data.rangeMin, book.At(index).data.rangeMax);
    EXPECT_EQ(graph.pointX[0], graph.plotLeft);
}

TEST(GraphRoles, ByCollapsedAxesAndSwap) {
    struct Case {
        int flags, xCollapsed, yCollapsed;
        int mode, horizontal, curve;
    };
    const Case cases[] = {
        {0, 0, 0, kGraphModeBoth, kAxisX, kAxisY},
        {SF_SWAP_AXES, 0, 0, kGraphModeBoth, kAxisY, kAxisX},
        {0, 0, 1, kGraphModeYCollapsed, kAxisX, kAxisY},
        {SF_SWAP_AXES, 0, 1, kGraphModeYCollapsed, kAxisX, kAxisY}, // first (Y) collapsed: exchanged
        {0, 1, 0, kGraphModeXCollapsed, kAxisY, kAxisX},
        {SF_SWAP_AXES, 1, 0, kGraphModeXCollapsed, kAxisY, kAxisX},
        {0, 1, 1, kGraphModeXCollapsed, kAxisX, kAxisY}, // X wins; second collapsed too
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.flags << " " << tc.xCollapsed << tc.yCollapsed);
        CSheet sheet;
        sheet.flags = tc.flags;
        sheet.x.collapsed = tc.xCollapsed;
        sheet.y.collapsed = tc.yCollapsed;
        sheet.x.count = 5;
        sheet.y.count = 4;
        Graph2D graph;
        AssignAxisRoles(graph, sheet);
        EXPECT_EQ(graph.graphMode, tc.mode);
        EXPECT_EQ(graph.horizontalAxis, tc.horizontal);
        EXPECT_EQ(graph.curveAxis, tc.curve);
        EXPECT_EQ(graph.curveCount, tc.mode == kGraphModeBoth ? (tc.flags ? 5 : 4) : 1);
    }
}

} // namespace
} // namespace zavo
