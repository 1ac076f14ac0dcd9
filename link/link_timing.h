#pragma once
// Every timing and limit of the link engine, discovery and the link thread in one place. Counts are in
// link ticks (one pass of the link thread, nominally 5 ms) unless the name says milliseconds.
#include <functional>

namespace zavo {

// Link thread.
inline constexpr int kLinkPassSleepMs = 5; // one link tick: the link thread's pass period
// The link thread sleeps until something is due; it still passes at least this often, so that the
// ticks it catches up on at once stay few.
inline constexpr int kLinkLongestSleepTicks = 200;

// Requests and answers.
inline constexpr int kAnswerWaitTicks = 5; // a request is judged on the 6th tick after it was sent
inline constexpr int kMaxChunk = 64;       // bytes per range request
inline constexpr int kMaxChunkRetries = 5; // re-sends of a chunk: 6 sends in all, then failure
inline constexpr int kWatchdogTicks = 300; // silence from the unit that counts as a lost link
inline constexpr int kMonitorIdleTicks =
    19; // an idle counter above this sends a monitor request (every 20 ticks)
inline constexpr int kCommandPeriodMs = 50; // a command's time-out / this = its re-send period in judgements
inline constexpr int kCommandPeriods = 5;   // a command fails after this many periods

// Start operations (UI thread).
inline constexpr int kStartSettleMs = 1; // pause before waiting for the exchange to be ready
// Longest a start waits for the unit's last answer. The watchdog drops a silent unit long before; the
// limit only keeps the window alive should the link thread not run at all.
inline constexpr int kStartSpinLimitMs = 3000;

// Discovery.
inline constexpr int kProbeTimeoutMsPerTick = 10; // an answer time-out of t ms is t / 10 ticks
inline constexpr int kBlock300RepeatMs = 50;      // the 302-byte request is sent twice, this far apart
inline constexpr int kDiscoveryStatusMs = 3000;   // how long a foreign or older unit is named
inline constexpr int kPermissionStatusMs = 15000; // how long the permission hint stays up
// A present port that answered nothing in a whole round of the probe table (or cannot be opened) rests
// this long before it is tried again, instead of being reopened at once.
inline constexpr int kSilentPortPauseTicks = 200;

// Port hand-over to a loader.
inline constexpr int kHandOverRestartSends = 3;
inline constexpr int kHandOverRestartGapMs = 10;

// Sleeps the calling thread for some milliseconds. The link code takes it as a parameter so that
// deterministic tests can step without sleeping.
using Sleeper = std::function<void(int ms)>;
void SleepMs(int ms);

} // namespace zavo
