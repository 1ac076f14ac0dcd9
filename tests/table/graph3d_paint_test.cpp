// The 3D graph's primitive list: surface triangles and their subdivision, faces, edges, value labels,
// the live point and the legend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graph_test_sheets.h"
#include "table/graph3d_input.h"
#include "table/graph3d_paint.h"
#include "table/graph3d_projection.h"
#include "table/tab_graph.h"

namespace zavo {
namespace {

using namespace graph_test;

const GraphArea kArea{10, 10, 27, 27, 500, 400};

struct PaintFixture {
    SheetBook book;
    int index = -1;
    TTabGraph graph;
    FixedPitchMetrics metrics;
    GraphPrimitives out;
    LiveValues live;

    CSheet& Sheet() { return book.At(index); }

    // A columns x rows grid whose axes are spaced by index (no edge extensions): every grid point is a
    // table point and there are (columns - 1) x (rows - 1) cells. Colours by limits 0..61, so a value is
    // its own colour index.
    void MakeIndexGrid(int columns, int rows, const std::vector<int>& values) {
        index = AddGrid(book, columns, rows,
                        [&](int c, int r) { return values[static_cast<std::size_t>(c + columns * r)]; });
        CSheet& sheet = Sheet();
        sheet.x.proportional = 0;
        sheet.y.proportional = 0;
        sheet.data.colourByLimits = 1;
        sheet.data.minValue = 0;
        sheet.data.maxValue = 61;
        sheet.data.scale = 1.0;
        sheet.data.unit = "";
    }

    void Paint(int command = kCommandPresetIso2) {
        ApplyPreset3D(graph.view3D, command);
        Recompute3D(graph, Sheets(book), index, kArea, live);
        out.Clear();
        Paint3DStyle style;
        style.metrics = &metrics;
        Paint3D(graph, Sheet(), kArea, live, style, out);
    }

    std::vector<const Primitive*> Of(PrimitiveKind kind) const {
        std::vector<const Primitive*> result;
        for (const Primitive& p : out.items)
            if (p.kind == kind) result.push_back(&p);
        return result;
    }
    int LinesOf(Rgb colour) const {
        int n = 0;
        for (const Primitive* p : Of(PrimitiveKind::Line)) n += p->pen == colour;
        return n;
    }
    // Value labels are the texts in the value fonts (axis names and legend use the control font).
    std::vector<std::string> ValueTexts() const {
        std::vector<std::string> texts;
        for (const Primitive* p : Of(PrimitiveKind::Text))
            if (p->fontSize == kValueFont || p->fontSize == kValueFontAll)
                texts.push_back(out.texts[static_cast<std::size_t>(p->text)]);
        return texts;
    }
};

struct GrainCase {
    int grain;
    int triangles;
};

class GrainSubdivision : public ::testing::TestWithParam<GrainCase> {};

// One cell with colour indexes 0, 0, 0 and 4 (centre 1): the two triangles that touch the 4 split on
// every grain step, the two flat ones only once (their halves differ by less than one index).
TEST_P(GrainSubdivision, TrianglesPerGrain) {
    PaintFixture f;
    f.MakeIndexGrid(2, 2, {0, 0, 0, 4});
    f.graph.view3D.colourMode = kColourHeightGrain0 + GetParam().grain;
    f.Paint();
    EXPECT_EQ(f.out.Count(PrimitiveKind::Triangle), GetParam().triangles);
    EXPECT_EQ(f.LinesOf(Rgb{255, 255, 255}), 4); // each triangle's cell edge, once
}

INSTANTIATE_TEST_SUITE_P(Grains, GrainSubdivision,
                         ::testing::Values(GrainCase{0, 4}, GrainCase{1, 16}, GrainCase{2, 40}));

TEST(Graph3DPaint, FinestGrainSplitsFurtherButAtMostFourfold) {
    PaintFixture f;
    f.MakeIndexGrid(2, 2, {0, 0, 0, 4});
    f.graph.view3D.colourMode = kColourHeightGrain3;
    f.Paint();
    const int grain3 = f.out.Count(PrimitiveKind::Triangle);
    EXPECT_GT(grain3, 40);
    EXPECT_LE(grain3, 4 * 40);
}

// However finely the colours are split (and parts of one colour joined again), the triangles still tile
// the surface: their total area on screen is the same at every grain.
TEST(Graph3DPaint, SubdivisionKeepsTheSurfaceArea) {
    std::vector<int> values;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) values.push_back((c * 13 + r * 7 + (c * r) % 5) % 62);
    double areaAtGrain0 = 0.0;
    for (int grain = 0; grain <= 3; ++grain) {
        PaintFixture f;
        f.MakeIndexGrid(6, 5, values);
        f.graph.view3D.colourMode = kColourHeightGrain0 + grain;
        f.Paint();
        double area = 0.0;
        for (const Primitive* t : f.Of(PrimitiveKind::Triangle)) {
            const PointF* q = t->points;
            area += std::fabs(static_cast<double>(q[1].x - q[0].x) * (q[2].y - q[0].y) -
                              static_cast<double>(q[1].y - q[0].y) * (q[2].x - q[0].x)) /
                    2.0;
        }
        if (grain == 0) areaAtGrain0 = area;
        EXPECT_NEAR(area, areaAtGrain0, areaAtGrain0 * 1e-4) << grain;
        EXPECT_GT(area, 1000.0);
    }
}

TEST(Graph3DPaint, FlatSurfaceIsOneColourAtEveryGrain) {
    for (int grain = 0; grain <= 3; ++grain) {
        PaintFixture f;
        f.MakeIndexGrid(3, 3, std::vector<int>(9, 30));
        f.graph.view3D.colourMode = kColourHeightGrain0 + grain;
        f.Paint();
        const auto triangles = f.Of(PrimitiveKind::Triangle);
        ASSERT_EQ(triangles.size(), 16u) << grain; // 4 cells x 4 triangles, none split
        const Rgb expected = BuildHeightPalette()[30];
        for (const Primitive* t : triangles) EXPECT_EQ(t->fill, expected);
    }
}

TEST(Graph3DPaint, FacesByColourModeAndSide) {
    struct Case {
        const char* what;
        int colourMode;
        int angleX; // -5 looks from above, +18 from straight below
        int triangles;
        Rgb fill;
    };
    const Case cases[] = {
        {"one colour from above", kColourOne, -5, 16, kOneColourFill},
        {"height colours from below", kColourHeightGrain3, 18, 16, kBackFaceFill},
        {"one colour from below", kColourOne, 18, 16, kBackFaceFill},
        {"wire model", kColourWire, -5, 0, Rgb{}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        PaintFixture f;
        f.MakeIndexGrid(3, 3, {0, 10, 20, 10, 20, 30, 20, 30, 40});
        f.graph.view3D.colourMode = tc.colourMode;
        f.Paint();
        f.graph.view3D.angleX = tc.angleX;
        Recompute3D(f.graph, Sheets(f.book), f.index, kArea, f.live);
        f.out.Clear();
        Paint3DStyle style;
        style.metrics = &f.metrics;
        Paint3D(f.graph, f.Sheet(), kArea, f.live, style, f.out);
        const auto triangles = f.Of(PrimitiveKind::Triangle);
        ASSERT_EQ(static_cast<int>(triangles.size()), tc.triangles);
        for (const Primitive* t : triangles) EXPECT_EQ(t->fill, tc.fill);
    }
}

TEST(Graph3DPaint, WireModelDrawsBlackEdges) {
    PaintFixture solid;
    solid.MakeIndexGrid(3, 3, {0, 10, 20, 10, 20, 30, 20, 30, 40});
    solid.graph.view3D.colourMode = kColourOne;
    solid.Paint();
    PaintFixture wire;
    wire.MakeIndexGrid(3, 3, {0, 10, 20, 10, 20, 30, 20, 30, 40});
    wire.graph.view3D.colourMode = kColourWire;
    wire.Paint();
    // Same axes; the 16 cell edges change from white to black.
    EXPECT_EQ(solid.LinesOf(Rgb{255, 255, 255}), 16);
    EXPECT_EQ(wire.LinesOf(Rgb{255, 255, 255}), 0);
    EXPECT_EQ(wire.LinesOf(Rgb{0, 0, 0}) - solid.LinesOf(Rgb{0, 0, 0}), 16);
}

TEST(Graph3DPaint, SelectedAndCornerEdges) {
    PaintFixture f;
    f.MakeIndexGrid(2, 2, {10, 10, 10, 10});
    TSel& sel = f.Sheet().selection;
    // Cells (0,0) and (0,1) selected: the edge between them is blue.
    sel.cellStates[CellIndex(0, 0)] = kItemSelected;
    sel.cellStates[CellIndex(0, 1)] = kItemSelected;
    f.Paint();
    EXPECT_EQ(f.LinesOf(kSelectedEdge), 1);
    EXPECT_EQ(f.LinesOf(kCornerEdge), 0);
    // A corner of the interpolation rectangle turns both of its edges green.
    sel.cellStates[CellIndex(1, 1)] = kItemSelected | kItemCorner;
    f.Paint();
    EXPECT_EQ(f.LinesOf(kSelectedEdge), 1);
    EXPECT_EQ(f.LinesOf(kCornerEdge), 2);
}

struct LabelCase {
    const char* what;
    int valueLabels;
    bool flat;
    bool live;
    int selected; // cells selected in the first row, from column 0
    int texts;    // value label texts (shadow and face per label, plus the black one of the live point)
};

class ValueLabels : public ::testing::TestWithParam<LabelCase> {};

// A 3 x 3 table of 10 with a peak of 20 in the middle (the only local extremum).
TEST_P(ValueLabels, WhichPointsAreLabelled) {
    const LabelCase& tc = GetParam();
    PaintFixture f;
    f.MakeIndexGrid(3, 3,
                    tc.flat ? std::vector<int>(9, 10) : std::vector<int>{10, 10, 10, 10, 20, 10, 10, 10, 10});
    CSheet& sheet = f.Sheet();
    if (tc.live) {
        sheet.flags |= SF_TRACK_LIVE;
        sheet.liveColumn = 2;
        sheet.liveRow = 2;
        sheet.liveState = 1;
    }
    for (int c = 0; c < tc.selected; ++c) sheet.selection.cellStates[CellIndex(c % 3, c / 3)] = kItemSelected;
    sheet.selection.count = tc.selected;
    sheet.selection.kind = tc.selected ? kSelCells : kSelNothing;
    f.graph.view3D.valueLabels = tc.valueLabels;
    f.Paint();
    EXPECT_EQ(static_cast<int>(f.ValueTexts().size()), tc.texts);
    EXPECT_EQ(f.out.Count(PrimitiveKind::Ellipse), tc.live ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ValueLabels,
                         ::testing::Values(LabelCase{"none", 0, false, true, 0, 0},
                                           LabelCase{"active, no live point", 1, false, false, 0, 0},
                                           LabelCase{"active", 1, false, true, 0, 3},
                                           LabelCase{"interesting: the peak", 2, false, false, 0, 2},
                                           LabelCase{"interesting: peak and live", 2, false, true, 0, 5},
                                           LabelCase{"interesting: flat shows only live", 2, true, true, 0,
                                                     3},
                                           LabelCase{"interesting: few selected", 2, false, false, 2, 6},
                                           LabelCase{"interesting: many selected", 2, false, false, 5, 2},
                                           LabelCase{"all", 3, false, false, 0, 18}));

TEST(Graph3DPaint, LabelTextsColoursAndLiveRing) {
    PaintFixture f;
    f.MakeIndexGrid(2, 2, {10, 20, 30, 40});
    CSheet& sheet = f.Sheet();
    sheet.flags |= SF_TRACK_LIVE;
    sheet.liveColumn = 1;
    sheet.liveRow = 1;
    sheet.liveState = 2; // partly valid: yellow
    sheet.selection.cellStates[CellIndex(1, 0)] = kItemSelected;
    f.graph.view3D.valueLabels = kLabelsAll;
    f.Paint();
    std::vector<std::string> texts = f.ValueTexts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "10", "20", "20", "30", "30", "40", "40", "40"}));
    // Selected point: dark blue shadow, blue face.
    int blueFaces = 0;
    for (const Primitive* p : f.Of(PrimitiveKind::Text)) blueFaces += p->pen == Rgb{0, 0, 221};
    EXPECT_EQ(blueFaces, 1);
    // Live ring around the label "40" (7 points: 2 x 4 wide, 10 high): max(7, 4 + 2 + 2) = 8.
    const auto rings = f.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_FLOAT_EQ(rings[0]->radius, 8.0F);
    EXPECT_EQ(rings[0]->fill, (Rgb{255, 255, 255}));
    EXPECT_FLOAT_EQ(rings[1]->radius, 7.0F);
    EXPECT_EQ(rings[1]->fill, kLivePartlyValid);
    EXPECT_TRUE(rings[1]->outlined);
}

TEST(Graph3DPaint, LegendBandsScaleAndRotationText) {
    PaintFixture f;
    f.index = AddOutputCurve(f.book, kOut0Afr, kOut0Mv);
    f.Paint();
    // 61 bands from the bottom (colour 0) to the top (colour 60) of the bar.
    const auto palette = BuildHeightPalette();
    std::vector<const Primitive*> bands;
    for (const Primitive* p : f.Of(PrimitiveKind::Rect))
        if (p->points[0].x == 40.0F && p->points[1].x == 100.0F) bands.push_back(p);
    ASSERT_EQ(bands.size(), 61u);
    for (std::size_t k = 0; k < bands.size(); ++k) EXPECT_EQ(bands[k]->fill, palette[k]);
    EXPECT_FLOAT_EQ(bands.front()->points[1].y, 373.0F); // the bar's bottom: area bottom
    EXPECT_FLOAT_EQ(bands.back()->points[0].y, 55.0F);   // its top: 45 below the area's top
    // Colours by the limits 30..5000 mV: labels every volt from the bottom up.
    std::vector<std::string> labels;
    for (const Primitive* p : f.Of(PrimitiveKind::Text))
        if (p->anchor == TextAnchor::RightCentre)
            labels.push_back(f.out.texts[static_cast<std::size_t>(p->text)]);
    EXPECT_EQ(labels, (std::vector<std::string>{"0V", "1V", "2V", "3V", "4V"}));
    // The rotation, in degrees.
    const auto texts = f.out.texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "X:-25\xC2\xB0  XY:120\xC2\xB0  XYZ:0\xC2\xB0"),
              texts.end());
}

TEST(Graph3DPaint, OneColumnTableShowsAsAStrip) {
    PaintFixture f;
    f.index = AddOutputCurve(f.book, kOut0Afr, kOut0Mv);
    f.graph.view3D.colourMode = kColourOne;
    f.Paint();
    // Six AFR points plus the two edge extensions give 7 cells along AFR, one along the single column.
    EXPECT_EQ(f.out.Count(PrimitiveKind::Triangle), 28);
    for (const Primitive* t : f.Of(PrimitiveKind::Triangle))
        for (const PointF& q : t->points) {
            EXPECT_TRUE(std::isfinite(q.x));
            EXPECT_TRUE(std::isfinite(q.y));
        }
}

TEST(Graph3DPaint, TopViewRedrawsEveryAxisOverTheSurface) {
    PaintFixture f;
    f.MakeIndexGrid(3, 3, std::vector<int>(9, 30));
    f.Paint(kCommandPresetTop);
    // Each axis has a line and a name box; seen from the top all three come again after the surface.
    EXPECT_EQ(f.out.Count(PrimitiveKind::RoundRect), 6);
    const auto& items = f.out.items;
    const auto lastTriangle = std::find_if(
        items.rbegin(), items.rend(), [](const Primitive& p) { return p.kind == PrimitiveKind::Triangle; });
    const auto boxesAfter = std::count_if(
        items.rbegin(), lastTriangle, [](const Primitive& p) { return p.kind == PrimitiveKind::RoundRect; });
    EXPECT_EQ(boxesAfter, 3);
}

} // namespace
} // namespace zavo
