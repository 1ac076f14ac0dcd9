#pragma once
// The line faults the simulated unit plays on its answers: lost answers, silence after a number of
// answers, and flipped bits. Answers are counted from 1 over every answer the unit produces.
#include <cstdint>

#include "sim/sim_config.h"

namespace zavo {

class AnswerGate {
  public:
    // The bit flipped in a corrupted answer: in its middle byte, so header or payload breaks, never
    // only the preamble that a receiver might skip.
    static constexpr uint8_t kCorruptMask = 0x10;

    explicit AnswerGate(const SimFaults& faults = {}) : faults_(faults) {}

    // Counts one answer; false when it is lost. A corrupted answer is changed in place.
    bool Pass(uint8_t* bytes, int length);

    uint32_t produced() const { return produced_; }
    uint32_t sent() const { return sent_; }

  private:
    SimFaults faults_;
    uint32_t produced_ = 0;
    uint32_t sent_ = 0;
};

} // namespace zavo
