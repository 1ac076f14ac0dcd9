#pragma once
// The decode's context taken from the working parameter image.
#include <cstdint>

#include "monitor/monitor_display.h"
#include "params/param_image.h"

namespace zavo {

// The bar-graph settings (LindSet, AindSet) of an image.
BarGraphSettings BarGraphSettingsOf(const ParamImage& image);

// Context for the decode: the image's bar-graph settings, the PC's SettingsSignature as last
// recomputed (not recomputed here: undo and redo leave it until the next commit) and test mode.
MonitorContext MonitorContextOf(const ParamImage& image, uint16_t pcSignature, bool testMode);

} // namespace zavo
