#pragma once
// After a Reset: the restart command is never answered, so sending it proves nothing. The unit counts
// as back only once it has answered an identify again: when the restart's (always failing) result has
// been handled, the link is dropped and discovery has to find the unit anew, within a time limit. The
// window and zavo-cli both wait with this, and the result line says how it ended: "Restart: OK" once
// the unit answered, a red failure text when it did not within the limit.
#include <cstdint>
#include <optional>

#include "app/session.h"

namespace zavo {

// How long a restarted unit may take to answer an identify again (UI ticks of 50 ms): ten seconds.
inline constexpr int kRestartComebackTicks = 200;

// The result line at the end of the wait (status line 2, 10 s, priority of the device commands).
inline constexpr const char* kTextRestartOk = "\x01Restart\x01: OK";
inline constexpr const char* kTextRestartNotBack = "\x01Restart error - the unit did not answer again\x01";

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
        : session_(&session), limitTicks_(limitTicks) {}

    // Once per UI tick, after the session's tick. Shows the result text when the wait ends.
    void Tick();

    State state() const { return state_; }
    bool Done() const { return state_ == State::Back || state_ == State::NotBack; }

  private:
    void Finish(State state);

    Session* session_; // a pointer, so that a waiting check can be replaced by a new one
    int limitTicks_;
    State state_ = State::RestartRunning;
    int64_t deadline_ = 0;
};

// The Reset command (window and zavo-cli): sends the restart. With a unit connected, the returned check
// waits for it to answer again; without one there is nothing to wait for (the restart text alone stays),
// and when the link engine refused the command nothing was sent: both nullopt.
std::optional<RestartCheck> StartReset(Session& session, int limitTicks = kRestartComebackTicks);

} // namespace zavo
