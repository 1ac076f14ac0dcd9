#pragma once
// The port hand-over: another program (a loader that reprograms the unit's firmware) asks for the
// unit's port, and later gives it back. The window receives (port, code) and calls HandleHandOver on
// the UI thread; the window sets its caption by the action returned.
#include <cstdint>

#include "link/com_data.h"
#include "link/discovery.h"
#include "link/link_timing.h"

namespace zavo {

inline constexpr uint32_t kHandOverRelease = 0x7FFFFFA1;  // release the port
inline constexpr uint32_t kHandOverRestart = 0x7FFFFFA2;  // restart the unit into its loader, then release
inline constexpr uint32_t kHandOverTakeBack = 0x7FFFFFA4; // take the port back

enum class HandOverAction {
    Ignored,   // another port, or an unknown code
    Released,  // caption: title, file, "(Disconnected by bootloader)"
    Restarted, // the same caption; the restart frames went out first (when a unit was connected)
    TakenBack, // the normal caption again (apply-language routine)
};

// Whether a hand-over for `port` concerns us: the selected port, or in automatic mode the port of
// the last identified unit.
bool HandOverApplies(const Discovery& discovery, int port);

// Sends the restart-into-loader command frame three times, 10 ms apart, directly on the link port
// (not as an engine operation). Returns the number of frames written in full; nothing is sent when
// `linkId` is 0.
int SendRestartFrames(COMData& com, int linkId, const Sleeper& sleep = SleepMs);

HandOverAction HandleHandOver(Discovery& discovery, COMData& com, int port, uint32_t code,
                              const Sleeper& sleep = SleepMs);

} // namespace zavo
