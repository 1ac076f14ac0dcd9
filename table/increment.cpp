// Increment and decrement of the selection or of the live cell.
#include <algorithm>
#include <cstdint>

#include "table/rounding.h"
#include "table/step_ladder.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

// The int64_t delta is added first and the sum goes through ClampToInt before SetValue.
void AddTo(CAxe& axis, int index, int64_t delta) {
    axis.SetValue(index, ClampToInt(axis.Value(index) + delta));
}

// Marker 1 is kept inside the data limits when the X axis is the RPM axis.
void ClampMarker1(TabCore& core, const CSheet& sheet) {
    // std::max keeps the upper bound at least as high as the lower one, as std::clamp requires:
    // with minValue 500 and maxValue 0 the marker is held at 500.
    if ((sheet.flags & SF_MARKER_CLAMP_1) && sheet.x.name == "RPM")
        core.liveValues.markers[0] = std::clamp(core.liveValues.markers[0], sheet.data.minValue,
                                                std::max(sheet.data.minValue, sheet.data.maxValue));
}

} // namespace

bool IncrementPossible(const TabCore& core) {
    const CSheet* sheet = core.Shown();
    if (!sheet || !sheet->enabled) return false;
    // A non-empty selection decides alone, by its count of editable targets; otherwise the
    // live-cell tests below match those of IncrementLiveValue.
    if (!sheet->selection.Empty()) return core.SelectionTargets().editableItems > 0;
    if (!(sheet->flags & SF_TRACK_LIVE) || sheet->liveState <= 0) return false;
    const int c = sheet->liveColumn, r = sheet->liveRow;
    // With the marker flag set, live column -1 stands for marker 1 instead of a cell.
    if ((sheet->flags & SF_MARKER_CLAMP_1) && c == -1) return true;
    return c >= 0 && c < sheet->x.count && r >= 0 && r < sheet->y.count && sheet->data.editable;
}

void Increment(TabCore& core, int step) {
    CSheet* sheet = core.Shown();
    if (!sheet || step == 0) return;
    TSel& sel = sheet->selection;
    if (!sel.Empty()) {
        int kind = 0;
        if (sel.kind == kSelXHeaders && sheet->x.editable) kind = kChangeX;
        if (sel.kind == kSelYHeaders && sheet->y.editable) kind = kChangeY;
        if (sel.kind == kSelCells && sheet->data.editable) kind = kChangeData;
        const ChangeKey key = MakeChangeKey(ChangeOp::IncrementSelection, kind, sel.count);
        // Each edit in this file is bracketed by ReportChange(0, key) before it and a second
        // ReportChange with the same key after it. When the selected axis is not editable, kind
        // stays 0 and both reports are still made, with nothing changed.
        core.ReportChange(0, key);
        // A collapsed axis is never stepped here; data cells get their step from StepFor per cell,
        // so one step can move cells by different amounts.
        if (kind == kChangeX && !sheet->x.collapsed) {
            for (int c = 0; c < sheet->x.count; ++c)
                if (sel.IsSelected(c, -1)) AddTo(sheet->x, c, step);
        } else if (kind == kChangeY && !sheet->y.collapsed) {
            for (int r = 0; r < sheet->y.count; ++r)
                if (sel.IsSelected(-1, r)) AddTo(sheet->y, r, step);
        } else if (kind == kChangeData) {
            for (int r = 0; r < sheet->y.count; ++r)
                for (int c = 0; c < sheet->x.count; ++c)
                    if (sel.IsSelected(c, r))
                        AddTo(sheet->data, CellIndex(c, r), StepFor(*sheet, c, r, step));
        }
        core.ReportChange(kind, key);
        // While a selection exists, the live value is never touched.
        return;
    }
    IncrementLiveValue(core, step);
}

void IncrementLiveValue(TabCore& core, int step) {
    CSheet* sheet = core.Shown();
    if (!sheet || step == 0) return;
    if (!(sheet->flags & SF_TRACK_LIVE) || sheet->liveState <= 0) return;
    const int c = sheet->liveColumn, r = sheet->liveRow;
    if ((sheet->flags & SF_MARKER_CLAMP_1) && c == -1) {
        const ChangeKey key = MakeChangeKey(ChangeOp::IncrementMarker, 1, 0);
        core.ReportChange(0, key);
        // The marker moves by the raw step and ClampMarker1 then pulls it back inside the limits;
        // both reports carry kind 0.
        core.liveValues.markers[0] += step;
        ClampMarker1(core, *sheet);
        core.ReportChange(0, key);
        return;
    }
    // An out-of-range live position or non-editable data changes nothing and reports nothing.
    if (c < 0 || c >= sheet->x.count || r < 0 || r >= sheet->y.count || !sheet->data.editable) return;
    const ChangeKey key = MakeChangeKey(ChangeOp::IncrementCell, c, r);
    core.ReportChange(0, key);
    AddTo(sheet->data, CellIndex(c, r), StepFor(*sheet, c, r, step));
    core.ReportChange(kChangeData, key);
}

void IncrementCell(TabCore& core, int column, int row, int step) {
    CSheet* sheet = core.Shown();
    if (!sheet || step == 0 || !sheet->data.editable) return;
    if (column < 0 || column >= sheet->x.count || row < 0 || row >= sheet->y.count) return;
    // Same bracketing as for the live cell, keyed as GraphWheel with the given column and row.
    const ChangeKey key = MakeChangeKey(ChangeOp::GraphWheel, column, row);
    core.ReportChange(0, key);
    AddTo(sheet->data, CellIndex(column, row), StepFor(*sheet, column, row, step));
    core.ReportChange(kChangeData, key);
}

} // namespace zavo
