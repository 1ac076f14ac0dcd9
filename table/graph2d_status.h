#pragma once
// The 2D graph's status text (shown by the control as its hint): the hovered or dragged point's values
// with their axis names, or the value of a marker, in the current language.
#include <optional>
#include <string>

#include "table/graph2d_state.h"
#include "table/sheet.h"

namespace zavo {

// The text for the dragged item (while dragging) or the hovered one; nullopt when there is none (or for
// marker 3), so that the text keeps its last content.
std::optional<std::string> StatusText2D(const Graph2D& graph, const CSheet& sheet, const LiveValues& live,
                                        int language);

// The label of curve `curve` (its value on the curve axis, or its text for a coded axis).
std::string CurveLabel(const Graph2D& graph, const CSheet& sheet, int curve, int language);

} // namespace zavo
