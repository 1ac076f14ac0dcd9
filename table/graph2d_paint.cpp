/*
 * Turns a laid-out Graph2D into drawing primitives appended to out, drawing nothing itself.
 * Paint2D calls the helpers in painter's order, so later items cover earlier ones: background and
 * limiter area, grid, labels, axes, live lines, curves, points, hover marks and finally the rubber
 * band. Point positions come from PlacePoints2D and hover state from Hover2D. While the graph is
 * in preview mode with a cell selection, interpolation preview values move the points they change
 * and tint them yellow.
 */
#include "table/graph2d_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "table/format_value.h"
#include "table/graph2d_hover.h"
#include "table/graph2d_layout.h"
#include "table/graph2d_ranges.h"
#include "table/graph2d_status.h"
#include "table/graph_axis_format.h"
#include "table/graph_math.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr int kGridOverhang = 3; // grid lines reach 3 pixels beyond the plot's bottom and left
constexpr int kLabelGap = 4;     // horizontal labels start 4 pixels below the plot
constexpr int kDataLabelGap = 5; // data labels 5 pixels beside the plot
constexpr int kLabelSpacing = 2; // labels closer than their height + 2 pixels are skipped
constexpr int kCurvePen = 2;
constexpr float kPointHalf = 3.0F;
constexpr float kPointRadius = 3.0F;
constexpr float kSelectedHalf = 5.0F;
constexpr float kSelectedRadius = 5.0F;
constexpr float kLiveInner = 7.0F;
constexpr float kLiveOuter = 8.0F;
constexpr int kHoverLow = 5; // hover square from x - 5 to x + 4
constexpr int kHoverHigh = 4;
// UsableStep rejects any step that would draw more than this many lines across a span.
constexpr int kMaxGridLines = 1000;
constexpr Rgb kLiveValid{68, 244, 68};
constexpr Rgb kLivePartlyValid{244, 244, 68};
constexpr char kRpm[] = "RPM";
constexpr char kAfr[] = "AFR";
constexpr char kLambda[] = "Lambda";

PointF At(double x, double y) {
    return PointF{static_cast<float>(x), static_cast<float>(y)};
}

// Pixel y grows downward, so the top edge is the bottom minus the height.
int PlotTop(const Graph2D& g) {
    return g.plotBottom - g.plotHeight;
}
int PlotRight(const Graph2D& g) {
    return g.plotLeft + g.plotWidth;
}

// The base of the current curve's band (its stacking above the plot bottom).
int CurrentBase(const Graph2D& g) {
    // Matches CurveStacking but in pixels. floor(a + 0.5 - 1) places the base one pixel below the
    // rounded lift, e.g. a lift of 40 pixels gives floor(39.5) = 39.
    return PixelOf(g.plotBottom - std::floor(static_cast<double>(g.curveCount - g.currentCurve - 1) *
                                                 g.curveOffset * g.scaleY +
                                             0.5 - 1));
}

// Steps along an axis in raw units: a step of the grid-step record over the axis scale (an index on an
// axis that is not proportional).
double RawStep(const CAxe& axis, double step, double scale) {
    // A non-positive index step falls back to 1. A display step is divided by the scale (display =
    // raw * scale, as the labels format it), e.g. step 500 at scale 0.5 gives 1000 raw units; a
    // zero scale gives 0, which UsableStep rejects.
    if (!axis.proportional) return step > 0 ? step : 1.0;
    return scale != 0.0 ? step / scale : 0.0;
}

bool UsableStep(double step, double span) {
    // isfinite rejects infinite and NaN steps, which a tiny scale could produce.
    return step > 0.0 && std::isfinite(step) && span / step <= kMaxGridLines;
}

void FillBackground(GraphPrimitives& out, const Graph2D& g, const CSheet& sheet, const LiveValues& live,
                    const Paint2DStyle& style) {
    const GraphArea& a = g.area;
    out.AddRect(At(a.left, a.top), At(a.width - a.right, a.height - a.bottom), &style.controlColour, nullptr);
    // With several curves the whole plot is cream and only the current curve's band is white.
    const bool stacked = g.curveCount > 1;
    out.AddRect(At(g.plotLeft, PlotTop(g)), At(PlotRight(g), g.plotBottom),
                stacked ? &kPlotCream : &kPlotWhite, nullptr);
    int bandBottom = g.plotBottom;
    int bandTop = PlotTop(g);
    if (stacked) {
        bandBottom = CurrentBase(g);
        const int height =
            PixelOf(std::floor((static_cast<double>(sheet.data.rangeMax) - sheet.data.rangeMin) * g.scaleY));
        bandTop = std::max(PlotTop(g), bandBottom - height);
        out.AddRect(At(g.plotLeft, bandTop), At(PlotRight(g), bandBottom), &kPlotWhite, nullptr);
    }
    if (MarkerApplies(g, sheet, 2)) {
        // The limiter area runs from marker 2 to the right edge; clamping keeps its left edge
        // inside the plot.
        const int x = std::clamp(Marker2X(g, sheet, live), g.plotLeft, PlotRight(g));
        out.AddRect(At(x, PlotTop(g)), At(PlotRight(g), g.plotBottom),
                    stacked ? &kLimiterAreaStacked : &kLimiterArea, nullptr);
        if (stacked) out.AddRect(At(x, bandTop), At(PlotRight(g), bandBottom), &kLimiterArea, nullptr);
    }
}

void DrawGrid(GraphPrimitives& out, const Graph2D& g, const CSheet& sheet) {
    const CAxe& h = sheet.Axis(g.horizontalAxis);
    // Grid lines use the range record's second step, while labels use the fourth.
    const double hStep = RawStep(h, h.currentStepRange.steps[1], h.scale);
    const double hSpan = static_cast<double>(h.rangeMax) - h.rangeMin;
    if (UsableStep(hStep, hSpan)) {
        // The 1e-9 * step tolerance keeps the line at rangeMax despite rounding, e.g. rangeMin 0
        // with step 0.1 still reaches 1.0.
        for (int k = 0; h.rangeMin + k * hStep <= h.rangeMax + 1e-9 * hStep; ++k) {
            const int x = HorizontalPixel(g, sheet, h.rangeMin + k * hStep);
            out.AddLine(At(x, g.plotBottom + kGridOverhang), At(x, PlotTop(g)), kGridSilver);
        }
    }
    const CAxe& d = sheet.data;
    // In percent mode data values are shown unscaled, and the labels use a "%" unit.
    const double dScale = g.percentMode ? 1.0 : d.scale;
    const double dStep = RawStep(d, d.currentStepRange.steps[1], dScale);
    const double dSpan = static_cast<double>(g.dataTop) - d.rangeMin;
    if (UsableStep(dStep, dSpan)) {
        for (int k = 0; d.rangeMin + k * dStep <= g.dataTop + 1e-9 * dStep; ++k) {
            // Data grid lines are measured from plotBottom up to dataTop, ignoring stacking, so
            // they cover every curve's band.
            const int y = PixelOf(g.plotBottom - std::floor(k * dStep * g.scaleY + 0.5));
            out.AddLine(At(g.plotLeft - kGridOverhang, y), At(PlotRight(g), y), kGridSilver);
        }
    }
    if (g.curveCount > 1)
        out.AddLine(At(g.plotLeft, CurrentBase(g)), At(PlotRight(g), CurrentBase(g)), kGridSilver);
}

void DrawLabels(GraphPrimitives& out, const Graph2D& g, const CSheet& sheet, const Paint2DStyle& style) {
    const TextMetrics& m = *style.metrics;
    const int textHeight = m.Height(kControlFont);
    const CAxe& h = sheet.Axis(g.horizontalAxis);
    const double s4 = h.currentStepRange.steps[3];
    const double hStep = RawStep(h, s4, h.scale);
    const double hSpan = static_cast<double>(h.rangeMax) - h.rangeMin;
    if (UsableStep(hStep, hSpan)) {
        bool any = false;
        int lastRight = 0;
        for (int k = 0; h.rangeMin + k * hStep <= h.rangeMax + 1e-9 * hStep; ++k) {
            const double v = h.rangeMin + k * hStep;
            std::string text;
            if (h.proportional) {
                text = AxisNumberFormat(v * h.scale, s4);
            } else {
                // An index axis rounds the grid value to an index and labels it with that index's
                // axis value, skipping positions beyond the capacity.
                const int index = FloorToInt(v + 0.5);
                if (index < 0 || index >= h.Capacity()) continue;
                text = FormatValue(h.Value(index), h.scale, h.unit.View(), true);
            }
            const int width = m.Width(text, kControlFont);
            const int left = HorizontalPixel(g, sheet, v) - width / 2;
            // A label whose left edge does not pass the last drawn label's right edge is skipped,
            // e.g. a label ending at 120 hides one starting at 118.
            if (any && left <= lastRight) continue;
            out.AddText(At(left, g.plotBottom + kLabelGap), TextAnchor::TopLeft, text, style.text,
                        kControlFont);
            lastRight = left + width;
            any = true;
        }
    }
    const CAxe& d = sheet.data;
    const double dScale = g.percentMode ? 1.0 : d.scale;
    const double d4 = d.currentStepRange.steps[3];
    const double dStep = RawStep(d, d4, dScale);
    const std::string unit = g.percentMode ? std::string("%") : d.unit.Str();
    if (UsableStep(dStep, static_cast<double>(d.rangeMax) - d.rangeMin)) {
        bool any = false;
        int lastY = 0;
        for (int k = 0; d.rangeMin + k * dStep <= d.rangeMax + 1e-9 * dStep; ++k) {
            const double w = d.rangeMin + k * dStep;
            // Labels follow the current curve's band, and values rise upward, so the loop stops at
            // the first label above the plot.
            const int y = DataPixel(g, sheet, w);
            if (y < PlotTop(g)) break;
            // y falls as values rise, e.g. with text 13 pixels high the next label must sit more
            // than 15 pixels above the last.
            if (any && lastY - y <= textHeight + kLabelSpacing) continue;
            const std::string text = AxisNumberFormat(w * dScale, d4) + unit;
            // Stacked graphs put data labels on the right, because DrawCurves writes the curve
            // labels on the left.
            if (g.curveCount == 1)
                out.AddText(At(g.plotLeft - kDataLabelGap, y), TextAnchor::RightCentre, text, style.text,
                            kControlFont);
            else
                out.AddText(At(PlotRight(g) + kDataLabelGap, y), TextAnchor::LeftCentre, text, style.text,
                            kControlFont);
            lastY = y;
            any = true;
        }
    }
}

void DrawAxes(GraphPrimitives& out, const Graph2D& g) {
    // Each axis is drawn twice, one pixel apart, to make it two pixels thick.
    for (int dx : {0, -1})
        out.AddLine(At(g.plotLeft + dx, g.plotBottom), At(g.plotLeft + dx, PlotTop(g) - 1), kBlack);
    for (int dy : {0, 1})
        out.AddLine(At(g.plotLeft, g.plotBottom + dy), At(PlotRight(g), g.plotBottom + dy), kBlack);
}

void VerticalLiveLine(GraphPrimitives& out, const Graph2D& g, const CSheet& sheet, double raw, Rgb colour) {
    const CAxe& h = sheet.Axis(g.horizontalAxis);
    // The negated test also rejects NaN as well as values off the axis.
    if (!(raw >= h.rangeMin && raw <= h.rangeMax)) return;
    const int x = HorizontalPixel(g, sheet, raw);
    out.AddLine(At(x, g.plotBottom), At(x, PlotTop(g)), colour);
}

// Curve c is the coded coolant (curve 0, id 10010) or intake-air curve (curve 1, id 10020).
int CodedCurveId(const Graph2D& g, const CSheet& sheet, int curve) {
    const CAxe& axis = sheet.Axis(g.curveAxis);
    // Returns 0 when the curve axis is not coded or the curve is outside its capacity.
    if (!axis.codedValues || curve < 0 || curve >= axis.Capacity()) return 0;
    return axis.Value(curve);
}

void DrawLiveLines(GraphPrimitives& out, const Graph2D& g, const CSheet& sheet, const LiveValues& live) {
    if (!(sheet.flags & SF_TRACK_LIVE) || (live.bits & kLiveNoData)) return;
    const CAxe& h = sheet.Axis(g.horizontalAxis);
    // A zero scale returns early, because live quantities are divided by it to get raw axis
    // values.
    if (h.scale == 0.0) return;
    double quantity = 0.0;
    bool known = true;
    // The axis name picks the live quantity; AFR and Lambda are dropped while the lambda bit is
    // invalid.
    if (h.name == kRpm)
        quantity = live.liveRpm;
    else if (h.name == kAfr && !(live.bits & kLiveLambdaInvalid))
        quantity = live.liveAfr;
    else if (h.name == kLambda && !(live.bits & kLiveLambdaInvalid))
        quantity = live.liveLambda;
    else
        known = false;
    if (known) VerticalLiveLine(out, g, sheet, quantity / h.scale, kLiveLime);
    // The coolant and intake-air lines are drawn whether or not the axis quantity was known.
    if (CodedCurveId(g, sheet, 0) == kCoolantCurveId)
        VerticalLiveLine(out, g, sheet, live.liveTw / h.scale, kLiveLime);
    if (CodedCurveId(g, sheet, 1) == kIntakeAirCurveId)
        VerticalLiveLine(out, g, sheet, live.liveTa / h.scale, kSelectionBlue);
}

struct PointLook {
    int x = 0;
    int y = 0;
    bool selected = false;
    bool corner = false;
    bool previewChanged = false;
};

PointLook LookOf(const Graph2D& g, const CSheet& sheet, const std::vector<int32_t>* preview, int curve,
                 int index) {
    const std::size_t id = static_cast<std::size_t>(PointId(curve, index));
    PointLook p;
    p.x = g.pointX[id];
    p.y = g.pointY[id];
    const int cell = g.CellOf(curve, index);
    const uint16_t state = sheet.selection.cellStates[static_cast<std::size_t>(cell)];
    p.selected = (state & kItemSelected) != 0;
    p.corner = (state & kItemCorner) != 0;
    if (preview != nullptr) {
        const int value = (*preview)[static_cast<std::size_t>(cell)];
        // Only a cell whose preview value differs is moved; x is kept and y is recomputed with the
        // curve's stacking.
        if (value != sheet.data.Value(cell)) {
            p.previewChanged = true;
            const double lifted = static_cast<double>(value) - sheet.data.rangeMin + CurveStacking(g, curve);
            p.y = PixelOf(g.plotBottom - lifted * g.scaleY);
        }
    }
    return p;
}

void DrawCurves(GraphPrimitives& out, const Graph2D& g, const CSheet& sheet,
                const std::vector<int32_t>* preview, const Paint2DStyle& style) {
    const CAxe& h = sheet.Axis(g.horizontalAxis);
    // The last point's segment runs flat to the pixel of the axis's rangeMax.
    const int rightEnd = PixelOf(g.plotLeft + (static_cast<double>(h.rangeMax) - h.rangeMin) * g.scaleX);
    for (int c = 0; c < g.curveCount; ++c) {
        const Rgb pen = c == g.currentCurve ? kCurveRed : kCurveGrey;
        if (g.pointCount <= 0) continue;
        const int startY = g.startY[static_cast<std::size_t>(c)];
        const PointLook first = LookOf(g, sheet, preview, c, 0);
        // The lead-in runs flat from plotLeft at the start height, then vertically to the first
        // point.
        if (!(sheet.flags & SF_NO_LEAD_IN)) {
            out.AddLine(At(g.plotLeft, startY), At(first.x, startY), pen, kCurvePen);
            out.AddLine(At(first.x, startY), At(first.x, first.y), pen, kCurvePen);
        }
        PointLook previous = first;
        for (int i = 1; i < g.pointCount; ++i) {
            const PointLook next = LookOf(g, sheet, preview, c, i);
            // A segment turns blue only when both of its ends are selected.
            const bool both = previous.selected && next.selected;
            out.AddLine(At(previous.x, previous.y), At(next.x, next.y), both ? kSelectionBlue : pen,
                        kCurvePen);
            previous = next;
        }
        out.AddLine(At(previous.x, previous.y), At(rightEnd, previous.y), pen, kCurvePen);
        if (g.curveCount > 1)
            out.AddText(At(g.plotLeft - kDataLabelGap, startY), TextAnchor::RightCentre,
                        CurveLabel(g, sheet, c, style.language), style.text, kControlFont);
    }
}

void DrawPoints(GraphPrimitives& out, const Graph2D& g, const CSheet& sheet,
                const std::vector<int32_t>* preview) {
    const bool starts = MarkerApplies(g, sheet, 1);
    for (int c = 0; c < g.curveCount; ++c) {
        const bool current = c == g.currentCurve;
        // Start points are drawn under the same condition HasMarker1Start uses, so they match the
        // hover targets.
        if (starts) {
            const Rgb& pen = current ? kCurveRed : kCurveGrey;
            const Rgb& fill = current ? kPointYellow : kCurveGrey;
            const float y = static_cast<float>(g.startY[static_cast<std::size_t>(c)]);
            const float x = static_cast<float>(g.plotLeft);
            out.AddRoundRect(PointF{x - kPointHalf, y - kPointHalf}, PointF{x + kPointHalf, y + kPointHalf},
                             kPointRadius, &fill, &pen);
        }
        for (int i = 0; i < g.pointCount; ++i) {
            const PointLook p = LookOf(g, sheet, preview, c, i);
            Rgb pen = current ? kCurveRed : kCurveGrey;
            Rgb fill = current ? kPointYellow : kCurveGrey;
            // A selected point is blue, or green when it is a corner; a changed preview value
            // overrides the fill with yellow.
            if (p.selected) {
                pen = kSelectionBlue;
                fill = p.corner ? kCornerGreen : kSelectionBlue;
            }
            if (p.previewChanged) fill = kPointYellow;
            const float x = static_cast<float>(p.x);
            const float y = static_cast<float>(p.y);
            out.AddRoundRect(PointF{x - kPointHalf, y - kPointHalf}, PointF{x + kPointHalf, y + kPointHalf},
                             kPointRadius, &fill, &pen);
            if (p.selected)
                out.AddRoundRect(PointF{x - kSelectedHalf, y - kSelectedHalf},
                                 PointF{x + kSelectedHalf, y + kSelectedHalf}, kSelectedRadius, nullptr,
                                 &pen);
        }
    }
    // The live point: its column and row (0 along a collapsed axis), as index and curve.
    if (sheet.liveState <= 0) return;
    // The live cell's column and row become index and curve according to which axis is horizontal;
    // a single curve uses curve 0.
    const int column = sheet.x.collapsed ? 0 : sheet.liveColumn;
    const int row = sheet.y.collapsed ? 0 : sheet.liveRow;
    const int index = g.horizontalAxis == kAxisX ? column : row;
    int curve = g.horizontalAxis == kAxisX ? row : column;
    if (g.curveCount == 1) curve = 0;
    // A live cell outside the placed points draws nothing.
    if (index < 0 || index >= g.pointCount || curve < 0 || curve >= g.curveCount) return;
    // A live state of 1 is drawn as valid; any higher state is drawn as partly valid.
    Rgb colour = sheet.liveState == 1 ? kLiveValid : kLivePartlyValid;
    const int id = CodedCurveId(g, sheet, curve);
    if (curve == 0 && id == kCoolantCurveId) colour = kLiveLime;
    if (curve == 1 && id == kIntakeAirCurveId) colour = kSelectionBlue;
    const std::size_t pid = static_cast<std::size_t>(PointId(curve, index));
    const PointF centre = At(g.pointX[pid], g.pointY[pid]);
    out.AddEllipse(centre, kLiveInner, nullptr, &colour);
    out.AddEllipse(centre, kLiveOuter, nullptr, &colour);
}

void HoverSquare(GraphPrimitives& out, int x, int y, Rgb pen) {
    out.AddRect(At(x - kHoverLow, y - kHoverLow), At(x + kHoverHigh, y + kHoverHigh), nullptr, &pen);
}

void DrawHover(GraphPrimitives& out, const Graph2D& g, const CSheet& sheet, const LiveValues& live,
               const Paint2DStyle& style) {
    // While dragging, the dragged item is outlined in blue instead of the hover in red.
    const int item = g.dragging ? g.drag.item : g.hoverItem;
    const Rgb pen = g.dragging ? kSelectionBlue : kCurveRed;
    if (item >= 0) {
        for (int id : HoverGroup(g, sheet, item, style.shift, style.ctrl))
            HoverSquare(out, g.pointX[static_cast<std::size_t>(id)], g.pointY[static_cast<std::size_t>(id)],
                        pen);
    } else if (item == kHoverMarker1 && MarkerApplies(g, sheet, 1)) {
        for (int c = 0; c < g.curveCount; ++c)
            HoverSquare(out, g.plotLeft, g.startY[static_cast<std::size_t>(c)], pen);
    } else if (item == kHoverMarker2) {
        const int x = Marker2X(g, sheet, live);
        out.AddLine(At(x, g.plotBottom), At(x, PlotTop(g)), pen, kCurvePen);
    }
}

void DrawRubberBand(GraphPrimitives& out, const CSheet& sheet) {
    const TSel& sel = sheet.selection;
    if (!(sel.mode & kSelDragRunning) || !(sel.mode & kSelDragInGraph)) return;
    // A negative x means the band has no anchor or current point yet, so nothing is drawn.
    if (sel.anchorPoint.x < 0 || sel.currentPoint.x < 0) return;
    const int left = std::min(sel.anchorPoint.x, sel.currentPoint.x);
    const int right = std::max(sel.anchorPoint.x, sel.currentPoint.x);
    const int top = std::min(sel.anchorPoint.y, sel.currentPoint.y);
    const int bottom = std::max(sel.anchorPoint.y, sel.currentPoint.y);
    out.AddRect(At(left, top), At(right, bottom), nullptr, &kCurveRed);
}

} // namespace

void Paint2D(const Graph2D& graph, const CSheet& sheet, const LiveValues& live, const Paint2DStyle& style,
             GraphPrimitives& out) {
    // Without text metrics nothing is added at all, since labels need measuring.
    if (style.metrics == nullptr) return;
    std::vector<int32_t> previewValues;
    // A preview is used only if it was built and covers every cell, because LookOf indexes it by
    // cell number.
    const bool previewing = graph.preview && sheet.selection.kind == kSelCells &&
                            InterpolationPreview(sheet, previewValues) &&
                            previewValues.size() >= static_cast<std::size_t>(kCellCount);
    const std::vector<int32_t>* preview = previewing ? &previewValues : nullptr;
    FillBackground(out, graph, sheet, live, style);
    DrawGrid(out, graph, sheet);
    DrawLabels(out, graph, sheet, style);
    DrawAxes(out, graph);
    DrawLiveLines(out, graph, sheet, live);
    DrawCurves(out, graph, sheet, preview, style);
    DrawPoints(out, graph, sheet, preview);
    DrawHover(out, graph, sheet, live, style);
    DrawRubberBand(out, sheet);
}

} // namespace zavo
