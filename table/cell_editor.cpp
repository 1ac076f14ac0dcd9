/*
 * Keeps the text, caret and selection of a numeric cell editor, and reads that text as a number.
 * Caret and anchor are indices into text and stay within 0..size. Edits that replace text first
 * call DeleteSelection, which collapses both indices to the selection start. They then call
 * Insert, which leaves both indices together after the new text. ReadNumber cleans the text and
 * passes it to ReadDecimal, which parses without the process locale.
 */
#include "table/cell_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace zavo {

std::optional<double> ReadDecimal(std::string_view s) {
    // Leading whitespace and the sign are taken by hand. std::from_chars accepts no whitespace and
    // never takes a leading '+'.
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // A second sign after the first is not a number (from_chars would take "--1" as -(-1)).
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) return std::nullopt;
    double value = 0.0;
    const char* first = s.data() + i;
    const char* last = s.data() + s.size();
    // from_chars stops at the first character that cannot continue a number, so "12.5abc" gives
    // 12.5. An out-of-range value sets ec. "inf" and "nan" parse but fail the isfinite test.
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

bool CellEditor::IsEditorChar(char ch) {
    return ch == ' ' || ch == ',' || ch == '-' || ch == '.' || (ch >= '0' && ch <= '9');
}

void CellEditor::Start(int c, int r, std::string_view initial) {
    running = true;
    column = c;
    row = r;
    text.assign(initial.substr(0, kEditorMaxChars));
    caret = anchor = static_cast<int>(text.size());
    blink = 0;
}

void CellEditor::DeleteSelection() {
    if (!HasSelection()) return;
    const int from = SelectionStart();
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(SelectionEnd() - from));
    caret = anchor = from;
}

void CellEditor::Insert(std::string_view s) {
    text.insert(static_cast<std::size_t>(caret), s);
    caret += static_cast<int>(s.size());
    anchor = caret;
}

bool CellEditor::Type(char ch) {
    if (!IsEditorChar(ch)) return false;
    DeleteSelection();
    // At the 16-character limit a legal character is dropped after the selection is deleted, and
    // the call still returns true.
    if (static_cast<int>(text.size()) < kEditorMaxChars) Insert(std::string_view(&ch, 1));
    return true;
}

void CellEditor::Backspace() {
    if (HasSelection()) {
        DeleteSelection();
    } else if (caret > 0) {
        text.erase(static_cast<std::size_t>(caret - 1), 1);
        anchor = --caret;
    }
}

void CellEditor::Delete() {
    if (HasSelection())
        DeleteSelection();
    else if (caret < static_cast<int>(text.size()))
        text.erase(static_cast<std::size_t>(caret), 1);
}

void CellEditor::MoveCaretTo(int index, bool extend) {
    caret = std::clamp(index, 0, static_cast<int>(text.size()));
    if (!extend) anchor = caret;
}

void CellEditor::SelectAll() {
    anchor = 0;
    caret = static_cast<int>(text.size());
}

void CellEditor::Paste(std::string_view clipboard) {
    const std::size_t cut = clipboard.find_first_of("\t\n");
    if (cut != std::string_view::npos) clipboard = clipboard.substr(0, cut);
    std::string kept;
    for (char ch : clipboard) {
        if (ch == ',') ch = '.';
        if ((ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == ' ') kept += ch;
    }
    DeleteSelection();
    // Once the selection is gone, the room is 16 minus the current length, and min keeps the
    // subtraction from wrapping. With 10 characters present, a 12-character paste keeps its first
    // 6.
    const std::size_t room =
        static_cast<std::size_t>(kEditorMaxChars) - std::min(text.size(), std::size_t{16});
    if (kept.size() > room) kept.resize(room);
    Insert(kept);
}

int CellEditor::BoundaryAt(int x) const {
    const int n = static_cast<int>(text.size());
    if (static_cast<int>(boundaries.size()) != n + 1) return n;
    int best = 0;
    // A position is kept only when strictly nearer, so ties go to the lower index: with boundaries
    // {0, 10, 20} and x = 15, the result is 1.
    for (int i = 1; i <= n; ++i)
        if (std::abs(boundaries[static_cast<std::size_t>(i)] - x) <
            std::abs(boundaries[static_cast<std::size_t>(best)] - x))
            best = i;
    return best;
}

std::string CellEditor::SelectedText() const {
    return text.substr(static_cast<std::size_t>(SelectionStart()),
                       static_cast<std::size_t>(SelectionEnd() - SelectionStart()));
}

std::optional<double> CellEditor::ReadNumber(std::string_view input) {
    std::string cleaned;
    bool commaReplaced = false;
    for (char ch : input) {
        if (ch == ' ' || ch == '\t') continue;
        // Only the first comma becomes a point, so "1 234,5" reads as 1234.5. In "1,2,3" the
        // second comma ends the number at 1.2.
        if (ch == ',' && !commaReplaced) {
            ch = '.';
            commaReplaced = true;
        }
        cleaned += ch;
    }
    return ReadDecimal(cleaned);
}

} // namespace zavo
