/*
 * Keeps the main window's table controls and gives each the shared autoscroll flag when it is
 * added. On each tick it copies the live values into every active control before running that
 * control's tick.
 */
#include "params/table_controls.h"

namespace zavo {

bool TableControlList::Add(TabCore& core, std::function<void()> tick) {
    if (static_cast<int>(controls_.size()) >= kMaxTableControls) return false;
    core.autoscroll = &autoscroll_;
    controls_.push_back(&core);
    ticks_.push_back(std::move(tick));
    repaintAll_ = true;
    return true;
}

void TableControlList::Tick(const TableLiveInput& live) {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        TabCore* core = controls_[i];
        // The repaint request reaches inactive controls too, because the flag is cleared only
        // after this loop.
        if (repaintAll_) core->repaintRequested = true;
        if (!core->active) continue;
        core->liveValues.liveAfr = live.afr;
        core->liveValues.liveLambda = live.lambda;
        core->liveValues.liveU = live.u;
        core->liveValues.bits =
            (live.noLiveData ? kLiveNoData : 0) | (live.lambdaMeasured ? 0 : kLiveLambdaInvalid);
        core->language = live.language;
        if (ticks_[i])
            ticks_[i]();
        else
            core->Tick();
    }
    repaintAll_ = false;
}

} // namespace zavo
