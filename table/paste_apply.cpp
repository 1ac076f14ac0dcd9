// Pasting: the plain text into the running editor or into the table from the selection's start, and
// the table text with its labels, sizes and grid.
#include <algorithm>

#include "table/normalise.h"
#include "table/percent_mode.h"
#include "table/rounding.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

// A pasted number above this many times the data maximum is taken as thousandths (a voltage pasted in
// millivolts into a table shown in volts).
constexpr double kThousandthsFactor = 5.0;
constexpr double kThousandths = 0.001;

int CellRaw(const CSheet& sheet, double number, bool thousandthsRule) {
    if (sheet.InPercentMode()) return RoundHalfAway(number);
    const double scale = sheet.data.scale != 0.0 ? sheet.data.scale : 1.0;
    double raw = number / scale;
    if (thousandthsRule && raw > kThousandthsFactor * sheet.data.maxValue) raw *= kThousandths;
    return RoundHalfAway(raw);
}

// Labels compare exactly; a Czech text of the older program carries ',' where the label has '.'.
bool LabelMatches(std::string_view pasted, std::string_view own) {
    if (pasted == own) return true;
    if (pasted.size() != own.size()) return false;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const char expected = own[i] == '.' ? ',' : own[i];
        if (pasted[i] != expected) return false;
    }
    return true;
}

} // namespace

void PastePlainText(TabCore& core, std::string_view text) {
    CSheet* sheet = core.Shown();
    if (!sheet) return;
    TSel& sel = sheet->selection;
    if (sel.box.Empty()) return;
    const int startColumn = sel.box.lowColumn, startRow = sel.box.lowRow;
    const bool xHeaderRow = startRow == -1, yHeaderColumn = startColumn == -1;
    const CAxe& target = xHeaderRow ? sheet->x : yHeaderColumn ? sheet->y : sheet->data;
    if (!target.editable) return;
    if (!xHeaderRow && !yHeaderColumn) {
        // A collapsed axis takes the paste only at its fixed point, and only when the box holds it.
        if (sheet->x.collapsed &&
            (sheet->x.fixedIndex < sel.box.lowColumn || sheet->x.fixedIndex > sel.box.highColumn))
            return;
        if (sheet->y.collapsed &&
            (sheet->y.fixedIndex < sel.box.lowRow || sheet->y.fixedIndex > sel.box.highRow))
            return;
    }
    const std::vector<PastedNumber> numbers = ParsePlainText(text);
    std::vector<GridItem> stored;
    int kinds = 0;
    core.ReportChange(0, KEY_BATCH_BEGIN);
    for (const PastedNumber& n : numbers) {
        const int c = startColumn + n.column;
        const int r = startRow + n.row;
        if (xHeaderRow) {
            if (n.row != 0 || c >= sheet->x.count) continue;
            sheet->x.SetValue(c, ShownToRaw(n.value, sheet->x.scale));
            kinds |= kChangeX;
        } else if (yHeaderColumn) {
            if (n.column != 0 || r >= sheet->y.count) continue;
            sheet->y.SetValue(r, ShownToRaw(n.value, sheet->y.scale));
            kinds |= kChangeY;
        } else {
            if (c >= sheet->x.count || r >= sheet->y.count) continue;
            if (sheet->x.collapsed && c != sheet->x.fixedIndex) continue;
            if (sheet->y.collapsed && r != sheet->y.fixedIndex) continue;
            sheet->SetCell(c, r, CellRaw(*sheet, n.value, true));
            kinds |= kChangeData;
        }
        stored.push_back({xHeaderRow ? c : yHeaderColumn ? -1 : c, xHeaderRow ? -1 : r});
    }
    if (!stored.empty()) {
        sel.ClearSelection();
        for (const GridItem& item : stored) sel.MarkItem(item.column, item.row);
        sel.RecomputeBox();
        sel.anchorItem = {sel.box.lowColumn, sel.box.lowRow};
        sel.movingItem = {sel.box.highColumn, sel.box.highRow};
        sel.CommitSelection();
    }
    core.ReportChange(kinds, KEY_BATCH_END);
    core.repaintRequested = true;
}

TableMessage PasteTableText(TabCore& core, std::string_view text) {
    CSheet* sheet = core.Shown();
    if (!sheet) return TableMessage::None;
    const TableTextHeader h = ParseTableHeader(text);
    const bool percent = sheet->InPercentMode();
    const std::string dataLabel = sheet->data.label.Str() + (percent ? "[%]" : "");
    const bool matchX = h.hasLabelX && LabelMatches(h.labelX, sheet->x.label.View());
    const bool matchY = h.hasLabelY && LabelMatches(h.labelY, sheet->y.label.View());
    const bool matchData = h.hasLabelData && LabelMatches(h.labelData, dataLabel);
    if (!h.hasSizeX || !h.hasSizeY || h.sizeX == 0 || h.sizeY == 0) return TableMessage::None;
    if (!matchX && !matchY && !matchData) return TableMessage::None;
    CAxe& x = sheet->x;
    CAxe& y = sheet->y;
    if (h.sizeX != x.count && !(x.editable && x.resizable && matchX && matchData))
        return TableMessage::DimensionsNotEqual;
    if (h.sizeY != y.count && !(y.editable && y.resizable && matchY && matchData))
        return TableMessage::DimensionsNotEqual;

    core.CommitEdit();
    core.ReportChange(0, KEY_BATCH_BEGIN);
    // A paste collapses an axis where the axis allows it and never expands one.
    if ((h.onlyXY == 'X' && x.collapseOption != kCollapseNever) || x.collapseOption == kCollapseAlways)
        x.collapsed = 1;
    if ((h.onlyXY == 'Y' && y.collapseOption != kCollapseNever) || y.collapseOption == kCollapseAlways)
        y.collapsed = 1;
    const int oldX = x.count, oldY = y.count;
    x.count = static_cast<int>(std::clamp<long long>(h.sizeX, x.minCount, x.maxCount));
    y.count = static_cast<int>(std::clamp<long long>(h.sizeY, y.minCount, y.maxCount));
    // A resized axis is normalised and its new cells clamped even when the grid writes nothing there.
    int kinds = 0;
    // New points hold whatever the arrays held, so the whole axis is normalised (not as one moved point).
    if (x.count != oldX) kinds |= kChangeX | kChangeData | kChangeRestartTracking;
    if (y.count != oldY) kinds |= kChangeY | kChangeData | kChangeRestartTracking;

    const std::vector<PastedNumber> grid = ParseTableGrid(text, h.gridStart);
    const int passes = percent ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass == 1) ResampleBase(*sheet);
        for (const PastedNumber& n : grid) {
            if (n.column == -1 && n.row == -1) continue;
            if (n.row == -1) {
                if (!x.editable || !matchX || n.column >= x.count) continue;
                x.SetValue(n.column, ShownToRaw(n.value, x.scale));
                kinds |= kChangeX;
            } else if (n.column == -1) {
                if (!y.editable || !matchY || n.row >= y.count) continue;
                y.SetValue(n.row, ShownToRaw(n.value, y.scale));
                kinds |= kChangeY;
            } else {
                if (!sheet->data.editable || !matchData || n.column >= x.count || n.row >= y.count) continue;
                sheet->SetCell(n.column, n.row, CellRaw(*sheet, n.value, false));
                kinds |= kChangeData;
            }
        }
    }
    core.Relayout();
    sheet->selection.ClearSelection();
    core.ReportChange(kinds, KEY_BATCH_END);
    core.repaintRequested = true;
    return TableMessage::None;
}

TableMessage Paste(TabCore& core) {
    const std::optional<ClipboardContent> content = core.clipboard->Read();
    if (!content || (!content->hasText && !content->hasTable)) return TableMessage::None;
    // While the editor runs, text goes into the editor.
    if (core.editor.running && content->hasText) {
        core.editor.Paste(content->text);
        core.repaintRequested = true;
        return TableMessage::None;
    }
    if (content->hasTable) return PasteTableText(core, content->table);
    PastePlainText(core, content->text);
    return TableMessage::None;
}

} // namespace zavo
