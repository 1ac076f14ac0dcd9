#pragma once
// The table view's two self-drawn scroll bars: arrows, a track and a thumb over a total, a page and a
// position (placed by Relayout, table/tab_geometry.h), and the state of a held part: an arrow steps by
// 1, the track pages by page - 1, the thumb is dragged; a held arrow or track repeats from the third
// tick on.
#include <cstdint>

#include "table/hit_layout.h"
#include "table/sel.h"
#include "table/tab_geometry.h"

namespace zavo {

inline constexpr int kMinThumbLength = 10;
inline constexpr uint32_t kScrollRepeatTicks = 3;

enum class ScrollPart { None, LowArrow, LowTrack, Thumb, HighTrack, HighArrow };

struct ScrollBarParts {
    ItemRect lowArrow;
    ItemRect track; // between the arrows
    ItemRect thumb;
    ItemRect highArrow;
};

struct ScrollBarInput {
    ScrollPart pressed = ScrollPart::None;
    ScrollPart hovered = ScrollPart::None;
    int dragStartPointer = 0;
    int dragStartPosition = 0;
    uint32_t pressTick = 0;
    GridPoint pointer; // where the held track was pressed, or the pointer since
};

// The bar's parts in client pixels (a bar that is not shown has none).
ScrollBarParts PartsOf(const ScrollBarPlace& bar, bool horizontal);
ScrollPart PartAt(const ScrollBarPlace& bar, bool horizontal, int x, int y);
// Where the position goes for one step of a held part (the track towards the pointer), clamped.
int SteppedPosition(const ScrollBarPlace& bar, ScrollPart part);
// The position while the thumb is dragged from `startPointer` (at `startPosition`) to `pointer`.
int DraggedPosition(const ScrollBarPlace& bar, bool horizontal, int startPointer, int startPosition,
                    int pointer);
// Whether a held track part has brought the thumb to the pointer (its repeat stops).
bool ThumbReached(const ScrollBarPlace& bar, bool horizontal, ScrollPart part, GridPoint pointer);

} // namespace zavo
