#pragma once
// After a Reset: the restart command is never answered, so sending it proves nothing. The unit counts
// as back only once it has answered an identify again: when the restart's (always failing) result has
// been handled, the link is dropped and discovery has to find the unit anew, within a time limit.
#include <cstdint>

#include "app/session.h"

namespace zavo {

// How long a restarted unit may take to answer an identify again (UI ticks of 50 ms): ten seconds.
inline constexpr int kRestartComebackTicks = 200;

class RestartCheck {
  public:
    enum class State {
        RestartRunning, // the restart command is still being sent
        Identifying,    // the link was dropped; waiting for the unit to answer an identify
        Back,           // it answered: the unit is running again
        NotBack,        // no answer within the limit
    };

    // Call right after the session's Reset() started the restart command.
    explicit RestartCheck(Session& session, int limitTicks = kRestartComebackTicks)
        : session_(session), limitTicks_(limitTicks) {}

    // Once per UI tick, after the session's tick.
    void Tick();

    State state() const { return state_; }
    bool Done() const { return state_ == State::Back || state_ == State::NotBack; }

  private:
    Session& session_;
    int limitTicks_;
    State state_ = State::RestartRunning;
    int64_t deadline_ = 0;
};

} // namespace zavo
