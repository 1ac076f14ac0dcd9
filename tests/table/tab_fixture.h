#pragma once
// A table control core as the parameter page creates it (250 x 230 or 185 x 230 pixels, table and 2D
// views, a title line, six visible rows) holding one of the program's sheets, plus a general sheet for
// the operations the program's tables never allow (resizing, several columns).
#include <memory>

#include "program_sheets.h"
#include "table/page_sheets.h"
#include "table/tab_core.h"

namespace zavo::testing {

inline constexpr int kProgramCreationFlags = kPageTableCreationFlags; // 0x130

struct ProgramControl {
    std::unique_ptr<TabCore> core;
    int changed = 0; // OnTableChanged calls
};

inline ProgramControl MakeProgramControl(ProgramTable table) {
    const PageTable kind = table == ProgramTable::Correction ? PageTable::Correction : PageTable::Output;
    const PageTableFrame frame = PageTableFrameOf(kind);
    ProgramControl pc;
    pc.core = std::make_unique<TabCore>(frame.width, frame.height, kPageTableCreationFlags);
    SetUpPageControl(*pc.core, kind,
                     table == ProgramTable::OutputAfr ? OutputAxisMode::Afr : OutputAxisMode::Lambda);
    PageSheetValues values;
    values.rows = DefaultY(table);
    values.cells = DefaultData(table);
    SetPageSheetValues(*pc.core->Shown(), values);
    pc.core->Relayout();
    return pc;
}

// A 4 x 6 sheet with editable, resizable axes: X 1000..4000, Y 10..60, data 0..10000 all zero.
inline std::unique_ptr<TabCore> MakeGeneralControl(int columns = 4, int rows = 6) {
    auto core = std::make_unique<TabCore>(600, 400, TF_VIEW_TABLE | TF_VIEW_2D | TF_TITLE);
    const int i = AddSheet(core->book, "General", "X", "Y", "D", columns, rows, 0);
    AxisSettings xs;
    xs.label = "X";
    xs.minValue = 0;
    xs.maxValue = 100000;
    xs.options = kOptionProportional;
    xs.count = columns;
    xs.minCount = 1;
    SetAxis(core->book, i, kAxisX, xs);
    AxisSettings ys = xs;
    ys.label = "Y";
    ys.count = rows;
    SetAxis(core->book, i, kAxisY, ys);
    AxisSettings ds;
    ds.label = "D";
    ds.minValue = 0;
    ds.maxValue = 10000;
    SetAxis(core->book, i, kAxisData, ds);
    CSheet& s = core->book.At(i);
    s.x.maxCount = kMaxColumns;
    s.y.maxCount = kMaxRows;
    for (int c = 0; c < columns; ++c) s.x.SetValue(c, 1000 * (c + 1));
    for (int r = 0; r < rows; ++r) s.y.SetValue(r, 10 * (r + 1));
    core->SelectSheet(i);
    core->ReportChange(kChangeX | kChangeY | kChangeData | kChangeRestartTracking, KEY_BATCH_BEGIN);
    core->ReportChange(0, KEY_BATCH_END);
    return core;
}

// Selects cells (c0, r0)..(c1, r1) as a committed keyboard range.
inline void SelectCells(TabCore& core, int c0, int r0, int c1, int r1) {
    TSel& sel = core.Shown()->selection;
    sel.SelectItem(c0, r0);
    sel.SelectRange(c1, r1);
    sel.CommitSelection();
}

} // namespace zavo::testing
