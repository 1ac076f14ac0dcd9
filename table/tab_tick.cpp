// The control's tick (spinner repeat, caret, live position, drag autoscroll, language, flush) and its
// numbered commands.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "table/graph3d_input.h"
#include "table/live_position.h"
#include "table/rounding.h"
#include "table/step_ladder.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

// tickCounter & 0x2 is non-zero on ticks 2, 3, 6, 7, 10, 11 and so on: two ticks in a row out of
// each four.
constexpr int kLiveUpdateBit = 0x2; // live position and toolbar every other pair of ticks
// These are repaint thresholds for AFR and lambda. The last values are only stored when a repaint
// is triggered, so a slow drift adds up until it crosses the threshold.
constexpr double kAfrRepaintChange = 0.5;
constexpr double kLambdaRepaintChange = 0.05;
constexpr int kAutoscrollReach = 100; // pixels beyond which the drag scrolls every tick
constexpr int kAutoscrollDivisor = 10;

// Turns a distance d beyond the cell area into a tick interval. For d = 5 it gives (100 - 5) / 10
// = 9 ticks. For d = 50 it gives 5. From d = 90 outward, including d = 150 where the quotient is
// negative, std::max makes it 1, so the drag scrolls every tick.
int AutoscrollInterval(int d) {
    return std::max(1, (kAutoscrollReach - std::abs(d)) / kAutoscrollDivisor);
}

} // namespace

// Repeats only while the pointer stays over the pressed arrow and kSpinRepeatTicks have passed.
// The acceleration flag is picked by the item's kind: row -1 is the X header, column -1 is the Y
// header.
void TabCore::SpinnerTick() {
    if (spinner.pressed == SpinPart::None || spinner.hovered != spinner.pressed) return;
    const CSheet* sheet = Shown();
    if (!sheet) return;
    const uint32_t elapsed = tickCounter - spinner.pressTick;
    if (elapsed < kSpinRepeatTicks) return;
    const int flag = spinner.row == -1      ? SF_SPIN_ACCEL_X
                     : spinner.column == -1 ? SF_SPIN_ACCEL_Y
                                            : SF_SPIN_ACCEL_DATA;
    int step = 1;
    // Once accelerated, the step grows to kSpinAcceleratedStep but is applied only on even elapsed
    // counts, so half as often.
    if ((sheet->flags & flag) && elapsed >= kSpinAccelerateTicks) {
        if (elapsed % 2 != 0) return;
        step = kSpinAcceleratedStep;
    }
    spinner.repeated = true;
    SpinStep(spinner.column, spinner.row, spinner.pressed == SpinPart::Up ? step : -step);
}

// Steps the whole selection when the spun item is selected and the selection's kind matches the
// item's kind; otherwise it steps only that item. The change key names the target: the change kind
// and the selection count, or the single item's column and row.
void TabCore::SpinStep(int column, int row, int step) {
    CSheet* sheet = Shown();
    if (!sheet || step == 0 || !ItemEditable(column, row)) return;
    TSel& sel = sheet->selection;
    const int kind = row == -1 ? kChangeX : column == -1 ? kChangeY : kChangeData;
    const int selKind = row == -1 ? kSelXHeaders : column == -1 ? kSelYHeaders : kSelCells;
    const bool wholeSelection = sel.IsSelected(column, row) && sel.kind == selKind;
    const ChangeKey key = wholeSelection ? MakeChangeKey(ChangeOp::SpinSelection, kind, sel.count)
                                         : MakeChangeKey(ChangeOp::SpinItem, column, row);
    // StepFor gets only the direction. A cell then changes by its own step size times |step|: a
    // cell step of 10 with step = 5 gives +50. Header values change by step raw units. All sums
    // are done in int64 and clamped, so they cannot wrap around.
    const int unit = step > 0 ? 1 : -1;
    auto stepItem = [&](int c, int r) {
        if (r == -1) {
            sheet->x.SetValue(c, ClampToInt(int64_t{sheet->x.Value(c)} + step));
        } else if (c == -1) {
            sheet->y.SetValue(r, ClampToInt(int64_t{sheet->y.Value(r)} + step));
        } else {
            const int64_t change = int64_t{StepFor(*sheet, c, r, unit)} * std::abs(step);
            sheet->SetCell(c, r, ClampToInt(sheet->Cell(c, r) + change));
        }
    };
    // The key is announced with no kinds before any value changes, and the changed kind is
    // reported after the loop.
    ReportChange(0, key);
    if (!wholeSelection) {
        stepItem(column, row);
    } else if (kind == kChangeX) {
        for (int c = 0; c < sheet->x.count; ++c)
            if (sel.IsSelected(c, -1)) stepItem(c, -1);
    } else if (kind == kChangeY) {
        for (int r = 0; r < sheet->y.count; ++r)
            if (sel.IsSelected(-1, r)) stepItem(-1, r);
    } else {
        for (int r = 0; r < sheet->y.count; ++r)
            for (int c = 0; c < sheet->x.count; ++c)
                if (sel.IsSelected(c, r)) stepItem(c, r);
    }
    ReportChange(kind, key);
}

// Runs while a selection drag that did not start in the graph is going on, or while a fill/copy
// gesture is. The selection mode decides which axes may scroll. For a gesture, an axis scrolls
// only if the source box has real columns or rows there and that axis is not collapsed.
void TabCore::DragAutoscroll() {
    CSheet* sheet = Shown();
    if (!sheet) return;
    TSel& sel = sheet->selection;
    const bool selecting = sel.DragRunning() && !(sel.mode & kSelDragInGraph);
    const bool gesturing = gesture.kind != GestureKind::None;
    if (!selecting && !gesturing) return;
    const TabGeometry& g = geometry;
    bool horizontal = false, vertical = false;
    if (selecting) {
        const int m = sel.mode & kSelModeMask;
        horizontal = m == kSelCells || m == kSelXHeaders || m == kSelColumns;
        vertical = m == kSelCells || m == kSelYHeaders || m == kSelRows;
    } else {
        horizontal = gesture.source.lowColumn >= 0 && !sheet->x.collapsed;
        vertical = gesture.source.lowRow >= 0 && !sheet->y.collapsed;
    }
    int dc = 0, dr = 0;
    if (horizontal) {
        const int left = pointer.x - g.cellsX, right = pointer.x - g.CellsRight();
        // Left or top distances are negative, and AutoscrollInterval uses their absolute value. A
        // scroll happens only on ticks that are a multiple of the interval.
        if (left < 0 && tickCounter % static_cast<uint32_t>(AutoscrollInterval(left)) == 0) dc = -1;
        if (right > 0 && tickCounter % static_cast<uint32_t>(AutoscrollInterval(right)) == 0) dc = 1;
    }
    if (vertical) {
        const int top = pointer.y - g.cellsY, bottom = pointer.y - g.CellsBottom();
        if (top < 0 && tickCounter % static_cast<uint32_t>(AutoscrollInterval(top)) == 0) dr = -1;
        if (bottom > 0 && tickCounter % static_cast<uint32_t>(AutoscrollInterval(bottom)) == 0) dr = 1;
    }
    if (dc == 0 && dr == 0) return;
    // The shift is measured from firstVisible after Relayout. If the axes end where they started,
    // the anchor and gesture are left alone.
    const int oldC = sheet->x.firstVisible, oldR = sheet->y.firstVisible;
    sheet->x.firstVisible += dc;
    sheet->y.firstVisible += dr;
    Relayout();
    // The anchor moves with the scrolled distance, so that items scrolled into view are added.
    const int movedX = -static_cast<int>((sheet->x.firstVisible - oldC) * g.columnWidth);
    const int movedY = -static_cast<int>((sheet->y.firstVisible - oldR) * g.rowHeight);
    if (movedX == 0 && movedY == 0) return;
    if (selecting) {
        sel.ShiftAnchor(movedX, movedY);
        // Repeats the pointer move at the same pointer, so the selection now reaches the items
        // that scrolled in.
        PointerMove(pointer.x, pointer.y, true);
    } else {
        // Moving the press point keeps the gesture's offset in whole items right after the scroll.
        gesture.press.x += movedX;
        gesture.press.y += movedY;
        UpdateGesture(pointer.x, pointer.y);
    }
}

// The counter goes up even without a shown sheet or while inactive, so elapsed-tick checks keep
// counting. Work is done in this order: spinner repeat, caret, live position, drag autoscroll,
// scroll-bar repeat, language, change flush.
void TabCore::Tick() {
    ++tickCounter;
    CSheet* sheet = Shown();
    if (!sheet || !active) return;
    // In the 2D view, any change of Shift or Ctrl asks for a repaint.
    if (view == kView2D && (shift != lastShift_ || ctrl != lastCtrl_)) repaintRequested = true;
    lastShift_ = shift;
    lastCtrl_ = ctrl;
    SpinnerTick();
    if (editor.running) {
        // The repaint is asked for only at blink phases 0 and kCaretShownBelow, the two points in
        // the cycle where a repaint is requested.
        editor.blink = (editor.blink + 1) % kCaretBlinkPeriod;
        if (editor.blink == 0 || editor.blink == kCaretShownBelow) repaintRequested = true;
    }
    if (tickCounter & kLiveUpdateBit) {
        if (UpdateLivePosition(*sheet, liveValues)) {
            repaintRequested = true;
            // Following the live position scrolls only when it left the shown range, and never
            // interrupts typing or a held spinner arrow.
            const CAxe& x = sheet->x;
            const CAxe& y = sheet->y;
            // Example: firstVisible 4 with 10 shown columns covers columns 4 to 13, so a live
            // column of 14 counts as hidden. A collapsed axis or a negative live index never
            // counts as hidden.
            const bool columnHidden = !x.collapsed && sheet->liveColumn >= 0 &&
                                      (sheet->liveColumn < x.firstVisible ||
                                       sheet->liveColumn >= x.firstVisible + geometry.shownColumns);
            const bool rowHidden =
                !y.collapsed && sheet->liveRow >= 0 &&
                (sheet->liveRow < y.firstVisible || sheet->liveRow >= y.firstVisible + geometry.shownRows);
            // autoscroll may be null, and then it counts as off. liveState must be positive.
            if (autoscroll && *autoscroll && sheet->liveState > 0 && !editor.running &&
                spinner.pressed == SpinPart::None && (columnHidden || rowHidden))
                ScrollTo(sheet->liveColumn, sheet->liveRow);
        }
        if (shownViews & kView2D) {
            // Any RPM change repaints, but AFR and lambda repaint only past their thresholds.
            if (liveValues.liveRpm != lastRpm_ ||
                std::abs(liveValues.liveAfr - lastAfr_) > kAfrRepaintChange ||
                std::abs(liveValues.liveLambda - lastLambda_) > kLambdaRepaintChange) {
                repaintRequested = true;
                lastAfr_ = liveValues.liveAfr;
                lastLambda_ = liveValues.liveLambda;
            }
            lastRpm_ = liveValues.liveRpm;
        }
        EnsureToolbar();
        RefreshToolStates();
    }
    DragAutoscroll();
    ScrollBarTick();
    if (language != lastLanguage_) {
        lastLanguage_ = language;
        BuildToolbar();
        repaintRequested = true;
    }
    // Changes that are still pending are flushed once the tick counter reaches their deadline.
    if (changes.kinds != 0 && tickCounter >= changes.deadline) ReportChange(changes.kinds, kKeyFlush);
}

// used is false only when no sheet is shown or the code is unknown. When a sheet is shown, a
// repaint is always asked for.
ActionResult TabCore::ExecuteCommand(int code) {
    ActionResult result;
    CSheet* sheet = Shown();
    if (!sheet) return result;
    result.used = true;
    switch (code) {
    case kCmdCopy:
        CopySelection(*this);
        break;
    case kCmdCopyTable:
        CopyTable(*this);
        break;
    case kCmdPaste:
        result.message = Paste(*this);
        break;
    case kCmdIncrement:
        Increment(*this, 1);
        break;
    case kCmdDecrement:
        Increment(*this, -1);
        break;
    case kCmdViewTable:
        SetView(kViewTable);
        break;
    case kCmdView2D:
        SetView(kView2D);
        break;
    case kCmdView3D:
        SetView(kView3D);
        break;
    case kCmdUseOnlyX:
    case kCmdUseOnlyY:
    case kCmdUseBoth: {
        CAxe& x = sheet->x;
        CAxe& y = sheet->y;
        // Collapsing an axis needs its collapseOption to be non-zero. Showing an axis needs its
        // collapseOption to be below kCollapseAlways. Both checks must pass for the command to go
        // ahead.
        const bool allowed =
            code == kCmdUseOnlyX   ? x.collapseOption < kCollapseAlways && y.collapseOption != 0
            : code == kCmdUseOnlyY ? x.collapseOption != 0 && y.collapseOption < kCollapseAlways
                                   : x.collapseOption < kCollapseAlways && y.collapseOption < kCollapseAlways;
        if (!allowed) break;
        // A running edit is committed first, so its value is written before the batch that
        // collapses the axes begins.
        CommitEdit();
        ReportChange(0, KEY_BATCH_BEGIN);
        x.collapsed = code == kCmdUseOnlyY ? 1 : 0;
        y.collapsed = code == kCmdUseOnlyX ? 1 : 0;
        ReportChange(kChangeX | kChangeY | kChangeData, kKeyFlush);
        toolbarRebuildRequested = true;
        SelectSheet(book.shownIndex);
        break;
    }
    case kCmdToggleSheet:
        ReportChange(0, KEY_BATCH_BEGIN);
        sheet->enabled = sheet->enabled ? 0 : 1;
        ReportChange(kChangeX | kChangeY | kChangeData, kKeyFlush);
        break;
    case kCmdViewTop:
    case kCmdViewIso1:
    case kCmdViewIso2:
        ApplyPreset3D(graph.view3D, code);
        relayoutRequested = true;
        toolbarRebuildRequested = true;
        break;
    case kCmdCopyGraph:
        result.widgetCommand = code;
        break;
    case kCmdPositionBeginning:
    case kCmdPositionCentre:
    case kCmdPositionEnd:
        // Gives 0, 1 or 2. This relies on the three codes being consecutive in this order.
        positionMode = code - kCmdPositionBeginning;
        break;
    case kCmdInterpolate:
        Interpolate(*this);
        break;
    case kCmdScrollHorizontal:
        sheet->x.firstVisible = geometry.horizontal.position;
        Relayout();
        HideSpinner();
        break;
    case kCmdScrollVertical:
        sheet->y.firstVisible = geometry.vertical.position;
        Relayout();
        HideSpinner();
        break;
    default:
        result.used = false;
        break;
    }
    repaintRequested = true;
    return result;
}

} // namespace zavo
