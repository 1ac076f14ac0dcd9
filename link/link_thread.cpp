#include "link/link_thread.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

#include "link/link_pacer.h"
#include "link/link_timing.h"

namespace zavo {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(kLinkPassSleepMs);

} // namespace

LinkThread::LinkThread(COMData& com, LinkEngine& engine) : com_(com), engine_(engine) {
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

LinkThread::~LinkThread() {
    Stop();
    if (wakeFd_ >= 0) ::close(wakeFd_);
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
    Wake();
    thread_.join();
}

void LinkThread::Wake() {
    if (wakeFd_ < 0) return;
    const uint64_t one = 1;
    // A full counter already means "wake"; nothing else can go wrong that the thread would not see.
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void LinkThread::Run() {
    LinkPacer pacer(com_, engine_);
    const Clock::time_point start = Clock::now();
    auto timeOf = [start](uint32_t tick) { return start + tick * kTick; };
    auto clockTick = [start] { return static_cast<uint32_t>((Clock::now() - start) / kTick); };
    std::vector<int> handles;
    std::vector<pollfd> watched;
    while (!stop_.load(std::memory_order_acquire)) {
        // The answer to a request just sent is taken on the next tick at the earliest, wherever in this
        // tick its bytes arrive: sleeping to that tick without watching the port spares a wake-up for
        // bytes that could not be acted on yet (a pass never runs twice in one tick).
        if (pacer.AwaitingAnswer() && clockTick() == pacer.last())
            std::this_thread::sleep_until(timeOf(pacer.last() + 1));
        if (stop_.load(std::memory_order_acquire)) break;
        uint32_t due = pacer.NextDue();
        handles.clear();
        const bool allWatched = com_.WaitHandles(handles);
        // Bytes of a port without a descriptor are only seen by looking, every tick.
        if ((!allWatched && pacer.AwaitingBytes()) || wakeFd_ < 0) due = pacer.last() + 1;

        watched.clear();
        for (const int handle : handles) watched.push_back(pollfd{handle, POLLIN, 0});
        if (wakeFd_ >= 0) watched.push_back(pollfd{wakeFd_, POLLIN, 0});
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(timeOf(due) - Clock::now()).count();
        if (left > 0) ::poll(watched.data(), watched.size(), static_cast<int>(left));
        if (wakeFd_ >= 0) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(wakeFd_, &count, sizeof count);
        }
        if (stop_.load(std::memory_order_acquire)) break;

        uint32_t now = clockTick();
        if (static_cast<int32_t>(now - pacer.last()) <= 0) {
            // Woken inside the tick of the last pass (bytes arrived, an operation started): the next pass
            // belongs to the next tick, as it always has.
            now = pacer.last() + 1;
            std::this_thread::sleep_until(timeOf(now));
        }
        pacer.RunUpTo(now);
        tick_.store(now, std::memory_order_release);
        wakeups_.fetch_add(1, std::memory_order_relaxed);
    }
}

} // namespace zavo
