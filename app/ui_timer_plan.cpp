#include "app/ui_timer_plan.h"

namespace zavo {

int UiTimerIntervalMs(bool sessionQuiet, bool windowQuiet, std::chrono::milliseconds sinceInput) {
    // A negative time (the clock the caller reads went back) counts as input just now.
    const bool untouched = sinceInput >= kQuietAfterInput;
    return sessionQuiet && windowQuiet && untouched ? kQuietTimerMs : kBusyTimerMs;
}

} // namespace zavo
