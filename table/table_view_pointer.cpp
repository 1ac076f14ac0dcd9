// The table view's pointer: hover (spinner, fill handle, edges, interpolation corner, I-beam), presses
// and releases (spinner, gestures, select-all, header regions, selection drags), the right press that
// prepares the pop-up menu, double clicks and the wheel.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "table/table_operations.h"

namespace zavo {

namespace {

// The x where the first tab starts; TabAt adds each visible tab's width from here.
constexpr int kTabLeft = 2;

// Both ends are inclusive: Near(10, 13, 3) is true, Near(10, 14, 3) is false.
bool Near(int a, int b, int reach) {
    return std::abs(a - b) <= reach;
}

} // namespace

// Walks the sheets left to right, adding up tab widths. A hidden sheet takes no space but still
// uses up its index, so the result is an index into book.sheets, not a position among the visible
// tabs. Example: widths 50, 40 (hidden) and 30 from x = 2 give the first tab 2..51 and the third
// 52..81, so x = 60 returns 2. With one sheet or fewer there is no strip and the result is -1.
int TabCore::TabAt(int x, int y) const {
    if (book.count <= 1 || y < 0 || y >= kTabStripHeight || x <= 1) return -1;
    int left = kTabLeft;
    for (int i = 0; i < book.count; ++i) {
        const CSheet& s = book.sheets[static_cast<std::size_t>(i)];
        if (s.hidden) continue;
        if (x >= left && x < left + s.tabWidth) return i;
        left += s.tabWidth;
    }
    return -1;
}

// Three shapes. With X collapsed, it is the caption box above the cells, from the caption inset to
// the single column's right edge. With Y collapsed, it is the strip left of the cells, from below
// the header band down to the single row's bottom. Otherwise it is the square between the Y header
// band and the cells, under the X header band. Left and top bounds are inclusive, right and bottom
// bounds exclusive.
bool TabCore::InSelectAllBox(int x, int y) const {
    const CSheet* sheet = Shown();
    if (!sheet) return false;
    const TabGeometry& g = geometry;
    if (sheet->x.collapsed) {
        const int right = g.cellsX + static_cast<int>(g.columnWidth);
        return x >= g.tableX + kCaptionInsetX && x < right &&
               y >= g.cellsY - kCaptionGap - kCaptionBoxHeight && y < g.cellsY - kCaptionGap;
    }
    if (sheet->y.collapsed) {
        const int bottom = g.cellsY + static_cast<int>(g.rowHeight);
        return x >= g.tableX && x < g.cellsX - kCaptionGap && y >= g.tableY + g.headerHeight + kCaptionGap &&
               y < bottom;
    }
    return x >= g.tableX + kYHeaderWidth && x < g.cellsX && y >= g.tableY + g.headerHeight && y < g.cellsY;
}

// Returns kSelXHeaders, kSelYHeaders or 0 for the table's top-left block outside the select-all
// box. The diagonal test cross-multiplies instead of dividing. With a header width of 80 and a
// header height of 40, the point 40 right and 10 down gives 80*10 = 800 < 40*40 = 1600, which is
// above the diagonal and so picks the X headers.
int TabCore::CornerRegionAt(int x, int y) const {
    const CSheet* sheet = Shown();
    if (!sheet) return 0;
    const TabGeometry& g = geometry;
    if (x < g.tableX || x >= g.cellsX || y < g.tableY || y >= g.cellsY || InSelectAllBox(x, y)) return 0;
    if (sheet->x.collapsed && sheet->y.collapsed) return 0;
    if (sheet->x.collapsed) return x < g.tableX + kCaptionInsetX ? kSelYHeaders : 0;
    if (sheet->y.collapsed) return y < g.tableY + g.headerHeight + kCaptionGap ? kSelXHeaders : 0;
    // Above the diagonal from the table's top-left corner to the header band's bottom-right.
    return kYHeaderWidth * (y - g.tableY) < g.headerHeight * (x - g.tableX) ? kSelXHeaders : kSelYHeaders;
}

// Only without a toolbar. The icon's top is kViewIconRaise above the bottom of the shown rows; its
// vertical bounds are both inclusive, while the right bound is exclusive.
bool TabCore::InViewSwitchIcon(int x, int y) const {
    if (creationFlags & TF_TOOLBAR) return false;
    const int iconY =
        geometry.cellsY + static_cast<int>(geometry.shownRows * geometry.rowHeight) - kViewIconRaise;
    return x >= kMarginLeft - kViewIconLeft && x < kMarginLeft + kViewIconRight && y >= iconY &&
           y <= iconY + kViewIconSize;
}

// Asks for a repaint only when something was shown. The reset also drops any hovered or pressed
// arrow.
void TabCore::HideSpinner() {
    if (spinner.visible) repaintRequested = true;
    spinner = {};
}

// The up arrow takes h/2 + 1 pixels and the down arrow the rest, so the two share one edge. With
// top 100 and h 20, up spans 100..111 and down 111..121. For a Y header the spinner starts at the
// band's right edge; otherwise it is inset from the item's right edge.
void TabCore::PlaceSpinner(int column, int row) {
    const CSheet* sheet = Shown();
    if (!sheet || !ItemEditable(column, row)) return HideSpinner();
    const TabGeometry& g = geometry;
    ItemRect item;
    if (row == -1)
        item = shownItems.xHeaders[static_cast<std::size_t>(column)];
    else if (column == -1)
        item = shownItems.yHeaders[static_cast<std::size_t>(row)];
    else
        item = shownItems.Cell(column, row);
    // An item that is not among the shown items gets no spinner.
    if (!item.present) return HideSpinner();
    const int left = column == -1 ? g.tableX + kYHeaderWidth : item.right - kSpinnerInset;
    const int h = row == -1 ? g.headerHeight : static_cast<int>(g.rowHeight);
    const int top = item.top;
    // Already on this item: keep its hover and press state and skip the repaint.
    if (spinner.visible && spinner.column == column && spinner.row == row) return;
    spinner = {};
    spinner.visible = true;
    spinner.column = column;
    spinner.row = row;
    spinner.up = {left, top, left + kSpinnerWidth, top + h / 2 + 1, true};
    spinner.down = {left, top + h / 2 + 1, left + kSpinnerWidth, top + h + 1, true};
    repaintRequested = true;
}

// Turns the pixel offset from the press into whole columns and rows, truncated toward zero. With a
// column width of 60, 130 pixels right give dx = 2, and 50 pixels left give 0. A zero width or
// height means no movement on that axis. A repaint is requested only when the target box changes.
void TabCore::UpdateGesture(int x, int y) {
    CSheet* sheet = Shown();
    if (!sheet || gesture.kind == GestureKind::None) return;
    const TabGeometry& g = geometry;
    const int dx = g.columnWidth > 0 ? static_cast<int>((x - gesture.press.x) / g.columnWidth) : 0;
    const int dy = g.rowHeight > 0 ? static_cast<int>((y - gesture.press.y) / g.rowHeight) : 0;
    const ItemBox target = gesture.kind == GestureKind::Fill ? FillTarget(*sheet, gesture.source, dx, dy)
                                                             : CopyTarget(*sheet, gesture.source, dx, dy);
    if (target.lowColumn != gesture.target.lowColumn || target.highColumn != gesture.target.highColumn ||
        target.lowRow != gesture.target.lowRow || target.highRow != gesture.target.highRow) {
        gesture.target = target;
        repaintRequested = true;
    }
}

// Clears the hover markers and sets them again in priority order: the editor's I-beam, the
// selection's edges and fill handle, the interpolation corner, then a running drag, then the
// spinner arrows, then the spinner's placement.
void TabCore::UpdateHover(int x, int y, bool leftHeld) {
    CSheet* sheet = Shown();
    if (!sheet) return;
    TSel& sel = sheet->selection;
    const TabGeometry& g = geometry;
    const bool oldCorner = hover.interpolationCorner;
    const bool oldFill = hover.fillHandle;
    const BoxEdge oldEdge = hover.edge;
    hover.fillHandle = false;
    hover.edge = BoxEdge::None;
    hover.interpolationCorner = false;
    hover.ibeam = false;

    // Over the edited item, a held left button extends the text selection to the character
    // boundary under the pointer. This returns before edges and the spinner are looked at.
    if (editor.running) {
        const HitItemResult item = HitItem(shownItems, x, y);
        if (item.kind != 0 && item.column == editor.column && item.row == editor.row) {
            hover.ibeam = true;
            if (leftHeld) {
                editor.MoveCaretTo(editor.BoundaryAt(x), true);
                repaintRequested = true;
            }
            return;
        }
    }
    // Edges and the fill handle need a finished, non-empty selection on an editable axis, with the
    // pointer in that selection's band (cells, X header band or Y header band) widened by
    // kEdgeReach on each side.
    if (!sel.DragRunning() && !sel.Empty()) {
        const CAxe& axis = sel.kind == kSelXHeaders   ? sheet->x
                           : sel.kind == kSelYHeaders ? sheet->y
                                                      : sheet->data;
        int areaL = g.cellsX, areaT = g.cellsY, areaR = g.CellsRight(), areaB = g.CellsBottom();
        if (sel.kind == kSelXHeaders) {
            areaT = g.tableY;
            areaB = g.tableY + g.headerHeight;
        } else if (sel.kind == kSelYHeaders) {
            areaL = g.tableX;
            areaR = g.tableX + kYHeaderWidth;
        }
        const bool inArea = x >= areaL - kEdgeReach && x <= areaR + kEdgeReach && y >= areaT - kEdgeReach &&
                            y <= areaB + kEdgeReach;
        int l = 0, t = 0, r = 0, b = 0;
        if (axis.editable && inArea && BoxPixels(sel.box, l, t, r, b)) {
            const bool inX = x >= l - kEdgeReach && x <= r + kEdgeReach;
            const bool inY = y >= t - kEdgeReach && y <= b + kEdgeReach;
            // Later tests overwrite earlier ones, so near a corner Bottom beats Right, Right beats
            // Left and Left beats Top.
            if (Near(y, t, kEdgeReach) && inX) hover.edge = BoxEdge::Top;
            if (Near(x, l, kEdgeReach) && inY) hover.edge = BoxEdge::Left;
            if (Near(x, r, kEdgeReach) && inY) hover.edge = BoxEdge::Right;
            if (Near(y, b, kEdgeReach) && inX) hover.edge = BoxEdge::Bottom;
            // The fill handle at the bottom-right corner takes precedence over any edge.
            if (Near(x, r, kFillHandleReach) && Near(y, b, kFillHandleReach)) {
                hover.fillHandle = true;
                hover.edge = BoxEdge::None;
            }
        }
        // The corner counts when the pointer is inside the interpolation rectangle and within a
        // Manhattan distance of one row height from any of its four corners. It then suppresses
        // the fill handle and the edges.
        if (sel.interpolationReady && axis.editable) {
            const InterpolationRect& rc = sel.rectangle;
            const ItemBox rectBox{rc.left, rc.top, rc.right, rc.bottom};
            int rl = 0, rt = 0, rr = 0, rb = 0;
            if (BoxPixels(rectBox, rl, rt, rr, rb) && x >= rl && x < rr && y >= rt && y < rb) {
                const int reach = static_cast<int>(g.rowHeight);
                for (int cx : {rl, rr})
                    for (int cy : {rt, rb})
                        if (std::abs(x - cx) + std::abs(y - cy) <= reach) hover.interpolationCorner = true;
            }
            if (hover.interpolationCorner) {
                hover.fillHandle = false;
                hover.edge = BoxEdge::None;
            }
        }
    }
    // The I-beam flag is not compared here, so a change to it alone requests no repaint.
    if (hover.interpolationCorner != oldCorner || hover.fillHandle != oldFill || hover.edge != oldEdge)
        repaintRequested = true;

    if (sel.DragRunning() && !(sel.mode & kSelDragInGraph)) {
        HideSpinner();
        // The drag point stays one pixel inside the shown cells; the tick scrolls for the rest.
        const int px = std::clamp(x, g.cellsX + 1, std::max(g.cellsX + 1, g.CellsRight() - 1));
        // The std::max keeps the clamp's upper bound from falling below its lower bound when the
        // shown cells are less than two pixels tall; the same holds for the width in the line
        // above.
        const int py = std::clamp(y, g.cellsY + 1, std::max(g.cellsY + 1, g.CellsBottom() - 1));
        const int m = sel.mode & kSelModeMask;
        // Header drags move along their band only.
        const GridPoint p{m == kSelYHeaders || m == kSelRows ? x : px,
                          m == kSelXHeaders || m == kSelColumns ? y : py};
        // The drag is hit-tested against all items, not only the shown ones, so the selection can
        // reach cells scrolled out of view.
        if (sel.DragTo(allItems, p)) repaintRequested = true;
        return;
    }
    // While the pointer is on an arrow, the spinner stays where it is, and the code below does not
    // move it.
    if (spinner.visible) {
        const SpinPart before = spinner.hovered;
        spinner.hovered = spinner.up.Contains(x, y)     ? SpinPart::Up
                          : spinner.down.Contains(x, y) ? SpinPart::Down
                                                        : SpinPart::None;
        if (spinner.hovered != before) repaintRequested = true;
        if (spinner.hovered != SpinPart::None) return;
        if (spinner.pressed != SpinPart::None) {
            // Leaving the spinner with an arrow held releases it without a step.
            spinner.pressed = SpinPart::None;
            return;
        }
    }
    // Otherwise the spinner follows the editable item under the pointer, and PlaceSpinner keeps
    // its state when the item is unchanged.
    const HitItemResult item = HitItem(shownItems, x, y);
    if (item.kind != 0 && ItemEditable(item.column, item.row))
        PlaceSpinner(item.column, item.row);
    else
        HideSpinner();
}

// Checks in priority order: a spinner arrow, the interpolation corner, the editor's own item, a
// fill or copy gesture, the select-all box, a header corner, the scroll bars, and finally a new
// selection drag. The result is marked used in every case except a press outside the table.
ActionResult TabCore::TableLeftPress(int x, int y) {
    ActionResult result;
    CSheet* sheet = Shown();
    if (!sheet) return result;
    result.used = true;
    TSel& sel = sheet->selection;
    if (spinner.visible && spinner.hovered != SpinPart::None) {
        // The running edit is committed first. The press only arms the arrow; TableLeftRelease
        // makes the single step, unless repeated has been set in the meantime.
        CommitEdit();
        spinner.pressed = spinner.hovered;
        spinner.pressTick = tickCounter;
        spinner.repeated = false;
        repaintRequested = true;
        return result;
    }
    if (hover.interpolationCorner) {
        Interpolate(*this);
        return result;
    }
    // A press inside the edited item moves the caret without extending the selection; a press
    // elsewhere commits the edit and is handled as usual.
    if (editor.running) {
        const HitItemResult item = HitItem(shownItems, x, y);
        if (item.kind != 0 && item.column == editor.column && item.row == editor.row) {
            editor.MoveCaretTo(editor.BoundaryAt(x), false);
            repaintRequested = true;
            return result;
        }
        CommitEdit();
    }
    // The fill handle starts a fill and an edge starts a copy. Source and target both begin as the
    // current box and are reshaped by UpdateGesture.
    if ((hover.fillHandle || hover.edge != BoxEdge::None) && !sel.box.Empty()) {
        gesture.kind = hover.fillHandle ? GestureKind::Fill : GestureKind::Copy;
        gesture.source = sel.box;
        gesture.target = sel.box;
        gesture.press = {x, y};
        HideSpinner();
        repaintRequested = true;
        return result;
    }
    // The box toggles: if every cell is already selected, the selection is cleared.
    if (InSelectAllBox(x, y)) {
        if (AllCellsSelected())
            sel.ClearSelection();
        else
            SelectAllCells();
        repaintRequested = true;
        return result;
    }
    if (const int corner = CornerRegionAt(x, y)) {
        SelectAllHeaders(corner == kSelXHeaders);
        return result;
    }
    if (ScrollBarPress(x, y)) return result;
    if (!InTableArea(x, y)) {
        result.used = false; // outside the table: a graph beside it, or the control clears the selection
        return result;
    }
    HideSpinner();
    // Shift and ctrl are passed on to BeginDrag together with the press point.
    sel.BeginDrag(shownItems, {x, y}, shift, ctrl);
    repaintRequested = true;
    return result;
}

// Returns true when the release ended a spinner press, a gesture or a selection drag in the table.
// A held arrow steps once here only if no repeat has stepped it already.
bool TabCore::TableLeftRelease(int x, int y) {
    CSheet* sheet = Shown();
    if (!sheet) return false;
    if (spinner.pressed != SpinPart::None) {
        const SpinPart part = spinner.pressed;
        spinner.pressed = SpinPart::None;
        if (!spinner.repeated) SpinStep(spinner.column, spinner.row, part == SpinPart::Up ? 1 : -1);
        spinner.repeated = false;
        repaintRequested = true;
        return true;
    }
    if (gesture.kind != GestureKind::None) {
        UpdateGesture(x, y);
        ApplyDrag(*this);
        // Clears the edge and fill-handle markers of the finished gesture; the next move sets them
        // again.
        hover = {};
        return true;
    }
    TSel& sel = sheet->selection;
    if (sel.DragRunning() && !(sel.mode & kSelDragInGraph)) {
        sel.CommitSelection();
        repaintRequested = true;
        return true;
    }
    return false;
}

// Prepares the pop-up menu. It ends any drag and edit, then makes sure that what is under the
// pointer is selected, so the menu acts on it. An item that is already selected keeps the existing
// selection, even one of several items.
bool TabCore::TableRightPress(int x, int y) {
    CSheet* sheet = Shown();
    if (!sheet) return false;
    TSel& sel = sheet->selection;
    if (sel.DragRunning()) sel.CommitSelection();
    CommitEdit();
    repaintRequested = true;
    if (const int corner = CornerRegionAt(x, y)) {
        SelectAllHeaders(corner == kSelXHeaders);
        return true;
    }
    if (InSelectAllBox(x, y)) {
        SelectAllCells();
        return true;
    }
    const HitResult hit = HitTest(shownItems, x, y);
    // A right press on nothing the hit test knows clears the selection.
    if (hit.kinds == 0) {
        sel.ClearSelection();
        return true;
    }
    if (hit.kinds & (kHitCell | kHitXHeader | kHitYHeader)) {
        const HitItemResult item = HitItem(shownItems, x, y);
        if (!sel.IsSelected(item.column, item.row)) {
            sel.SelectItem(item.column, item.row);
            sel.CommitSelection();
        }
        return true;
    }
    // A strip selects its whole column or row unless all of it is selected already.
    const bool column = (hit.kinds & kHitColumnStrip) != 0;
    const int index = column ? hit.column : hit.row;
    // A column strip covers y.count items and a row strip x.count. For example, column strip 3
    // with five rows checks items (3,0) to (3,4).
    const int n = column ? sheet->y.count : sheet->x.count;
    bool all = true;
    for (int i = 0; i < n; ++i)
        if (!sel.IsSelected(column ? index : i, column ? i : index)) all = false;
    if (all) return true;
    sel.ClearSelection();
    for (int i = 0; i < n; ++i) {
        const int c = column ? index : i, r = column ? i : index;
        // On a collapsed axis only the fixed index is shown, so the other items of the strip are
        // left out.
        if ((sheet->x.collapsed && c != sheet->x.fixedIndex) ||
            (sheet->y.collapsed && r != sheet->y.fixedIndex))
            continue;
        sel.MarkItem(c, r);
    }
    // The anchor is put at the box's low corner and the moving item at its high corner, as if the
    // strip had been dragged from its first item to its last.
    sel.RecomputeBox();
    sel.anchorItem = {sel.box.lowColumn, sel.box.lowRow};
    sel.movingItem = {sel.box.highColumn, sel.box.highRow};
    sel.CommitSelection();
    return true;
}

// Toolbar buttons take a double click as a press. Only the table view of an enabled sheet goes
// further: a double click on a spinner arrow is one more press, and on an editable item it starts
// editing with all the text selected. StartEdit may not start an editor, which is checked before
// selecting.
void TabCore::DoubleClick(int x, int y) {
    pointer = {x, y};
    ActionResult pressed;
    if (ToolbarPress(x, y, pressed)) return; // a button acts as on a press
    CSheet* sheet = Shown();
    if (!sheet || !sheet->enabled || view != kViewTable) return;
    if (spinner.visible && spinner.hovered != SpinPart::None) {
        LeftPress(x, y);
        return;
    }
    const HitItemResult item = HitItem(shownItems, x, y);
    if (item.kind == 0 || !ItemEditable(item.column, item.row)) return;
    StartEdit(item.column, item.row, false);
    if (!editor.running) return;
    editor.SelectAll();
    repaintRequested = true;
}

// Acts only while a spinner is shown. The sign of notches picks the direction and its size is
// ignored, so three notches still make one step.
bool TabCore::TableWheel(int notches) {
    if (!spinner.visible) return false;
    SpinStep(spinner.column, spinner.row, notches > 0 ? 1 : -1);
    return true;
}

} // namespace zavo
