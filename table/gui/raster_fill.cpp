#include "table/gui/raster_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace zavo {

namespace {

// Coordinates far outside any image are cut before they are turned into pixel indexes.
constexpr double kLimit = 1.0e6;

double Clamp(double v) {
    return std::isnan(v) ? 0.0 : std::clamp(v, -kLimit, kLimit);
}

} // namespace

void FillTriangle(const RasterTarget& t, PointF pa, PointF pb, PointF pc, uint32_t pixel) {
    if (!t.pixels) return;
    double x[3] = {Clamp(pa.x), Clamp(pb.x), Clamp(pc.x)};
    double y[3] = {Clamp(pa.y), Clamp(pb.y), Clamp(pc.y)};
    // Sort by y: top (0), middle (1), bottom (2).
    auto swap = [&](int i, int j) {
        std::swap(x[i], x[j]);
        std::swap(y[i], y[j]);
    };
    if (y[1] < y[0]) swap(0, 1);
    if (y[2] < y[0]) swap(0, 2);
    if (y[2] < y[1]) swap(1, 2);
    // Rows whose centre (row + 0.5) lies within [top, bottom).
    const int first = std::max(0, static_cast<int>(std::ceil(y[0] - 0.5)));
    const int last = std::min(t.height - 1, static_cast<int>(std::ceil(y[2] - 0.5)) - 1);
    if (first > last) return;
    const double longDy = y[2] - y[0];
    for (int row = first; row <= last; ++row) {
        const double cy = row + 0.5;
        // The long edge (top to bottom) and the short edge of this half.
        const double xl = x[0] + (x[2] - x[0]) * (cy - y[0]) / longDy;
        double xs;
        if (cy < y[1]) {
            const double dy = y[1] - y[0];
            xs = dy > 0 ? x[0] + (x[1] - x[0]) * (cy - y[0]) / dy : x[1];
        } else {
            const double dy = y[2] - y[1];
            xs = dy > 0 ? x[1] + (x[2] - x[1]) * (cy - y[1]) / dy : x[1];
        }
        const double left = std::min(xl, xs), right = std::max(xl, xs);
        // Columns whose centre lies within [left, right).
        const int from = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
        const int to = std::min(t.width - 1, static_cast<int>(std::ceil(right - 0.5)) - 1);
        if (from > to) continue;
        uint32_t* line = t.pixels + static_cast<std::ptrdiff_t>(row) * t.stride;
        std::fill(line + from, line + to + 1, pixel);
    }
}

void DrawThinLine(const RasterTarget& t, PointF a, PointF b, uint32_t pixel) {
    if (!t.pixels) return;
    int x0 = static_cast<int>(std::lround(Clamp(a.x))), y0 = static_cast<int>(std::lround(Clamp(a.y)));
    const int x1 = static_cast<int>(std::lround(Clamp(b.x))), y1 = static_cast<int>(std::lround(Clamp(b.y)));
    // Lines entirely outside the image draw nothing; long ones are walked only while inside.
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= t.width && x1 >= t.width) ||
        (y0 >= t.height && y1 >= t.height))
        return;
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < t.width && y0 < t.height)
            t.pixels[static_cast<std::ptrdiff_t>(y0) * t.stride + x0] = pixel;
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

} // namespace zavo
