#pragma once
// The pending commit of the parameter controls. An edit event names the control that raised it and
// whether it commits now (Enter, leaving an edit, a click of a check box or radio button) or waits
// (an up/down click). An up/down commits five timer ticks (250 ms) after its last click, at once when
// another control is touched, and at once when its own edit is left or Enter is pressed.
#include <cstdint>

namespace zavo {

// Identifies the control of an edit event (any value that is unique per control, e.g. its address).
using EditControl = std::uintptr_t;
inline constexpr EditControl kNoControl = 0;
// The main window itself: "commit the pending edit" raises a now event for it.
inline constexpr EditControl kMainWindowControl = 1;

enum class EditKind { Now, UpDown };

class PendingCommit {
  public:
    // An up/down waits this many timer ticks after its last click.
    static constexpr int kUpDownDelayTicks = 5;

    // An event of control `control` at timer tick `tick`. Returns true when the page must be
    // committed now; the pending state is then empty.
    bool Raise(EditControl control, EditKind kind, int64_t tick);
    // Every timer tick: when a control is pending and its deadline has come, a now event is raised for
    // it. Returns true when the page must be committed now.
    bool Tick(int64_t tick);

    EditControl control() const { return control_; }
    bool waiting() const { return kind_ == Kind::UpDown; }
    int64_t deadline() const { return deadline_; }

  private:
    enum class Kind { None, UpDown };

    EditControl control_ = kNoControl;
    Kind kind_ = Kind::None;
    int64_t deadline_ = 0;
};

} // namespace zavo
