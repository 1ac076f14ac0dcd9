#pragma once
// The monitor display as plain text, in a language: for the command line and for logs. The window
// draws the same model with its widgets.
#include <string>

#include "monitor/monitor_display.h"

namespace zavo {

// One block as a few lines: the live values, the state line and the settings comparison (as the
// status lines would show them), and the diagnostic words when test mode is on. Nothing before the
// first block.
std::string RenderMonitorText(const MonitorDisplay& display, int language);

} // namespace zavo
