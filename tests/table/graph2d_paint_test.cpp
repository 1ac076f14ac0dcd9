// The 2D graph's primitive list for the page's output curves and for stacked curves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph_test_sheets.h"
#include "table/graph2d_hover.h"
#include "table/graph2d_layout.h"
#include "table/graph2d_paint.h"

namespace zavo {
namespace {

using namespace graph_test;

struct Paint2DFixture {
    SheetBook book;
    int index = -1;
    Graph2D graph;
    LiveValues live;
    FixedPitchMetrics metrics;
    GraphPrimitives out;
    Paint2DStyle style;

    CSheet& Sheet() { return book.At(index); }
    void Paint(const GraphArea& area) {
        Recompute2D(graph, Sheets(book), index, area, live);
        Repaint();
    }
    void Repaint() {
        out.Clear();
        style.metrics = &metrics;
        Paint2D(graph, Sheet(), live, style, out);
    }
    int Lines(Rgb pen, int width) const {
        int n = 0;
        for (const Primitive& p : out.items)
            n += p.kind == PrimitiveKind::Line && p.pen == pen && p.penWidth == width;
        return n;
    }
    std::vector<std::string> Texts(TextAnchor anchor) const {
        std::vector<std::string> t;
        for (const Primitive& p : out.items)
            if (p.kind == PrimitiveKind::Text && p.anchor == anchor)
                t.push_back(out.texts[static_cast<std::size_t>(p.text)]);
        return t;
    }
    std::vector<const Primitive*> Points(float size) const {
        std::vector<const Primitive*> r;
        for (const Primitive& p : out.items)
            if (p.kind == PrimitiveKind::RoundRect && p.points[1].x - p.points[0].x == size) r.push_back(&p);
        return r;
    }
};

TEST(Paint2D, OutputCurveGridLabelsAndPath) {
    Paint2DFixture f;
    f.index = AddOutputCurve(f.book, kOut0Afr, kOut0Mv);
    f.Paint(OutputTableArea());
    // Grid every AFR unit (8..20) and every half volt (0..6 V).
    EXPECT_EQ(f.Lines(kGridSilver, 1), 13 + 13);
    // Labels every 2 AFR below the plot, every volt left of it.
    EXPECT_EQ(f.Texts(TextAnchor::TopLeft),
              (std::vector<std::string>{"8", "10", "12", "14", "16", "18", "20"}));
    EXPECT_EQ(f.Texts(TextAnchor::RightCentre),
              (std::vector<std::string>{"0V", "1V", "2V", "3V", "4V", "5V", "6V"}));
    // The curve: a step in from the plot's left edge, five segments, a flat run out to the range's end.
    EXPECT_EQ(f.Lines(kCurveRed, 2), 2 + 5 + 1);
    const Primitive* last = nullptr;
    for (const Primitive& p : f.out.items)
        if (p.kind == PrimitiveKind::Line && p.pen == kCurveRed) last = &p;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->points[0], (PointF{182, 58}));
    EXPECT_EQ(last->points[1], (PointF{208, 58}));
    // Six points: red outline, yellow fill.
    const auto points = f.Points(6.0F);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0]->pen, kCurveRed);
    EXPECT_EQ(points[0]->fill, kPointYellow);
    EXPECT_EQ(points[0]->points[0], (PointF{77, 181}));
    // Two black lines for each axis.
    EXPECT_EQ(f.Lines(Rgb{0, 0, 0}, 1), 4);

    f.Sheet().flags |= SF_NO_LEAD_IN;
    f.Repaint();
    EXPECT_EQ(f.Lines(kCurveRed, 2), 5 + 1);
}

TEST(Paint2D, LiveAfrLineAndLivePoint) {
    struct Case {
        const char* what;
        double afr;
        int bits;
        int liveState;
        int limeLines;
        int circles;
    };
    const Case cases[] = {
        {"inside the range", 14.0, 0, 1, 1, 2},
        {"outside the range", 25.0, 0, 1, 0, 2},
        {"no live data", 14.0, kLiveNoData, 0, 0, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        Paint2DFixture f;
        f.index = AddOutputCurve(f.book, kOut0Afr, kOut0Mv);
        f.live.liveAfr = tc.afr;
        f.live.bits = tc.bits;
        f.Sheet().liveColumn = 0;
        f.Sheet().liveRow = 2;
        f.Sheet().liveState = tc.liveState;
        f.Paint(OutputTableArea());
        EXPECT_EQ(f.Lines(kLiveLime, 1), tc.limeLines);
        if (tc.limeLines) {
            for (const Primitive& p : f.out.items)
                if (p.kind == PrimitiveKind::Line && p.pen == kLiveLime) {
                    EXPECT_EQ(p.points[0].x, 132.0F);
                }
        }
        EXPECT_EQ(f.out.Count(PrimitiveKind::Ellipse), tc.circles);
        for (const Primitive& p : f.out.items)
            if (p.kind == PrimitiveKind::Ellipse) {
                EXPECT_EQ(p.points[0], (PointF{121, 133})); // point 2
            }
    }
}

TEST(Paint2D, SelectionHoverAndPreview) {
    Paint2DFixture f;
    f.index = AddOutputCurve(f.book, kOut1Lambda, kOut1Mv, true);
    f.Paint(OutputTableArea());
    TSel& sel = f.Sheet().selection;
    // Rows 1 and 2 selected: their points turn blue with a ring, the segment between them blue.
    sel.cellStates[CellIndex(0, 1)] = kItemSelected;
    sel.cellStates[CellIndex(0, 2)] = kItemSelected;
    f.Repaint();
    EXPECT_EQ(f.Lines(kSelectionBlue, 2), 1);
    EXPECT_EQ(f.Points(10.0F).size(), 2u);
    // Hovering point 4 marks it; with Shift the whole curve.
    Hover2D(f.graph, f.Sheet(), f.live, f.graph.pointX[4], f.graph.pointY[4]);
    f.Repaint();
    EXPECT_EQ(f.out.Count(PrimitiveKind::Rect) - 2, 1); // beside the area and plot fills
    f.style.shift = true;
    f.Repaint();
    EXPECT_EQ(f.out.Count(PrimitiveKind::Rect) - 2, 6);
    f.style.shift = false;

    // All six rows as one block: an interpolation rectangle with corners 0 and 5. On a corner the
    // interpolation is previewed: the four inner points move onto the straight line, filled yellow.
    sel.ClearSelection();
    sel.SelectItem(0, 0);
    sel.SelectRange(0, 5);
    sel.CommitSelection();
    ASSERT_TRUE(sel.interpolationReady);
    Hover2D(f.graph, f.Sheet(), f.live, f.graph.pointX[0], f.graph.pointY[0]);
    ASSERT_TRUE(f.graph.preview);
    f.Repaint();
    int yellow = 0, green = 0;
    for (const Primitive* p : f.Points(6.0F)) {
        yellow += p->fill == kPointYellow;
        green += p->fill == kCornerGreen;
    }
    EXPECT_EQ(yellow, 4);
    EXPECT_EQ(green, 2);
}

TEST(Paint2D, StackedCurvesBandsAndLabels) {
    Paint2DFixture f;
    f.index = AddGrid(f.book, 4, 3, [](int c, int r) { return 100 * c + 50 * r; });
    f.graph.currentCurve = 1;
    f.Paint(GraphArea{10, 10, 27, 27, 400, 300});
    ASSERT_EQ(f.graph.curveCount, 3);
    // Cream plot, then the current curve's band in white.
    const auto& items = f.out.items;
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[1].fill, kPlotCream);
    EXPECT_EQ(items[2].fill, kPlotWhite);
    // One red curve (the current one), two grey ones, each labelled with its TPS value left of the plot.
    EXPECT_EQ(f.Lines(kCurveRed, 2), 2 + 3 + 1);
    EXPECT_EQ(f.Lines(kCurveGrey, 2), 2 * (2 + 3 + 1));
    EXPECT_EQ(f.Texts(TextAnchor::RightCentre), (std::vector<std::string>{"0 ", "30 ", "60 "}));
    // Data labels sit right of the plot with several curves.
    EXPECT_FALSE(f.Texts(TextAnchor::LeftCentre).empty());
}

TEST(Paint2D, NarrowGraphSkipsCollidingLabels) {
    Paint2DFixture f;
    f.index = AddOutputCurve(f.book, kOut0Afr, kOut0Mv);
    // 120 pixels wide leaves 33 pixels of plot for 8..20 AFR: labels 5.5 pixels apart, 6-12 wide.
    f.Paint(GraphArea{10, 25, 27, 27, 145, 230});
    const auto labels = f.Texts(TextAnchor::TopLeft);
    EXPECT_LT(labels.size(), 7u);
    EXPECT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.front(), "8");
}

} // namespace
} // namespace zavo
