/*
 * Decides from the block's controller state and chip identity alone whether its sensor values are
 * real readings.
 */
#include "monitor/measuring.h"

#include "monitor/state_line.h"

namespace zavo {

bool SensorMeasuring(const MonitorValues& values) {
    if (values.state >= kControllerResetChip && values.state <= kControllerMainStarts) return false;
    if (values.state == kControllerDiagnosis && (values.cjIdent & kCjIdentMask) != kCjIdentValue)
        return false;
    return true;
}

} // namespace zavo
