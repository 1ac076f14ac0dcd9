/*
 * Keeps the per-item state words of TSel (X headers, Y headers, cells) and turns pointer drags and
 * keyboard picks into selections. A drag runs in order: BeginDrag chooses a mode from what was hit
 * and fixes the anchor point; each DragTo rebuilds the pending bit of the mode's state array from
 * the rectangle between anchor and pointer and recomputes the box; CommitSelection turns pending
 * into selected, derives the kind and marks the corners of an interpolation rectangle. SelectItem,
 * SelectRange and MarkItem set pending bits directly and also rely on CommitSelection. Selected
 * bits persist until ClearSelection.
 */
#include "table/sel.h"

#include <algorithm>

namespace zavo {

namespace {

// Any of these bits makes an item count in Recount, so corner marks and the running drag's pending
// items count as well as selected ones.
constexpr uint16_t kAnyBit = kItemSelected | kItemPending | kItemCorner;

// The kind of selection a drag mode produces: strips select cells.
int KindOfMode(int mode) {
    // Drag bits above the mask are dropped first; header modes map to themselves, while cells and
    // both strip modes give kSelCells (e.g. kSelColumns | kSelDragRunning gives kSelCells).
    const int m = mode & kSelModeMask;
    if (m & (kSelCells | kSelColumns | kSelRows)) return kSelCells;
    return m;
}

// The first matching kind wins in this order, so a hit reporting both a cell and a header picks
// cells; 0 means nothing selectable was hit and makes BeginDrag fail.
int ModeOfHit(int kinds) {
    if (kinds & kHitCell) return kSelCells;
    if (kinds & kHitXHeader) return kSelXHeaders;
    if (kinds & kHitYHeader) return kSelYHeaders;
    if (kinds & kHitColumnStrip) return kSelColumns;
    if (kinds & kHitRowStrip) return kSelRows;
    return 0;
}

// Reports whether the pending bit actually flipped, which feeds the changed result of DragTo.
bool SetPending(uint16_t& state, bool on) {
    const uint16_t before = state;
    if (on)
        state = static_cast<uint16_t>(state | kItemPending);
    else
        state = static_cast<uint16_t>(state & ~kItemPending);
    return state != before;
}

// Inclusive drag span [lo, hi] against a half-open item span [from, to).
bool Overlaps(int lo, int hi, int from, int to) {
    // Example: drag span [5, 5] meets item [5, 10) but not [0, 5), since the item's right edge is
    // exclusive.
    return lo < to && hi >= from;
}

} // namespace

uint16_t* TSel::StateRef(int column, int row) {
    // Null for anything outside the grid and for the corner (-1, -1), so MarkItem ignores those
    // without effect.
    if (column < -1 || column >= kMaxColumns || row < -1 || row >= kMaxRows) return nullptr;
    if (column == -1 && row == -1) return nullptr;
    if (row == -1) return &columnStates[static_cast<std::size_t>(column)];
    if (column == -1) return &rowStates[static_cast<std::size_t>(row)];
    return &cellStates[static_cast<std::size_t>(CellIndex(column, row))];
}

uint16_t TSel::ItemState(int column, int row) const {
    if (column < -1 || column >= kMaxColumns || row < -1 || row >= kMaxRows) return 0;
    if (column == -1 && row == -1) return 0;
    if (row == -1) return columnStates[static_cast<std::size_t>(column)];
    if (column == -1) return rowStates[static_cast<std::size_t>(row)];
    return cellStates[static_cast<std::size_t>(CellIndex(column, row))];
}

void TSel::ClearSelection() {
    columnStates.fill(0);
    rowStates.fill(0);
    cellStates.fill(0);
    mode = 0;
    kind = kSelNothing;
    interpolationReady = 0;
    rectangle = {};
    anchorPoint = {};
    currentPoint = {};
    box = {};
    anchorItem = {};
    movingItem = {};
    count = 0;
}

bool TSel::BeginDrag(HitLayout& shown, GridPoint point, bool shift, bool ctrl) {
    // With neither or both modifiers the old selection goes; Ctrl alone keeps it to add to; Shift
    // alone keeps it and, when an anchor point survives, that old anchor, so the rectangle extends
    // from there.
    const bool shiftOnly = shift && !ctrl;
    const bool ctrlOnly = ctrl && !shift;
    if (!shiftOnly && !ctrlOnly) ClearSelection();
    // Read after the possible clear, so a fresh selection never keeps an old anchor.
    const bool hadAnchor = anchorPoint.x != -1;
    currentPoint = point;
    if (!(shiftOnly && hadAnchor)) anchorPoint = point;

    const HitResult hit = HitTest(shown, point.x, point.y);
    const int newMode = ModeOfHit(hit.kinds);
    // Returning here leaves the anchor and current points already moved and any clear already
    // done.
    if (newMode == 0) return false;
    // A modifier drag whose items differ in kind from the committed selection (e.g. Ctrl on an X
    // header while cells are selected) starts over, since one selection holds one kind.
    if (kind != kSelNothing && KindOfMode(newMode) != kind) {
        ClearSelection();
        anchorPoint = point;
        currentPoint = point;
    }
    // Replaces the whole mode, dropping any leftover drag bits.
    mode = newMode;
    // Marks the items under the press itself, so a click without movement still selects.
    DragTo(shown, point);
    if (newMode == kSelColumns || newMode == kSelRows) {
        // A strip hit names no single item; the low corner of the marked box serves as anchor,
        // e.g. a press on column 3's strip marks that column's cells and anchors at column 3 and
        // its lowest marked row.
        anchorItem = {box.lowColumn, box.lowRow};
    } else {
        anchorItem = {hit.column, hit.row};
    }
    movingItem = anchorItem;
    mode |= kSelDragRunning;
    return true;
}

void TSel::MarkPendingInRect(const HitLayout& all, int left, int top, int right, int bottom, bool& changed) {
    const int m = mode & kSelModeMask;
    // Counts come from the layout, capped to the state arrays' capacity.
    const int columns = std::min(all.columnCount, kMaxColumns);
    const int rows = std::min(all.rowCount, kMaxRows);
    if (m == kSelCells || m == kSelColumns || m == kSelRows) {
        // Which columns and rows a strip drag covers, from the strips' extents.
        std::array<bool, kMaxColumns> columnHit{};
        std::array<bool, kMaxRows> rowHit{};
        if (m == kSelColumns) {
            for (int c = 0; c < columns; ++c) {
                const ItemRect& s = all.columnStrips[static_cast<std::size_t>(c)];
                columnHit[static_cast<std::size_t>(c)] = s.present && Overlaps(left, right, s.left, s.right);
            }
        }
        if (m == kSelRows) {
            for (int r = 0; r < rows; ++r) {
                const ItemRect& s = all.rowStrips[static_cast<std::size_t>(r)];
                rowHit[static_cast<std::size_t>(r)] = s.present && Overlaps(top, bottom, s.top, s.bottom);
            }
        }
        // Every slot up to capacity is visited, so cells beyond the layout's counts or not present
        // lose a stale pending bit instead of keeping it.
        for (int r = 0; r < kMaxRows; ++r) {
            for (int c = 0; c < kMaxColumns; ++c) {
                bool on = false;
                if (c < columns && r < rows) {
                    const ItemRect& cell = all.Cell(c, r);
                    if (cell.present) {
                        if (m == kSelCells)
                            on = Overlaps(left, right, cell.left, cell.right) &&
                                 Overlaps(top, bottom, cell.top, cell.bottom);
                        else if (m == kSelColumns)
                            on = columnHit[static_cast<std::size_t>(c)];
                        else
                            on = rowHit[static_cast<std::size_t>(r)];
                    }
                }
                changed |= SetPending(cellStates[static_cast<std::size_t>(CellIndex(c, r))], on);
            }
        }
    } else if (m == kSelXHeaders) {
        // Header drags rebuild only their own header array; cell bits and the other header array
        // are left as they are.
        for (int c = 0; c < kMaxColumns; ++c) {
            const ItemRect& h = all.xHeaders[static_cast<std::size_t>(c)];
            const bool on = c < columns && h.present && Overlaps(left, right, h.left, h.right);
            changed |= SetPending(columnStates[static_cast<std::size_t>(c)], on);
        }
    } else if (m == kSelYHeaders) {
        for (int r = 0; r < kMaxRows; ++r) {
            const ItemRect& h = all.yHeaders[static_cast<std::size_t>(r)];
            const bool on = r < rows && h.present && Overlaps(top, bottom, h.top, h.bottom);
            changed |= SetPending(rowStates[static_cast<std::size_t>(r)], on);
        }
    }
}

bool TSel::DragTo(const HitLayout& all, GridPoint point) {
    currentPoint = point;
    // Clamping keeps the rectangle inside the layout when the pointer leaves it, e.g. width 300,
    // anchor x 250 and pointer x 400 give left 250, right 299; an empty layout clamps everything
    // to 0.
    const int maxX = std::max(all.width - 1, 0);
    const int maxY = std::max(all.height - 1, 0);
    const int left = std::clamp(std::min(anchorPoint.x, point.x), 0, maxX);
    const int right = std::clamp(std::max(anchorPoint.x, point.x), 0, maxX);
    const int top = std::clamp(std::min(anchorPoint.y, point.y), 0, maxY);
    const int bottom = std::clamp(std::max(anchorPoint.y, point.y), 0, maxY);
    bool changed = false;
    MarkPendingInRect(all, left, top, right, bottom, changed);
    const ItemBox before = box;
    RecomputeBox();
    changed |= before.lowColumn != box.lowColumn || before.highColumn != box.highColumn ||
               before.lowRow != box.lowRow || before.highRow != box.highRow;
    return changed;
}

void TSel::RecomputeBox() {
    ItemBox b;
    // The first item found replaces the -2 sentinel and later ones widen the box; header items
    // enter with -1 in their missing dimension, so a box holding X headers has lowRow -1.
    auto take = [&b](int c, int r) {
        if (b.lowColumn == -2) {
            b = {c, r, c, r};
            return;
        }
        b.lowColumn = std::min(b.lowColumn, c);
        b.highColumn = std::max(b.highColumn, c);
        b.lowRow = std::min(b.lowRow, r);
        b.highRow = std::max(b.highRow, r);
    };
    for (int r = 0; r < kMaxRows; ++r)
        for (int c = 0; c < kMaxColumns; ++c)
            if (cellStates[static_cast<std::size_t>(CellIndex(c, r))] & kItemPending) take(c, r);
    for (int c = 0; c < kMaxColumns; ++c)
        if (columnStates[static_cast<std::size_t>(c)] & kItemPending) take(c, -1);
    for (int r = 0; r < kMaxRows; ++r)
        if (rowStates[static_cast<std::size_t>(r)] & kItemPending) take(-1, r);
    // With nothing pending the box keeps its -2 values, so Empty() holds.
    box = b;
}

void TSel::Recount() {
    int n = 0;
    for (uint16_t s : columnStates) n += (s & kAnyBit) ? 1 : 0;
    for (uint16_t s : rowStates) n += (s & kAnyBit) ? 1 : 0;
    for (uint16_t s : cellStates) n += (s & kAnyBit) ? 1 : 0;
    count = n;
}

void TSel::CommitSelection() {
    // Pending items become selected; pending and corner bits are wiped everywhere, the corners
    // coming back from FindInterpolationRectangle below.
    auto commit = [](uint16_t& s) {
        if (s & kItemPending) s = static_cast<uint16_t>(s | kItemSelected);
        s = static_cast<uint16_t>(s & ~(kItemPending | kItemCorner));
    };
    for (uint16_t& s : columnStates) commit(s);
    for (uint16_t& s : rowStates) commit(s);
    for (uint16_t& s : cellStates) commit(s);
    // Runs before new corners are set; corner bits land only on selected items, so the count is
    // unaffected.
    Recount();
    // Cells win over X headers, X headers over Y headers; with nothing selected kind stays
    // kSelNothing.
    kind = kSelNothing;
    if (std::any_of(cellStates.begin(), cellStates.end(), [](uint16_t s) { return s & kItemSelected; }))
        kind = kSelCells;
    else if (std::any_of(columnStates.begin(), columnStates.end(),
                         [](uint16_t s) { return s & kItemSelected; }))
        kind = kSelXHeaders;
    else if (std::any_of(rowStates.begin(), rowStates.end(), [](uint16_t s) { return s & kItemSelected; }))
        kind = kSelYHeaders;
    FindInterpolationRectangle();
    // Clearing mode also drops kSelDragRunning, which ends the drag.
    mode = 0;
}

void TSel::FindInterpolationRectangle() {
    interpolationReady = 0;
    rectangle = {};
    if (kind == kSelCells) {
        int left = kMaxColumns, right = -1, top = kMaxRows, bottom = -1, selected = 0;
        for (int r = 0; r < kMaxRows; ++r) {
            for (int c = 0; c < kMaxColumns; ++c) {
                if (!(cellStates[static_cast<std::size_t>(CellIndex(c, r))] & kItemSelected)) continue;
                ++selected;
                left = std::min(left, c);
                right = std::max(right, c);
                top = std::min(top, r);
                bottom = std::max(bottom, r);
            }
        }
        // E.g. selected cells spanning columns 2..4 and rows 1..2 give width 3 and height 2, so
        // all 6 must be selected.
        const int width = right - left + 1;
        const int height = bottom - top + 1;
        // Every cell of the bounding box selected and nothing outside it: one filled rectangle.
        if (selected != width * height) return;
        // One side of at least kMinInterpolationRun suffices: 1 x 3 and 5 x 2 qualify, 2 x 2 does
        // not.
        if (width < kMinInterpolationRun && height < kMinInterpolationRun) return;
        interpolationReady = 1;
        rectangle = {left, right, top, bottom};
        // Marks the four corner cells; in a single row or column two corners coincide and the same
        // cell is marked twice.
        for (int c : {left, right})
            for (int r : {top, bottom}) {
                uint16_t& s = cellStates[static_cast<std::size_t>(CellIndex(c, r))];
                s = static_cast<uint16_t>(s | kItemCorner);
            }
        return;
    }
    // Finds the first and last selected index; the run is contiguous when the count equals the
    // span, e.g. 2, 3, 4 passes while 2, 4, 5 (count 3, span 4) fails, and runs shorter than
    // kMinInterpolationRun fail too.
    auto run = [](auto& states, int& first, int& last) {
        first = -1;
        last = -1;
        int selected = 0;
        for (int i = 0; i < static_cast<int>(states.size()); ++i) {
            if (!(states[static_cast<std::size_t>(i)] & kItemSelected)) continue;
            if (first < 0) first = i;
            last = i;
            ++selected;
        }
        return selected > 0 && selected == last - first + 1 && selected >= kMinInterpolationRun;
    };
    int first = -1, last = -1;
    if (kind == kSelXHeaders && run(columnStates, first, last)) {
        interpolationReady = 1;
        rectangle = {first, last, -1, -1};
        columnStates[static_cast<std::size_t>(first)] |= kItemCorner;
        columnStates[static_cast<std::size_t>(last)] |= kItemCorner;
    } else if (kind == kSelYHeaders && run(rowStates, first, last)) {
        interpolationReady = 1;
        rectangle = {-1, -1, first, last};
        rowStates[static_cast<std::size_t>(first)] |= kItemCorner;
        rowStates[static_cast<std::size_t>(last)] |= kItemCorner;
    }
}

void TSel::SelectItem(int column, int row) {
    // Clearing also resets the kind to kSelNothing; only CommitSelection sets it again from the
    // selected bits.
    ClearSelection();
    MarkItem(column, row);
    // The anchor is kept even for an item StateRef rejects, where nothing gets marked.
    anchorItem = {column, row};
    movingItem = anchorItem;
    RecomputeBox();
}

void TSel::SelectRange(int column, int row) {
    // Read before ClearSelection, which resets anchorItem; with no anchor the range is the target
    // alone.
    const GridItem anchor = anchorItem.column == -2 ? GridItem{column, row} : anchorItem;
    ClearSelection();
    const int c0 = std::min(anchor.column, column), c1 = std::max(anchor.column, column);
    const int r0 = std::min(anchor.row, row), r1 = std::max(anchor.row, row);
    // Header items take part when anchor or target uses -1, e.g. (3, -1) to (5, -1) marks X
    // headers 3 to 5; the corner (-1, -1) is skipped by StateRef.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) MarkItem(c, r);
    anchorItem = anchor;
    movingItem = {column, row};
    RecomputeBox();
}

void TSel::MarkItem(int column, int row) {
    if (uint16_t* s = StateRef(column, row)) *s = static_cast<uint16_t>(*s | kItemPending);
}

void TSel::ShiftAnchor(int dx, int dy) {
    // Only x is tested for an unset anchor, -1 being its default.
    if (anchorPoint.x == -1) return;
    anchorPoint.x += dx;
    anchorPoint.y += dy;
}

} // namespace zavo
