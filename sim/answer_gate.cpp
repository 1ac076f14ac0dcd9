/*
 * Each answer is numbered before any fault is applied, so lost or silenced answers still advance
 * the count, keeping the drop and corrupt periods tied to produced answers.
 */
#include "sim/answer_gate.h"

namespace zavo {

bool AnswerGate::Pass(uint8_t* bytes, int length) {
    const uint32_t n = ++produced_;
    if (faults_.silentAfter >= 0 && n > static_cast<uint32_t>(faults_.silentAfter)) return false;
    if (faults_.dropEvery > 0 && n % static_cast<uint32_t>(faults_.dropEvery) == 0) return false;
    if (faults_.corruptEvery > 0 && n % static_cast<uint32_t>(faults_.corruptEvery) == 0 && length > 0)
        bytes[length / 2] ^= kCorruptMask;
    ++sent_;
    return true;
}

} // namespace zavo
