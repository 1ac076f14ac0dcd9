/*
 * Waits, after a restart command, for the unit to answer an identify again. Tick first lets the
 * sequencer consume the restart's result, then drops the link and counts UI ticks to a deadline.
 * It ends in Back or NotBack, and Finish shows the matching result text once; after that Tick does
 * nothing.
 */
#include "app/restart_check.h"

#include "app/sequencer.h"

namespace zavo {

void RestartCheck::Tick() {
    switch (state_) {
    case State::RestartRunning:
        if (session_->sequencer().Busy()) return;
        // A link that is still up proves nothing: monitor answers may be the old firmware's last ones.
        session_->discovery().Disconnect();
        deadline_ = session_->uiTick() + limitTicks_;
        state_ = State::Identifying;
        return;
    case State::Identifying:
        if (session_->LinkState() != kLinkNone)
            Finish(State::Back);
        else if (session_->uiTick() >= deadline_)
            Finish(State::NotBack);
        return;
    case State::Back:
    case State::NotBack:
        return;
    }
}

// The link state is read before Reset is sent. nullopt means either the command was refused, or it
// was sent with no unit linked, which leaves nothing to wait for.
std::optional<RestartCheck> StartReset(Session& session, int limitTicks) {
    const bool unitConnected = session.LinkState() != kLinkNone;
    if (!session.Reset() || !unitConnected) return std::nullopt;
    return RestartCheck(session, limitTicks);
}

void RestartCheck::Finish(State state) {
    state_ = state;
    const bool back = state == State::Back;
    session_->ShowStatus(kLineResult, back ? kTextRestartOk : kTextRestartNotBack, kResultDurationMs,
                         kNoColour, back ? kColourButtonFace : kColourRed, kSequencerPriority);
}

} // namespace zavo
