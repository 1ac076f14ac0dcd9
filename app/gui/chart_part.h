#pragma once
// The part of the main window that is the "Chart" tab (the live chart and the recording viewer) and
// File > "Open recording…".
#include <memory>

#include "app/gui/form_part.h"

namespace zavo {

std::unique_ptr<FormPart> MakeChartPart();

} // namespace zavo
