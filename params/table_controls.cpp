#include "params/table_controls.h"

namespace zavo {

bool TableControlList::Add(TabCore& core) {
    if (static_cast<int>(controls_.size()) >= kMaxTableControls) return false;
    core.autoscroll = &autoscroll_;
    controls_.push_back(&core);
    repaintAll_ = true;
    return true;
}

void TableControlList::Tick(const TableLiveInput& live) {
    for (TabCore* core : controls_) {
        if (repaintAll_) core->repaintRequested = true;
        if (!core->active) continue;
        core->liveValues.liveAfr = live.afr;
        core->liveValues.liveLambda = live.lambda;
        core->liveValues.liveU = live.u;
        core->liveValues.bits = live.noLiveData ? kLiveNoData : 0;
        core->language = live.language;
        core->Tick();
    }
    repaintAll_ = false;
}

} // namespace zavo
