#pragma once
// Whether the unit's lambda, AFR and oxygen values are measurements. While the controller starts (the
// sensor chip reset, the sensor warming up, the chip initialised, the main cycle starting) the unit
// sends placeholders in their place (lambda 0), and a sensor chip that does not identify itself
// measures nothing either. The window shows "—" and a parked needle instead of those numbers.
#include <cstdint>

#include "monitor/monitor_record.h"

namespace zavo {

// Controller states of the monitor block (MonState).
inline constexpr uint8_t kControllerNoState = 0; // no state reported (older units): the values stand as sent
inline constexpr uint8_t kControllerResetChip = 1;
inline constexpr uint8_t kControllerWarmingUp = 2;
inline constexpr uint8_t kControllerInitChip = 3;
inline constexpr uint8_t kControllerMainStarts = 4;
inline constexpr uint8_t kControllerDiagnosis = 5; // measuring; the chip's diagnosis is reported

// False in the four start-up states and in state 5 with a chip that fails to identify itself; true
// otherwise (state 0 of units that report none, and unknown states, keep the values as sent).
bool SensorMeasuring(const MonitorValues& values);

} // namespace zavo
