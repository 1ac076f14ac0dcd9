#pragma once
// The selection of a sheet (one per sheet, shared by the table view and the graph views): a state word
// per item, the drag that is marking items, the box of the latest marking, the keyboard anchor and the
// interpolation rectangle that a committed block of cells (or a run of header items) forms.
#include <array>
#include <cstdint>

#include "table/hit_layout.h"
#include "table/sheet_limits.h"

namespace zavo {

// Bits of an item's state.
inline constexpr uint16_t kItemSelected = 0x1;
inline constexpr uint16_t kItemPending = 0x2; // inside the rectangle of the running drag
inline constexpr uint16_t kItemCorner = 0x4;  // corner of the interpolation rectangle

// Values of TSel::mode (what the running drag selects) and TSel::kind (what is selected).
inline constexpr int kSelNothing = 0;
inline constexpr int kSelCells = 0x01;
inline constexpr int kSelXHeaders = 0x02;
inline constexpr int kSelYHeaders = 0x04;
inline constexpr int kSelColumns = 0x08; // whole columns by their strips (selects cells)
inline constexpr int kSelRows = 0x10;    // whole rows by their strips (selects cells)
inline constexpr int kSelDragRunning = 0x100;
inline constexpr int kSelDragInGraph = 0x200;
inline constexpr int kSelModeMask = 0xFF;

// Shortest run (rows or columns) that makes a committed block an interpolation rectangle.
inline constexpr int kMinInterpolationRun = 3;

struct GridPoint {
    int x = -1;
    int y = -1;
};

struct GridItem {
    int column = -2;
    int row = -2;
};

// Lowest and highest column and row of marked items; -2 = no box, -1 = the header dimension.
struct ItemBox {
    int lowColumn = -2;
    int lowRow = -2;
    int highColumn = -2;
    int highRow = -2;
    bool Empty() const { return lowColumn == -2; }
};

// Columns left..right and rows top..bottom; -1 for the dimension header items do not have.
struct InterpolationRect {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

class TSel {
  public:
    int mode = 0;
    int kind = kSelNothing;
    std::array<uint16_t, kMaxColumns> columnStates{};
    std::array<uint16_t, kMaxRows> rowStates{};
    std::array<uint16_t, kCellCount> cellStates{};
    int interpolationReady = 0;
    InterpolationRect rectangle;
    GridPoint anchorPoint;
    GridPoint currentPoint;
    ItemBox box;
    GridItem anchorItem;
    GridItem movingItem;
    int count = 0;

    // Forgets every state bit, the box, the rectangle and the drag.
    void ClearSelection();
    // Starts a drag at `point` over the shown-items layout. Neither or both modifiers: a fresh selection;
    // Ctrl: adds; Shift: extends from the previous drag's anchor point. False when nothing was hit.
    bool BeginDrag(HitLayout& shown, GridPoint point, bool shift, bool ctrl);
    // Moves the running drag to `point` over the all-items layout; true when any state changed.
    bool DragTo(const HitLayout& all, GridPoint point);
    // Pending items become selected, the interpolation rectangle is found, the drag ends.
    void CommitSelection();
    // Keyboard and command selection: the item alone, or the block from the anchor item to (c, r).
    // Both leave the items pending; CommitSelection makes them selected.
    void SelectItem(int column, int row);
    void SelectRange(int column, int row);
    // Marks one item pending without touching others (commands that select whole lines).
    void MarkItem(int column, int row);
    // Moves the anchor point by scrolled pixels during a drag.
    void ShiftAnchor(int dx, int dy);

    // State of an item: (c, -1) X header, (-1, r) Y header, else a cell; 0 outside the grid and for
    // the corner (-1, -1).
    uint16_t ItemState(int column, int row) const;
    bool IsSelected(int column, int row) const { return (ItemState(column, row) & kItemSelected) != 0; }
    bool Empty() const { return count == 0; }
    bool DragRunning() const { return (mode & kSelDragRunning) != 0; }

    // Recomputes `box` from the pending items (or, without any, from the selected ones).
    void RecomputeBox();
    // Recomputes `count` from the state words.
    void Recount();

  private:
    uint16_t* StateRef(int column, int row);
    void MarkPendingInRect(const HitLayout& all, int left, int top, int right, int bottom, bool& changed);
    void FindInterpolationRectangle();
};

} // namespace zavo
