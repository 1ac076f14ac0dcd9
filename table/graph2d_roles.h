#pragma once
// Which sheet axis the 2D graph plots left to right and which one gives its curves.
#include "table/graph2d_state.h"
#include "table/sheet.h"

namespace zavo {

// The graph's first and second axis: X and Y, or Y and X when the sheet swaps them.
int FirstGraphAxis(const CSheet& sheet);
int SecondGraphAxis(const CSheet& sheet);

// Sets graphMode, firstAxis, secondAxis, horizontalAxis, curveAxis and curveCount for the shown sheet.
void AssignAxisRoles(Graph2D& graph, const CSheet& sheet);

} // namespace zavo
