// Feeds arbitrary text to both paste parsers and to the table paste, the plain paste and the cell
// editor's paste of a two-axis table and of a one-column table like the program's. Nothing may be
// written outside the tables, and afterwards the counts stay within their limits, breakpoints rise,
// used cells lie within the data limits and the editor holds at most 16 characters.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "table/table_operations.h"

namespace {

using namespace zavo;

void Check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "table_paste: check on line %d failed\n", line);
    std::abort();
}

std::unique_ptr<TabCore> MakeControl(bool oneColumn) {
    auto core = std::make_unique<TabCore>(250, 230, TF_VIEW_TABLE | TF_VIEW_2D | TF_TITLE);
    const int i = AddSheet(core->book, "Lambda correction", "", "Voltage", "Correction", oneColumn ? 1 : 6,
                           oneColumn ? 6 : 5, SF_TRACK_LIVE | SF_SWAP_AXES);
    AxisSettings x;
    x.label = oneColumn ? "" : "X";
    x.maxValue = 20000;
    x.editable = oneColumn ? 0 : 1;
    x.count = oneColumn ? 1 : 6;
    x.collapseOption = oneColumn ? kCollapseAlways : kCollapseByUser;
    x.collapsed = oneColumn ? 1 : 0;
    x.resizable = oneColumn ? 0 : 1;
    SetAxis(core->book, i, kAxisX, x);
    AxisSettings y;
    y.label = "U";
    y.unit = "V";
    y.maxValue = 5000;
    y.scale = 0.001;
    y.options = kOptionProportional;
    y.count = oneColumn ? 6 : 5;
    y.collapseOption = oneColumn ? kCollapseNever : kCollapseByUser;
    y.resizable = oneColumn ? 0 : 1;
    y.fixedIndexRequest = kFixedLast;
    SetAxis(core->book, i, kAxisY, y);
    AxisSettings d;
    d.label = "Cor.";
    d.unit = "%";
    d.minValue = 40;
    d.maxValue = 250;
    SetAxis(core->book, i, kAxisData, d);
    if (!oneColumn) {
        core->book.At(i).x.maxCount = kMaxColumns;
        core->book.At(i).y.maxCount = kMaxRows;
    }
    core->SelectSheet(i);
    core->ReportChange(kChangeX | kChangeY | kChangeData | kChangeRestartTracking, kKeyFlush);
    return core;
}

void CheckSheet(const CSheet& s, int caller = __builtin_LINE()) {
    for (const CAxe* a : {&s.x, &s.y}) {
        Check(a->count >= 1 && a->count <= a->Capacity(), caller);
        Check(a->count >= a->minCount && a->count <= a->maxCount, caller);
        Check(a->fixedIndex >= 0 && a->fixedIndex < a->count, caller);
        Check(a->firstVisible >= 0 && a->firstVisible < a->count, caller);
    }
    // Breakpoints rise wherever the range leaves room for them.
    for (const CAxe* a : {&s.x, &s.y})
        if (int64_t{a->count - 1} * a->minStep <= int64_t{a->maxValue} - a->minValue)
            for (int i = 1; i < a->count; ++i) Check(a->Value(i) >= a->Value(i - 1) + a->minStep, caller);
    for (int r = 0; r < s.y.count; ++r)
        for (int c = 0; c < s.x.count; ++c)
            Check(s.Cell(c, r) >= s.data.minValue && s.Cell(c, r) <= s.data.maxValue, caller);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    for (const PastedNumber& n : ParsePlainText(text))
        Check(n.column >= 0 && n.column < kMaxColumns && n.row >= 0 && n.row < kMaxRows);
    const TableTextHeader h = ParseTableHeader(text);
    Check(h.gridStart <= text.size());
    for (const PastedNumber& n : ParseTableGrid(text, h.gridStart))
        Check(n.column >= -1 && n.column < kMaxColumns && n.row >= -1 && n.row < kMaxRows);

    const uint8_t pick = size > 0 ? data[0] : 0;
    for (bool oneColumn : {false, true}) {
        auto core = MakeControl(oneColumn);
        CSheet& s = *core->Shown();
        // Table text first, as the clipboard holds it.
        PasteTableText(*core, text);
        CheckSheet(s);
        // Then the plain text from a start item chosen by the first byte: a cell, an X or a Y header.
        const int c = oneColumn ? s.x.fixedIndex : pick % s.x.count;
        const int r = (pick / 7) % s.y.count;
        switch (pick % 3) {
        case 0:
            s.selection.SelectItem(c, r);
            break;
        case 1:
            s.x.collapsed ? s.selection.SelectItem(c, r) : s.selection.SelectItem(c, -1);
            break;
        default:
            s.selection.SelectItem(-1, r);
            break;
        }
        s.selection.CommitSelection();
        PastePlainText(*core, text);
        CheckSheet(s);
        core->editor.Start(0, 0, "12.5");
        core->editor.Paste(text);
        Check(core->editor.text.size() <= static_cast<std::size_t>(kEditorMaxChars));
        core->CommitEdit();
        CheckSheet(s);
    }
    return 0;
}
