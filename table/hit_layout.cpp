/*
 * Resolves a pointer position against a HitLayout. HitTest limits the layout's counts to the array
 * sizes, finds the first cell that contains the point in row-major order, then ORs in every header
 * and strip that also contains it and records the final column and row in the layout. HitItem
 * reduces that to one item, preferring a cell, then an X header, then a Y header.
 */
#include "table/hit_layout.h"

namespace zavo {

// Assigning a default-constructed layout resets every item, count, enable flag and last hit in one
// step.
void HitLayout::Clear() {
    *this = HitLayout{};
}

HitResult HitTest(HitLayout& layout, int x, int y) {
    HitResult hit;
    const int columns = layout.columnCount < kMaxColumns ? layout.columnCount : kMaxColumns;
    const int rows = layout.rowCount < kMaxRows ? layout.rowCount : kMaxRows;
    if (layout.cellsEnabled) {
        // The hit.kinds == 0 test ends the row loop once the inner break has found a cell.
        for (int r = 0; r < rows && hit.kinds == 0; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (layout.Cell(c, r).Contains(x, y)) {
                    hit = {kHitCell, c, r};
                    break;
                }
            }
        }
    }
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Header hits override the cell's coordinates: an X header gives (c, -1), and a Y header,
        // checked later, gives (-1, r) and wins when both match.
        if (layout.xHeadersEnabled && layout.xHeaders[i].Contains(x, y)) {
            hit.kinds |= kHitXHeader;
            hit.column = c;
            hit.row = -1;
        }
        if (layout.columnStripsEnabled && layout.columnStrips[i].Contains(x, y)) {
            hit.kinds |= kHitColumnStrip;
            hit.column = c;
        }
    }
    for (int r = 0; r < rows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (layout.yHeadersEnabled && layout.yHeaders[i].Contains(x, y)) {
            hit.kinds |= kHitYHeader;
            hit.column = -1;
            hit.row = r;
        }
        if (layout.rowStripsEnabled && layout.rowStrips[i].Contains(x, y)) {
            hit.kinds |= kHitRowStrip;
            hit.row = r;
        }
    }
    layout.lastHitColumn = hit.column;
    layout.lastHitRow = hit.row;
    return hit;
}

HitItemResult HitItem(HitLayout& layout, int x, int y) {
    const HitResult hit = HitTest(layout, x, y);
    if (hit.kinds & kHitCell) return {kHitCell, hit.column, hit.row};
    if (hit.kinds & kHitXHeader) return {kHitXHeader, hit.column, -1};
    if (hit.kinds & kHitYHeader) return {kHitYHeader, -1, hit.row};
    return {};
}

} // namespace zavo
