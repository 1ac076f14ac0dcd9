#pragma once
// The table control's toolbar: 30 button slots, each running the command of its number. Which slots a
// sheet gets, where they stand, and their shown, down and picture states follow the shown sheet, the
// view, the selection, the live position and the clipboard.
#include <array>
#include <string>

#include "table/hit_layout.h"

namespace zavo {

inline constexpr int kToolSlots = 30;

// Slot options.
inline constexpr int kToolToggle = 0x1;        // flips and runs its command at the press
inline constexpr int kToolDrawnDisabled = 0x2; // drawn (with its disabled picture) while not shown

// Slot numbers that are no command of their own meaning beyond ExecuteCommand.
inline constexpr int kSlotCopy = 0;
inline constexpr int kSlotCopyTable = 1;
inline constexpr int kSlotPaste = 2;
inline constexpr int kSlotPlus = 3;
inline constexpr int kSlotMinus = 4;

// How the +/- pair is framed: by the selection it acts on, or by the live cell it would change.
enum class StepTarget { None, Selection, Live };

struct ToolButton {
    bool used = false;
    int options = 0;
    bool shown = false;
    ItemRect rect;
    bool down = false;
    bool hovered = false;
    std::string picture;         // name of the picture now (normal); empty: the caption is drawn
    std::string disabledPicture; // drawn while not shown (kToolDrawnDisabled)
    std::string caption;         // in the current language
    std::string hint;            // in the current language
};

struct Toolbar {
    std::array<ToolButton, kToolSlots> buttons{};
    int count = 0;   // 0, or 30 with TF_TOOLBAR
    int pushed = -1; // a push button held down
    StepTarget stepTarget = StepTarget::None;
    int liveState = 0; // for the frame colour of the +/- pair

    // The shown button under (x, y), or -1.
    int ButtonAt(int x, int y) const;
};

} // namespace zavo
