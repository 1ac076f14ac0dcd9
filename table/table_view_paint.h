#pragma once
// PaintTable: the grid face of the table control as an ordered list of primitives (backgrounds and
// bevels, grid lines, axis captions, strips and the select-all square, the selection tint and corner
// marks, live position rings, the current box with its fill handle, outlines, values, the in-place
// editor's text, counts, the spinner and the view-switch icon). The widget only paints the list.
#include <string>

#include "table/graph_primitives.h"
#include "table/tab_core.h"

namespace zavo {

// The table view's palette (red, green, blue).
inline constexpr Rgb kTableBevelLight{255, 255, 255};
inline constexpr Rgb kTableBevelDark{192, 192, 192};
inline constexpr Rgb kTableGridLine{212, 214, 228};
inline constexpr Rgb kTableSelectedTint{236, 238, 244};
inline constexpr Rgb kTableEditorSelection{68, 136, 255};
inline constexpr Rgb kTablePartlySelected{192, 192, 192};
inline constexpr Rgb kTableFullySelected{128, 128, 128};
inline constexpr Rgb kTableCornerMark{68, 244, 136};
inline constexpr Rgb kTablePreviewMark{170, 170, 0};
inline constexpr Rgb kTableLiveValid{68, 244, 68};
inline constexpr Rgb kTableLivePartlyValid{244, 244, 68};
inline constexpr Rgb kTableTextGrey{128, 128, 128};

// Fonts of the grid: values 1.4 x the control font in bold; values of an axis that may not be edited
// 1.2 x in italics; the counts bold at 10 points.
inline constexpr TextFont kTableValueFont{kControlFont, 1.4F, kTextBold};
inline constexpr TextFont kTableFixedValueFont{kControlFont, 1.2F, kTextItalic};
inline constexpr TextFont kTableCountFont{10, 1.0F, kTextBold};

struct TablePaintStyle {
    int language = 0;
    Rgb controlColour{240, 240, 240};
    const TextMetrics* metrics = nullptr; // required
    Rgb text{0, 0, 0};                    // texts on the control colour (dark themes: light)
};

// The text the grid shows for an item (c, -1) X header, (-1, r) Y header or a cell: its value with the
// axis unit when the axis shows units, a coded axis's text, a percentage in percent mode.
std::string ItemText(const CSheet& sheet, int column, int row, int language);

// Lays the running editor's text out in its item (text origin, height and the caret positions between
// its characters), so that caret, pointer clicks and the text selection meet the painted characters.
void LayoutEditorText(TabCore& core, const TextMetrics& metrics);

// Appends the table view to `out` (which is not cleared). Needs the control's layout (Relayout) and, for
// the editor, LayoutEditorText.
void PaintTable(const TabCore& core, const TablePaintStyle& style, GraphPrimitives& out);

} // namespace zavo
