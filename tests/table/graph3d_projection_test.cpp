// Rotation, projection, palette and drawing order of the 3D graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A 4 x 3 grid: X 300..1100 (span 800), Y 0..70 (span 70), data 0..1000 (span 1000) after widening.
struct GridFixture {
    SheetBook book;
    int index = AddGrid(book, 4, 3, [](int c, int r) { return 100 * c + 50 * r; });
    TTabGraph graph;

    void Project(int command) {
        ApplyPreset3D(graph.view3D, command);
        Recompute3D(graph, Sheets(book), index, kArea, LiveValues{});
    }
};

struct PresetCase {
    const char* name;
    int command;
    double origin[2];
    double firstEnd[2];
    double heightEnd[2];
    double secondEnd[2];
    bool firstOuter, firstReversed, secondReversed, endOn;
};

// Expected screen positions worked out by hand from the rotation rules (angle x pi / 36, rows divided by
// their absolute sums, columns scaled to the box height 343 over each span, aspect 303 / 343 x 0.95).
const PresetCase kPresets[] = {
    {"top",
     kCommandPresetTop,
     {160.0, 20.0},
     {447.850, 20.0},
     {160.0, 20.0},
     {160.0, 363.0},
     false,
     false,
     false,
     true},
    {"iso1",
     kCommandPresetIso1,
     {160.0, 268.0},
     {371.038, 233.760},
     {160.0, 53.313},
     {236.812, 362.073},
     false,
     true,
     false,
     false},
    {"iso2",
     kCommandPresetIso2,
     {264.902, 363.0},
     {159.541, 278.384},
     {264.902, 153.469},
     {447.391, 314.147},
     true,
     true,
     true,
     false},
};

class PresetProjection : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetProjection, AxisEndsAndDrawingOrder) {
    const PresetCase& tc = GetParam();
    GridFixture f;
    f.Project(tc.command);
    const Projection3D& p = f.graph.view3D.projection;
    EXPECT_EQ(p.boxWidth, 303);
    EXPECT_EQ(p.boxHeight, 343);
    EXPECT_EQ(p.baseX, 160);
    EXPECT_DOUBLE_EQ(p.firstSpan, 800);
    EXPECT_DOUBLE_EQ(p.dataSpan, 1000);
    EXPECT_DOUBLE_EQ(p.secondSpan, 70);
    auto expectAt = [&](double a, double h, double b, const double(&xy)[2]) {
        const ProjectedPoint q = Project(p, a, h, b);
        EXPECT_NEAR(q.x, xy[0], 0.001) << a << " " << h << " " << b;
        EXPECT_NEAR(q.y, xy[1], 0.001) << a << " " << h << " " << b;
    };
    expectAt(0, 0, 0, tc.origin);
    expectAt(800, 0, 0, tc.firstEnd);
    expectAt(0, 1000, 0, tc.heightEnd);
    expectAt(0, 0, 70, tc.secondEnd);
    const CellOrder order = ComputeCellOrder(p);
    EXPECT_EQ(order.firstOuter, tc.firstOuter);
    EXPECT_EQ(order.firstReversed, tc.firstReversed);
    EXPECT_EQ(order.secondReversed, tc.secondReversed);
    EXPECT_EQ(order.heightEndOn, tc.endOn);
    EXPECT_TRUE(PresetPressed(f.graph.view3D, tc.command));
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetProjection, ::testing::ValuesIn(kPresets),
                         [](const ::testing::TestParamInfo<PresetCase>& param) {
                             return std::string(param.param.name);
                         });

// At every rotation the box fills the space beside the legend: its leftmost corner sits at baseX, its
// lowest corner 10 pixels above the area's bottom, and it is no taller than the box height.
TEST(Projection3D, BoxFitsAtEveryAngle) {
    GridFixture f;
    for (int ax = -35; ax <= 36; ax += 7) {
        for (int axy = -35; axy <= 36; axy += 5) {
            for (int axyz : {-20, 0, 9}) {
                f.graph.view3D.angleX = ax;
                f.graph.view3D.angleXY = axy;
                f.graph.view3D.angleXYZ = axyz;
                Recompute3D(f.graph, Sheets(f.book), f.index, kArea, LiveValues{});
                const Projection3D& p = f.graph.view3D.projection;
                double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
                for (int corner = 0; corner < 8; ++corner) {
                    const ProjectedPoint q =
                        Project(p, (corner & 1) ? 800 : 0, (corner & 2) ? 1000 : 0, (corner & 4) ? 70 : 0);
                    minX = std::min(minX, q.x);
                    maxX = std::max(maxX, q.x);
                    minY = std::min(minY, q.y);
                    maxY = std::max(maxY, q.y);
                }
                SCOPED_TRACE(testing::Message() << ax << " " << axy << " " << axyz);
                EXPECT_NEAR(minX, p.baseX, 1.0);
                EXPECT_NEAR(maxY, kArea.height - kArea.bottom - 10, 1.0);
                EXPECT_LE(maxX - minX, p.boxHeight * p.aspect + 1e-6);
                EXPECT_LE(maxY - minY, p.boxHeight + 1e-6);
            }
        }
    }
}

// Painter's rule: a cell that lies behind another along both axes is drawn before it, at every angle.
TEST(Projection3D, CellsBehindAreDrawnFirst) {
    GridFixture f;
    for (int ax = -35; ax <= 36; ax += 6) {
        for (int axy = -35; axy <= 36; axy += 4) {
            f.graph.view3D.angleX = ax;
            f.graph.view3D.angleXY = axy;
            Recompute3D(f.graph, Sheets(f.book), f.index, kArea, LiveValues{});
            const Projection3D& p = f.graph.view3D.projection;
            const CellOrder order = ComputeCellOrder(p);
            constexpr int n1 = 5, n2 = 4;
            std::vector<int> rank(n1 * n2, -1);
            int next = 0;
            ForEachCellInOrder(n1, n2, order,
                               [&](int i, int j) { rank[static_cast<std::size_t>(i + n1 * j)] = next++; });
            ASSERT_EQ(next, n1 * n2);
            auto depthOf = [&](int i, int j) { return Project(p, i + 0.5, 0, j + 0.5).depth; };
            for (int i = 0; i < n1; ++i)
                for (int j = 0; j < n2; ++j)
                    for (int i2 = 0; i2 < n1; ++i2)
                        for (int j2 = 0; j2 < n2; ++j2) {
                            // (i2, j2) lies behind (i, j) along each axis (or level with it).
                            const bool behindFirst = depthOf(i2, j) <= depthOf(i, j) - 1e-9 || i2 == i;
                            const bool behindSecond = depthOf(i, j2) <= depthOf(i, j) - 1e-9 || j2 == j;
                            if (!(behindFirst && behindSecond) || (i2 == i && j2 == j)) continue;
                            EXPECT_LT(rank[static_cast<std::size_t>(i2 + n1 * j2)],
                                      rank[static_cast<std::size_t>(i + n1 * j)])
                                << ax << " " << axy << " cell " << i2 << "," << j2 << " before " << i << ","
                                << j;
                        }
        }
    }
}

TEST(Projection3D, CellOrderSequences) {
    struct Case {
        CellOrder order;
        std::vector<std::pair<int, int>> cells;
    };
    const Case cases[] = {
        {{false, false, false, false, 1, 1}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {{true, true, true, false, -1, -1}, {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}},
        {{false, true, false, false, -1, 1}, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}}},
    };
    for (const Case& tc : cases) {
        std::vector<std::pair<int, int>> seen;
        ForEachCellInOrder(3, 2, tc.order, [&](int i, int j) { seen.emplace_back(i, j); });
        EXPECT_EQ(seen, tc.cells);
    }
}

TEST(HeightPalette, KeysAndInterpolation) {
    const auto palette = BuildHeightPalette();
    struct Case {
        int index;
        Rgb colour;
    };
    const Case cases[] = {
        {0, {0, 0, 85}},     {15, {0, 0, 255}},   {25, {0, 255, 0}},
        {32, {255, 255, 0}}, {40, {204, 204, 0}}, {52, {255, 0, 0}},
        {61, {255, 0, 255}}, {62, {255, 0, 255}}, {7, {0, 0, 164}}, // 8/15 of 85 + 7/15 of 255, cut
        {20, {0, 127, 127}},                                        // half way from blue to green
        {36, {229, 229, 0}},                                        // half way from yellow to olive
        {46, {229, 102, 0}},                                        // half way from olive to red
        {56, {255, 0, 113}},                                        // 4/9 of the way to magenta
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.index);
        EXPECT_EQ(palette[static_cast<std::size_t>(tc.index)], tc.colour);
    }
}

TEST(Projection3D, AspectNearOneSnapsToOne) {
    GridFixture f;
    // Box 343 high; a box width of 361 gives 361 / 343 x 0.95 = 0.99985, inside the snap band.
    Recompute3D(f.graph, Sheets(f.book), f.index, GraphArea{10, 10, 27, 27, 558, 400}, LiveValues{});
    EXPECT_EQ(f.graph.view3D.projection.boxWidth, 361);
    EXPECT_DOUBLE_EQ(f.graph.view3D.projection.aspect, 1.0);
    // Twice as wide stays as computed.
    Recompute3D(f.graph, Sheets(f.book), f.index, GraphArea{10, 10, 27, 27, 919, 400}, LiveValues{});
    EXPECT_NEAR(f.graph.view3D.projection.aspect, 722.0 / 343.0 * 0.95, 1e-12);
}

TEST(Projection3D, OnePointAxisSpansOneUnit) {
    SheetBook book;
    const int index = AddOutputCurve(book, kOut0Afr, kOut0Mv);
    TTabGraph graph;
    Recompute3D(graph, Sheets(book), index, kArea, LiveValues{});
    const Projection3D& p = graph.view3D.projection;
    // The collapsed one-column axis has the range 0..0; it fills the box as one unit instead of
    // dividing by zero.
    EXPECT_DOUBLE_EQ(p.secondSpan, 1.0);
    EXPECT_DOUBLE_EQ(p.firstSpan, 120.0); // AFR 8.0 .. 20.0
    for (const auto& row : p.rows)
        for (double u : row) EXPECT_TRUE(std::isfinite(u));
}

} // namespace
} // namespace zavo
