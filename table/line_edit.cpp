// Inserting and deleting columns and rows, with the sheets that follow a group.
#include <algorithm>
#include <cstdint>

#include "table/normalise.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

// Inserting or deleting a line changes that axis's breakpoints and the data cells, so both kinds
// are reported.
int KindsOf(int axis) {
    return axis == kAxisX ? kChangeX | kChangeData : kChangeY | kChangeData;
}

// The sum is formed in 64 bits, so two large int32 values cannot overflow. Division truncates
// toward zero: Mean(3, 4) is 3 and Mean(-3, -4) is -3.
int32_t Mean(int64_t a, int64_t b) {
    return static_cast<int32_t>((a + b) / 2);
}

// The sheets that follow the group a sheet leads.
std::vector<int> Followers(TabCore& core, const CSheet& leader) {
    // A groupId of 0 leads no group, so the list is empty. Otherwise it holds every other sheet
    // whose followsGroup matches, in book order.
    std::vector<int> out;
    if (leader.groupId == 0) return out;
    for (int i = 0; i < core.book.count; ++i) {
        const CSheet& s = core.book.At(i);
        if (&s != &leader && s.followsGroup == leader.groupId) out.push_back(i);
    }
    return out;
}

// Moves the line at `from` to `to` (values, cells and their selection states).
void CopyLine(CSheet& s, int axis, int from, int to) {
    // Cells and cell states are copied over the full kMaxRows or kMaxColumns, not just the used
    // count, so lines beyond the count move too.
    CAxe& a = s.Axis(axis);
    a.SetValue(to, a.Value(from));
    if (axis == kAxisX) {
        s.selection.columnStates[static_cast<std::size_t>(to)] =
            s.selection.columnStates[static_cast<std::size_t>(from)];
        for (int r = 0; r < kMaxRows; ++r) {
            s.SetCell(to, r, s.Cell(from, r));
            s.selection.cellStates[static_cast<std::size_t>(CellIndex(to, r))] =
                s.selection.cellStates[static_cast<std::size_t>(CellIndex(from, r))];
        }
    } else {
        s.selection.rowStates[static_cast<std::size_t>(to)] =
            s.selection.rowStates[static_cast<std::size_t>(from)];
        for (int c = 0; c < kMaxColumns; ++c) {
            s.SetCell(c, to, s.Cell(c, from));
            s.selection.cellStates[static_cast<std::size_t>(CellIndex(c, to))] =
                s.selection.cellStates[static_cast<std::size_t>(CellIndex(c, from))];
        }
    }
}

// The insertion itself, on any sheet: shift, count + 1, the new line as the mean of its neighbours.
void InsertInto(CSheet& s, int axis, int position) {
    // The precondition is a position in [0, count] with room for one more line. Lines are shifted
    // from the top end down, so each line is copied before it is overwritten; the selection is
    // cleared first so no state follows the shift.
    CAxe& a = s.Axis(axis);
    s.selection.ClearSelection();
    for (int i = a.count; i > position; --i) CopyLine(s, axis, i - 1, i);
    ++a.count;
    // After the shift, `position` still holds a copy of the old line, which has moved to
    // position+1. Example: 10, 20, 30 with an insert at 1 becomes 10, 20, 20, 30, and Mean(10, 20)
    // gives 15. At either end both neighbours are the same line, so the new line copies the old
    // first or last line.
    const int before = position == 0 ? 1 : position - 1;
    const int after = position == a.count - 1 ? position - 1 : position + 1;
    a.SetValue(position, Mean(a.Value(before), a.Value(after)));
    if (axis == kAxisX) {
        for (int r = 0; r < kMaxRows; ++r) s.SetCell(position, r, Mean(s.Cell(before, r), s.Cell(after, r)));
    } else {
        for (int c = 0; c < kMaxColumns; ++c)
            s.SetCell(c, position, Mean(s.Cell(c, before), s.Cell(c, after)));
    }
}

// Later lines move down one place with their selection states. The caller must ensure the index is
// valid (CanDelete does).
void DeleteFrom(CSheet& s, int axis, int index) {
    CAxe& a = s.Axis(axis);
    for (int i = index; i + 1 < a.count; ++i) CopyLine(s, axis, i + 1, i);
    --a.count;
    // The vacated last line keeps no selection state.
    TSel& sel = s.selection;
    if (axis == kAxisX) {
        sel.columnStates[static_cast<std::size_t>(a.count)] = 0;
        for (int r = 0; r < kMaxRows; ++r)
            sel.cellStates[static_cast<std::size_t>(CellIndex(a.count, r))] = 0;
    } else {
        sel.rowStates[static_cast<std::size_t>(a.count)] = 0;
        for (int c = 0; c < kMaxColumns; ++c)
            sel.cellStates[static_cast<std::size_t>(CellIndex(c, a.count))] = 0;
    }
    sel.Recount();
}

// A leader needs a resizable axis and must stay above minCount. A collapsed axis or an index
// outside the count is always refused.
bool CanDelete(const CSheet& s, int axis, int index, bool follower) {
    const CAxe& a = s.Axis(axis);
    if (!follower && !a.resizable) return false;
    if (a.collapsed || index < 0 || index >= a.count) return false;
    // A follower skips the permission checks but never shrinks below one line.
    return follower ? a.count > 1 : a.count > a.minCount;
}

} // namespace

// Returns the maximum message when the shown sheet or any follower is full, and None otherwise,
// including on success. Every check comes before the first change, so a refusal leaves all sheets
// untouched.
TableMessage InsertLine(TabCore& core, int axis, int position) {
    CSheet* sheet = core.Shown();
    if (!sheet || (axis != kAxisX && axis != kAxisY)) return TableMessage::None;
    CAxe& a = sheet->Axis(axis);
    if (!a.resizable || a.collapsed) return TableMessage::None;
    const TableMessage full =
        axis == kAxisX ? TableMessage::ColumnCountAtMaximum : TableMessage::RowCountAtMaximum;
    if (a.count >= a.maxCount) return full;
    const std::vector<int> followers = Followers(core, *sheet);
    // A follower at its capacity cannot take the line; the group would fall apart, so nothing is
    // inserted anywhere.
    for (int f : followers)
        if (core.book.At(f).Axis(axis).count >= core.book.At(f).Axis(axis).Capacity()) return full;
    // An out-of-range position is pinned. For example, 99 with a count of 5 becomes 5, which
    // appends.
    position = std::clamp(position, 0, a.count);
    // Any open cell edit is committed before the lines shift under it.
    core.CommitEdit();
    core.ReportChange(0, KEY_BATCH_BEGIN);
    InsertInto(*sheet, axis, position);
    core.Relayout();
    TSel& sel = sheet->selection;
    // The new line is selected across the other axis, or only at its fixed index when that axis is
    // collapsed.
    if (axis == kAxisX) {
        if (sheet->y.collapsed)
            sel.MarkItem(position, sheet->y.fixedIndex);
        else
            for (int r = 0; r < sheet->y.count; ++r) sel.MarkItem(position, r);
    } else {
        if (sheet->x.collapsed)
            sel.MarkItem(sheet->x.fixedIndex, position);
        else
            for (int c = 0; c < sheet->x.count; ++c) sel.MarkItem(c, position);
    }
    sel.RecomputeBox();
    // The anchor and the moving end are taken from the box corners, so the selection spans exactly
    // the new line.
    sel.anchorItem = {sel.box.lowColumn, sel.box.lowRow};
    sel.movingItem = {sel.box.highColumn, sel.box.highRow};
    sel.CommitSelection();
    core.ScrollTo(axis == kAxisX ? position : -1, axis == kAxisY ? position : -1);
    for (int f : followers) {
        CSheet& follower = core.book.At(f);
        // The position is pinned to the follower's own count, since a follower can hold fewer
        // lines than its leader.
        InsertInto(follower, axis, std::min(position, follower.Axis(axis).count));
        // The follower's breakpoints are normalised after the insert; the shown sheet is not
        // normalised here.
        Normalise(follower, KindsOf(axis));
    }
    core.ReportChange(KindsOf(axis), KEY_BATCH_END);
    core.repaintRequested = true;
    return TableMessage::None;
}

// Followers are tried at the same index, each under its own CanDelete. A follower that refuses
// keeps its line, so counts within a group can differ afterwards.
bool DeleteLine(TabCore& core, int axis, int index) {
    CSheet* sheet = core.Shown();
    if (!sheet || (axis != kAxisX && axis != kAxisY) || !CanDelete(*sheet, axis, index, false)) return false;
    DeleteFrom(*sheet, axis, index);
    for (int f : Followers(core, *sheet)) {
        CSheet& follower = core.book.At(f);
        if (CanDelete(follower, axis, index, true)) {
            DeleteFrom(follower, axis, index);
            Normalise(follower, KindsOf(axis));
        }
    }
    core.Relayout();
    core.ReportChange(KindsOf(axis), KEY_BATCH_BEGIN);
    return true;
}

namespace {

// A header selection is read from the header state. A cell selection needs every cell across the
// other axis's count, or only the fixed index when that axis is collapsed. A line with no cells
// across is not fully selected.
bool LineFullySelected(const CSheet& s, int axis, int index) {
    const TSel& sel = s.selection;
    if (axis == kAxisX) {
        if (sel.kind == kSelXHeaders) return sel.IsSelected(index, -1);
        if (sel.kind != kSelCells) return false;
        if (s.y.collapsed) return sel.IsSelected(index, s.y.fixedIndex);
        for (int r = 0; r < s.y.count; ++r)
            if (!sel.IsSelected(index, r)) return false;
        return s.y.count > 0;
    }
    if (sel.kind == kSelYHeaders) return sel.IsSelected(-1, index);
    if (sel.kind != kSelCells) return false;
    if (s.x.collapsed) return sel.IsSelected(s.x.fixedIndex, index);
    for (int c = 0; c < s.x.count; ++c)
        if (!sel.IsSelected(c, index)) return false;
    return s.x.count > 0;
}

} // namespace

int FullySelectedLines(const TabCore& core, int axis) {
    const CSheet* sheet = core.Shown();
    if (!sheet || (axis != kAxisX && axis != kAxisY)) return 0;
    int n = 0;
    for (int i = 0; i < sheet->Axis(axis).count; ++i) n += LineFullySelected(*sheet, axis, i) ? 1 : 0;
    return n;
}

// All deletions fall inside one batch begin/end pair. DeleteLine rechecks CanDelete on each line,
// so deleting stops at minCount and leaves the remaining selected lines.
void DeleteSelectedLines(TabCore& core, int axis) {
    CSheet* sheet = core.Shown();
    if (!sheet || (axis != kAxisX && axis != kAxisY)) return;
    core.CommitEdit();
    core.ReportChange(0, KEY_BATCH_BEGIN);
    // DeleteFrom shifts selection states with the lines, so a moved line's selection is still seen
    // at its new index.
    for (int i = 0; i < sheet->Axis(axis).count;) {
        // The same index is tested again after a deletion: the next line has moved into it.
        if (LineFullySelected(*sheet, axis, i) && DeleteLine(core, axis, i)) continue;
        ++i;
    }
    sheet->selection.ClearSelection();
    core.ReportChange(0, KEY_BATCH_END);
    core.repaintRequested = true;
}

// Turns a pixel into the gap between lines; adding half a line rounds to the nearest boundary.
// Example: cellsX 100, width 40, x 130 gives (30+20)/40 = 1, the gap after the first visible
// column. The result is pinned to [0, count].
int InsertPositionAt(const TabCore& core, int axis, int x, int y) {
    const CSheet* sheet = core.Shown();
    if (!sheet) return 0;
    const TabGeometry& g = core.geometry;
    if (axis == kAxisX) {
        if (g.columnWidth <= 0) return 0;
        const int p =
            static_cast<int>((x - g.cellsX + g.columnWidth / 2) / g.columnWidth) + sheet->x.firstVisible;
        return std::clamp(p, 0, sheet->x.count);
    }
    if (g.rowHeight <= 0) return 0;
    const int p = static_cast<int>((y - g.cellsY + g.rowHeight / 2) / g.rowHeight) + sheet->y.firstVisible;
    return std::clamp(p, 0, sheet->y.count);
}

} // namespace zavo
