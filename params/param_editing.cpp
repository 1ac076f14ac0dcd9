#include "params/param_editing.h"

#include "params/normalise.h"

namespace zavo {

ParamEditing::ParamEditing(ParamBuffers& buffers, UndoHistory& history)
    : buffers_(buffers), history_(history) {}

void ParamEditing::AddControls(Controls controls) {
    controls_.push_back(std::move(controls));
}

void ParamEditing::StartHistory() {
    history_.Start(buffers_.image, ActivePage());
    HistoryChanged();
}

void ParamEditing::EditLeft(EditControl control) {
    if (!updating_) Raise(control, EditKind::Now);
}

void ParamEditing::EnterPressed(EditControl control) {
    Raise(control, EditKind::Now);
}

void ParamEditing::UpDownClicked(EditControl control) {
    if (!updating_) Raise(control, EditKind::UpDown);
}

void ParamEditing::Clicked(EditControl control) {
    if (!updating_) Raise(control, EditKind::Now);
}

void ParamEditing::CommitPending() {
    Raise(kMainWindowControl, EditKind::Now);
}

void ParamEditing::Tick() {
    if (pending_.Tick(Now())) Commit();
}

void ParamEditing::Raise(EditControl control, EditKind kind) {
    // A refresh changes controls; what it causes is not the user's edit.
    if (refreshing_) return;
    if (pending_.Raise(control, kind, Now())) Commit();
}

void ParamEditing::Refresh() {
    const bool was = refreshing_;
    refreshing_ = true;
    for (const Controls& group : controls_)
        if (group.refresh) group.refresh(buffers_);
    refreshing_ = was;
}

void ParamEditing::ReadBack() {
    if (refreshing_) return;
    for (const Controls& group : controls_)
        if (group.readBack) group.readBack(buffers_.image);
    buffers_.RecomputeSignature();
}

ParamEditing::CommitResult ParamEditing::Commit() {
    CommitResult result;
    ReadBack();
    Normalise(buffers_.image);
    // Again after normalising: the signature must be the one of the image the unit will get, or the
    // unit/PC comparison would call equal settings different after a commit that normalised something.
    buffers_.RecomputeSignature();
    Refresh();
    result.recorded = history_.Record(buffers_.image, ActivePage()).recorded;
    if (result.recorded) {
        HistoryChanged();
        if (programmingAfterChange_) result.programmingStarted = StartProgramming();
    }
    return result;
}

ParamEditing::RestoreResult ParamEditing::Undo() {
    return Restored(history_.Undo(buffers_.image, ActivePage()));
}

ParamEditing::RestoreResult ParamEditing::Redo() {
    return Restored(history_.Redo(buffers_.image, ActivePage()));
}

ParamEditing::RestoreResult ParamEditing::Restored(const UndoHistory::RestoreResult& restore) {
    RestoreResult result;
    if (!restore.restored) return result;
    result.restored = true;
    result.changed = restore.changed;
    // The unit/PC comparison and the programming use the signature of the image now shown: without
    // this a restored state programmed into the unit would still be called different from it.
    buffers_.RecomputeSignature();
    if (restore.pageToActivate && hooks_.activatePage) hooks_.activatePage(*restore.pageToActivate);
    Refresh();
    HistoryChanged();
    // Programmed even when nothing changed: the user asked for this state to be in the unit.
    if (programmingAfterChange_) result.programmingStarted = StartProgramming();
    return result;
}

bool ParamEditing::StartProgramming() {
    if (!hooks_.startProgramming) return false;
    hooks_.startProgramming();
    return true;
}

void ParamEditing::HistoryChanged() {
    if (hooks_.historyChanged) hooks_.historyChanged();
}

} // namespace zavo
