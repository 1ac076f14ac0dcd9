#include "link/link_thread.h"

#include "link/link_timing.h"

namespace zavo {

LinkThread::LinkThread(COMData& com, LinkEngine& engine) : com_(com), engine_(engine) {}

LinkThread::~LinkThread() {
    Stop();
}

bool LinkThread::Start() {
    if (thread_.joinable()) return false;
    stop_.store(false, std::memory_order_release);
    thread_ = std::thread([this] { Run(); });
    return true;
}

void LinkThread::Stop() {
    stop_.store(true, std::memory_order_release);
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) return; // never join oneself
    thread_.join();
}

void LinkThread::Run() {
    while (!stop_.load(std::memory_order_acquire)) {
        SleepMs(kLinkPassSleepMs);
        const uint32_t tick = tick_.load(std::memory_order_relaxed) + 1;
        tick_.store(tick, std::memory_order_release);
        com_.Poll(tick);
        engine_.Step(tick);
    }
}

} // namespace zavo
