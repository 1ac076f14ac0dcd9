#pragma once
// The link thread: sleep 5 ms, count a link tick, let the port layer collect received frames, run one
// step of the link engine (which runs discovery while no unit is connected). Stop joins the thread, so
// the port layer is never torn down under a running pass.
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

    // The link tick: passes made so far.
    uint32_t Tick() const { return tick_.load(std::memory_order_acquire); }

  private:
    void Run();

    COMData& com_;
    LinkEngine& engine_;
    std::atomic<bool> stop_{false};
    std::atomic<uint32_t> tick_{0};
    std::thread thread_;
};

} // namespace zavo
