#pragma once
// Rectangles of every item a pointer can hit in the grid (header items, selector strips, cells), built
// once per relayout. The control keeps two: one with all items (scrolled-out ones at their virtual
// positions, used while a selection drag runs) and one with the shown items only (used for presses).
// The 2D graph builds a third one of small point rectangles over the cells, so that the same selection
// code serves its rubber band.
#include <array>
#include <cstdint>

#include "table/sheet_limits.h"

namespace zavo {

struct ItemRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool present = false;

    // Right and bottom edges are exclusive, so neighbouring items never both claim a pixel.
    bool Contains(int x, int y) const { return present && x >= left && x < right && y >= top && y < bottom; }
};

// Kinds of item, as bits: what HitTest reports and what TSel::mode selects.
inline constexpr int kHitCell = 0x01;
inline constexpr int kHitXHeader = 0x02;
inline constexpr int kHitYHeader = 0x04;
inline constexpr int kHitColumnStrip = 0x08;
inline constexpr int kHitRowStrip = 0x10;

struct HitLayout {
    int width = 0; // the area (the control's client size)
    int height = 0;
    int columnCount = 0;
    int rowCount = 0;
    bool cellsEnabled = true;
    bool xHeadersEnabled = true;
    bool yHeadersEnabled = true;
    bool columnStripsEnabled = true;
    bool rowStripsEnabled = true;
    int lastHitColumn = -2;
    int lastHitRow = -2;
    std::array<ItemRect, kMaxColumns> xHeaders{};
    std::array<ItemRect, kMaxRows> yHeaders{};
    std::array<ItemRect, kMaxColumns> columnStrips{};
    std::array<ItemRect, kMaxRows> rowStrips{};
    std::array<ItemRect, kCellCount> cells{};

    void Clear(); // every item absent, counts 0, all kinds enabled
    ItemRect& Cell(int column, int row) { return cells[static_cast<std::size_t>(column + kRowStride * row)]; }
    const ItemRect& Cell(int column, int row) const {
        return cells[static_cast<std::size_t>(column + kRowStride * row)];
    }
};

struct HitResult {
    int kinds = 0; // bits kHit*
    int column = -2;
    int row = -2;
};

struct HitItemResult {
    int kind = 0; // kHitCell, kHitXHeader, kHitYHeader or 0
    int column = -2;
    int row = -2;
};

// Every kind of item under (x, y), with the column and row hit (also remembered in the layout).
HitResult HitTest(HitLayout& layout, int x, int y);
// The single item under (x, y): a cell (c, r), an X header item (c, -1), a Y header item (-1, r), or
// nothing (0, -2, -2). Strips count as nothing here.
HitItemResult HitItem(HitLayout& layout, int x, int y);

} // namespace zavo
