#pragma once
// Hands the link thread's status-line calls and Com-menu rebuilds to the UI thread in call order.
// The link thread (and the UI thread, so that order is kept) calls it as a StatusSink; the UI tick
// drains it into the window. Fixed storage: nothing is allocated after construction.
#include <atomic>
#include <memory>
#include <mutex>

#include "link/status_sink.h"

namespace zavo {

class StatusQueue final : public StatusSink {
  public:
    static constexpr int kCapacity = 256;
    static constexpr int kTextMax = 255; // longer texts are cut (no text of the link comes near it)

    StatusQueue();

    void ShowStatus(int line, std::optional<std::string_view> text, int durationMs, uint32_t textColour,
                    uint32_t backColour, int priority) override;
    void ResetStatusPriority(int line, int priority) override;
    void ComMenuChanged() override;

    // UI thread: applies the queued calls to `target` in call order; returns how many were applied.
    // No lock is held while `target` runs, so it may call back into the link code.
    int Drain(StatusSink& target);

    int Pending() const;
    // Calls lost because the queue was full (the oldest go first: the newest state matters most).
    int Dropped() const { return dropped_.load(std::memory_order_relaxed); }

  private:
    enum class Kind : uint8_t { Show, ResetPriority, ComMenu };
    struct Entry {
        Kind kind = Kind::Show;
        bool hasText = false;
        int line = 0;
        int durationMs = 0;
        uint32_t textColour = 0;
        uint32_t backColour = 0;
        int priority = 0;
        int textLength = 0;
        char text[kTextMax + 1] = {};
    };

    void Push(const Entry& entry, std::optional<std::string_view> text);

    mutable std::mutex mutex_;
    std::unique_ptr<Entry[]> ring_;
    int head_ = 0;
    int count_ = 0;
    std::atomic<int> dropped_{0};
};

} // namespace zavo
