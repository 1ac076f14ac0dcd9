// The control's message routing: which view a pointer move, press, release or wheel turn goes to, the
// graph views' pointer handling, and the hint and cursor of what the pointer is on.
#include "table/graph2d_drag.h"
#include "table/graph2d_hover.h"
#include "table/graph2d_status.h"
#include "table/graph3d_input.h"
#include "table/tab_core.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

constexpr char kInterpolationHint[] = "Interpolation";

} // namespace

// True only while a 2D or 3D view is shown and the point lies in the current graph area.
bool TabCore::InGraphArea(int x, int y) const {
    if (!(shownViews & (kView2D | kView3D))) return false;
    return GraphAreaNow().Contains(x, y);
}

// Recomputes only the views in shownViews, then clears relayoutRequested. Without a shown sheet
// the flag stays set.
void TabCore::RecomputeGraphs() {
    if (!Shown()) return;
    const GraphArea area = GraphAreaNow();
    if (shownViews & kView2D) Recompute2D(graph, UsedSheets(), book.shownIndex, area, liveValues);
    if (shownViews & kView3D) Recompute3D(graph, UsedSheets(), book.shownIndex, area, liveValues);
    relayoutRequested = false;
}

// The text changes only when StatusText2D yields one; otherwise the previous text stays.
void TabCore::UpdateStatusText2D() {
    const CSheet* sheet = Shown();
    if (!sheet) return;
    if (auto text = StatusText2D(graph.view2D, *sheet, liveValues, language)) graph.dragText = *text;
}

// ----- pointer moves -----

ActionResult TabCore::PointerMove(int x, int y, bool leftHeld) {
    ActionResult result;
    if (skipNextMove) {
        // The control moved the pointer itself while a 2D drag rescaled the axes.
        skipNextMove = false;
        pointer = {x, y};
        return result;
    }
    // Stored before any early return, so Wheel, which reads this position, sees the latest one
    // even while the control is inactive.
    pointer = {x, y};
    CSheet* sheet = Shown();
    if (!sheet || !active) return result;
    // hover.tab holds TabAt plus one, so 0 means no tab; a change asks for a repaint.
    const int oldTab = hover.tab;
    hover.inTable = InTableArea(x, y);
    hover.inGraph = InGraphArea(x, y);
    hover.tab = TabAt(x, y) + 1;
    if (hover.tab != oldTab) repaintRequested = true;
    EnsureToolbar();
    ToolbarMove(x, y);
    // A disabled sheet still tracks hover and the toolbar, but nothing more.
    if (!sheet->enabled) return result;
    if (ScrollBarMove(x, y)) return result; // a held part of a scroll bar has the pointer
    const TSel& sel = sheet->selection;
    const bool graphBand = sel.DragRunning() && (sel.mode & kSelDragInGraph);
    // Precedence: a running gesture, then a table selection drag, then a 2D drag or graph rubber
    // band, then a 3D rotation, each taking the move alone. Only when none is running does the
    // move reach the table hover and each shown graph view.
    if (gesture.kind != GestureKind::None) {
        UpdateGesture(x, y);
        return result;
    }
    if (sel.DragRunning() && !graphBand) {
        if (view == kViewTable) UpdateHover(x, y, leftHeld);
        return result;
    }
    if (graph.view2D.dragging || graphBand) {
        Graph2DMove(x, y, result);
        return result;
    }
    if (graph.view3D.dragging) {
        Graph3DMove(x, y);
        return result;
    }
    if (view == kViewTable) UpdateHover(x, y, leftHeld);
    if (shownViews & kView2D) Graph2DMove(x, y, result);
    if (shownViews & kView3D) Graph3DMove(x, y);
    return result;
}

// Recomputes a pending layout first, since hit tests read it. A value drag moves by DragTo2D; when
// it moves the pointer, the caller is asked to warp it and the next move is skipped. Otherwise a
// graph rubber band extends, clamped into the plot. A plain move updates hover and clears it
// outside the area.
void TabCore::Graph2DMove(int x, int y, ActionResult& result) {
    CSheet* sheet = Shown();
    if (relayoutRequested) RecomputeGraphs();
    Graph2D& g = graph.view2D;
    TSel& sel = sheet->selection;
    if (g.dragging) {
        const Drag2DStep step = DragTo2D(g, UsedSheets(), book.shownIndex, liveValues, x, y, shift, ctrl);
        if (step.changed) repaintRequested = true;
        if (step.movePointer) {
            result.warpPointer = true;
            result.warpX = step.pointerX;
            result.warpY = step.pointerY;
            skipNextMove = true;
        }
        UpdateStatusText2D();
        return;
    }
    if (sel.DragRunning() && (sel.mode & kSelDragInGraph)) {
        if (sel.DragTo(g.hitLayout, ClampIntoPlot(g, x, y))) repaintRequested = true;
        return;
    }
    if (!g.area.Contains(x, y)) {
        if (g.hoverItem != kHoverNothing || g.preview) {
            g.hoverItem = kHoverNothing;
            g.preview = false;
            repaintRequested = true;
        }
        return;
    }
    const Hover2DResult hovered = Hover2D(g, *sheet, liveValues, x, y);
    if (hovered.repaint) repaintRequested = true;
    if (hovered.found) UpdateStatusText2D();
}

// When RotateTo3D reports a change it requests a relayout so the projection is recomputed. The
// hint updates on every move whenever HintText3D yields one.
void TabCore::Graph3DMove(int x, int y) {
    Graph3D& g = graph.view3D;
    if (g.dragging && RotateTo3D(g, x, y)) {
        relayoutRequested = true;
        repaintRequested = true;
    }
    if (auto hint = HintText3D(g, GraphAreaNow(), x, y, language)) graph.dragText = *hint;
}

// ----- presses and releases -----

ActionResult TabCore::LeftPress(int x, int y) {
    ActionResult result;
    pointer = {x, y};
    CSheet* sheet = Shown();
    if (!sheet || !active) return result;
    result.used = true;
    const int tab = TabAt(x, y);
    // A click on a sheet tab switches sheets and does nothing else.
    if (tab >= 0) {
        SelectSheet(tab);
        return result;
    }
    // The box at x 10..25, y 5..20 toggles the sheet with a toolbar, a single sheet and a sheet
    // that can be disabled. This test comes before the enabled check, so a disabled sheet can be
    // switched back on.
    if ((creationFlags & TF_TOOLBAR) && (sheet->flags & SF_CAN_DISABLE) && book.count == 1 && x > 9 &&
        x <= 25 && y > 4 && y <= 20)
        return ExecuteCommand(kCmdToggleSheet);
    if (!sheet->enabled) return result;
    EnsureToolbar();
    if (ToolbarPress(x, y, result)) {
        result.used = true;
        return result;
    }
    // The view-switch icon flips between table and 2D only in the 2D view, or in a table view with
    // no graph beside it.
    if (InViewSwitchIcon(x, y) && (view == kView2D || (view == kViewTable && shownViews == kViewTable))) {
        SetView(view == kViewTable ? kView2D : kViewTable);
        return result;
    }
    if (view == kViewTable) {
        result = TableLeftPress(x, y);
        if (result.used) return result;
    }
    // Set while the graphs try the press. If none takes it, any selection is cleared and used goes
    // back to false.
    result.used = true;
    if ((shownViews & kView2D) && Graph2DLeftPress(x, y)) return result;
    if ((shownViews & kView3D) && GraphAreaNow().Contains(x, y) && LeftDown3D(graph.view3D, x, y))
        return result;
    // No view took the press: it clears the selection.
    if (!sheet->selection.Empty()) {
        sheet->selection.ClearSelection();
        repaintRequested = true;
    }
    result.used = false;
    return result;
}

// Over empty plot space, an interpolation preview is applied if one is shown; otherwise a rubber
// band starts at the clamped point. If BeginDrag refuses, a selection of another kind is dropped
// and the band starts by hand on cells. Over a point, a value drag starts and opens a change batch
// that the release closes.
bool TabCore::Graph2DLeftPress(int x, int y) {
    CSheet* sheet = Shown();
    if (relayoutRequested) RecomputeGraphs();
    Graph2D& g = graph.view2D;
    // An active drag takes the press without changing anything.
    if (g.dragging) return true;
    if (!g.area.Contains(x, y)) return false;
    if (g.hoverItem == kHoverNothing) {
        if (g.preview) {
            Interpolate(*this);
            return true;
        }
        // A rubber band starts anywhere in the plot, also where no point is hit.
        TSel& sel = sheet->selection;
        const GridPoint p = ClampIntoPlot(g, x, y);
        if (!sel.BeginDrag(g.hitLayout, p, shift, ctrl)) {
            if (sel.kind != kSelNothing && sel.kind != kSelCells) {
                sel.ClearSelection();
                sel.anchorPoint = p;
                sel.currentPoint = p;
            }
            sel.mode = kSelCells | kSelDragRunning;
        }
        sel.mode |= kSelDragInGraph;
        repaintRequested = true;
        return true;
    }
    if (BeginDrag2D(g, *sheet, liveValues, x, y)) {
        ReportChange(0, KEY_BATCH_BEGIN);
        UpdateStatusText2D();
        repaintRequested = true;
    }
    return true;
}

// The toolbar gets the release first. Then the scroll bar, table and 2D graph try it in that
// order, stopping at the first that takes it, and a 3D rotation ends on its own.
ActionResult TabCore::LeftRelease(int x, int y) {
    ActionResult result;
    pointer = {x, y};
    if (!Shown()) return result;
    if (ToolbarRelease(x, y, result)) return result;
    result.used = ScrollBarRelease() || TableLeftRelease(x, y) || Graph2DLeftRelease();
    if (graph.view3D.dragging) {
        LeftUp3D(graph.view3D);
        result.used = true;
    }
    return result;
}

bool TabCore::Graph2DLeftRelease() {
    CSheet* sheet = Shown();
    Graph2D& g = graph.view2D;
    if (EndDrag2D(g)) {
        const CAxe& horizontal = sheet->Axis(g.horizontalAxis);
        // Data changes are always reported; the horizontal axis value is added only when that axis
        // is editable.
        const int kinds = kChangeData | (horizontal.editable ? g.horizontalAxis : 0);
        ReportChange(kinds, KEY_BATCH_END);
        repaintRequested = true;
        UpdateStatusText2D();
        return true;
    }
    TSel& sel = sheet->selection;
    if (sel.DragRunning() && (sel.mode & kSelDragInGraph)) {
        sel.CommitSelection();
        repaintRequested = true;
        return true;
    }
    return false;
}

// Always returns true. Before that, the press adjusts the selection: in the 2D graph when the
// pointer is over it, otherwise in the table view.
bool TabCore::RightPress(int x, int y) {
    pointer = {x, y};
    CSheet* sheet = Shown();
    if (!sheet || !sheet->enabled) return true;
    if ((shownViews & kView2D) && InGraphArea(x, y)) {
        if (relayoutRequested) RecomputeGraphs();
        Graph2DRightPress();
    } else if (view == kViewTable) {
        TableRightPress(x, y);
    }
    // Neither graph consumes the right press (the 3D view does not take it): the menu opens.
    return true;
}

// A right press over empty space clears the selection. A point already selected keeps the
// selection; any other point becomes the single committed selection.
void TabCore::Graph2DRightPress() {
    CSheet* sheet = Shown();
    Graph2D& g = graph.view2D;
    TSel& sel = sheet->selection;
    repaintRequested = true;
    if (g.hoverItem < 0) {
        sel.ClearSelection();
        return;
    }
    const GridItem cell = CellOfPoint(g, g.hoverItem);
    if (sel.IsSelected(cell.column, cell.row)) return;
    sel.ClearSelection();
    sel.SelectItem(cell.column, cell.row);
    sel.CommitSelection();
}

// ----- wheel -----

bool TabCore::Wheel(int notches) {
    CSheet* sheet = Shown();
    if (!sheet || !sheet->enabled || notches == 0) return false;
    // Any number of notches counts as one step in their direction.
    const int notch = notches > 0 ? 1 : -1;
    const int x = pointer.x, y = pointer.y;
    // The table under the pointer gets the turn first, then the 2D and 3D graphs inside the graph
    // area. Last comes scrolling, vertical before horizontal.
    if (view == kViewTable && InTableArea(x, y) && TableWheel(notch)) return true;
    if (InGraphArea(x, y)) {
        if ((shownViews & kView2D) && Graph2DWheel(notch)) return true;
        if ((shownViews & kView3D) && Graph3DWheel(x, notch)) return true;
    }
    // Scrolling needs the table shown, either as the view or in shownViews.
    if (!(shownViews & kViewTable) && view != kViewTable) return false;
    const int direction = -notch; // a forward turn goes towards the first row or column
    if (geometry.needsVerticalBar) {
        ScrollBy(0, direction);
        return true;
    }
    if (geometry.needsHorizontalBar) {
        ScrollBy(direction, 0);
        return true;
    }
    return false;
}

// Without a hovered point, the notch changes the selected cells if a non-empty cell selection
// exists. Over a point it changes the whole selection when that point is in it, otherwise only
// that point's cell.
bool TabCore::Graph2DWheel(int notch) {
    CSheet* sheet = Shown();
    if (relayoutRequested) RecomputeGraphs();
    const Graph2D& g = graph.view2D;
    if (g.dragging) return true; // taken, and ignored
    const TSel& sel = sheet->selection;
    if (g.hoverItem < 0) {
        if (sel.kind != kSelCells || sel.Empty()) return false;
        Increment(*this, notch);
        return true;
    }
    const GridItem cell = CellOfPoint(g, g.hoverItem);
    if (sel.IsSelected(cell.column, cell.row))
        Increment(*this, notch);
    else
        IncrementCell(*this, cell.column, cell.row, notch);
    return true;
}

// Always takes the turn and repaints. Wheel3D decides whether the live value changes or the
// projection needs a relayout.
bool TabCore::Graph3DWheel(int x, int notch) {
    switch (Wheel3D(graph.view3D, x, notch, ctrl, shift)) {
    case Wheel3DResult::IncrementLiveValue:
        IncrementLiveValue(*this, notch);
        break;
    case Wheel3DResult::Repaint:
        break;
    case Wheel3DResult::Relayout:
        relayoutRequested = true;
        break;
    }
    repaintRequested = true;
    return true;
}

// ----- hint and cursor -----

CursorShape TabCore::Cursor() const {
    // Checked in priority order: text caret, fill handle, box edge, then the arrow.
    if (hover.ibeam) return CursorShape::IBeam;
    if (hover.fillHandle) return CursorShape::Cross;
    if (hover.edge != BoxEdge::None) return CursorShape::SizeAll;
    return CursorShape::Arrow;
}

// A toolbar button's hint wins. Next comes the interpolation hint over the corner or a 2D preview,
// then the graph's drag text inside the graph, otherwise nothing.
std::string TabCore::Hint() const {
    if (std::string button = ToolbarHint(); !button.empty()) return button;
    if (hover.interpolationCorner || ((shownViews & kView2D) && hover.inGraph && graph.view2D.preview))
        return TableText(kInterpolationHint, language);
    if (hover.inGraph) return graph.dragText;
    return {};
}

} // namespace zavo
