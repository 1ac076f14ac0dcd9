// Linear interpolation of a run of breakpoints and bilinear interpolation of a block of cells.
#include <cstdint>

#include "table/rounding.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

// With a zero span (both ends at the same position or axis value), every inner point takes the
// middle weight, so it gets the plain average of the two ends.
constexpr double kZeroSpanWeight = 0.5;

// The fraction of the way along the span. For example, offset 1 of span 4 gives 0.25, and offset 3
// gives 0.75.
double Weight(double offset, double span) {
    return span == 0.0 ? kZeroSpanWeight : offset / span;
}

// A run of breakpoints between two ends, weighted by index.
void InterpolateRun(std::vector<int32_t>& v, int first, int last) {
    // Both ends are kept, and each inner point is replaced by a straight line between them,
    // rounded half away from zero. Example: v[2]=10 and v[6]=30 give v[3]=15, v[4]=20 and v[5]=25.
    const double a = v[static_cast<std::size_t>(first)], b = v[static_cast<std::size_t>(last)];
    for (int i = first + 1; i < last; ++i)
        v[static_cast<std::size_t>(i)] = RoundHalfAway(a + (b - a) * Weight(i - first, last - first));
}

} // namespace

// Fills `out` with the whole value array of the selected axis or data, with the selected run or
// rectangle replaced; the sheet itself is not touched. It returns false when the selection is not
// ready or the rectangle falls outside the counts.
bool InterpolationPreview(const CSheet& sheet, std::vector<int32_t>& out) {
    const TSel& sel = sheet.selection;
    if (!sel.interpolationReady) return false;
    const InterpolationRect& rc = sel.rectangle;
    if (sel.kind == kSelXHeaders) {
        if (rc.left < 0 || rc.right >= sheet.x.count) return false;
        out.assign(sheet.x.values.begin(), sheet.x.values.end());
        InterpolateRun(out, rc.left, rc.right);
        return true;
    }
    if (sel.kind == kSelYHeaders) {
        if (rc.top < 0 || rc.bottom >= sheet.y.count) return false;
        out.assign(sheet.y.values.begin(), sheet.y.values.end());
        InterpolateRun(out, rc.top, rc.bottom);
        return true;
    }
    if (sel.kind != kSelCells || rc.left < 0 || rc.top < 0 || rc.right >= sheet.x.count ||
        rc.bottom >= sheet.y.count)
        return false;
    out.assign(sheet.data.values.begin(), sheet.data.values.end());
    // A proportional axis weights by breakpoint value, any other by index. Example: breakpoints
    // 1000, 1500 and 3000 put the middle point at weight 0.25, not 0.5.
    auto xAt = [&](int i) { return sheet.x.proportional ? double(sheet.x.Value(i)) : double(i); };
    auto yAt = [&](int j) { return sheet.y.proportional ? double(sheet.y.Value(j)) : double(j); };
    // Only the four corner cells are read. Each cell blends them along y, at the right and at the
    // left column, and then blends those two along x. With g = h = 0.5 this is the mean of the
    // four corners.
    const double vlt = sheet.Cell(rc.left, rc.top), vrt = sheet.Cell(rc.right, rc.top);
    const double vlb = sheet.Cell(rc.left, rc.bottom), vrb = sheet.Cell(rc.right, rc.bottom);
    for (int j = rc.top; j <= rc.bottom; ++j) {
        const double h = Weight(yAt(j) - yAt(rc.top), yAt(rc.bottom) - yAt(rc.top));
        for (int i = rc.left; i <= rc.right; ++i) {
            const double g = Weight(xAt(i) - xAt(rc.left), xAt(rc.right) - xAt(rc.left));
            const double v = g * (h * vrb + (1 - h) * vrt) + (1 - g) * (h * vlb + (1 - h) * vlt);
            out[static_cast<std::size_t>(CellIndex(i, j))] = RoundHalfAway(v);
        }
    }
    return true;
}

// True only for a shown, enabled sheet whose ready selection has more than two items and at least
// one editable target.
bool InterpolationPossible(const TabCore& core) {
    const CSheet* sheet = core.Shown();
    if (!sheet || !sheet->enabled) return false;
    const TSel& sel = sheet->selection;
    return sel.interpolationReady && sel.count > 2 && core.SelectionTargets().editableItems > 0;
}

// The result is built by InterpolationPreview, so the editing path and the preview give the same
// numbers.
void Interpolate(TabCore& core) {
    CSheet* sheet = core.Shown();
    if (!sheet) return;
    TSel& sel = sheet->selection;
    if (sel.count <= 2 || !sel.interpolationReady) return;
    int kind = 0;
    CAxe* axis = nullptr;
    if (sel.kind == kSelXHeaders) {
        kind = kChangeX;
        axis = &sheet->x;
    } else if (sel.kind == kSelYHeaders) {
        kind = kChangeY;
        axis = &sheet->y;
    } else if (sel.kind == kSelCells) {
        kind = kChangeData;
        axis = &sheet->data;
    }
    // Any other selection kind leaves `axis` null, and a non-editable target is left alone.
    if (!axis || !axis->editable) return;
    std::vector<int32_t> result;
    if (!InterpolationPreview(*sheet, result)) return;
    // The copy is bracketed by a batch begin and a batch end, and only the end carries the change
    // kind.
    core.ReportChange(0, KEY_BATCH_BEGIN);
    // `result` was assigned from this same values array in the preview, so both have the same
    // length.
    std::copy(result.begin(), result.end(), axis->values.begin());
    core.ReportChange(kind, KEY_BATCH_END);
}

} // namespace zavo
