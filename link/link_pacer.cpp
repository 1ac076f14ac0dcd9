/*
 * Catches the link engine up to the caller's clock tick, and tells how long the link thread may
 * sleep.
 */
#include "link/link_pacer.h"

#include <algorithm>

#include "link/link_timing.h"

namespace zavo {

void LinkPacer::RunUpTo(uint32_t now) {
    if (static_cast<int32_t>(now - last_) <= 0) return;
    // Ticks between last_ and now are only counted; now itself gets the poll and the full step.
    for (uint32_t tick = last_ + 1; tick != now; ++tick) engine_.CountTick();
    com_.Poll(now);
    engine_.Step(now);
    last_ = now;
}

uint32_t LinkPacer::NextDue() const {
    const uint32_t due = std::clamp<uint32_t>(engine_.TicksUntilDue(last_), 1, kLinkLongestSleepTicks);
    return last_ + due;
}

} // namespace zavo
