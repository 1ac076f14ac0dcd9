/*
 * Draws the 3D graph as primitives: the background, the three projected axes with name boxes, the
 * surface cell by cell, any axes the surface may have covered, and the legend with its colour bar,
 * scale, live value and rotation angles. Paint3D fills the caller's grid through BuildSurface, and
 * DrawSurface walks its cells in the order that ComputeCellOrder derives from the projected axis
 * ends. Within a cell the four triangles go by edge depth. Each grid point's label and live ring
 * wait, by a per-point count of pending cells, until the last cell touching the point is drawn.
 */
#include "table/graph3d_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "table/format_value.h"
#include "table/graph2d_ranges.h"
#include "table/graph2d_roles.h"
#include "table/graph3d_projection.h"
#include "table/graph_axis_format.h"
#include "table/graph_math.h"
#include "table/table_texts.h"

namespace zavo {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kLabelShadowSelected{0, 0, 68};
constexpr Rgb kLabelShadowCorner{0, 68, 0};
constexpr Rgb kLabelSelected{0, 0, 221};
constexpr Rgb kLabelCorner{0, 221, 0};

// Axis name boxes: at least 32 pixels wide, 4 wider than the name, 16 high, corner radius 2; the name
// starts 7 pixels above the axis end.
constexpr int kNameBoxMinWidth = 32;
constexpr int kNameBoxPadding = 4;
constexpr int kNameBoxHeight = 16;
constexpr float kNameBoxRadius = 2.0F;
constexpr int kNameTextRise = 7;
// The height axis counts as seen end-on when its projected end lies within this many pixels of the
// origin in both x and y.
constexpr double kEndOnTolerance = 0.001;

// Live point: ring radius 6 without a label, at least 7 around one.
constexpr int kLiveRadiusPlain = 6;
constexpr int kLiveRadiusMin = 7;
// Fewer selected cells than this still get value labels in "interesting values" mode.
constexpr int kFewSelected = 5;

// Legend: labels 5 pixels left of the bar, the live value text 10 pixels right of it, its box reaching
// 20 pixels past the text; labels closer than their height + 2 pixels are skipped.
constexpr int kLegendLabelGap = 5;
constexpr int kLegendValueGap = 10;
constexpr int kLegendValueBoxTail = 20;
constexpr int kLabelSpacing = 2;
constexpr int kLegendArrowLength = 8;
constexpr int kLegendArrowHalf = 5;
constexpr int kMaxLegendTicks = 1000;
constexpr int kAngleDegreesPerStep = 5;

PointF At(double x, double y) {
    return PointF{static_cast<float>(x), static_cast<float>(y)};
}

int Sign(double v) {
    return (v > 0.0) - (v < 0.0);
}

// Projected origin and axis ends: the first span on the first coordinate, the data span as the
// second (height), and the second span as the third.
struct AxisEnds {
    ProjectedPoint origin;
    ProjectedPoint first;
    ProjectedPoint height;
    ProjectedPoint second;
};

AxisEnds ProjectAxes(const Projection3D& p) {
    return AxisEnds{Project(p, 0, 0, 0), Project(p, p.firstSpan, 0, 0), Project(p, 0, p.dataSpan, 0),
                    Project(p, 0, 0, p.secondSpan)};
}

void DrawAxis(GraphPrimitives& out, const ProjectedPoint& from, const ProjectedPoint& to, const CAxe& axis,
              const Paint3DStyle& style) {
    out.AddLine(At(from.x, from.y), At(to.x, to.y), kBlack);
    const std::string name = TableText(axis.name.View(), style.language);
    // A name 20 pixels wide gets the 32-pixel minimum box and one 40 pixels wide gets 44; the box
    // is centred on the axis end.
    const int width = std::max(kNameBoxMinWidth, style.metrics->Width(name, kControlFont) + kNameBoxPadding);
    const PointF topLeft = At(to.x - width / 2.0, to.y - kNameBoxHeight / 2.0);
    const PointF bottomRight = At(to.x + width / 2.0, to.y + kNameBoxHeight / 2.0);
    out.AddRoundRect(topLeft, bottomRight, kNameBoxRadius, &kWhite, &kBlack);
    out.AddText(At(to.x, to.y - kNameTextRise), TextAnchor::TopCentre, name, kBlack, kControlFont);
}

struct TriVertex {
    float x;
    float y;
    // Fractional palette index, averaged when edges are halved.
    double index;
};

TriVertex Mid(const TriVertex& a, const TriVertex& b) {
    return TriVertex{(a.x + b.x) * 0.5F, (a.y + b.y) * 0.5F, (a.index + b.index) * 0.5};
}

// Height colours: the palette colour of the mean index, or four halves-of-edges triangles one grain step
// finer where the colour changes by a whole index along the first two edges. Only the finest triangles
// are emitted: they tile their parent exactly, so painting the parent under them would change nothing.
void FillByHeight(GraphPrimitives& out, const std::array<Rgb, kPaletteSize>& palette, const TriVertex& a,
                  const TriVertex& b, const TriVertex& c, int grain) {
    // Each level splits the triangle into four by its edge midpoints and lowers grain by one, so
    // grain 3 yields up to 64 triangles per call; only the a-b and b-c edges are tested.
    if (grain > 0 && (std::fabs(a.index - b.index) >= 1.0 || std::fabs(b.index - c.index) >= 1.0)) {
        const TriVertex ab = Mid(a, b);
        const TriVertex bc = Mid(b, c);
        const TriVertex ca = Mid(c, a);
        const std::size_t first = out.items.size();
        FillByHeight(out, palette, a, ab, ca, grain - 1);
        FillByHeight(out, palette, ab, b, bc, grain - 1);
        FillByHeight(out, palette, ca, bc, c, grain - 1);
        FillByHeight(out, palette, ab, bc, ca, grain - 1);
        // Four parts that came out in one colour are the parent in that colour: one triangle instead.
        const Rgb colour = out.items[first].fill;
        for (std::size_t k = first + 1; k < out.items.size(); ++k)
            if (!(out.items[k].fill == colour)) return;
        // The children are dropped again and their parent takes their place.
        out.items.resize(first);
        out.AddTriangle(PointF{a.x, a.y}, PointF{b.x, b.y}, PointF{c.x, c.y}, colour);
        return;
    }
    // Mean index rounded to nearest, then clamped into the palette: indices 2, 3 and 3 give 2.67 +
    // 0.5, floored to 3.
    const int k = std::clamp(FloorToInt((a.index + b.index + c.index) / 3.0 + 0.5), 0, kTopColourIndex);
    out.AddTriangle(PointF{a.x, a.y}, PointF{b.x, b.y}, PointF{c.x, c.y},
                    palette[static_cast<std::size_t>(k)]);
}

// One triangle of a cell: a cell edge (a -> b) and the cell's centre.
void DrawTriangle(GraphPrimitives& out, const Graph3D& graph, const SurfaceVertex& a, const SurfaceVertex& b,
                  const SurfaceVertex& centre) {
    const int mode = graph.colourMode;
    if (mode != kColourWire) {
        // The sign of the 2D cross product gives the screen winding. A non-negative one, a
        // degenerate triangle included, is the back side and gets the back-face fill.
        const double cross = static_cast<double>(b.x - a.x) * (centre.y - a.y) -
                             static_cast<double>(b.y - a.y) * (centre.x - a.x);
        if (cross >= 0.0) {
            out.AddTriangle(PointF{a.x, a.y}, PointF{b.x, b.y}, PointF{centre.x, centre.y}, kBackFaceFill);
        } else if (mode == kColourOne) {
            out.AddTriangle(PointF{a.x, a.y}, PointF{b.x, b.y}, PointF{centre.x, centre.y}, kOneColourFill);
        } else {
            // The grain is the mode's distance from kColourHeightGrain0 after clamping into the
            // height modes.
            const int grain =
                std::clamp(mode, kColourHeightGrain0, kColourHeightGrain3) - kColourHeightGrain0;
            FillByHeight(out, graph.projection.palette, TriVertex{a.x, a.y, a.colourIndex},
                         TriVertex{b.x, b.y, b.colourIndex},
                         TriVertex{centre.x, centre.y, centre.colourIndex}, grain);
        }
    }
    // Edges are black on a wire frame and white on filled faces. They take the selected colour
    // when both ends are selected, and the corner colour, which wins, when either end is a corner.
    Rgb edge = mode == kColourWire ? kBlack : kWhite;
    if ((a.state & kItemSelected) && (b.state & kItemSelected)) edge = kSelectedEdge;
    if ((a.state & kItemCorner) || (b.state & kItemCorner)) edge = kCornerEdge;
    out.AddLine(PointF{a.x, a.y}, PointF{b.x, b.y}, edge);
}

std::string ValueLabel(const CSheet& sheet, int column, int row) {
    const int value = sheet.Cell(column, row);
    if (sheet.InPercentMode()) return FormatValue(value, 1.0, "", false);
    const double quantum = sheet.data.displayQuantum != 0.0 ? sheet.data.displayQuantum : 1.0;
    // The quantum coarsens the shown value: it is divided out and cut toward zero, then put back
    // into the scale. Value 123 with quantum 10 and scale 0.1 is formatted as 12 with scale 1.0,
    // and a quantum of 0 counts as 1.
    return FormatValue(TruncToInt(value / quantum), quantum * sheet.data.scale, "", false);
}

bool LabelWanted(const Graph3D& graph, const CSheet& sheet, const SurfaceVertex& v, int selectedCells) {
    // Active labels only the live point. Interesting labels real points that are live, corners,
    // selected while fewer than kFewSelected cells are selected, or local extremes. All labels
    // every real point.
    switch (graph.valueLabels) {
    case kLabelsActive:
        return v.live;
    case kLabelsInteresting:
        if (!v.real) return false;
        if (v.live || (v.state & kItemCorner)) return true;
        if ((v.state & kItemSelected) && selectedCells < kFewSelected) return true;
        return IsLocalExtremum(sheet, v.column, v.row);
    case kLabelsAll:
        return v.real;
    default:
        return false;
    }
}

// Value label (with its shadow) and the live ring of one grid point, drawn once after the last cell
// that touches it, so that nothing of the surface drawn later around it can cover it.
void DrawPointMarks(GraphPrimitives& out, const Graph3D& graph, const CSheet& sheet, const SurfaceVertex& v,
                    int selectedCells, const Paint3DStyle& style) {
    const bool labelled = LabelWanted(graph, sheet, v, selectedCells);
    if (!labelled && !v.live) return;
    const int font = graph.valueLabels >= kLabelsAll ? kValueFontAll : kValueFont;
    const PointF centre{v.x, v.y};
    std::string text;
    if (labelled) {
        text = ValueLabel(sheet, v.column, v.row);
        Rgb shadow = kBlack;
        Rgb face = kWhite;
        if (v.state & kItemSelected) {
            shadow = kLabelShadowSelected;
            face = kLabelSelected;
        }
        if (v.state & kItemCorner) {
            shadow = kLabelShadowCorner;
            face = kLabelCorner;
        }
        // The shadow goes at the point and the face one pixel up and left of it.
        out.AddText(centre, TextAnchor::Centre, text, shadow, font);
        out.AddText(PointF{v.x - 1.0F, v.y - 1.0F}, TextAnchor::Centre, text, face, font);
    }
    if (!v.live) return;
    int radius = kLiveRadiusPlain;
    if (labelled) {
        // Around a label the ring grows with the text: half its width plus a quarter of the font
        // height plus 2, never below 7.
        radius = std::max(kLiveRadiusMin,
                          style.metrics->Width(text, font) / 2 + style.metrics->Height(font) / 4 + 2);
    }
    // liveState 1 gets the valid colour; any other live state gets the partly valid one.
    const Rgb& liveColour = sheet.liveState == 1 ? kLiveValid : kLivePartlyValid;
    out.AddEllipse(centre, static_cast<float>(radius), &kWhite, nullptr);
    out.AddEllipse(centre, static_cast<float>(radius - 1), &liveColour, &kBlack);
    if (labelled) out.AddText(centre, TextAnchor::Centre, text, kBlack, font);
}

int SelectedCells(const CSheet& sheet) {
    // Only a cell selection has a count here; other selection kinds count 0.
    return sheet.selection.kind == kSelCells ? sheet.selection.count : 0;
}

void DrawSurface(GraphPrimitives& out, const Graph3D& graph, const CSheet& sheet, const SurfaceGrid& grid,
                 const CellOrder& order, const Paint3DStyle& style) {
    const int n1 = grid.first.count - 1; // cells along each axis
    const int n2 = grid.second.count - 1;
    // Fewer than two points along either axis leave no cell, so nothing is drawn.
    if (n1 <= 0 || n2 <= 0) return;
    // Counting per point is needed only when labels are shown or the live position is tracked.
    const bool marks =
        graph.valueLabels != kLabelsNone || ((sheet.flags & SF_TRACK_LIVE) && sheet.liveState > 0);
    // Cells still to be drawn around each grid point: its marks follow the last of them.
    std::vector<uint8_t> pending;
    if (marks) {
        pending.assign(grid.vertices.size(), 0);
        // Each cell adds one to each of its four corners, so an inner point waits for 4 cells, an
        // edge point for 2 and a grid corner for 1. Points are indexed row by row, with the first
        // axis running fastest.
        for (int j = 0; j < n2; ++j)
            for (int i = 0; i < n1; ++i)
                for (int dj = 0; dj < 2; ++dj)
                    for (int di = 0; di < 2; ++di)
                        ++pending[static_cast<std::size_t>(i + di + grid.first.count * (j + dj))];
    }
    const int selectedCells = SelectedCells(sheet);
    ForEachCellInOrder(n1, n2, order, [&](int i, int j) {
        // Corners wound so that the upper side of the surface faces the viewer from above.
        const SurfaceVertex* corner[4] = {&grid.At(i, j), &grid.At(i, j + 1), &grid.At(i + 1, j + 1),
                                          &grid.At(i + 1, j)};
        SurfaceVertex centre;
        centre.x = (corner[0]->x + corner[1]->x + corner[2]->x + corner[3]->x) * 0.25F;
        centre.y = (corner[0]->y + corner[1]->y + corner[2]->y + corner[3]->y) * 0.25F;
        centre.height =
            (corner[0]->height + corner[1]->height + corner[2]->height + corner[3]->height) * 0.25;
        centre.colourIndex =
            ColourIndex(centre.height + sheet.data.rangeMin, grid.heightBottom, grid.heightTop);
        // The four triangles by the depth of their edge midpoints, far first.
        int edges[4] = {0, 1, 2, 3};
        double depth[4];
        // An edge's depth is the sum of its two end depths, twice its midpoint's. Triangles are
        // drawn in ascending sum, and stable_sort keeps tied edges in winding order.
        for (int e = 0; e < 4; ++e) depth[e] = corner[e]->depth + corner[(e + 1) % 4]->depth;
        std::stable_sort(std::begin(edges), std::end(edges),
                         [&](int a, int b) { return depth[a] < depth[b]; });
        for (int e : edges) DrawTriangle(out, graph, *corner[e], *corner[(e + 1) % 4], centre);
        // Without marks the pending counts were never set up, so the cell ends here.
        if (!marks) return;
        const int ids[4] = {i + grid.first.count * j, i + grid.first.count * (j + 1),
                            i + 1 + grid.first.count * (j + 1), i + 1 + grid.first.count * j};
        for (int k = 0; k < 4; ++k) {
            uint8_t& left = pending[static_cast<std::size_t>(ids[k])];
            // A count reaching zero means this is the last cell touching the point, so its marks
            // go on top of everything drawn around it.
            if (--left == 0) DrawPointMarks(out, graph, sheet, *corner[k], selectedCells, style);
        }
    });
}

void DrawLegend(GraphPrimitives& out, const CSheet& sheet, const SurfaceGrid& grid, const GraphArea& area,
                const Graph3D& graph, const Paint3DStyle& style) {
    const auto& palette = graph.projection.palette;
    const double barLeft = area.left + kLegendBarLeft;
    const double barRight = area.left + kLegendBarRight;
    const double top = area.top + kLegendBarTop;
    const double bottom = area.height - area.bottom;
    const double barHeight = bottom - top;
    // Bands go from the bottom up: band k fills k/kLegendBands to (k+1)/kLegendBands of the bar's
    // height in palette colour k.
    for (int k = 0; k < kLegendBands; ++k) {
        const Rgb& colour = palette[static_cast<std::size_t>(k)];
        out.AddRect(At(barLeft, bottom - barHeight * (k + 1) / kLegendBands),
                    At(barRight, bottom - barHeight * k / kLegendBands), &colour, nullptr);
    }

    const bool percent = sheet.InPercentMode();
    const double scale = percent ? 1.0 : sheet.data.scale;
    const std::string unit = percent ? std::string("%") : sheet.data.unit.Str();
    const double low = grid.heightBottom;
    const double span = SpanOrOne(grid.heightTop - grid.heightBottom);
    const double shownSpan = std::trunc(span * scale);
    const StepRange record = percent ? PickPercentStepRange(shownSpan) : PickStepRange(sheet.data, shownSpan);
    // The tick step in raw units comes from the record's fourth step and is cut to a fifth when
    // two such steps would not fit into the span. Example: span 100, scale 1 and a fourth step of
    // 100 give 20.
    double step = scale != 0.0 ? record.steps[3] / scale : 0.0;
    if (2.0 * step > span) step /= 5.0;
    const int textHeight = style.metrics->Height(kControlFont);
    // Ticks are drawn only for a positive finite step that gives at most kMaxLegendTicks of them.
    if (step > 0.0 && std::isfinite(step) && span / step <= kMaxLegendTicks) {
        double lastLabelY = 0.0;
        bool anyLabel = false;
        // The tiny allowance lets the tick at the top be drawn despite rounding in low + t * step.
        for (int t = 0; low + t * step <= grid.heightTop + step * 1e-9; ++t) {
            const double v = low + t * step;
            const double y = bottom - std::floor((v - low) * barHeight / span + 0.5);
            out.AddLine(At(barLeft, y), At(barRight, y), kLegendScale);
            // Ticks go upwards, so lastLabelY - y is the distance to the previous label. A label
            // within text height + 2 pixels of it is skipped, but its tick line stays.
            if (anyLabel && lastLabelY - y <= textHeight + kLabelSpacing) continue;
            out.AddText(At(barLeft - kLegendLabelGap, y), TextAnchor::RightCentre,
                        AxisNumberFormat(v * scale, step * scale) + unit, kLegendScale, kControlFont);
            lastLabelY = y;
            anyLabel = true;
        }
    }

    // The value at the live position, pointing at its height on the bar.
    const bool live = (sheet.flags & SF_TRACK_LIVE) && sheet.liveState > 0 && sheet.liveColumn >= 0 &&
                      sheet.liveColumn < sheet.x.Capacity() && sheet.liveRow >= 0 &&
                      sheet.liveRow < sheet.y.Capacity();
    // The live value is shown only with live tracking on, a positive liveState, and a live column
    // and row inside the axes' storage.
    if (live) {
        const int value = sheet.Cell(sheet.liveColumn, sheet.liveRow);
        const std::string text = percent ? FormatValue(value, 1.0, "%", true)
                                         : FormatValue(value, sheet.data.scale, sheet.data.unit.View(), true);
        // Unlike the ticks, this height is not rounded, and it is clamped onto the bar.
        const double y = std::clamp(bottom - (value - low) * barHeight / span, top, bottom);
        const double middle = (barLeft + barRight) / 2.0;
        const double textLeft = barRight + kLegendValueGap;
        const double right = textLeft + style.metrics->Width(text, kControlFont) + kLegendValueBoxTail;
        out.AddRect(At(middle, y - textHeight / 2.0 - 1), At(right, y + textHeight / 2.0 + 1), &kWhite,
                    &kBlack);
        const Rgb& liveColour = sheet.liveState == 1 ? kLiveValid : kLivePartlyValid;
        // The arrow points left at the bar's middle: its tip is one pixel right of it, and it is 8
        // pixels long and 10 high.
        const PointF tip = At(middle + 1, y);
        const PointF upper = At(middle + 1 + kLegendArrowLength, y - kLegendArrowHalf);
        const PointF lower = At(middle + 1 + kLegendArrowLength, y + kLegendArrowHalf);
        out.AddTriangle(tip, upper, lower, liveColour);
        out.AddLine(tip, upper, kBlack);
        out.AddLine(upper, lower, kBlack);
        out.AddLine(lower, tip, kBlack);
        out.AddText(At(textLeft, y), TextAnchor::LeftCentre, text, kBlack, kControlFont);
    }

    char rotation[64];
    // Angles are kept in steps of 5 degrees, so an angleX of -18 shows as -90.
    std::snprintf(rotation, sizeof rotation, "X:%i\xC2\xB0  XY:%i\xC2\xB0  XYZ:%i\xC2\xB0",
                  graph.angleX * kAngleDegreesPerStep, graph.angleXY * kAngleDegreesPerStep,
                  graph.angleXYZ * kAngleDegreesPerStep);
    const int width = style.metrics->Width(rotation, kControlFont);
    // Centred between the area's left edge and the panel width by integer halving.
    out.AddText(At((area.left + graph.panelWidth - width) / 2, area.top + kLegendRotationTextTop),
                TextAnchor::TopLeft, rotation, style.text, kControlFont);
}

} // namespace

// Derives the walking order from the projected axis ends. An axis whose end lies at a lower depth
// than the origin is marked reversed. The first axis is outer when it spans less screen width than
// the second. heightEndOn marks a height axis projected onto the origin.
CellOrder ComputeCellOrder(const Projection3D& p) {
    CellOrder order;
    const AxisEnds ends = ProjectAxes(p);
    order.firstDepthSign = Sign(ends.first.depth - ends.origin.depth);
    order.secondDepthSign = Sign(ends.second.depth - ends.origin.depth);
    order.firstReversed = order.firstDepthSign < 0;
    order.secondReversed = order.secondDepthSign < 0;
    order.firstOuter = std::fabs(ends.first.x - ends.origin.x) < std::fabs(ends.second.x - ends.origin.x);
    order.heightEndOn = std::fabs(ends.height.x - ends.origin.x) < kEndOnTolerance &&
                        std::fabs(ends.height.y - ends.origin.y) < kEndOnTolerance;
    return order;
}

void Paint3D(const Graph3D& graph, const CSheet& sheet, const GraphArea& area, const LiveValues& live,
             const Paint3DStyle& style, SurfaceGrid& grid, GraphPrimitives& out) {
    // Without text metrics nothing is appended.
    if (style.metrics == nullptr) return;
    const Projection3D& p = graph.projection;
    out.AddRect(At(area.left, area.top), At(area.width - area.right, area.height - area.bottom),
                &style.controlColour, nullptr);

    const CAxe& first = sheet.Axis(FirstGraphAxis(sheet));
    const CAxe& second = sheet.Axis(SecondGraphAxis(sheet));
    const AxisEnds ends = ProjectAxes(p);
    // The axes are drawn first so the surface paints over them.
    DrawAxis(out, ends.origin, ends.first, first, style);
    DrawAxis(out, ends.origin, ends.height, sheet.data, style);
    DrawAxis(out, ends.origin, ends.second, second, style);
    const CellOrder order = ComputeCellOrder(p);

    // BuildSurface fills the caller's grid, which DrawSurface and DrawLegend then read.
    BuildSurface(grid, sheet, p, live);
    DrawSurface(out, graph, sheet, grid, order, style);

    // Axes pointing away from the viewer were covered by the surface: draw them again.
    if (order.secondDepthSign < 0 || order.heightEndOn) {
        DrawAxis(out, ends.origin, ends.first, first, style);
        DrawAxis(out, ends.origin, ends.height, sheet.data, style);
    }
    // The pairing is crossed: a second axis pointing away brings back the first and height axes,
    // and a first axis pointing away brings back the second.
    if (order.firstDepthSign < 0 || order.heightEndOn) DrawAxis(out, ends.origin, ends.second, second, style);

    // The legend comes last, over the surface.
    DrawLegend(out, sheet, grid, area, graph, style);
}

} // namespace zavo
