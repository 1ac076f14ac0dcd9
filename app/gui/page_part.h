#pragma once
// The part of the main window that is the parameter page: its controls on the "Zavo" tab, bound to the
// image and the commit machinery, refreshed and read back with the window, its texts in the current
// language, and its steps of the 50 ms tick (Vdd/Vref "?", the tables, the filters' "OFF").
#include <memory>

#include "app/gui/form_part.h"

namespace zavo {

std::unique_ptr<FormPart> MakePagePart();

} // namespace zavo
