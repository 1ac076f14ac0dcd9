#pragma once
// The part of the main window with the live monitor (labels, gauges, bands, the indicator dial), the
// parameter controls outside the page (the two check boxes, the bar-graph group) and undo/redo, tied
// into the window's life: built in FormCreate, refreshed with the page, ticked by Timer1.
#include <memory>

#include "app/gui/form_part.h"

namespace zavo {

std::unique_ptr<FormPart> MakeWidgetsPart();

} // namespace zavo
