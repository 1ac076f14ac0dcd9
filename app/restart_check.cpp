#include "app/restart_check.h"

namespace zavo {

void RestartCheck::Tick() {
    switch (state_) {
    case State::RestartRunning:
        if (session_.sequencer().Busy()) return;
        // A link that is still up proves nothing: monitor answers may be the old firmware's last ones.
        session_.discovery().Disconnect();
        deadline_ = session_.uiTick() + limitTicks_;
        state_ = State::Identifying;
        return;
    case State::Identifying:
        if (session_.LinkState() != kLinkNone)
            state_ = State::Back;
        else if (session_.uiTick() >= deadline_)
            state_ = State::NotBack;
        return;
    case State::Back:
    case State::NotBack:
        return;
    }
}

} // namespace zavo
