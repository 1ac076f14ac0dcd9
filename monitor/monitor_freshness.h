#pragma once
// Whether the monitor values on show are live: a unit is connected and its last monitor block came
// within the last three seconds (the same time after which the settings comparison line goes). Values
// that are not live stay on show (and on the printout) but are drawn greyed, so that the last values
// of a unit that went away are never taken for the present ones.
#include <cstdint>

namespace zavo {

inline constexpr int64_t kMonitorStaleTicks = 60; // UI ticks of 50 ms: 3 s

class MonitorFreshness {
  public:
    // A block was decoded on this UI tick.
    void BlockDecoded(int64_t uiTick) {
        lastBlockTick_ = uiTick;
        anyBlock_ = true;
    }
    // The link dropped the unit: what was shown is old at once, even if a new unit comes quickly.
    void Disconnected() { anyBlock_ = false; }
    // Live on `uiTick` with the link in `linkState` (0: no unit).
    bool Live(int64_t uiTick, int linkState) const {
        return linkState != 0 && anyBlock_ && uiTick - lastBlockTick_ <= kMonitorStaleTicks;
    }

  private:
    int64_t lastBlockTick_ = 0;
    bool anyBlock_ = false;
};

} // namespace zavo
