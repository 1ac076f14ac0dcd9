#pragma once
// The link thread's passes when it does not wake every tick: it sleeps until the engine's next deadline
// or until bytes arrive, then catches up. The ticks it slept through are counted at once (nothing was
// due and nothing arrived in them, so their steps would only have counted down), then the tick it woke
// on gets the port layer's poll and its step. So the engine sees every tick, and its waits, periods and
// time-outs keep their meaning in 5 ms ticks of real time. The clock and the sleeping are the caller's.
#include <cstdint>

#include "link/com_data.h"
#include "link/link_engine.h"

namespace zavo {

class LinkPacer {
  public:
    LinkPacer(COMData& com, LinkEngine& engine) : com_(com), engine_(engine) {}

    // The passes of every tick after the last one up to `now` (nothing when `now` is not later).
    void RunUpTo(uint32_t now);
    // The tick of the last pass.
    uint32_t last() const { return last_; }
    // The tick at which the next pass is due at the latest when nothing arrives and nothing is started.
    uint32_t NextDue() const;
    // Whether an answer is awaited on an open port.
    bool AwaitingBytes() const { return engine_.AwaitingBytes(); }
    // Whether a request to the connected unit waits for its answer.
    bool AwaitingAnswer() const { return engine_.AwaitingAnswer(); }

  private:
    COMData& com_;
    LinkEngine& engine_;
    uint32_t last_ = 0;
};

} // namespace zavo
