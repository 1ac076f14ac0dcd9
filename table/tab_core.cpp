// The table control's frame: creation, sheet selection, the change protocol, selection targets and
// scrolling.
#include "table/tab_core.h"

#include <algorithm>

#include "table/live_position.h"
#include "table/normalise.h"
#include "table/percent_mode.h"

namespace zavo {

// Scratch is sized for every cell and geometry takes the client size; SetView runs while no sheet
// exists yet.
TabCore::TabCore(int w, int h, int flags) : creationFlags(flags), width(w), height(h) {
    scratch.assign(kCellCount, 0);
    geometry.width = w;
    geometry.height = h;
    SetView(0);
}

void TabCore::SelectSheet(int index) {
    if (!book.Valid(index)) return;
    // Committing first stores an open edit in the sheet it was made on, before the index moves.
    CommitEdit();
    // With no sheet shown yet, sheet 0 is recorded as the previous one.
    book.previousIndex = book.shownIndex < 0 ? 0 : book.shownIndex;
    book.shownIndex = index;
    HideSpinner();
    gesture = {};
    toolbarRebuildRequested = true;
    Relayout();
    SetView(0);
    UpdateLivePosition(*Shown(), liveValues);
    if (onTableChanged) onTableChanged();
}

// Kinds are normalised at once; the owner hears of them when the key changes, a batch ends, or the
// tick finds the deadline passed.
void TabCore::ReportChange(int kinds, ChangeKey key) {
    CSheet* sheet = Shown();
    if (!sheet) return;
    ChangeState& st = changes;
    // An end without a pending begin is dropped, so a stray end neither merges kinds nor flushes.
    if (key == KEY_BATCH_END && st.key != KEY_BATCH_BEGIN) return;
    st.kinds |= kinds;
    Normalise(*sheet, kinds);
    bool reopenBatch = false;
    // The new kinds are already merged into st.kinds, so a flush forced by a different key reports
    // them together with the pending ones, and the new key is not left pending.
    if (st.key != kKeyFlush && key != st.key) {
        // A batch that begins while another operation is pending flushes that one and still opens:
        // otherwise its end would be ignored and the owner never told about the batch.
        reopenBatch = key == KEY_BATCH_BEGIN;
        key = kKeyFlush;
    } else {
        // With nothing pending (kKeyFlush) or the same key repeated, the operation stays pending
        // and each repeat pushes the deadline kFlushDelayTicks further.
        st.deadline = tickCounter + kFlushDelayTicks;
    }
    st.key = key;
    if (key == kKeyFlush) {
        // The owner is not told when no kinds accumulated; ResampleBase runs after the
        // notification and only for X or Y changes.
        if (st.kinds != 0) {
            PercentToValues(*sheet);
            if (onTableChanged) onTableChanged();
            if (st.kinds & (kChangeX | kChangeY)) ResampleBase(*sheet);
        }
        st = {};
        if (reopenBatch) {
            st.key = KEY_BATCH_BEGIN;
            st.deadline = tickCounter + kFlushDelayTicks;
        }
    }
    if (st.key == KEY_BATCH_END) st.key = kKeyFlush;
    repaintRequested = true;
    relayoutRequested = true; // the graphs' ranges follow the values
}

bool TabCore::ItemEditable(int column, int row) const {
    const CSheet* sheet = Shown();
    // The corner item (-1, -1) is never editable; row -1 marks an X header item and column -1 a Y
    // header item, each refused on a collapsed axis.
    if (!sheet || (column == -1 && row == -1)) return false;
    if (row == -1) return sheet->x.editable != 0 && !sheet->x.collapsed;
    if (column == -1) return sheet->y.editable != 0 && !sheet->y.collapsed;
    return sheet->data.editable != 0;
}

SelectionTargetsResult TabCore::SelectionTargets() const {
    SelectionTargetsResult result;
    const CSheet* sheet = Shown();
    if (!sheet) return result;
    const TSel& sel = sheet->selection;
    // Without a settled kind the pending mode's bits decide; whole columns and rows count as
    // cells.
    int k = sel.kind != kSelNothing ? sel.kind : (sel.mode & kSelModeMask);
    if (k == kSelColumns || k == kSelRows) k = kSelCells;
    if (sel.count == 0 || k == 0) return result;
    int items = 0;
    const CAxe* axis = &sheet->data;
    if (k == kSelXHeaders) {
        if (sheet->x.collapsed) return result;
        items = sel.count;
        axis = &sheet->x;
    } else if (k == kSelYHeaders) {
        if (sheet->y.collapsed) return result;
        items = sel.count;
        axis = &sheet->y;
    } else {
        k = kSelCells;
        // On a collapsed axis only the fixed row or column is shown, so just its selected cells
        // count: three selected in the fixed row give items 3.
        if (sheet->y.collapsed) {
            for (int c = 0; c < sheet->x.count; ++c) items += sel.IsSelected(c, sheet->y.fixedIndex) ? 1 : 0;
        } else if (sheet->x.collapsed) {
            for (int r = 0; r < sheet->y.count; ++r) items += sel.IsSelected(sheet->x.fixedIndex, r) ? 1 : 0;
        } else {
            items = sel.count;
        }
        if (items == 0) return result;
    }
    result.kind = k;
    result.items = items;
    // Cells check the data axis, headers their own axis; editableItems is all or nothing.
    result.editableItems = axis->editable ? items : 0;
    return result;
}

bool TabCore::InTableArea(int px, int py) const {
    const TabGeometry& g = geometry;
    // The area runs kStripWidth past the cells' right and bottom edges, taking in the strips
    // there.
    return px >= g.tableX && py >= g.tableY && px < g.CellsRight() + kStripWidth &&
           py < g.CellsBottom() + kStripWidth;
}

void TabCore::SelectAllCells() {
    CSheet* sheet = Shown();
    if (!sheet) return;
    TSel& sel = sheet->selection;
    sel.ClearSelection();
    const int c0 = sheet->x.collapsed ? sheet->x.fixedIndex : 0;
    const int c1 = sheet->x.collapsed ? sheet->x.fixedIndex : sheet->x.count - 1;
    const int r0 = sheet->y.collapsed ? sheet->y.fixedIndex : 0;
    const int r1 = sheet->y.collapsed ? sheet->y.fixedIndex : sheet->y.count - 1;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) sel.MarkItem(c, r);
    // Anchor and moving item sit at opposite corners, e.g. (0, 0) and (9, 7) for 10 columns and 8
    // rows, so the recomputed box covers everything marked.
    sel.anchorItem = {c0, r0};
    sel.movingItem = {c1, r1};
    sel.RecomputeBox();
    sel.CommitSelection();
    repaintRequested = true;
}

bool TabCore::AllCellsSelected() const {
    const CSheet* sheet = Shown();
    if (!sheet) return false;
    const int c0 = sheet->x.collapsed ? sheet->x.fixedIndex : 0;
    const int c1 = sheet->x.collapsed ? sheet->x.fixedIndex : sheet->x.count - 1;
    const int r0 = sheet->y.collapsed ? sheet->y.fixedIndex : 0;
    const int r1 = sheet->y.collapsed ? sheet->y.fixedIndex : sheet->y.count - 1;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (!sheet->selection.IsSelected(c, r)) return false;
    return true;
}

void TabCore::SelectAllHeaders(bool xHeaders) {
    CSheet* sheet = Shown();
    if (!sheet) return;
    TSel& sel = sheet->selection;
    const CAxe& axis = xHeaders ? sheet->x : sheet->y;
    if (axis.collapsed) return;
    sel.ClearSelection();
    // Header items carry -1 in the other coordinate: X headers are (i, -1), Y headers (-1, i).
    for (int i = 0; i < axis.count; ++i) xHeaders ? sel.MarkItem(i, -1) : sel.MarkItem(-1, i);
    sel.anchorItem = xHeaders ? GridItem{0, -1} : GridItem{-1, 0};
    sel.movingItem = xHeaders ? GridItem{axis.count - 1, -1} : GridItem{-1, axis.count - 1};
    sel.RecomputeBox();
    sel.CommitSelection();
    repaintRequested = true;
}

bool TabCore::BoxPixels(const ItemBox& box, int& left, int& top, int& right, int& bottom) const {
    const CSheet* sheet = Shown();
    if (!sheet || box.Empty()) return false;
    const TabGeometry& g = geometry;
    const CAxe& x = sheet->x;
    const CAxe& y = sheet->y;
    // A collapsed axis draws its single item at the cells' origin; otherwise with firstVisible 3
    // and columnWidth 40, column 5 starts at cellsX + 80.
    auto columnX = [&](int c) { return g.cellsX + ((x.collapsed ? 0 : c - x.firstVisible) * g.columnWidth); };
    auto rowY = [&](int r) { return g.cellsY + ((y.collapsed ? 0 : r - y.firstVisible) * g.rowHeight); };
    // Column -1 means the Y header band and row -1 the X header band, so header boxes take the
    // band's fixed size.
    if (box.lowColumn == -1) {
        left = g.tableX;
        right = g.tableX + kYHeaderWidth;
    } else {
        left = static_cast<int>(columnX(box.lowColumn));
        right = static_cast<int>(columnX(box.highColumn) + g.columnWidth);
    }
    if (box.lowRow == -1) {
        top = g.tableY;
        bottom = g.tableY + g.headerHeight;
    } else {
        top = static_cast<int>(rowY(box.lowRow));
        bottom = static_cast<int>(rowY(box.highRow) + g.rowHeight);
    }
    return true;
}

void TabCore::ScrollBy(int dc, int dr) {
    CSheet* sheet = Shown();
    if (!sheet) return;
    // The open edit is committed and the spinner hidden because the items under them move.
    CommitEdit();
    HideSpinner();
    sheet->x.firstVisible += dc; // Relayout clamps both into [0, count - shown]
    sheet->y.firstVisible += dr;
    Relayout();
}

void TabCore::ScrollTo(int column, int row) {
    CSheet* sheet = Shown();
    if (!sheet) return;
    CommitEdit();
    HideSpinner();
    const TabGeometry& g = geometry;
    CAxe& x = sheet->x;
    CAxe& y = sheet->y;
    // A negative index or a collapsed axis leaves that axis's scroll unchanged.
    if (column >= 0 && !x.collapsed) {
        // Scrolls only as far as needed: with 6 shown columns and firstVisible 0, column 8 sets
        // firstVisible to 3, making it the last shown column.
        if (column < x.firstVisible)
            x.firstVisible = column;
        else if (column >= x.firstVisible + g.shownColumns)
            x.firstVisible = column - g.shownColumns + 1;
    }
    if (row >= 0 && !y.collapsed) {
        if (row < y.firstVisible)
            y.firstVisible = row;
        else if (row >= y.firstVisible + g.shownRows)
            y.firstVisible = row - g.shownRows + 1;
    }
    Relayout();
}

} // namespace zavo
