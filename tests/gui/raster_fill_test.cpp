// Direct triangle filling and thin lines of the table control's painter: triangles that share edges
// tile an area exactly once, lines include both ends, and coordinates far outside (or not numbers at
// all) draw nothing out of bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "table/gui/raster_fill.h"

namespace zavo {
namespace {

struct Canvas {
    Canvas(int w, int h) : pixels(static_cast<std::size_t>(w * h), 0u), target{pixels.data(), w, w, h} {}
    std::vector<uint32_t> pixels;
    RasterTarget target;
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * target.stride + x)]; }
};

TEST(RasterFill, TrianglesAroundACentreTileTheCellOnce) {
    // A 3D cell: four triangles, each an edge of the quadrilateral and its centre.
    const std::vector<std::pair<PointF, PointF>> quads[] = {
        {{{4.0F, 3.0F}, {37.5F, 6.2F}},
         {{37.5F, 6.2F}, {33.0F, 29.7F}},
         {{33.0F, 29.7F}, {2.3F, 25.0F}},
         {{2.3F, 25.0F}, {4.0F, 3.0F}}},
        {{{10.0F, 10.0F}, {30.0F, 10.0F}},
         {{30.0F, 10.0F}, {30.0F, 30.0F}},
         {{30.0F, 30.0F}, {10.0F, 30.0F}},
         {{10.0F, 30.0F}, {10.0F, 10.0F}}},
    };
    for (const auto& edges : quads) {
        PointF centre{0, 0};
        for (const auto& e : edges) {
            centre.x += e.first.x / 4;
            centre.y += e.first.y / 4;
        }
        std::vector<int> count(40 * 40, 0);
        for (const auto& e : edges) {
            Canvas canvas(40, 40);
            FillTriangle(canvas.target, e.first, e.second, centre, 1u);
            for (int i = 0; i < 40 * 40; ++i)
                count[static_cast<std::size_t>(i)] += canvas.pixels[static_cast<std::size_t>(i)] ? 1 : 0;
        }
        int covered = 0;
        for (int c : count) {
            EXPECT_LE(c, 1);
            covered += c;
        }
        // Inside the quadrilateral: every pixel centre once (the square is exact).
        if (edges[0].first.x == 10.0F) {
            EXPECT_EQ(covered, 20 * 20);
            for (int y = 10; y < 30; ++y)
                for (int x = 10; x < 30; ++x)
                    EXPECT_EQ(count[static_cast<std::size_t>(y * 40 + x)], 1) << x << "," << y;
        } else {
            EXPECT_GT(covered, 700);
        }
    }
}

TEST(RasterFill, ThinLinesIncludeBothEndsAndStayInside) {
    Canvas canvas(20, 10);
    DrawThinLine(canvas.target, {2.0F, 3.0F}, {9.0F, 3.0F}, 7u);
    for (int x = 2; x <= 9; ++x) EXPECT_EQ(canvas.At(x, 3), 7u);
    EXPECT_EQ(canvas.At(1, 3), 0u);
    EXPECT_EQ(canvas.At(10, 3), 0u);
    DrawThinLine(canvas.target, {0.0F, 0.0F}, {19.0F, 9.0F}, 5u);
    EXPECT_EQ(canvas.At(0, 0), 5u);
    EXPECT_EQ(canvas.At(19, 9), 5u);
    // Far outside, huge, or not a number: nothing is written beyond the image. The image lies inside a
    // larger buffer whose guard pixels must stay untouched.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1.0e30F;
    constexpr uint32_t kGuard = 0xDEADBEEFu;
    std::vector<uint32_t> buffer(30 * 30, kGuard);
    const RasterTarget inner{buffer.data() + 5 * 30 + 5, 30, 20, 10}; // 20 x 10 at (5, 5)
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) inner.pixels[y * 30 + x] = 0u;
    DrawThinLine(inner, {-huge, -huge}, {huge, huge}, 1u);
    DrawThinLine(inner, {nan, 2.0F}, {5.0F, nan}, 1u);
    FillTriangle(inner, {nan, nan}, {3.0F, 4.0F}, {8.0F, 1.0F}, 3u);
    FillTriangle(inner, {50.0F, 50.0F}, {60.0F, 50.0F}, {55.0F, 60.0F}, 4u);
    FillTriangle(inner, {-huge, -1.0F}, {huge, -1.0F}, {0.0F, huge}, 2u); // covers the whole image
    int guards = 0, filled = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 5 && x < 25 && y >= 5 && y < 15;
            const uint32_t v = buffer[static_cast<std::size_t>(y * 30 + x)];
            if (!inside) guards += v == kGuard ? 1 : 0;
            if (inside) filled += v == 2u ? 1 : 0;
        }
    EXPECT_EQ(guards, 30 * 30 - 20 * 10);
    EXPECT_EQ(filled, 20 * 10);
}

} // namespace
} // namespace zavo
