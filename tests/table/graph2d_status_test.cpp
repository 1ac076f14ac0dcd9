// The 2D graph's status text in the languages of the program.
#include <gtest/gtest.h>

#include "graph_test_sheets.h"
#include "table/graph2d_drag.h"
#include "table/graph2d_hover.h"
#include "table/graph2d_layout.h"
#include "table/graph2d_status.h"

namespace zavo {
namespace {

using namespace graph_test;

TEST(StatusText2D, OneCurvePointHoveredAndDragged) {
    SheetBook book;
    const int index = AddOutputCurve(book, kOut0Afr, kOut0Mv);
    Graph2D graph;
    LiveValues live;
    Recompute2D(graph, Sheets(book), index, OutputTableArea(), live);
    CSheet& sheet = book.At(index);
    EXPECT_EQ(StatusText2D(graph, sheet, live, 0), std::nullopt); // nothing hovered: text kept

    Hover2D(graph, sheet, live, graph.pointX[1], graph.pointY[1]);
    // The AFR axis has an empty unit, which still leaves a space after the number.
    EXPECT_EQ(StatusText2D(graph, sheet, live, 0), "AFR = 11.6 ; Voltage = 1.024 V");
    EXPECT_EQ(StatusText2D(graph, sheet, live, 3), "AFR = 11.6 ; Napětí = 1.024 V");

    ASSERT_TRUE(BeginDrag2D(graph, sheet, live, graph.pointX[1], graph.pointY[1]));
    EXPECT_EQ(StatusText2D(graph, sheet, live, 0), "Dragging: AFR = 11.6 ; Voltage = 1.024 V");
    EXPECT_EQ(StatusText2D(graph, sheet, live, 3), "Tažení: AFR = 11.6 ; Napětí = 1.024 V");
    // While dragging the text follows the dragged point, not the hover.
    graph.hoverItem = 4;
    EXPECT_EQ(StatusText2D(graph, sheet, live, 0), "Dragging: AFR = 11.6 ; Voltage = 1.024 V");
}

TEST(StatusText2D, SeveralCurvesNameTheCurve) {
    SheetBook book;
    const int index = AddGrid(book, 4, 3, [](int c, int r) { return 100 * c + 50 * r; });
    Graph2D graph;
    LiveValues live;
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 400, 300}, live);
    graph.hoverItem = PointId(1, 1);
    EXPECT_EQ(StatusText2D(graph, book.At(index), live, 0), "TPS = 30 ; RPM = 600 ; Injection = 0.15 ms");
    EXPECT_EQ(CurveLabel(graph, book.At(index), 2, 0), "60 ");
}

TEST(StatusText2D, CodedCurveAxisShowsItsText) {
    SheetBook book;
    const int index = AddGrid(book, 4, 3, [](int c, int) { return c; });
    CSheet& sheet = book.At(index);
    // Curve values are ids of texts of table 2: the text of id + 1 (the short name) is shown, else the
    // text of the id itself.
    sheet.y.codedValues = 1;
    sheet.y.SetValue(0, 10010);
    sheet.y.SetValue(1, 10020);
    sheet.y.SetValue(2, 10021);
    Graph2D graph;
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 400, 300}, LiveValues{});
    EXPECT_EQ(CurveLabel(graph, sheet, 0, 0), "Cool.");
    EXPECT_EQ(CurveLabel(graph, sheet, 1, 0), "Air");
    EXPECT_EQ(CurveLabel(graph, sheet, 1, 1), "Luft");
    EXPECT_EQ(CurveLabel(graph, sheet, 2, 0), "Air"); // 10022 has no text: 10021 itself
    EXPECT_EQ(CurveLabel(graph, sheet, 7, 0), "");    // beyond the curves: nothing
}

TEST(StatusText2D, Markers) {
    SheetBook book;
    const int index = AddGrid(
        book, 4, 1, [](int c, int) { return 1000 + 100 * c; }, SF_MARKER_CLAMP_1 | SF_MARKER_CLAMP_2);
    book.At(index).y.collapsed = 1;
    LiveValues live;
    live.markers = {2500, 3000, 0};
    Graph2D graph;
    Recompute2D(graph, Sheets(book), index, GraphArea{10, 10, 27, 27, 400, 300}, live);
    graph.hoverItem = kHoverMarker1;
    EXPECT_EQ(StatusText2D(graph, book.At(index), live, 0), "Base advance = 2.5 ms");
    graph.hoverItem = kHoverMarker2;
    EXPECT_EQ(StatusText2D(graph, book.At(index), live, 0), "Limiter = 3 000 ");
    graph.hoverItem = kHoverMarker3;
    EXPECT_EQ(StatusText2D(graph, book.At(index), live, 0), std::nullopt);
}

} // namespace
} // namespace zavo
