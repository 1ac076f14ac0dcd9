#pragma once
// The part of the main window that offers the units' backups and the programming report: File > Unit
// history…, File > Programming report….
#include <memory>

#include "app/gui/form_part.h"

namespace zavo {

std::unique_ptr<FormPart> MakeUnitHistoryPart();

} // namespace zavo
