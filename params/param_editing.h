#pragma once
// The commit of edits in the parameter controls, and undo and redo. The controls (the parameter page
// and the controls outside it) register how they read themselves into the image and how they show
// it; their events come here; a commit reads every control into the image, normalises it, shows it
// again, records it for undo and, when "Programming after change" is ticked and the image changed,
// has the unit programmed. A restored undo state is treated like an edit.
//
// Everything here runs on the UI thread.
#include <cstdint>
#include <functional>
#include <vector>

#include "params/param_buffers.h"
#include "params/pending_commit.h"
#include "params/undo_history.h"

namespace zavo {

class ParamEditing {
  public:
    // A group of controls bound to fields of the image.
    struct Controls {
        std::function<void(ParamImage& image)> readBack;          // controls -> image
        std::function<void(const ParamBuffers& buffers)> refresh; // image -> controls
    };

    // What the window does around a commit and a restore (all optional).
    struct Hooks {
        std::function<int64_t()> uiTick;           // the timer tick counter
        std::function<uint8_t()> activePage;       // the page control's active page
        std::function<void(uint8_t)> activatePage; // show that page and run the page change
        std::function<bool()> startProgramming;    // the sequencer's start-programming operation
        std::function<void()> historyChanged;      // Undo/Redo buttons and menu items to update
    };

    struct CommitResult {
        bool recorded = false;           // the image changed and was recorded for undo
        bool programmingStarted = false; // programming after change was asked for
    };

    struct RestoreResult {
        bool restored = false;           // there was a state to go to
        bool changed = false;            // some byte of the image differs from before
        bool programmingStarted = false; // programming after undo/redo was asked for
    };

    ParamEditing(ParamBuffers& buffers, UndoHistory& history);
    ParamEditing(const ParamEditing&) = delete;
    ParamEditing& operator=(const ParamEditing&) = delete;

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Controls are read back and refreshed in the order they were added.
    void AddControls(Controls controls);

    // Starts the undo history with the image as it is and the active page.
    void StartHistory();

    // "Programming after change" (the CheckBoxProgHned box).
    void SetProgrammingAfterChange(bool on) { programmingAfterChange_ = on; }
    bool programmingAfterChange() const { return programmingAfterChange_; }

    // Events of the controls.
    void EditLeft(EditControl control);      // focus left an edit
    void EnterPressed(EditControl control);  // Enter in an edit (the focus moves on by itself)
    void UpDownClicked(EditControl control); // waits
    void Clicked(EditControl control);       // check box, radio button, radio group: commit now
    // "Commit the pending edit" (selection handlers, New, Open, the tables' change, close).
    void CommitPending();
    // Every timer tick (Timer1Timer step 4): an up/down whose delay has run out commits.
    void Tick();

    // The commit itself.
    CommitResult Commit();
    // Undo and Redo (SpeedButtonZpet / MenuZpet, SpeedButtonZnovu / MenuZnovu).
    RestoreResult Undo();
    RestoreResult Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // Image -> every control; while it runs `refreshing()` is true and ReadBack does nothing.
    void Refresh();
    // Every control -> image, then the settings signature (skipped while refreshing).
    void ReadBack();

    // The programmatic-update flag: set while a set operation changes a control, so that the
    // control's own events are not taken for the user's.
    class ProgrammaticUpdate {
      public:
        explicit ProgrammaticUpdate(ParamEditing& editing) : editing_(editing), was_(editing.updating_) {
            editing_.updating_ = true;
        }
        ~ProgrammaticUpdate() { editing_.updating_ = was_; }
        ProgrammaticUpdate(const ProgrammaticUpdate&) = delete;
        ProgrammaticUpdate& operator=(const ProgrammaticUpdate&) = delete;

      private:
        ParamEditing& editing_;
        bool was_;
    };
    bool updating() const { return updating_; }
    bool refreshing() const { return refreshing_; }

    const PendingCommit& pending() const { return pending_; }
    ParamBuffers& buffers() { return buffers_; }

  private:
    void Raise(EditControl control, EditKind kind);
    int64_t Now() const { return hooks_.uiTick ? hooks_.uiTick() : 0; }
    uint8_t ActivePage() const { return hooks_.activePage ? hooks_.activePage() : 0; }
    bool StartProgramming();
    RestoreResult Restored(const UndoHistory::RestoreResult& restore);
    void HistoryChanged();

    ParamBuffers& buffers_;
    UndoHistory& history_;
    Hooks hooks_;
    std::vector<Controls> controls_;
    PendingCommit pending_;
    bool programmingAfterChange_ = false;
    bool updating_ = false;
    bool refreshing_ = false;
};

} // namespace zavo
