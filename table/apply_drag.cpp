// The fill and copy gestures on the selection box: their target boxes and applying them.
#include <algorithm>
#include <cstdint>

#include "table/rounding.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

// The range a box dimension may take: the axis's points, the fixed point of a collapsed axis, or the
// header dimension (-1) that never moves.
struct Span {
    int lo;
    int hi;
};

Span ColumnSpan(const CSheet& s) {
    if (s.x.collapsed) return {s.x.fixedIndex, s.x.fixedIndex};
    return {0, s.x.count - 1};
}
Span RowSpan(const CSheet& s) {
    if (s.y.collapsed) return {s.y.fixedIndex, s.y.fixedIndex};
    return {0, s.y.count - 1};
}

// One dimension of a fill: the far side moves by d and flips to the other side when it passes the
// near side.
void FillDimension(int lo, int hi, int d, Span span, int& outLo, int& outHi) {
    if (lo < 0) {
        outLo = outHi = lo;
        return;
    }
    const int moved = hi + d;
    if (moved >= lo) {
        outLo = lo;
        outHi = moved;
    } else {
        outLo = moved;
        outHi = hi;
    }
    outLo = std::clamp(outLo, span.lo, span.hi);
    outHi = std::clamp(outHi, span.lo, span.hi);
}

void ShiftDimension(int lo, int hi, int d, Span span, int& outLo, int& outHi) {
    if (lo < 0) {
        outLo = outHi = lo;
        return;
    }
    const int size = hi - lo;
    outLo = lo + d;
    if (outLo + size > span.hi) outLo = span.hi - size;
    if (outLo < span.lo) outLo = span.lo;
    outHi = std::min(outLo + size, span.hi);
}

} // namespace

ItemBox FillTarget(const CSheet& sheet, const ItemBox& source, int dx, int dy) {
    ItemBox t;
    FillDimension(source.lowColumn, source.highColumn, dx, ColumnSpan(sheet), t.lowColumn, t.highColumn);
    FillDimension(source.lowRow, source.highRow, dy, RowSpan(sheet), t.lowRow, t.highRow);
    return t;
}

ItemBox CopyTarget(const CSheet& sheet, const ItemBox& source, int dx, int dy) {
    ItemBox t;
    ShiftDimension(source.lowColumn, source.highColumn, dx, ColumnSpan(sheet), t.lowColumn, t.highColumn);
    ShiftDimension(source.lowRow, source.highRow, dy, RowSpan(sheet), t.lowRow, t.highRow);
    return t;
}

void ApplyDrag(TabCore& core) {
    CSheet* sheet = core.Shown();
    const DragGesture g = core.gesture;
    core.gesture = {};
    if (!sheet || g.kind == GestureKind::None || g.source.Empty() || g.target.Empty()) return;
    const ItemBox& S = g.source;
    const ItemBox& T = g.target;
    int kind = kChangeData;
    CAxe* axis = &sheet->data;
    if (S.lowRow == -1) {
        kind = kChangeX;
        axis = &sheet->x;
    } else if (S.lowColumn == -1) {
        kind = kChangeY;
        axis = &sheet->y;
    }
    if (!axis->editable) return;
    // Source values come from a copy, so targets overlapping the source read the old values.
    std::vector<int32_t>& scratch = core.scratch;
    std::copy(axis->values.begin(), axis->values.end(), scratch.begin());
    auto source = [&](int c, int r) -> int64_t {
        if (kind == kChangeX) return scratch[static_cast<std::size_t>(c)];
        if (kind == kChangeY) return scratch[static_cast<std::size_t>(r)];
        return scratch[static_cast<std::size_t>(CellIndex(c, r))];
    };
    auto write = [&](int c, int r, int64_t v) {
        const int value = ClampToInt(v);
        if (kind == kChangeX)
            axis->SetValue(c, value);
        else if (kind == kChangeY)
            axis->SetValue(r, value);
        else
            axis->SetValue(CellIndex(c, r), value);
    };
    TSel& sel = sheet->selection;
    sel.ClearSelection();
    core.ReportChange(0, KEY_BATCH_BEGIN);
    const int a = S.lowColumn, b = S.highColumn, c0 = S.lowRow, d = S.highRow;
    for (int r = T.lowRow; r <= T.highRow; ++r) {
        for (int c = T.lowColumn; c <= T.highColumn; ++c) {
            int64_t v = 0;
            if (g.kind == GestureKind::Copy) {
                v = source(a + (c - T.lowColumn), c0 + (r - T.lowRow));
            } else {
                const bool inside = c >= a && c <= b && r >= c0 && r <= d;
                if (inside) {
                    sel.MarkItem(kind == kChangeY ? -1 : c, kind == kChangeX ? -1 : r);
                    continue;
                }
                // The nearest source item, continued linearly along each direction the item lies
                // outside the source (a source one item wide has no slope that way).
                const int ic = std::clamp(c, a, b), jr = std::clamp(r, c0, d);
                v = source(ic, jr);
                if (c < a && b > a) v += int64_t{c - a} * (source(a + 1, jr) - source(a, jr));
                if (c > b && b > a) v += int64_t{c - b} * (source(b, jr) - source(b - 1, jr));
                if (r < c0 && d > c0) v += int64_t{r - c0} * (source(ic, c0 + 1) - source(ic, c0));
                if (r > d && d > c0) v += int64_t{r - d} * (source(ic, d) - source(ic, d - 1));
            }
            write(c, r, v);
            sel.MarkItem(kind == kChangeY ? -1 : c, kind == kChangeX ? -1 : r);
        }
    }
    sel.RecomputeBox();
    sel.anchorItem = {sel.box.lowColumn, sel.box.lowRow};
    sel.movingItem = {sel.box.highColumn, sel.box.highRow};
    sel.CommitSelection();
    core.ReportChange(kind, KEY_BATCH_END);
    core.repaintRequested = true;
}

} // namespace zavo
