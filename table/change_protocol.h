#pragma once
// How a table control tells its owner about changes: every change is normalised at once, but the
// owner hears of a burst of identical operations only once, 5 ticks after the last one; a different
// operation or the end of a batch flushes at once.
#include <cstdint>

namespace zavo {

// Change kinds (also Normalise kinds).
inline constexpr int kChangeX = 0x1;
inline constexpr int kChangeY = 0x2;
inline constexpr int kChangeData = 0x4;
inline constexpr int kChangeRestartTracking = 0x100;

// Keys: 0 flushes now; the two batch keys bracket a multi-step operation; any other value names an
// operation and its target so that repeats coalesce.
using ChangeKey = int64_t;
inline constexpr ChangeKey kKeyFlush = 0;
inline constexpr ChangeKey KEY_BATCH_BEGIN = -1;
inline constexpr ChangeKey KEY_BATCH_END = -2;

inline constexpr int kFlushDelayTicks = 5; // 250 ms at the owner's 50 ms tick

// Operations that coalesce, for MakeChangeKey.
enum class ChangeOp : int64_t {
    IncrementSelection = 1, // target: kind, item count
    IncrementCell = 2,      // target: column, row
    SpinItem = 3,           // target: column, row
    SpinSelection = 4,      // target: kind, item count
    IncrementMarker = 5,    // target: marker number
    GraphWheel = 6,         // target: column, row
};

// A key naming an operation and two target numbers (each below 2^20 in magnitude).
constexpr ChangeKey MakeChangeKey(ChangeOp op, int a, int b) {
    return (static_cast<int64_t>(op) << 42) | ((static_cast<int64_t>(a) & 0x1FFFFF) << 21) |
           (static_cast<int64_t>(b) & 0x1FFFFF);
}

// The pending state: kinds K, key P and deadline D.
struct ChangeState {
    int kinds = 0;
    ChangeKey key = 0;
    uint32_t deadline = 0;
};

} // namespace zavo
