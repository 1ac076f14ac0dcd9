#pragma once
// The part of the main window that records the live values (recording_controls.h).
#include <memory>

#include "app/gui/form_part.h"

namespace zavo {

std::unique_ptr<FormPart> MakeRecordingPart();

} // namespace zavo
