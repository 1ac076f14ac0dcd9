/*
 * Finds the value ranges the 2D graph draws. ComputeGraphRanges gathers the raw lows and highs of
 * the shown sheet's two breakpoint axes and of its data, over every sheet whose link mask shares a
 * bit with the shown one. The markers of an axis named RPM can extend these ranges. It then picks
 * a grid-step record per axis and widens proportional ranges outwards to whole steps through
 * WidenRange. Results go into the shown sheet's own axes and into Graph2D's stacking fields, so
 * graph.firstAxis and graph.secondAxis must already be set by AssignAxisRoles.
 */
#include "table/graph2d_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "table/graph2d_roles.h"
#include "table/graph_math.h"
#include "table/step_range.h"

namespace zavo {

namespace {

// Percent mode draws the data over these records instead of the data axis's own, with scale 1.0.
constexpr StepRange kPercentStepRanges[] = {
    {10.0, {5.0, 1.0, 1.0, 2.0}},
    {30.0, {5.0, 5.0, 5.0, 5.0}},
    {100.0, {20.0, 10.0, 5.0, 20.0}},
    {500.0, {100.0, 50.0, 25.0, 100.0}},
};

// Widening adds a fifth of the first grid step on each side.
constexpr double kWidenFraction = 0.2;
// The stacked curve distance is rounded up from half a step above the largest rise.
constexpr double kCurveOffsetMargin = 0.5;
constexpr char kRpmAxisName[] = "RPM";

// Running minimum and maximum. low and high start at the int extremes so the first Add sets both,
// and they mean nothing until found is true.
struct RawRange {
    bool found = false;
    int low = std::numeric_limits<int>::max();
    int high = std::numeric_limits<int>::min();
    void Add(int value) {
        found = true;
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

// Clamps the stored count into 0..Capacity, so a negative or oversized count never reads past the
// axis's points.
int UsedPoints(const CAxe& axis) {
    return std::clamp(axis.count, 0, axis.Capacity());
}

// Adds the raw breakpoint values of a proportional axis, or the index span 0..count-1 of any
// other; for 8 points that are not proportional the range becomes 0..7, and an axis with no used
// points adds nothing.
void AddAxisValues(const CAxe& axis, RawRange& range) {
    const int count = UsedPoints(axis);
    if (axis.proportional) {
        for (int i = 0; i < count; ++i) range.Add(axis.Value(i));
    } else if (count > 0) {
        // Points of a non-proportional axis are drawn at equal spacing by index.
        range.Add(0);
        range.Add(count - 1);
    }
}

// Joins the shown sheet's first or second graph axis with the same-role axis of each other sheet
// that shares a link bit and is of the same proportional kind, since index spans and raw values
// are in different units. Each sheet's roles come from its own swap flag.
RawRange LinkedAxisRange(std::span<CSheet> sheets, int shown, bool first) {
    const CSheet& sheet = sheets[static_cast<std::size_t>(shown)];
    const CAxe& axis = sheet.Axis(first ? FirstGraphAxis(sheet) : SecondGraphAxis(sheet));
    RawRange range;
    AddAxisValues(axis, range);
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        if (static_cast<int>(k) == shown) continue;
        const CSheet& other = sheets[k];
        const CAxe& otherAxis = other.Axis(first ? FirstGraphAxis(other) : SecondGraphAxis(other));
        if ((otherAxis.linkMask & axis.linkMask) == 0) continue;
        if ((otherAxis.proportional != 0) != (axis.proportional != 0)) continue;
        AddAxisValues(otherAxis, range);
    }
    return range;
}

// What the data scan of Algorithms 2.2 finds.
struct DataScan {
    RawRange values;
    // Largest increase from a cell to its right neighbour (riseX) and to the next row (riseY);
    // they start at 0, so falling data leaves 0.
    int64_t riseX = 0;
    int64_t riseY = 0;
    // Largest value in the first used column and in the first used row; the int64 minimum means no
    // cell was scanned.
    int64_t firstColumnTop = std::numeric_limits<int64_t>::min();
    int64_t firstRowTop = std::numeric_limits<int64_t>::min();
};

// The used points of one sheet axis: all points, or only the fixed one while collapsed.
struct UsedSpan {
    int first = 0;
    int last = -1;
};

UsedSpan UsedSpanOf(const CAxe& axis) {
    const int count = UsedPoints(axis);
    if (axis.collapsed) {
        // A collapsed axis uses its fixed point clamped into its storage: fixedIndex 12 on a
        // capacity of 10 gives 9, and a capacity of 0 gives 0.
        const int fixed = std::clamp(axis.fixedIndex, 0, std::max(axis.Capacity() - 1, 0));
        return {fixed, fixed};
    }
    return {0, count - 1};
}

void ScanSheetData(const CSheet& sheet, DataScan& scan) {
    const UsedSpan columns = UsedSpanOf(sheet.x);
    const UsedSpan rows = UsedSpanOf(sheet.y);
    if (sheet.data.Capacity() < kCellCount) return;
    for (int r = rows.first; r <= rows.last; ++r) {
        for (int c = columns.first; c <= columns.last; ++c) {
            const int v = sheet.Cell(c, r);
            scan.values.Add(v);
            if (c < columns.last)
                scan.riseX = std::max<int64_t>(scan.riseX, int64_t{sheet.Cell(c + 1, r)} - v);
            if (r < rows.last) scan.riseY = std::max<int64_t>(scan.riseY, int64_t{sheet.Cell(c, r + 1)} - v);
            if (c == columns.first) scan.firstColumnTop = std::max<int64_t>(scan.firstColumnTop, v);
            if (r == rows.first) scan.firstRowTop = std::max<int64_t>(scan.firstRowTop, v);
        }
    }
}

double UsableStep(double step) {
    // A record with a step that is not positive would divide by zero; it counts as a step of 1.
    return (step > 0.0 && std::isfinite(step)) ? step : 1.0;
}

void ApplyMarkers(const CSheet& sheet, const CAxe& axis, RawRange& axisRange, DataScan& data,
                  int64_t& firstRowTop, const LiveValues& live) {
    // Only an axis named exactly RPM takes markers. Flag 1 pulls a positive low down to 0 and puts
    // marker 0 into the data values and the first-row top. Flags 2 and 3 add markers 1 and 2 to
    // the axis range itself, which also makes an empty range found.
    if (!(axis.name == kRpmAxisName)) return;
    if (sheet.flags & SF_MARKER_CLAMP_1) {
        if (axisRange.found && axisRange.low > 0) axisRange.low = 0;
        data.values.Add(live.markers[0]);
        firstRowTop = std::max<int64_t>(firstRowTop, live.markers[0]);
    }
    if (sheet.flags & SF_MARKER_CLAMP_2) axisRange.Add(live.markers[1]);
    if (sheet.flags & SF_MARKER_CLAMP_3) axisRange.Add(live.markers[2]);
}

} // namespace

StepRange PickStepRange(const CAxe& axis, double span) {
    // At most kMaxStepRanges records are read; with thresholds 10, 30 and 100, a span of 25 picks
    // the 30 record and a span of 400 falls through to the 100 record.
    const int records = std::min(axis.stepRangeCount, kMaxStepRanges);
    if (!axis.proportional || records <= 0) return StepRange{};
    for (int i = 0; i < records; ++i) {
        if (axis.stepRanges[static_cast<std::size_t>(i)].threshold >= span)
            return axis.stepRanges[static_cast<std::size_t>(i)];
    }
    return axis.stepRanges[static_cast<std::size_t>(records - 1)];
}

StepRange PickPercentStepRange(double span) {
    for (const StepRange& record : kPercentStepRanges) {
        if (span <= record.threshold) return record;
    }
    return kPercentStepRanges[std::size(kPercentStepRanges) - 1];
}

// Works in shown units (raw times scale), then divides back and rounds. Example: 0..93 at scale 1
// with step 20 gives a low of -4, raised to 0 because the raw low was not negative, and a high of
// 97, so the result is 0..100. Example: 7..7 with step 5 gives 6 and 8, which become 5..10.
WidenedRange WidenRange(int rangeMin, int rangeMax, double scale, double step) {
    if (!(step > 0.0) || !std::isfinite(step) || scale == 0.0 || !std::isfinite(scale))
        return {rangeMin, rangeMax};
    const double shownMin = rangeMin * scale;
    const double shownMax = rangeMax * scale;
    double low = shownMin - kWidenFraction * step;
    if (low < 0.0 && shownMin >= 0.0) low = 0.0;
    double high = shownMax + kWidenFraction * step;
    if (high > 0.0 && shownMax <= 0.0) high = 0.0;
    WidenedRange result;
    result.rangeMin = RoundToInt(step * std::floor(low / step) / scale);
    result.rangeMax = RoundToInt(step * std::ceil(high / step) / scale);
    if (result.rangeMin >= result.rangeMax) result.rangeMax = TruncToInt(result.rangeMin + step / scale);
    return result;
}

void ComputeGraphRanges(Graph2D& graph, std::span<CSheet> sheets, int shown, const LiveValues& live) {
    if (shown < 0 || static_cast<std::size_t>(shown) >= sheets.size()) return;
    CSheet& sheet = sheets[static_cast<std::size_t>(shown)];

    // 1. Breakpoint axes over the linked sheets.
    RawRange firstRange = LinkedAxisRange(sheets, shown, true);
    RawRange secondRange = LinkedAxisRange(sheets, shown, false);

    // 2. Data values over the sheets linked by the data axis.
    DataScan scan;
    ScanSheetData(sheet, scan);
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        if (static_cast<int>(k) == shown) continue;
        if ((sheets[k].data.linkMask & sheet.data.linkMask) == 0) continue;
        ScanSheetData(sheets[k], scan);
    }
    // With swapped axes the curves are the sheet's columns, so the rise from one curve to the next
    // is riseX and the first curve's top is the first column's; otherwise the rows are used.
    const bool swapped = (sheet.flags & SF_SWAP_AXES) != 0;
    int64_t curveOffset = swapped ? scan.riseX : scan.riseY;
    int64_t firstRowTop = swapped ? scan.firstColumnTop : scan.firstRowTop;
    if (!scan.values.found) firstRowTop = 0;

    // 3. Auxiliary markers of an RPM axis.
    CAxe& first = sheet.Axis(graph.firstAxis);
    CAxe& second = sheet.Axis(graph.secondAxis);
    ApplyMarkers(sheet, first, firstRange, scan, firstRowTop, live);
    ApplyMarkers(sheet, second, secondRange, scan, firstRowTop, live);

    // 4. Breakpoint axes: grid-step record, widening of proportional axes; 6. empty ranges.
    const RawRange* ranges[2] = {&firstRange, &secondRange};
    CAxe* axes[2] = {&first, &second};
    for (int k = 0; k < 2; ++k) {
        CAxe& axis = *axes[k];
        const RawRange& range = *ranges[k];
        // An axis with no values is given its index span (0..-1 when it has no used points), and
        // its step record is chosen for a span of 0.
        if (!range.found) {
            axis.rangeMin = 0;
            axis.rangeMax = UsedPoints(axis) - 1;
            SelectStepRange(axis, 0.0);
            continue;
        }
        axis.rangeMin = range.low;
        axis.rangeMax = range.high;
        const double span = std::trunc((static_cast<double>(axis.rangeMax) - axis.rangeMin) * axis.scale);
        SelectStepRange(axis, span);
        if (axis.proportional) {
            const WidenedRange widened = WidenRange(axis.rangeMin, axis.rangeMax, axis.scale,
                                                    UsableStep(axis.currentStepRange.steps[0]));
            axis.rangeMin = widened.rangeMin;
            axis.rangeMax = widened.rangeMax;
        }
    }

    // 5. Data axis.
    CAxe& data = sheet.data;
    graph.percentMode = sheet.InPercentMode();
    data.rangeMin = scan.values.found ? scan.values.low : 0;
    data.rangeMax = scan.values.found ? scan.values.high : 0;
    // When both axes vary, the curves are stacked: the data top is the first curve's top plus one
    // curve offset per further curve. Example: 5 curves, offset 10 and first-row top 80 give 4 *
    // 10 + 80 = 120. Otherwise the top is the data maximum.
    const bool stacked = graph.graphMode == kGraphModeBoth;
    const int64_t stackedCurves = std::max(second.count - 1, 0);
    auto dataTopOf = [&](int64_t offset, int64_t rowTop) {
        return stacked ? ClampToInt(stackedCurves * offset + rowTop) : data.rangeMax;
    };
    graph.dataTop = dataTopOf(curveOffset, firstRowTop);
    const double scale = graph.percentMode ? 1.0 : data.scale;
    const double span = std::trunc(scale * (static_cast<double>(graph.dataTop) - data.rangeMin));
    if (graph.percentMode)
        data.currentStepRange = PickPercentStepRange(span);
    else
        SelectStepRange(data, span);
    const double h = UsableStep(data.currentStepRange.steps[0]);
    const double safeScale = (scale != 0.0 && std::isfinite(scale)) ? scale : 1.0;

    const WidenedRange widened = WidenRange(data.rangeMin, data.rangeMax, safeScale, h);
    data.rangeMin = widened.rangeMin;
    data.rangeMax = widened.rangeMax;
    // Keeps the widened data range at least one step h tall: upwards from rangeMin when maxValue
    // is set, otherwise downwards from rangeMax.
    if (data.maxValue != 0)
        data.rangeMax = std::max(data.rangeMax, TruncToInt(data.rangeMin + h / safeScale));
    else
        data.rangeMin = std::min(data.rangeMin, TruncToInt(data.rangeMax - h / safeScale));
    // The curve distance is rounded up to whole steps from the largest rise plus half a step.
    // Example: h 10, scale 1 and rise 23 give ceil(28 / 10) * 10 = 30; a rise of 0 gives 10.
    graph.curveOffset = RoundToInt(
        h * std::ceil((safeScale * static_cast<double>(curveOffset) + kCurveOffsetMargin * h) / h) /
        safeScale);
    // The first curve's top plus a fifth of a step is rounded up to a whole step, then kept at
    // least one step above rangeMin and not above rangeMax. Example: top 80 and h 10 give ceil(82
    // / 10) * 10 = 90.
    int top = RoundToInt(
        h * std::ceil((kWidenFraction * h + safeScale * static_cast<double>(firstRowTop)) / h) / safeScale);
    top = std::max(top, TruncToInt(data.rangeMin + h / safeScale));
    top = std::min(top, data.rangeMax);
    graph.firstRowTop = top;
    // Recomputed from the rounded values: 5 curves with offset 30 and top 90 give 4 * 30 + 90 =
    // 210.
    graph.dataTop = dataTopOf(graph.curveOffset, graph.firstRowTop);
}

} // namespace zavo
