// The control's scroll bars under the pointer and the tick: pressing, dragging, repeating, and the
// scroll commands 1001 / 1002 a position change executes.
#include "table/tab_core.h"

namespace zavo {

// The command runs only when the position really changes. It copies the bar position into the
// axis's firstVisible and then relayouts.
void TabCore::ScrollTo(bool horizontal, int position) {
    ScrollBarPlace& bar = horizontal ? geometry.horizontal : geometry.vertical;
    if (position == bar.position) return;
    bar.position = position;
    ExecuteCommand(horizontal ? kCmdScrollHorizontal : kCmdScrollVertical);
}

// Tests the horizontal bar before the vertical one, so the first bar under the pointer takes the
// press. The press tick, pointer and drag start are stored for ScrollBarMove and ScrollBarTick. An
// arrow or track part steps once at once, while the thumb moves only by later dragging.
bool TabCore::ScrollBarPress(int x, int y) {
    for (const bool horizontal : {true, false}) {
        const ScrollBarPlace& bar = horizontal ? geometry.horizontal : geometry.vertical;
        const ScrollPart part = PartAt(bar, horizontal, x, y);
        if (part == ScrollPart::None) continue;
        ScrollBarInput& in = horizontal ? hScroll : vScroll;
        in.pressed = part;
        in.pressTick = tickCounter;
        in.pointer = {x, y};
        in.dragStartPointer = horizontal ? x : y;
        in.dragStartPosition = bar.position;
        HideSpinner();
        repaintRequested = true;
        if (part != ScrollPart::Thumb) ScrollTo(horizontal, SteppedPosition(bar, part));
        return true;
    }
    return false;
}

// Returns whether either bar is held. A bar that is not held only tracks hover, and it asks for a
// repaint only when the hovered part changes.
bool TabCore::ScrollBarMove(int x, int y) {
    bool held = false;
    for (const bool horizontal : {true, false}) {
        ScrollBarInput& in = horizontal ? hScroll : vScroll;
        const ScrollBarPlace& bar = horizontal ? geometry.horizontal : geometry.vertical;
        if (in.pressed == ScrollPart::None) {
            const ScrollPart over = PartAt(bar, horizontal, x, y);
            if (over != in.hovered) repaintRequested = true;
            in.hovered = over;
            continue;
        }
        held = true;
        // The pointer is kept so that a held track can stop repeating once the thumb reaches it.
        in.pointer = {x, y};
        // The thumb position is worked out again each time from the press's pointer and position,
        // not from the last move, so dragging does not build up error.
        if (in.pressed == ScrollPart::Thumb)
            ScrollTo(horizontal, DraggedPosition(bar, horizontal, in.dragStartPointer, in.dragStartPosition,
                                                 horizontal ? x : y));
    }
    return held;
}

// Clears both bars at once, and repaints and returns true only if one of them was held.
bool TabCore::ScrollBarRelease() {
    const bool held = hScroll.pressed != ScrollPart::None || vScroll.pressed != ScrollPart::None;
    hScroll.pressed = vScroll.pressed = ScrollPart::None;
    if (held) repaintRequested = true;
    return held;
}

// Only arrows and tracks repeat, and only after kScrollRepeatTicks since the press. After that
// they step on every tick. For example, a press at tick 10 first repeats at tick 10 +
// kScrollRepeatTicks.
void TabCore::ScrollBarTick() {
    for (const bool horizontal : {true, false}) {
        ScrollBarInput& in = horizontal ? hScroll : vScroll;
        if (in.pressed == ScrollPart::None || in.pressed == ScrollPart::Thumb) continue;
        if (tickCounter - in.pressTick < kScrollRepeatTicks) continue;
        const ScrollBarPlace& bar = horizontal ? geometry.horizontal : geometry.vertical;
        const bool track = in.pressed == ScrollPart::LowTrack || in.pressed == ScrollPart::HighTrack;
        // The track repeats until the thumb has come to the pointer.
        if (track && ThumbReached(bar, horizontal, in.pressed, in.pointer)) continue;
        ScrollTo(horizontal, SteppedPosition(bar, in.pressed));
    }
}

} // namespace zavo
