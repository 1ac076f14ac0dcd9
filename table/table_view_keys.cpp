// The table view's keyboard: the cell editor's keys, movement of the selection with its wrapping
// rules, and the control's own keys (+/-, copy, paste, Tab between sheets).
#include <algorithm>
#include <cmath>

#include "table/format_value.h"
#include "table/graph3d_input.h"
#include "table/rounding.h"
#include "table/table_operations.h"

namespace zavo {

// Header items are formatted with their axis scale, and cells in percent mode with scale 1. Other
// cells are first cut toward zero to whole display quanta. Example: cell 1234 with quantum 10 and
// scale 0.01 passes 123 with the factor 10 × 0.01. A quantum of zero or less counts as 1.
std::string FormatItemForEdit(const CSheet& sheet, int column, int row) {
    if (row == -1) return FormatValue(sheet.x.Value(column), sheet.x.scale, "", false);
    if (column == -1) return FormatValue(sheet.y.Value(row), sheet.y.scale, "", false);
    if (sheet.InPercentMode()) return FormatValue(sheet.Cell(column, row), 1.0, "", false);
    const double q = sheet.data.displayQuantum > 0 ? sheet.data.displayQuantum : 1.0;
    const int shown = ClampToInt(std::trunc(sheet.Cell(column, row) / q));
    return FormatValue(shown, q * sheet.data.scale, "", false);
}

std::string TabCore::EditText(int column, int row) const {
    const CSheet* sheet = Shown();
    return sheet ? FormatItemForEdit(*sheet, column, row) : std::string();
}

// Non-editable items and cells past the axis counts are refused. With empty = true the editor
// starts with no text, so typed characters replace the value.
void TabCore::StartEdit(int column, int row, bool empty) {
    CSheet* sheet = Shown();
    if (!sheet || !ItemEditable(column, row)) return;
    if (row >= 0 && column >= 0 && (column >= sheet->x.count || row >= sheet->y.count)) return;
    HideSpinner();
    editor.Start(column, row, empty ? std::string() : EditText(column, row));
    repaintRequested = true;
}

// The editor is stopped before anything is checked. Unreadable text, a non-editable item or an
// index out of range drops the edit with no report. Each kind of change is reported with the flush
// key.
void TabCore::CommitEdit() {
    if (!editor.running) return;
    editor.Stop();
    repaintRequested = true;
    CSheet* sheet = Shown();
    const std::optional<double> number = CellEditor::ReadNumber(editor.text);
    if (!sheet || !number || !ItemEditable(editor.column, editor.row)) return;
    const int c = editor.column, r = editor.row;
    if (r == -1) {
        if (c < 0 || c >= sheet->x.count) return;
        sheet->x.SetValue(c, ShownToRaw(*number, sheet->x.scale));
        ReportChange(kChangeX, kKeyFlush);
    } else if (c == -1) {
        if (r < 0 || r >= sheet->y.count) return;
        sheet->y.SetValue(r, ShownToRaw(*number, sheet->y.scale));
        ReportChange(kChangeY, kKeyFlush);
    } else {
        if (c >= sheet->x.count || r >= sheet->y.count) return;
        sheet->SetCell(
            c, r, sheet->InPercentMode() ? RoundHalfAway(*number) : ShownToRaw(*number, sheet->data.scale));
        ReportChange(kChangeData, kKeyFlush);
    }
}

void TabCore::CancelEdit() {
    if (!editor.running) return;
    editor.Stop();
    repaintRequested = true;
}

namespace {

// One dimension of a keyboard move without extension, with the wrapping rules.
int WrapMove(int index, int delta, int lowest, int last) {
    if (delta >= kAbsoluteTarget) return std::clamp(delta - kAbsoluteTarget, lowest, last);
    const int moved = index + delta;
    if (moved < lowest) return last;
    if (moved > last) return lowest;
    return moved;
}

} // namespace

// When extending, the move starts from movingItem if one is set (column -2 means none); otherwise
// it starts from the box's low corner. Without extend, a single item is selected with wrapping.
// Column -1 (the Y header) is reachable unless Y is collapsed or the item is in the X header row,
// and the same rule applies to rows.
void TabCore::MoveCursor(int dx, int dy, bool extend) {
    CSheet* sheet = Shown();
    if (!sheet) return;
    TSel& sel = sheet->selection;
    if (sel.box.Empty()) return;
    const CAxe& x = sheet->x;
    const CAxe& y = sheet->y;
    GridItem item =
        extend && sel.movingItem.column != -2 ? sel.movingItem : GridItem{sel.box.lowColumn, sel.box.lowRow};
    int c = item.column, r = item.row;
    if (!extend) {
        if (dx != 0) {
            if (x.collapsed) {
                // Between the fixed column and the Y header (when there is one).
                if (dx >= kAbsoluteTarget || y.collapsed)
                    c = x.fixedIndex;
                else
                    c = c == -1 ? x.fixedIndex : -1;
            } else {
                const int lowest = (y.collapsed || item.row == -1) ? 0 : -1;
                c = WrapMove(c, dx, lowest, x.count - 1);
            }
        }
        if (dy != 0) {
            if (y.collapsed) {
                if (dy >= kAbsoluteTarget || x.collapsed)
                    r = y.fixedIndex;
                else
                    r = r == -1 ? y.fixedIndex : -1;
            } else {
                const int lowest = (x.collapsed || item.column == -1) ? 0 : -1;
                r = WrapMove(r, dy, lowest, y.count - 1);
            }
        }
        // The corner is no item: from the last cell both wraps would meet there; the X header of the
        // first column takes its place (or the first Y header item when X is collapsed).
        if (c == -1 && r == -1) {
            if (!x.collapsed)
                c = 0;
            else
                r = 0;
        }
        sel.SelectItem(c, r);
    } else {
        // Extending clamps instead of wrapping. A header dimension stays at -1, and a collapsed
        // axis stays on its fixed index.
        auto clampMove = [](int index, int delta, const CAxe& axis) {
            if (index == -1) return -1; // a header dimension does not move
            if (axis.collapsed) return axis.fixedIndex;
            const int target = delta >= kAbsoluteTarget ? delta - kAbsoluteTarget : index + delta;
            return std::clamp(target, 0, axis.count - 1);
        };
        c = clampMove(c, dx, x);
        r = clampMove(r, dy, y);
        sel.SelectRange(c, r);
    }
    // The selection is committed first, and then the view scrolls to the moved item.
    sel.CommitSelection();
    ScrollTo(c, r);
    repaintRequested = true;
}

// While the editor runs, every key it knows is consumed. Enter, Up, Down and the page keys commit
// the edit, Escape cancels it, and '+' is swallowed. Other ASCII keys are typed if the editor
// accepts them; otherwise they return false.
bool TabCore::TableKey(int code) {
    CSheet* sheet = Shown();
    if (!sheet) return false;
    if (editor.running) {
        switch (code) {
        case kKeyBackspace:
            editor.Backspace();
            break;
        case kKeyDelete:
            editor.Delete();
            break;
        case kKeyLeft:
            editor.Left(shift);
            break;
        case kKeyRight:
            editor.Right(shift);
            break;
        case kKeyHome:
            editor.Home(shift);
            break;
        case kKeyEnd:
            editor.End(shift);
            break;
        case kKeyEnter:
        case kKeyPageUp:
        case kKeyPageDown:
        case kKeyUp:
        case kKeyDown:
            CommitEdit();
            break;
        case kKeyEscape:
            CancelEdit();
            break;
        case '+':
            break; // ignored while editing
        default:
            if (code < 0 || code > 0x7F || !editor.Type(static_cast<char>(code))) return false;
        }
        // Restarts the blink cycle at phase 0 after each key handled by the editor.
        editor.blink = 0;
        repaintRequested = true;
        return true;
    }
    TSel& sel = sheet->selection;
    const GridItem first{sel.box.lowColumn, sel.box.lowRow};
    const bool haveItem = !sel.box.Empty();
    const CAxe& x = sheet->x;
    const CAxe& y = sheet->y;
    switch (code) {
    case kKeyBackspace:
    case kKeyDelete:
        if (!haveItem) return false;
        StartEdit(first.column, first.row, true);
        return editor.running;
    case kKeyInsert:
        if (!haveItem) return false;
        StartEdit(first.column, first.row, false);
        return editor.running;
    case kKeyEnter: {
        if (!haveItem) return false;
        // On the last row, Enter also moves one column right while the row wraps. Example: the
        // cell in column 2 of the last row goes to row -1 of column 3, that column's X header.
        // With Y collapsed, every cell counts as being on the last row.
        const bool lastRow = first.row == y.count - 1 || (y.collapsed && first.row >= 0 && first.column >= 0);
        MoveCursor(lastRow ? 1 : 0, 1, false);
        return true;
    }
    case kKeyEscape:
        if (sel.Empty()) return false;
        sel.ClearSelection();
        repaintRequested = true;
        return true;
    case kKeyLeft:
        MoveCursor(-1, 0, shift);
        return haveItem;
    case kKeyRight:
        MoveCursor(1, 0, shift);
        return haveItem;
    case kKeyUp:
        MoveCursor(0, -1, shift);
        return haveItem;
    case kKeyDown:
        MoveCursor(0, 1, shift);
        return haveItem;
    case kKeyHome:
        // Home, End and the page keys pass absolute targets. On a collapsed axis the target is its
        // fixed index.
        MoveCursor(kAbsoluteTarget + (x.collapsed ? x.fixedIndex : 0), 0, shift);
        return haveItem;
    case kKeyEnd:
        MoveCursor(kAbsoluteTarget + (x.collapsed ? x.fixedIndex : x.count - 1), 0, shift);
        return haveItem;
    case kKeyPageUp:
        MoveCursor(0, kAbsoluteTarget + (y.collapsed ? y.fixedIndex : 0), shift);
        return haveItem;
    case kKeyPageDown:
        MoveCursor(0, kAbsoluteTarget + (y.collapsed ? y.fixedIndex : y.count - 1), shift);
        return haveItem;
    default:
        break;
    }
    // A character the editor accepts starts an empty edit and types that character. '-' is left
    // out here.
    if (code >= 0 && code <= 0x7F && code != '-' && CellEditor::IsEditorChar(static_cast<char>(code))) {
        if (!haveItem) return false;
        StartEdit(first.column, first.row, true);
        if (!editor.running) return false;
        editor.Type(static_cast<char>(code));
        return true;
    }
    return false;
}

ActionResult TabCore::KeyDown(int code) {
    ActionResult result;
    CSheet* sheet = Shown();
    if (!sheet) return result;
    // '+' and '-' step values except while the table's editor runs; then they reach TableKey,
    // where '+' is swallowed and '-' is typed. Copy, paste and Tab are handled next, before any
    // key specific to a view.
    if ((code == '+' || code == '-') && !(view == kViewTable && editor.running)) {
        Increment(*this, code == '+' ? 1 : -1);
        result.used = true;
        return result;
    }
    if ((ctrl && code == kKeyInsert) || code == kKeyCtrlC) {
        ExecuteCommand(kCmdCopy);
        result.used = true;
        return result;
    }
    if ((shift && code == kKeyInsert) || code == kKeyCtrlV) {
        result = ExecuteCommand(kCmdPaste);
        result.used = true;
        return result;
    }
    // Tab moves forward, and Shift moves backward by adding count - 1 modulo count, skipping
    // hidden sheets. Example: with 4 sheets and sheet 0 shown, Shift gives sheet 3. Ctrl goes to
    // the previous sheet only if it is valid and not hidden.
    if (code == kKeyTab) {
        if (book.count <= 1) return result;
        int next = book.shownIndex;
        if (ctrl) {
            next = book.previousIndex;
            if (!book.Valid(next) || book.At(next).hidden) return result;
        } else {
            for (int step = 0; step < book.count; ++step) {
                next = (next + (shift ? book.count - 1 : 1)) % book.count;
                if (!book.At(next).hidden) break;
            }
        }
        SelectSheet(next);
        result.used = true;
        return result;
    }
    if (view == kViewTable) {
        result.used = TableKey(code);
    } else if (view == kView3D && Key3D(graph.view3D, code)) {
        result.used = true;
        repaintRequested = true;
    }
    return result;
}

} // namespace zavo
