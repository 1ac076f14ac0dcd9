#pragma once
// The undo history: a ring of 200 snapshots of the parameter image and the active page. Every commit
// records; Undo and Redo restore. What to do after a restore (refresh the page, change the page,
// program the unit) is told back to the caller, which owns the window.
#include <array>
#include <cstdint>
#include <optional>

#include "params/param_image.h"

namespace zavo {

class UndoHistory {
  public:
    static constexpr int kRingSize = 200;

    struct Snapshot {
        ParamImage image;
        uint8_t page = 0;
    };

    struct RecordResult {
        bool recorded = false; // the image differed from the last snapshot
    };

    struct RestoreResult {
        bool restored = false;                 // false: nothing to undo/redo, nothing happened
        bool changed = false;                  // some image byte differs from before the restore
        std::optional<uint8_t> pageToActivate; // set when the stored page differs from the active one
    };

    // Clears the history and stores the image as its only state.
    void Start(const ParamImage& image, uint8_t activePage);
    // Records the image when it differs from the current snapshot; the redo history is dropped.
    RecordResult Record(const ParamImage& image, uint8_t activePage);
    // Bytes that changed between `before` and `after` without the user's doing (the unit's own words taken
    // over from a read-back, with the check words recomputed over them) join the current snapshot: the
    // next commit must not take them for an edit. The redo history is kept.
    void FoldIntoCurrent(const ParamImage& before, const ParamImage& after);
    // Restore one step back or forward into `image`.
    RestoreResult Undo(ParamImage& image, uint8_t activePage);
    RestoreResult Redo(ParamImage& image, uint8_t activePage);

    bool CanUndo() const { return current_ != oldest_; }
    bool CanRedo() const { return current_ != newest_; }
    bool changed() const { return changed_; }
    // The page stored with the current snapshot.
    uint8_t currentPage() const { return ring_[current_].page; }

  private:
    RestoreResult Restore(ParamImage& image, uint8_t activePage, int pageSource);

    std::array<Snapshot, kRingSize> ring_{};
    uint16_t current_ = 0;
    uint16_t oldest_ = 0;
    uint16_t newest_ = 0;
    bool changed_ = false;
};

} // namespace zavo
