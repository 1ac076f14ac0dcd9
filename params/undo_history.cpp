/*
 * Keeps snapshots in a ring indexed by current_, oldest_ and newest_. Record moves current_
 * forward and makes it the newest, Undo and Redo walk between oldest_ and newest_, and Restore
 * copies the chosen snapshot into the caller's image.
 */
#include "params/undo_history.h"

namespace zavo {

void UndoHistory::Start(const ParamImage& image, uint8_t activePage) {
    current_ = oldest_ = newest_ = 0;
    ring_[0] = Snapshot{image, activePage};
    changed_ = false;
}

UndoHistory::RecordResult UndoHistory::Record(const ParamImage& image, uint8_t activePage) {
    changed_ = image != ring_[current_].image;
    if (!changed_) return {};
    current_ = static_cast<uint16_t>((current_ + 1) % kRingSize);
    // Setting newest_ here drops any redo steps beyond the new snapshot.
    newest_ = current_;
    // When the ring is full the new snapshot overwrites the oldest, so at most 199 steps can be
    // undone.
    if (oldest_ == current_) oldest_ = static_cast<uint16_t>((oldest_ + 1) % kRingSize);
    ring_[current_] = Snapshot{image, activePage};
    return RecordResult{true};
}

void UndoHistory::FoldIntoCurrent(const ParamImage& before, const ParamImage& after) {
    ParamImage& snapshot = ring_[current_].image;
    // Only differing bytes are copied, so edits already held in the snapshot at other bytes stay.
    for (std::size_t at = 0; at < kImageSize; ++at)
        if (before.Byte(at) != after.Byte(at)) snapshot.SetByte(at, after.Byte(at));
}

UndoHistory::RestoreResult UndoHistory::Undo(ParamImage& image, uint8_t activePage) {
    if (current_ == oldest_) return {};
    const int pageSource = current_; // going back, the page of the undone change is shown
    current_ = static_cast<uint16_t>(current_ == 0 ? kRingSize - 1 : current_ - 1);
    return Restore(image, activePage, pageSource);
}

UndoHistory::RestoreResult UndoHistory::Redo(ParamImage& image, uint8_t activePage) {
    if (current_ == newest_) return {};
    current_ = static_cast<uint16_t>((current_ + 1) % kRingSize);
    return Restore(image, activePage, current_);
}

UndoHistory::RestoreResult UndoHistory::Restore(ParamImage& image, uint8_t activePage, int pageSource) {
    RestoreResult result;
    result.restored = true;
    const Snapshot& snapshot = ring_[current_];
    changed_ = image != snapshot.image;
    result.changed = changed_;
    image = snapshot.image;
    // The test uses the restored snapshot's page, but the page shown comes from pageSource.
    // Undoing a change made on page 2 back to a page-1 snapshot while page 3 is shown activates
    // page 2.
    if (snapshot.page != activePage) result.pageToActivate = ring_[static_cast<std::size_t>(pageSource)].page;
    return result;
}

} // namespace zavo
