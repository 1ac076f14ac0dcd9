/*
 * Keeps a fixed ring of Entry records under one mutex. Each StatusSink call is copied, text
 * included, into the slot after the last one. Drain takes entries from head_ and replays them on
 * another sink, so the caller's text does not need to outlive the call.
 */
#include "link/status_queue.h"

#include <algorithm>
#include <cstring>

namespace zavo {

StatusQueue::StatusQueue() : ring_(new Entry[kCapacity]) {}

void StatusQueue::Push(const Entry& entry, std::optional<std::string_view> text) {
    std::lock_guard lock(mutex_);
    // When the ring is full, the oldest entry is dropped: the 257th push discards the first one,
    // and Dropped becomes 1.
    if (count_ == kCapacity) {
        head_ = (head_ + 1) % kCapacity;
        --count_;
        dropped_.fetch_add(1, std::memory_order_relaxed);
    }
    // The tail slot is (head_ + count_) mod capacity; for example, head 250 with count 10 gives
    // slot 4.
    Entry& slot = ring_[(head_ + count_) % kCapacity];
    slot = entry;
    // hasText tells "no text", which clears the line, apart from an empty text.
    slot.hasText = text.has_value();
    slot.textLength = 0;
    if (text) {
        // Texts are cut at kTextMax bytes, and the extra byte of the array holds the terminator.
        slot.textLength = static_cast<int>(std::min<std::size_t>(text->size(), kTextMax));
        std::memcpy(slot.text, text->data(), static_cast<std::size_t>(slot.textLength));
    }
    slot.text[slot.textLength] = '\0';
    ++count_;
}

void StatusQueue::ShowStatus(int line, std::optional<std::string_view> text, int durationMs,
                             uint32_t textColour, uint32_t backColour, int priority) {
    Entry e;
    e.kind = Kind::Show;
    e.line = line;
    e.durationMs = durationMs;
    e.textColour = textColour;
    e.backColour = backColour;
    e.priority = priority;
    Push(e, text);
}

void StatusQueue::ResetStatusPriority(int line, int priority) {
    Entry e;
    e.kind = Kind::ResetPriority;
    e.line = line;
    e.priority = priority;
    Push(e, std::nullopt);
}

void StatusQueue::ComMenuChanged() {
    Entry e;
    e.kind = Kind::ComMenu;
    Push(e, std::nullopt);
}

int StatusQueue::Drain(StatusSink& target) {
    int applied = 0;
    int budget = Pending(); // calls queued while draining wait for the next drain: no endless loop
    Entry e;
    while (budget-- > 0) {
        {
            // The lock is held only while the entry is copied out, so target can push new calls
            // without a deadlock.
            std::lock_guard lock(mutex_);
            if (count_ == 0) break;
            e = ring_[head_];
            head_ = (head_ + 1) % kCapacity;
            --count_;
        }
        switch (e.kind) {
        case Kind::Show: {
            std::optional<std::string_view> text;
            // The view points into the local copy e, which stays unchanged until the next entry is
            // copied out after target returns.
            if (e.hasText) text = std::string_view(e.text, static_cast<std::size_t>(e.textLength));
            target.ShowStatus(e.line, text, e.durationMs, e.textColour, e.backColour, e.priority);
            break;
        }
        case Kind::ResetPriority:
            target.ResetStatusPriority(e.line, e.priority);
            break;
        case Kind::ComMenu:
            target.ComMenuChanged();
            break;
        }
        ++applied;
    }
    return applied;
}

int StatusQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return count_;
}

} // namespace zavo
