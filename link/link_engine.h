#pragma once
// The link engine: the conversation with a connected unit, one step per link tick. In idle it asks for
// the live monitor bytes every 20 ticks (the first time on the step after connecting); on request of
// the UI thread it reads or writes a range of the unit's parameter memory in chunks of 64 bytes, or
// sends a command, each with a fixed wait, bounded re-sends and one result (1 success, 2 failure) for
// the device operation sequencer. It also watches the link: 300 ticks without a frame from the unit
// count as a lost connection.
//
// Threads: Step runs on the link thread; the start operations, the result and the copies of the
// buffers are for the UI thread. Fields that cross threads are atomics; a start fills every parameter
// before it stores the operation code (release), and the link thread reads the parameters only after
// it has seen the code (acquire). The monitor record and the transfer buffer are copied under small
// locks, so the UI never sees half of an answer.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>

#include "link/com_data.h"
#include "link/discovery.h"
#include "link/link_protocol.h"
#include "link/link_timing.h"
#include "link/trace_file.h"

namespace zavo {

class LinkEngine {
  public:
    // Operation codes.
    static constexpr int kOpIdle = 0;
    static constexpr int kOpRead = 10;
    static constexpr int kOpWrite = 11;
    static constexpr int kOpCommand = 20;

    // Exchange state of the last request.
    static constexpr int kExchangeWaiting = 0;
    static constexpr int kExchangeAcknowledged = 1;
    static constexpr int kExchangeReady = 2;
    static constexpr int kExchangeCommandPending = 3;

    LinkEngine(COMData& com, Discovery& discovery, TraceFile& trace);
    LinkEngine(const LinkEngine&) = delete;
    LinkEngine& operator=(const LinkEngine&) = delete;

    // Link thread: one step, after the port layer's poll of the same tick. Runs discovery while no
    // unit is connected.
    void Step(uint32_t tick);

    // UI thread. Each returns true when the operation was started; see the refusal rules at each.
    // Reads addresses first..last (inclusive) into the transfer buffer (cleared first). Refused while
    // an operation is active or when first >= last.
    bool StartRead(int first, int last);
    // Writes addresses first..last of `image`. The image is copied into the transfer buffer at the
    // start and the chunks are sent from that copy, so edits made meanwhile cannot mix into one
    // programming. Refused while an operation is active, a result is pending, or first >= last.
    bool StartWrite(int first, int last, std::span<const uint8_t, kImageSize> image);
    // Sends command `code` with `value`; re-sent every timeoutMs / 50 judgements, failing after five
    // such periods. Refused while an operation is active.
    bool StartCommand(int code, int value, int timeoutMs);

    int Operation() const { return operation_.load(std::memory_order_acquire); }
    int ExchangeState() const { return exchange_.load(std::memory_order_acquire); }
    int Result() const { return result_.load(std::memory_order_acquire); }
    // Takes the result and clears it (UI tick, after handling).
    int TakeResult() { return result_.exchange(kResultNone, std::memory_order_acq_rel); }
    // True once per new monitor answer.
    bool TakeNewMonitor() { return newMonitor_.exchange(false, std::memory_order_acq_rel); }
    MonitorBytes CopyMonitorRecord() const;
    ImageBytes CopyTransferBuffer() const;

    // Back to the state at start: idle counter, exchange state, wait, new-monitor flag and result 0.
    void Reset();

    // Link thread: a tick slept through — nothing was due and nothing arrived — counted as its step would
    // count it (the wait runs down, idle time adds up). An operation the UI thread started meanwhile is
    // left for the first real step: it was started after these ticks.
    void CountTick();
    // Link thread: how many ticks after `tick` the next step may do more than count down (1: the very
    // next one). Bytes that arrive earlier are the port watcher's business. Never more than the truth.
    uint32_t TicksUntilDue(uint32_t tick) const;
    // Link thread: an answer is awaited on an open port (a request of the link, or a probe).
    bool AwaitingBytes() const;
    // Link thread: a request to the connected unit is unanswered (its answer tends to follow within the
    // tick it was sent in).
    bool AwaitingAnswer() const;
    // Called after an operation was started from the UI thread, so that a sleeping link thread wakes.
    void SetWaker(std::function<void()> waker) { waker_ = std::move(waker); }
    // Called on the link thread right after an operation stored its result, so that the UI side can
    // move on without waiting for its next tick. Set before the link thread starts.
    void SetResultListener(std::function<void()> listener) { resultListener_ = std::move(listener); }
    // Called on the link thread when the link has news that is no result: a unit was connected or the
    // link dropped (after the status calls of either), a monitor answer was stored. Lets a waiting UI
    // side move on at once. Set before the link thread starts.
    void SetNewsListener(std::function<void()> listener) { newsListener_ = std::move(listener); }

    // Tests shorten the pauses of the start operations.
    void SetSleeper(Sleeper sleeper) { sleep_ = std::move(sleeper); }
    void SetStartSpinLimitMs(int ms) { startSpinLimitMs_ = ms; }

    // Link thread (and tests).
    uint32_t LinkDeadline() const { return linkDeadline_; }
    int Attempts() const { return attempts_.load(std::memory_order_acquire); }

    // The range of the active (or last) read or write and the chunk in flight, for the progress gauge.
    int RangeStart() const { return start_.load(std::memory_order_acquire); }
    int RangeEnd() const { return end_.load(std::memory_order_acquire); }
    int Position() const { return position_.load(std::memory_order_acquire); }

  private:
    // Common part of the start operations: waits for the ready exchange and resets the counters.
    bool PrepareStart(int exchange);
    void Finish(int result);
    void TellNews() const {
        if (newsListener_) newsListener_();
    }
    void HandleAnswer(int length);
    void StoreMonitorAnswer(uint16_t address, const uint8_t* payload, int length);
    void StoreParameterAnswer(uint16_t address, const uint8_t* payload, int length);
    void StepRange(int operation);
    void StepCommand();

    // Request senders: each writes one CRC frame to the link port, then exchange 0 and wait 5.
    void Send(uint16_t command, uint16_t value, int length, const uint8_t* payload);
    void AskMonitor(int from, int to);
    void AskParameters(int from, int to);
    void SendParameters(int from, int to);
    void SendCommand(int code, int value);

    COMData& com_;
    Discovery& discovery_;
    TraceFile& trace_;
    Sleeper sleep_ = SleepMs;
    std::function<void()> waker_;
    std::function<void()> resultListener_;
    std::function<void()> newsListener_;
    int startSpinLimitMs_ = kStartSpinLimitMs;

    // Shared with the UI thread.
    std::atomic<int> operation_{kOpIdle};
    std::atomic<int> start_{0};
    std::atomic<int> end_{0};
    std::atomic<int> position_{0};
    std::atomic<int> chunk_{0};
    std::atomic<int> idleCounter_{0};
    std::atomic<int> exchange_{kExchangeWaiting};
    std::atomic<int> wait_{0};
    std::atomic<int> attempts_{0};
    std::atomic<int> commandCode_{0};
    std::atomic<int> commandValue_{0};
    std::atomic<int> commandPeriod_{1};
    std::atomic<bool> newMonitor_{false};
    std::atomic<int> result_{kResultNone};

    mutable std::mutex monitorMutex_;
    MonitorBytes monitor_{};
    mutable std::mutex transferMutex_;
    ImageBytes transfer_{};

    // Link thread only.
    uint32_t linkDeadline_ = 0;
    bool sentThisStep_ = false;
    std::array<uint8_t, kFrameBufferSize> frame_{};
};

} // namespace zavo
