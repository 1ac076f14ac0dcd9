// Layout of the table control: Relayout (margins, header sizes, cell size, shown counts, scroll bars),
// the two hit-test layouts, and the choice of view with the graph beside the table.
#include <algorithm>
#include <cmath>

#include "table/normalise.h"
#include "table/tab_core.h"

namespace zavo {

namespace {

// Two thirds of a row count: the height a graph beside the table needs per row.
constexpr double kGraphRowShare = 2.0 / 3.0;
// Toolbar widths that decide where the toolbar starts (from the right edge).
constexpr int kUseOnlyButtonWidth = 75;
constexpr int kViewButtonWidth = 63;
constexpr int kToolbarFixedWidth = 123;

// Maps one view constant to its creation flag. Any other value, including combined masks and
// kViewNone, counts as not allowed.
bool Allowed(int flags, int v) {
    switch (v) {
    case kViewTable:
        return (flags & TF_VIEW_TABLE) != 0;
    case kView2D:
        return (flags & TF_VIEW_2D) != 0;
    case kView3D:
        return (flags & TF_VIEW_3D) != 0;
    }
    return false;
}

// Truncates toward zero, so a fractional pixel position rounds down for positive coordinates. It
// turns every fractional cell edge into a pixel edge.
int Trunc(double v) {
    return static_cast<int>(v);
}

// How many "Use only" buttons a sheet gets (slots 13-15).
int UseOnlyButtons(const CSheet& s) {
    const int xo = s.x.collapseOption, yo = s.y.collapseOption;
    // No buttons when either axis is at kCollapseAlways or above, or when neither axis is
    // kCollapseByUser.
    if (xo >= kCollapseAlways || yo >= kCollapseAlways || (xo != kCollapseByUser && yo != kCollapseByUser))
        return 0;
    // One button per user-collapsible axis plus one more: both axes give 3, one axis gives 2.
    return (yo == kCollapseByUser ? 1 : 0) + (xo == kCollapseByUser ? 1 : 0) + 1;
}

} // namespace

// Works leftwards from the right margin. It takes off the widest sheet's "Use only" buttons plus
// one extra button width, the view buttons only when more than one view is allowed, and the fixed
// part. Example: width 800, two Use only buttons, three views gives 800-27-3*75-3*63-123 = 236.
int TabCore::ToolbarLeft() const {
    int useOnly = 0;
    for (int i = 0; i < book.count; ++i)
        useOnly = std::max(useOnly, UseOnlyButtons(book.sheets[static_cast<std::size_t>(i)]));
    int views = 0;
    for (int v : {kViewTable, kView2D, kView3D}) views += Allowed(creationFlags, v) ? 1 : 0;
    int d = width - kMarginRight;
    if (useOnly > 0) d -= (useOnly + 1) * kUseOnlyButtonWidth;
    if (views > 1) d -= views * kViewButtonWidth;
    return d - kToolbarFixedWidth;
}

// Fills geometry from the client size, the visible counts and the shown sheet, then rebuilds the
// hit layouts and reapplies the view, which places the graph. Without a sheet only margins and
// cell size are set, and it returns before SetView and the request flags.
void TabCore::Relayout() {
    TabGeometry& g = geometry;
    g.width = width;
    g.height = height;
    CSheet* sheet = Shown();
    // Top margin: room for the toolbar, or for the title line or tab strip.
    const bool withToolbar = (creationFlags & TF_TOOLBAR) != 0;
    g.toolbarTop = kToolbarTop;
    if (withToolbar && book.count > 1) {
        // Tab widths start from 2. When they reach within 10 pixels of the toolbar's left edge,
        // the toolbar moves down below the tab strip.
        int tabs = 2;
        for (int i = 0; i < book.count; ++i) tabs += book.sheets[static_cast<std::size_t>(i)].tabWidth;
        // The toolbar's left edge is its leftmost button: the position buttons stand further left than
        // the clipboard buttons.
        const int left = (creationFlags & TF_POSITION_BUTTONS) ? std::min(ToolbarLeft(), kPositionButtonsLeft)
                                                               : ToolbarLeft();
        if (tabs > left - 10) g.toolbarTop = kToolbarTopBelowTabs;
    }
    // Only a single-sheet control with neither toolbar nor title keeps the plain top margin.
    // Otherwise the top lies below the toolbar, or below the title line or tab strip.
    if (book.count <= 1 && !withToolbar && !(creationFlags & TF_TITLE))
        g.top = kMarginTopPlain;
    else
        g.top = g.toolbarTop + (withToolbar ? kToolbarHeight : kTabStripHeight);
    g.tableX = kMarginLeft;
    g.tableY = g.top;
    // The X header row takes one row's share: the height left after top, strip and bottom margin
    // is split over visibleRows plus one. Example: height 400, top 10, 10 rows gives
    // (400-10-15-27)/11 = 31.
    const int rowsPlusHeader = std::max(visibleRows, 1) + 1;
    g.headerHeight = (height - g.top - kStripWidth - kMarginBottom) / rowsPlusHeader;
    g.cellsX = kMarginLeft + kStripWidth + kYHeaderWidth;
    g.cellsY = g.top + g.headerHeight + kStripWidth;
    // Column width is fractional, so the shown cells fill the space exactly. Width 800 with 15
    // columns gives (800-90-27)/15, about 45.53; max(…,1) guards a zero count.
    g.columnWidth = static_cast<double>(width - g.cellsX - kMarginRight) / std::max(visibleColumns, 1);
    // Rows share what the header leaves, so rowHeight is never below headerHeight: 317/10 = 31.7
    // in the example above.
    g.rowHeight = static_cast<double>(height - g.top - g.headerHeight - kStripWidth - kMarginBottom) /
                  std::max(visibleRows, 1);
    if (!sheet) {
        g.shownColumns = g.shownRows = 0;
        BuildHitLayouts();
        return;
    }
    CAxe& x = sheet->x;
    CAxe& y = sheet->y;
    // A collapsed axis shows exactly one column or row. Otherwise it shows as many as the visible
    // count allows, never more than the axis has.
    g.shownColumns = x.collapsed ? 1 : std::min(visibleColumns, x.count);
    g.shownRows = y.collapsed ? 1 : std::min(visibleRows, y.count);
    ResolveFixedIndex(x);
    ResolveFixedIndex(y);
    // Keeps the shown window inside the axis: count 20 with 15 shown allows 0..5. An axis shorter
    // than the window is forced to 0.
    x.firstVisible = std::clamp(x.firstVisible, 0, std::max(x.count - g.shownColumns, 0));
    y.firstVisible = std::clamp(y.firstVisible, 0, std::max(y.count - g.shownRows, 0));

    // A bar appears only on an uncollapsed axis with more entries than the visible count. Its
    // range is the full count, its page the visible count, and it sits one pixel beyond the cells.
    g.needsHorizontalBar = !x.collapsed && g.shownColumns >= visibleColumns && x.count > g.shownColumns;
    g.needsVerticalBar = !y.collapsed && g.shownRows >= visibleRows && y.count > g.shownRows;
    g.horizontal = {};
    g.vertical = {};
    if (g.needsHorizontalBar) {
        g.horizontal = {true,
                        g.cellsX,
                        g.CellsBottom() + 1,
                        g.CellsRight(),
                        g.CellsBottom() + 1 + kScrollBarThickness,
                        x.count,
                        visibleColumns,
                        x.firstVisible};
    }
    if (g.needsVerticalBar) {
        g.vertical = {true,
                      g.CellsRight() + 1,
                      g.cellsY,
                      g.CellsRight() + 1 + kScrollBarThickness,
                      g.CellsBottom(),
                      y.count,
                      visibleRows,
                      y.firstVisible};
    }
    // Uses UsedCount rather than the shown count, plus edge space and the thickness of a shown
    // bar. SetView measures the free room for a graph beside the table from these edges.
    g.tableRight = g.cellsX + Trunc(x.UsedCount() * g.columnWidth) + kTableEdgeSpace +
                   (g.needsVerticalBar ? kScrollBarThickness : 0);
    g.tableBottom = g.cellsY + Trunc(y.UsedCount() * g.rowHeight) + kTableEdgeSpace +
                    (g.needsHorizontalBar ? kScrollBarThickness : 0);
    BuildHitLayouts();
    // SetView(0) keeps the current view but checks it against the flags again and places the graph
    // again for the new table size.
    SetView(0);
    relayoutRequested = true;
    repaintRequested = true;
    toolbarRebuildRequested = true;
}

void TabCore::Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    Relayout();
}

// Builds two hit layouts. allItems gets rectangles for every column and row up to kMaxColumns and
// kMaxRows, placed by slot even off screen. shownItems gets only those inside the visible window.
void TabCore::BuildHitLayouts() {
    allItems.Clear();
    shownItems.Clear();
    for (HitLayout* l : {&allItems, &shownItems}) {
        l->width = width;
        l->height = height;
    }
    const CSheet* sheet = Shown();
    if (!sheet) return;
    const TabGeometry& g = geometry;
    const CAxe& x = sheet->x;
    const CAxe& y = sheet->y;
    for (HitLayout* l : {&allItems, &shownItems}) {
        l->columnCount = x.count;
        l->rowCount = y.count;
    }
    const double w = g.columnWidth, h = g.rowHeight;
    const int c0 = x.firstVisible, r0 = y.firstVisible;
    // Position of a column or row on screen: a collapsed axis shows its fixed point first.
    auto columnSlot = [&](int c) { return x.collapsed ? 0 : c - c0; };
    auto rowSlot = [&](int r) { return y.collapsed ? 0 : r - r0; };
    // A column counts as shown when its slot is in 0..shownColumns-1: with firstVisible 5 and 15
    // shown, columns 5 to 19.
    auto columnShown = [&](int c) {
        const int s = columnSlot(c);
        return s >= 0 && s < g.shownColumns;
    };
    auto rowShown = [&](int r) {
        const int s = rowSlot(r);
        return s >= 0 && s < g.shownRows;
    };
    const int xCount = std::min(x.count, kMaxColumns), yCount = std::min(y.count, kMaxRows);
    for (int c = 0; c < xCount; ++c) {
        // On a collapsed X axis only the fixed column gets rectangles, and it gets no header or
        // strip.
        if (x.collapsed && c != x.fixedIndex) continue;
        // Both edges are truncated from fractional positions, so neighbours share an edge: width
        // 45.53 puts slot 1 at 135 to 181.
        const int left = Trunc(g.cellsX + columnSlot(c) * w);
        const int right = Trunc(g.cellsX + columnSlot(c) * w + w);
        if (!x.collapsed) {
            const ItemRect header{left, g.tableY, right, g.tableY + g.headerHeight, true};
            const ItemRect strip{left, g.tableY + g.headerHeight, right, g.cellsY, true};
            allItems.xHeaders[static_cast<std::size_t>(c)] = header;
            allItems.columnStrips[static_cast<std::size_t>(c)] = strip;
            if (columnShown(c)) {
                shownItems.xHeaders[static_cast<std::size_t>(c)] = header;
                shownItems.columnStrips[static_cast<std::size_t>(c)] = strip;
            }
        }
        for (int r = 0; r < yCount; ++r) {
            if (y.collapsed && r != y.fixedIndex) continue;
            const int top = Trunc(g.cellsY + rowSlot(r) * h);
            const int bottom = Trunc(g.cellsY + rowSlot(r) * h + h);
            const ItemRect cell{left, top, right, bottom, true};
            allItems.Cell(c, r) = cell;
            if (columnShown(c) && rowShown(r)) shownItems.Cell(c, r) = cell;
        }
    }
    // Row headers and strips exist only for an uncollapsed Y axis. The header sits at the table's
    // left edge, and the strip lies between it and the cells.
    if (!y.collapsed) {
        for (int r = 0; r < yCount; ++r) {
            const int top = Trunc(g.cellsY + rowSlot(r) * h);
            const int bottom = Trunc(g.cellsY + rowSlot(r) * h + h);
            const ItemRect header{g.tableX, top, g.tableX + kYHeaderWidth, bottom, true};
            const ItemRect strip{g.tableX + kYHeaderWidth, top, g.cellsX, bottom, true};
            allItems.yHeaders[static_cast<std::size_t>(r)] = header;
            allItems.rowStrips[static_cast<std::size_t>(r)] = strip;
            if (rowShown(r)) {
                shownItems.yHeaders[static_cast<std::size_t>(r)] = header;
                shownItems.rowStrips[static_cast<std::size_t>(r)] = strip;
            }
        }
    }
}

// A mask naming one view is taken; anything else keeps the current view. A disallowed view falls
// through table, 2D, 3D; a disallowed 3D goes back to table or 2D, or to kViewNone when no view is
// allowed.
void TabCore::SetView(int mask) {
    int v = (mask == kViewTable || mask == kView2D || mask == kView3D) ? mask : view;
    if (v == kViewTable && !Allowed(creationFlags, kViewTable)) v = kView2D;
    if (v == kView2D && !Allowed(creationFlags, kView2D)) v = kView3D;
    if (v == kView3D && !Allowed(creationFlags, kView3D)) {
        v = Allowed(creationFlags, kViewTable) ? kViewTable
            : Allowed(creationFlags, kView2D)  ? kView2D
                                               : kViewNone;
    }
    view = v;
    shownViews = view;
    const TabGeometry& g = geometry;
    GraphPlace place;
    place.top = g.top;
    const CSheet* sheet = Shown();
    // Only the table view adds a 2D graph. It goes below the table if the free height per two
    // thirds of a row exceeds 100, otherwise to the right if the free width per column does; a
    // collapsed X axis gets the whole width. Example: 200 free pixels and 3 rows give 200/2 = 100,
    // not enough.
    if (view == kViewTable && sheet) {
        const double rows = sheet->y.collapsed ? 1.0 : static_cast<double>(sheet->y.count);
        const double freeHeight = height - g.tableBottom - kMarginBottom;
        const double freeWidth = width - g.tableRight - kMarginRight;
        const double perColumn = sheet->x.collapsed ? freeWidth : freeWidth / std::max(sheet->x.count, 1);
        if (Trunc(freeHeight / (kGraphRowShare * rows)) > kGraphBesideMinimum) {
            shownViews |= kView2D;
            place = {kMarginLeft, g.tableBottom, kMarginRight, kMarginBottom};
        } else if (perColumn > kGraphBesideMinimum) {
            shownViews |= kView2D;
            place = {g.tableRight, g.top, kMarginRight, kMarginBottom};
        }
    }
    // Without a graph beside the table, place keeps the default margins with the layout's top.
    geometry.graph = place;
    repaintRequested = true;
    relayoutRequested = true;
    toolbarRebuildRequested = true; // view buttons, 3D presets
}

} // namespace zavo
