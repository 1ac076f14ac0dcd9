#pragma once
// PaintControl: everything the table control draws, in its order, as one list of primitives: the control
// colour, the table view, the 2D or 3D graph, the sheet tabs or the title line, and the view-switch
// icon. The widget paints the list into its back buffer and adds the caret.
#include "table/graph_primitives.h"
#include "table/tab_core.h"

namespace zavo {

inline constexpr int kTitleLeft = 10;
inline constexpr int kTitleTop = 3;
inline constexpr int kNarrowTableWidth = 200; // a narrower table puts its title at x = 0
inline constexpr int kCheckBoxTop = 9;
inline constexpr int kCheckBoxIndent = 3;
inline constexpr int kCheckBoxTextShift = 25;
inline constexpr int kTabTextRaise = 16; // a tab's text starts this far above its bottom

struct ControlPaintStyle {
    int language = 0;
    Rgb controlColour{240, 240, 240};
    const TextMetrics* metrics = nullptr; // required
    Rgb text{0, 0, 0};                    // texts on the control colour (dark themes: light)
};

// Recomputes the shown graph and lays the cell editor's text out, then appends the whole control to
// `out` (not cleared).
void PaintControl(TabCore& core, const ControlPaintStyle& style, GraphPrimitives& out);

// Left edge of the title line: 10, or 0 when the table is narrower than 200 pixels.
int TitleLeft(const TabCore& core);

} // namespace zavo
