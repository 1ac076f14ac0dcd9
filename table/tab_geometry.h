#pragma once
// The table control's layout in client pixels (margins, table origin, header sizes, cell size, shown
// counts, scroll bars, the area of a graph), computed by Relayout.
#include "table/hit_layout.h"

namespace zavo {

// Creation flags of a table control.
inline constexpr int TF_TOOLBAR = 0x01;
inline constexpr int TF_VIEW_TABLE = 0x10;
inline constexpr int TF_VIEW_2D = 0x20;
inline constexpr int TF_VIEW_3D = 0x40;
inline constexpr int TF_TITLE = 0x100;
inline constexpr int TF_POSITION_BUTTONS = 0x1000;

// Views.
inline constexpr int kViewNone = 0;
inline constexpr int kViewTable = 1;
inline constexpr int kView2D = 2;
inline constexpr int kView3D = 4;

// Fixed sizes of the layout.
inline constexpr int kMarginLeft = 10;
inline constexpr int kMarginRight = 27;
inline constexpr int kMarginBottom = 27;
inline constexpr int kMarginTopPlain = 10; // one sheet, no toolbar, no title
inline constexpr int kStripWidth = 15;
inline constexpr int kYHeaderWidth = 65;
inline constexpr int kTabStripHeight = 20;
inline constexpr int kToolbarHeight = 31;
inline constexpr int kToolbarTop = 5;
inline constexpr int kToolbarTopBelowTabs = 25;
inline constexpr int kScrollBarThickness = 15;
inline constexpr int kTableEdgeSpace = 5;        // beyond the last cell
inline constexpr int kPositionButtonsLeft = 220; // the "Beginning" button of TF_POSITION_BUTTONS
inline constexpr int kGraphBesideMinimum = 100;
inline constexpr int kCaptionBoxHeight = 28; // the data axis caption above a collapsed X axis's column
inline constexpr int kCaptionGap = 2;        // between a caption box and the cells
inline constexpr int kCaptionInsetX = 67;    // left edge of that box from the table's left edge
inline constexpr int kViewIconSize = 12;     // the view-switch icon of a control without toolbar
inline constexpr int kViewIconLeft = 10;     // its left edge this far left of the left margin
inline constexpr int kViewIconRight = 2;     // its clickable area ends this far right of the margin
inline constexpr int kViewIconRaise = 2;     // its top this far above the bottom of the shown rows
inline constexpr int kDefaultVisibleColumns = 15;
inline constexpr int kDefaultVisibleRows = 10;

struct ScrollBarPlace {
    bool shown = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int total = 0;
    int page = 0;
    int position = 0;
};

struct GraphPlace {
    int left = kMarginLeft;
    int top = kMarginTopPlain;
    int right = kMarginRight; // margins from the control's right and bottom edges
    int bottom = kMarginBottom;
};

struct TabGeometry {
    int width = 0; // client size
    int height = 0;
    int top = kMarginTopPlain;
    int toolbarTop = kToolbarTop;
    int tableX = kMarginLeft;
    int tableY = kMarginTopPlain;
    int headerHeight = 0; // X header row
    int cellsX = 0;
    int cellsY = 0;
    double columnWidth = 0.0;
    double rowHeight = 0.0;
    int shownColumns = 0;
    int shownRows = 0;
    int tableRight = 0; // the table's own right and bottom edges
    int tableBottom = 0;
    bool needsHorizontalBar = false;
    bool needsVerticalBar = false;
    ScrollBarPlace horizontal;
    ScrollBarPlace vertical;
    GraphPlace graph;

    // Right and bottom edges of the shown cells.
    int CellsRight() const { return cellsX + static_cast<int>(shownColumns * columnWidth); }
    int CellsBottom() const { return cellsY + static_cast<int>(shownRows * rowHeight); }
};

} // namespace zavo
