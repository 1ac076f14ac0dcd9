// The two copy texts: the selection's text and the whole table (plain table and table text).
#include <algorithm>
#include <string>

#include "table/format_value.h"
#include "table/table_operations.h"
#include "table/table_texts.h"

namespace zavo {

namespace {

// Numbers carry the decimal comma in Czech; names, labels and coded texts never do (a label such as
// "Cor." must come back unchanged, or the table no longer pastes into its own sheet).
std::string Number(int raw, double scale, int language) {
    // FormatValue without a unit gives grouped digits with a point, such as "12 345.6". The point
    // is swapped for a comma afterwards.
    std::string text = FormatValue(raw, scale, "", false);
    ApplyDecimalComma(text, language);
    return text;
}

// A breakpoint as text: coded axes show their text of table 2.
std::string AxisValueText(const CAxe& axis, int index, int language) {
    if (axis.codedValues) return TableTextById(axis.Value(index), language);
    return Number(axis.Value(index), axis.scale, language);
}

// A cell as text: raw percentages with scale 1.0 in percent mode.
std::string CellText(const CSheet& sheet, int column, int row, int language) {
    return Number(sheet.Cell(column, row), sheet.InPercentMode() ? 1.0 : sheet.data.scale, language);
}

std::string CellsText(const CSheet& sheet, int language) {
    const TSel& sel = sheet.selection;
    // Finds the bounding box of the selected cells on shown rows and columns; a collapsed axis
    // shows only its fixedIndex. With nothing selected, left > right and top > bottom, so the
    // loops below append nothing.
    int left = kMaxColumns, right = -1, top = kMaxRows, bottom = -1;
    for (int r = 0; r < sheet.y.count; ++r) {
        if (sheet.y.collapsed && r != sheet.y.fixedIndex) continue;
        for (int c = 0; c < sheet.x.count; ++c) {
            if (sheet.x.collapsed && c != sheet.x.fixedIndex) continue;
            if (!sel.IsSelected(c, r)) continue;
            left = std::min(left, c);
            right = std::max(right, c);
            top = std::min(top, r);
            bottom = std::max(bottom, r);
        }
    }
    std::string out;
    for (int r = top; r <= bottom; ++r) {
        if (sheet.y.collapsed && r != sheet.y.fixedIndex) continue;
        if (r != top) out += '\n';
        bool first = true;
        for (int c = left; c <= right; ++c) {
            if (sheet.x.collapsed && c != sheet.x.fixedIndex) continue;
            if (!first) out += '\t';
            first = false;
            // Unselected cells inside the box still get their tab, so a ragged selection keeps its
            // columns aligned when pasted.
            if (sel.IsSelected(c, r)) out += CellText(sheet, c, r, language);
        }
    }
    return out;
}

std::string HeadersText(const CSheet& sheet, bool xHeaders, int language) {
    const CAxe& axis = xHeaders ? sheet.x : sheet.y;
    const char separator = xHeaders ? '\t' : '\n';
    // Unselected headers between the first and last selected ones become empty entries. The other
    // coordinate is passed as -1. X headers join with tabs into one row; Y headers join with line
    // feeds into one column.
    int first = -1, last = -1;
    for (int i = 0; i < axis.count; ++i) {
        if (!sheet.selection.IsSelected(xHeaders ? i : -1, xHeaders ? -1 : i)) continue;
        if (first < 0) first = i;
        last = i;
    }
    std::string out;
    // first stays -1 when no header is selected, which ends the loop at once.
    for (int i = first; first >= 0 && i <= last; ++i) {
        if (i != first) out += separator;
        if (sheet.selection.IsSelected(xHeaders ? i : -1, xHeaders ? -1 : i))
            out += AxisValueText(axis, i, language);
    }
    return out;
}

} // namespace

std::string SelectionText(const CSheet& sheet, int language) {
    std::string text;
    switch (sheet.selection.kind) {
    case kSelCells:
        text = CellsText(sheet, language);
        break;
    case kSelXHeaders:
        // Headers of a collapsed axis give an empty text, and CopySelection then writes nothing.
        if (!sheet.x.collapsed) text = HeadersText(sheet, true, language);
        break;
    case kSelYHeaders:
        if (!sheet.y.collapsed) text = HeadersText(sheet, false, language);
        break;
    default:
        break;
    }
    return text;
}

TableTexts BuildTableTexts(const CSheet& sheet, int language) {
    const CAxe& x = sheet.x;
    const CAxe& y = sheet.y;
    TableTexts t;
    std::string& tt = t.table;
    tt += "Label:\t" + sheet.name.Str() + "\n";
    tt += "LabelX:\t" + x.label.Str() + "\n";
    tt += "LabelY:\t" + y.label.Str() + "\n";
    // "[%]" marks the data label in percent mode, where CellText writes raw percentages.
    tt += "LabelData:\t" + sheet.data.label.Str() + (sheet.InPercentMode() ? "[%]" : "") + "\n";
    tt += "SizeX:\t" + std::to_string(x.count) + "\n";
    tt += "SizeY:\t" + std::to_string(y.count) + "\n";
    tt += "OnlyXY:\t";
    // Y is tested first, so "Y" is written whenever Y is collapsed, "X" only when X alone is, and
    // nothing otherwise.
    if (y.collapsed)
        tt += "Y";
    else if (x.collapsed)
        tt += "X";
    tt += "\n";
    // The table text keeps every item of both axes: an empty corner cell, then the X values, then
    // each row's Y value followed by its cells.
    for (int c = 0; c < x.count; ++c) tt += "\t" + AxisValueText(x, c, language);
    tt += "\n";
    for (int r = 0; r < y.count; ++r) {
        if (r > 0) tt += "\n";
        tt += AxisValueText(y, r, language);
        for (int c = 0; c < x.count; ++c) tt += "\t" + CellText(sheet, c, r, language);
    }

    // The plain table leaves out what a collapsed axis does not use.
    std::string& pt = t.plain;
    const bool xUsed = !x.collapsed, yUsed = !y.collapsed;
    auto used = [](const CAxe& a, int i) { return !a.collapsed || i == a.fixedIndex; };
    if (xUsed) {
        // Only a Y column needs the leading corner tab. With Y collapsed to fixedIndex 1 and three
        // X items, the text is "x0\tx1\tx2\n" followed by the three cells of row 1.
        if (yUsed) pt += "\t";
        for (int c = 0; c < x.count; ++c) {
            if (c > 0) pt += "\t";
            pt += AxisValueText(x, c, language);
        }
        // The cells always start on their own line, also below a single used X line.
        pt += "\n";
    }
    bool firstRow = true;
    for (int r = 0; r < y.count; ++r) {
        if (!used(y, r)) continue;
        if (!firstRow) pt += "\n";
        firstRow = false;
        bool firstCell = true;
        if (yUsed) {
            pt += AxisValueText(y, r, language);
            firstCell = false;
        }
        for (int c = 0; c < x.count; ++c) {
            if (!used(x, c)) continue;
            if (!firstCell) pt += "\t";
            firstCell = false;
            pt += CellText(sheet, c, r, language);
        }
    }
    return t;
}

bool CopySelection(TabCore& core) {
    // While the editor runs, only its selected characters are copied; with none selected, nothing
    // is written.
    if (core.editor.running) {
        if (!core.editor.HasSelection()) return false;
        ClipboardContent content;
        content.hasText = true;
        content.text = core.editor.SelectedText();
        return core.clipboard->Write(content);
    }
    const CSheet* sheet = core.Shown();
    if (!sheet || sheet->selection.Empty()) return false;
    const std::string text = SelectionText(*sheet, core.language);
    // An empty selection text leaves the clipboard untouched and reports false.
    if (text.empty()) return false;
    ClipboardContent content;
    content.hasText = true;
    content.text = text;
    return core.clipboard->Write(content);
}

bool CopyTable(TabCore& core) {
    const CSheet* sheet = core.Shown();
    if (!sheet) return false;
    const TableTexts texts = BuildTableTexts(*sheet, core.language);
    ClipboardContent content;
    content.hasText = true;
    content.text = texts.plain;
    content.hasTable = true;
    content.table = texts.table;
    // Both texts go in a single Write, so one opening replaces the clipboard with both formats.
    return core.clipboard->Write(content);
}

} // namespace zavo
