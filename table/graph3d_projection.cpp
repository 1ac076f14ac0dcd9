/*
 * Derives the 3D view's projection from the rotation angles and the graph area, and builds the
 * height palette. Recompute3D turns an identity matrix by the three angles and normalises each
 * row. It then places the origin so the rotated box stays inside the area, scales the columns to
 * raw axis units, and stores the result in graph.projection. Project then maps raw offsets through
 * those rows to screen x, y and depth.
 */
#include "table/graph3d_projection.h"

#include <cmath>
#include <numbers>

#include "table/graph2d_roles.h"
#include "table/graph_math.h"

namespace zavo {

namespace {

struct PaletteKey {
    int index;
    Rgb colour;
};

// Key colours by palette index. The indexes must rise strictly, since BuildHeightPalette
// interpolates between neighbouring keys and divides by their index gap.
constexpr PaletteKey kPaletteKeys[] = {
    {0, {0, 0, 85}},     {15, {0, 0, 255}}, {25, {0, 255, 0}},   {32, {255, 255, 0}},
    {40, {204, 204, 0}}, {52, {255, 0, 0}}, {61, {255, 0, 255}},
};

// Angles are steps of 5 degrees: pi / 36 radians each.
constexpr double kRadiansPerStep = std::numbers::pi / 36.0;

// Linear blend: fraction 0 gives from, fraction 1 gives to, and 0.25 lies a quarter of the way
// along.
int Mix(int from, int to, double fraction) {
    return TruncToInt((1.0 - fraction) * from + fraction * to);
}

// Turns the components (p, q) of every row by `steps`.
void Rotate(double (&rows)[3][3], int p, int q, int steps) {
    // A plane rotation of components p and q of each row by steps times 5 degrees; positive steps
    // turn p toward q.
    const double c = std::cos(steps * kRadiansPerStep);
    const double s = std::sin(steps * kRadiansPerStep);
    for (auto& row : rows) {
        const double u = row[p];
        const double v = row[q];
        row[p] = c * u - s * v;
        row[q] = s * u + c * v;
    }
}

// Total size of the row's negative entries. With coordinates between 0 and 1, this is how far the
// row's output can fall below zero, and Recompute3D shifts the origin by it.
double NegativeSum(const double (&row)[3]) {
    double sum = 0.0;
    for (double u : row)
        if (u < 0.0) sum -= u;
    return sum;
}

} // namespace

std::array<Rgb, kPaletteSize> BuildHeightPalette() {
    std::array<Rgb, kPaletteSize> palette{};
    constexpr std::size_t keys = std::size(kPaletteKeys);
    // For each index, finds the key pair whose half-open range [low, high) holds it; indexes at or
    // past the last key keep low equal to high.
    for (int j = 0; j < kPaletteSize; ++j) {
        const PaletteKey* low = &kPaletteKeys[keys - 1];
        const PaletteKey* high = low;
        for (std::size_t k = 0; k + 1 < keys; ++k) {
            if (j >= kPaletteKeys[k].index && j < kPaletteKeys[k + 1].index) {
                low = &kPaletteKeys[k];
                high = &kPaletteKeys[k + 1];
                break;
            }
        }
        if (low == high) {
            palette[static_cast<std::size_t>(j)] = low->colour; // 61 and 62 take the last key
            continue;
        }
        // Example: index 20 lies between keys 15 and 25, so fraction is 0.5, halfway from blue to
        // green.
        const double fraction = static_cast<double>(j - low->index) / (high->index - low->index);
        palette[static_cast<std::size_t>(j)] = Rgb{Mix(low->colour.red, high->colour.red, fraction),
                                                   Mix(low->colour.green, high->colour.green, fraction),
                                                   Mix(low->colour.blue, high->colour.blue, fraction)};
    }
    return palette;
}

double AxisSpan3D(const CAxe& axis) {
    return SpanOrOne(static_cast<double>(axis.rangeMax) - axis.rangeMin);
}

void Recompute3D(Graph3D& graph, const CSheet& sheet, const GraphArea& area) {
    Projection3D& p = graph.projection;
    // The box is the area less its margins, the legend panel and kBoxMargin. It can come out zero
    // or negative on a small area, so aspect falls back to 1.0 when the height is not positive.
    p.boxWidth = area.width - area.left - area.right - graph.panelWidth - kBoxMargin;
    p.boxHeight = area.height - area.top - area.bottom - kBoxMargin;
    double aspect = p.boxHeight > 0 ? static_cast<double>(p.boxWidth) / p.boxHeight : 1.0;

    // Rotation order matters: angleX turns first in the (height, second) plane, then angleXY in
    // (first, second), then angleXYZ in (first, height).
    double rows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Rotate(rows, 1, 2, graph.angleX);
    Rotate(rows, 0, 2, graph.angleXY);
    Rotate(rows, 0, 1, graph.angleXYZ);
    // Scaling each row so its absolute values sum to 1 keeps a unit cube's projection within a
    // span of 1 on every screen axis, whatever the angles.
    for (auto& row : rows) {
        const double sum = std::fabs(row[0]) + std::fabs(row[1]) + std::fabs(row[2]);
        if (sum > 0.0)
            for (double& u : row) u /= sum;
    }

    // The origin moves by the row's negative reach times the box height, so the lowest corner
    // lands at the box's left edge for x and at its bottom for y.
    p.originX = TruncToInt(p.boxHeight * NegativeSum(rows[0]));
    p.baseX = area.left + graph.panelWidth + kBoxOffset;
    p.originY = TruncToInt(area.height - area.bottom - kBoxOffset - p.boxHeight * NegativeSum(rows[1]));

    const CAxe& first = sheet.Axis(FirstGraphAxis(sheet));
    const CAxe& second = sheet.Axis(SecondGraphAxis(sheet));
    p.firstSpan = AxisSpan3D(first);
    p.dataSpan = AxisSpan3D(sheet.data);
    p.secondSpan = AxisSpan3D(second);
    // Dividing the column factors by the axis spans makes a full range of raw offsets from each
    // minimum fill the box height.
    for (auto& row : rows) {
        row[0] *= p.boxHeight / p.firstSpan;
        row[1] *= p.boxHeight / p.dataSpan;
        row[2] *= p.boxHeight / p.secondSpan;
    }
    rows[2][1] = 0.0; // the drawing order follows the plane of the two axes only
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.rows[r][c] = rows[r][c];

    p.palette = BuildHeightPalette();

    // Example: a 400 by 400 box gives 1.0, which shrinks to 0.95; that lies inside the snap band,
    // so it becomes exactly 1.0.
    aspect *= kAspectShrink;
    if (aspect > kAspectSnapLow && aspect < kAspectSnapHigh) aspect = 1.0;
    p.aspect = aspect;
}

ProjectedPoint Project(const Projection3D& p, double first, double height, double second) {
    ProjectedPoint out;
    // Screen y grows downward, so the vertical row is subtracted from originY. Only x is stretched
    // by aspect, and that stretch includes the origin shift.
    out.x = p.baseX +
            (p.originX + p.rows[0][0] * first + p.rows[0][1] * height + p.rows[0][2] * second) * p.aspect;
    out.y = p.originY - (p.rows[1][0] * first + p.rows[1][1] * height + p.rows[1][2] * second);
    out.depth = p.rows[2][0] * first + p.rows[2][1] * height + p.rows[2][2] * second;
    return out;
}

} // namespace zavo
