#pragma once
// Dragging in the 2D graph: a point (with the points that move with it) or a marker line follows the
// pointer in raw value steps, through normalisation; when the ranges grow or shrink on the way, the
// graph is laid out again and the pointer is put back on the dragged item.
#include <span>

#include "table/graph2d_state.h"
#include "table/sheet.h"

namespace zavo {

// Left press on the hovered item: starts a drag (remembering the grab offset and the item's values) and
// returns true; the control then opens a change batch. A point whose horizontal and data axes are both
// not editable, or no hovered item, starts nothing.
bool BeginDrag2D(Graph2D& graph, const CSheet& sheet, const LiveValues& live, int x, int y);

// Left release: ends the drag; true when one was running (the control closes the batch).
bool EndDrag2D(Graph2D& graph);

// Clamps the auxiliary markers of an RPM table into their limits: marker 1 into the data limits,
// markers 2 and 3 into the X limits (each with its sheet flag and an X axis named "RPM").
void ClampMarkers(const CSheet& sheet, LiveValues& live);

struct Drag2DStep {
    bool changed = false;     // values changed: repaint (the control reports the batch at release)
    bool movePointer = false; // the scales changed: put the pointer at (pointerX, pointerY) and ignore
    int pointerX = 0;         // the move this causes once
    int pointerY = 0;
};

// Pointer move while dragging. `sheets[shown]` is the shown sheet; the ranges and layout are computed
// again over `sheets` after a change. Shift and Ctrl widen the group of points that move together.
Drag2DStep DragTo2D(Graph2D& graph, std::span<CSheet> sheets, int shown, LiveValues& live, int x, int y,
                    bool shift, bool ctrl);

} // namespace zavo
