#pragma once
// What the table control does to a sheet's values: increments, interpolation, inserting and deleting
// rows and columns, the fill and copy gestures, and the exchange of tables through the clipboard.
// Every operation reports its change through the control's change protocol, which normalises the
// axes, clamps the data and tells the owner once per burst or batch.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/clipboard_port.h"
#include "table/tab_core.h"
#include "table/table_texts.h"

namespace zavo {

// ----- increments and interpolation -----

// +1 / -1 on the selection, or without one on the live cell (or on marker 1 left of the first RPM
// column).
void Increment(TabCore& core, int step);
// Whether Increment would change something: an editable target in the selection, or without a
// selection a live cell of an editable data axis (the Tools menu's plus and minus entries).
bool IncrementPossible(const TabCore& core);
// Whether Interpolate would act: more than two selected items of an editable axis forming an
// interpolation rectangle.
bool InterpolationPossible(const TabCore& core);
// +1 / -1 on the live cell (or marker 1) whatever is selected: the 3D view's wheel over its legend.
void IncrementLiveValue(TabCore& core, int step);
// Increments one cell by `step` cell steps as one coalescing operation (the 2D graph's wheel over an
// unselected point).
void IncrementCell(TabCore& core, int column, int row, int step);

// The values Interpolate would produce for the selection's interpolation rectangle: `out` receives a
// copy of the selected kind's values (X values, Y values or the 1500 cells) with the rectangle
// interpolated. False when the selection forms no interpolation rectangle.
bool InterpolationPreview(const CSheet& sheet, std::vector<int32_t>& out);
// Replaces the inside of the rectangle by the interpolation (one batch). Needs more than two selected
// items forming an interpolation rectangle on an editable axis.
void Interpolate(TabCore& core);

// ----- rows and columns -----

// Inserts a column (kAxisX) or row (kAxisY) at `position` (0..count), the mean of its neighbours.
TableMessage InsertLine(TabCore& core, int axis, int position);
// Deletes one column or row inside a running batch; false when the axis may not shrink.
bool DeleteLine(TabCore& core, int axis, int index);
// Deletes every fully selected column or row as one batch.
void DeleteSelectedLines(TabCore& core, int axis);
// Where "Insert row here" / "Insert column here" inserts for a pointer position: the nearest boundary.
int InsertPositionAt(const TabCore& core, int axis, int x, int y);
// Number of fully selected columns or rows (what "Delete rows (n)" offers).
int FullySelectedLines(const TabCore& core, int axis);

// ----- gestures -----

// Applies the running fill or copy gesture (core.gesture) to the selection's box.
void ApplyDrag(TabCore& core);
// The fill target for a pointer offset of (dx, dy) whole columns and rows from the press.
ItemBox FillTarget(const CSheet& sheet, const ItemBox& source, int dx, int dy);
// The copy target: the source shifted by (dx, dy) and pushed back inside the table.
ItemBox CopyTarget(const CSheet& sheet, const ItemBox& source, int dx, int dy);

// ----- clipboard texts -----

// The text of the selection (cells, X header items or Y header items), decimal commas for Czech;
// empty when there is nothing to copy.
std::string SelectionText(const CSheet& sheet, int language);
// The plain table and the table text of the whole sheet.
struct TableTexts {
    std::string plain;
    std::string table;
};
TableTexts BuildTableTexts(const CSheet& sheet, int language);

// Command 0: the editor's selected text, or the selection's text. False when nothing was copied.
bool CopySelection(TabCore& core);
// Command 1: both texts in one opening.
bool CopyTable(TabCore& core);
// Command 2: table text first, plain text otherwise; into the running editor, or into the table.
TableMessage Paste(TabCore& core);

// ----- paste parsers (also used by the fuzz targets) -----

inline constexpr std::size_t kMaxNumberChars = 64;

// A number found in a pasted text at (column, row) relative to where the paste starts. Plain text:
// both offsets from 0. Table text grid: column and row from -1 (the X line and the Y column).
struct PastedNumber {
    int column = 0;
    int row = 0;
    double value = 0.0;
};

// Reads a plain text: tabs and runs of spaces (after a number on the line) move one column, line feeds
// one row. Numbers beyond the table's capacity are left out.
std::vector<PastedNumber> ParsePlainText(std::string_view text);

struct TableTextHeader {
    bool hasLabelX = false;
    bool hasLabelY = false;
    bool hasLabelData = false;
    std::string labelX;
    std::string labelY;
    std::string labelData;
    bool hasSizeX = false;
    bool hasSizeY = false;
    long long sizeX = 0;
    long long sizeY = 0;
    char onlyXY = 0;           // 'X', 'Y' or 0
    std::size_t gridStart = 0; // offset of the first grid line
};
TableTextHeader ParseTableHeader(std::string_view text);
// Reads the grid from header.gridStart: the first line is row -1 (X values after a leading tab), each
// line starts in column -1 (its Y value). Items beyond the capacity are left out.
std::vector<PastedNumber> ParseTableGrid(std::string_view text, std::size_t start);

// Pastes a plain text into the selection's start (the thousandths rule for cells).
void PastePlainText(TabCore& core, std::string_view text);
// Pastes a table text; a needed resize that is not allowed gives DimensionsNotEqual.
TableMessage PasteTableText(TabCore& core, std::string_view text);

} // namespace zavo
