#include "params/pending_commit.h"

namespace zavo {

bool PendingCommit::Raise(EditControl control, EditKind kind, int64_t tick) {
    // 1. Touching another control while one waits commits at once.
    if (control_ != kNoControl && control_ != control) kind = EditKind::Now;
    // 2.
    control_ = control;
    // 3. A now event ends a waiting up/down; anything else (re)starts the deadline.
    if (kind_ == Kind::UpDown && kind == EditKind::Now) {
        kind_ = Kind::None;
    } else {
        deadline_ = tick + kUpDownDelayTicks;
        kind_ = kind == EditKind::UpDown ? Kind::UpDown : Kind::None;
    }
    // 4.
    if (kind_ != Kind::None) return false;
    const bool commit = control_ != kNoControl;
    control_ = kNoControl;
    deadline_ = 0;
    return commit;
}

bool PendingCommit::Tick(int64_t tick) {
    if (control_ == kNoControl || tick < deadline_) return false;
    return Raise(control_, EditKind::Now, tick);
}

} // namespace zavo
