#pragma once
// The link thread: passes of the port layer's poll and the link engine's step (which runs discovery while
// no unit is connected), one per link tick of 5 ms of monotonic time. It sleeps until something is due —
// the engine's next deadline, bytes on an open port, or an operation started from the UI thread (Wake) —
// and then catches up on the ticks it slept through (LinkPacer), so that nothing of the engine's timing
// changes while an idle link costs next to nothing. Stop joins the thread, so the port layer is never
// torn down under a running pass.
#include <atomic>
#include <cstdint>
#include <thread>

#include "link/com_data.h"
#include "link/link_engine.h"

namespace zavo {

class LinkThread {
  public:
    LinkThread(COMData& com, LinkEngine& engine);
    ~LinkThread(); // stops and joins
    LinkThread(const LinkThread&) = delete;
    LinkThread& operator=(const LinkThread&) = delete;

    // Starts the thread; false when it is already running.
    bool Start();
    // Sets the stop flag and waits until the thread has finished its pass and ended. Safe to call
    // when not running and more than once.
    void Stop();
    bool Running() const { return thread_.joinable(); }
    // Any thread: something for the link to do (an operation started, the selection changed): the thread
    // wakes now instead of at its next deadline.
    void Wake();

    // The link tick of the last pass.
    uint32_t Tick() const { return tick_.load(std::memory_order_acquire); }
    // Passes that woke the thread (for measurements): fewer than ticks while the link is idle.
    uint64_t Wakeups() const { return wakeups_.load(std::memory_order_relaxed); }

  private:
    void Run();

    COMData& com_;
    LinkEngine& engine_;
    std::atomic<bool> stop_{false};
    std::atomic<uint32_t> tick_{0};
    std::atomic<uint64_t> wakeups_{0};
    int wakeFd_ = -1; // an eventfd; -1 when none could be made (the thread then wakes every tick)
    std::thread thread_;
};

} // namespace zavo
