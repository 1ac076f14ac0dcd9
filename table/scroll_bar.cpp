/*
 * Lays out a scroll bar's parts and maps pointer input to scroll positions. PartsOf splits the bar
 * into two arrows, each as long as the bar is thick, with a track between them and a thumb sized
 * and placed from page, total and position. PartAt, DraggedPosition and ThumbReached each rebuild
 * those parts from the same ScrollBarPlace, so they agree with the drawn layout. Positions run
 * from 0 to total minus page, and never go below 0.
 */
#include "table/scroll_bar.h"

#include <algorithm>

namespace zavo {

namespace {

int MaxPosition(const ScrollBarPlace& bar) {
    // Example: total 100 and page 30 allow positions 0 to 70; a page larger than the total allows
    // only 0.
    return std::max(bar.total - bar.page, 0);
}

} // namespace

ScrollBarParts PartsOf(const ScrollBarPlace& bar, bool horizontal) {
    ScrollBarParts parts;
    if (!bar.shown) return parts;
    const int thickness = horizontal ? bar.bottom - bar.top : bar.right - bar.left;
    const int start = horizontal ? bar.left : bar.top;
    const int end = horizontal ? bar.right : bar.bottom;
    const int track = std::max(end - start - 2 * thickness, 0);
    const int thumb =
        std::min(track, std::max(kMinThumbLength, bar.total > 0 ? track * bar.page / bar.total : track));
    const int range = MaxPosition(bar);
    // Position maps linearly into the free part of the track. Example: position 35 of range 70
    // with 140 free pixels puts the thumb 70 pixels in.
    const int offset = range > 0 ? std::clamp((track - thumb) * bar.position / range, 0, track - thumb) : 0;
    auto span = [&](int from, int to) {
        return horizontal ? ItemRect{from, bar.top, to, bar.bottom, true}
                          : ItemRect{bar.left, from, bar.right, to, true};
    };
    parts.lowArrow = span(start, start + thickness);
    parts.track = span(start + thickness, start + thickness + track);
    parts.thumb = span(start + thickness + offset, start + thickness + offset + thumb);
    parts.highArrow = span(start + thickness + track, end);
    return parts;
}

ScrollPart PartAt(const ScrollBarPlace& bar, bool horizontal, int x, int y) {
    const ScrollBarParts p = PartsOf(bar, horizontal);
    if (p.lowArrow.Contains(x, y)) return ScrollPart::LowArrow;
    if (p.highArrow.Contains(x, y)) return ScrollPart::HighArrow;
    if (p.thumb.Contains(x, y)) return ScrollPart::Thumb;
    if (p.track.Contains(x, y)) {
        const int at = horizontal ? x : y;
        // A press on the track counts as low before the thumb's start and as high from there on.
        return at < (horizontal ? p.thumb.left : p.thumb.top) ? ScrollPart::LowTrack : ScrollPart::HighTrack;
    }
    return ScrollPart::None;
}

int SteppedPosition(const ScrollBarPlace& bar, ScrollPart part) {
    // A page step keeps one unit of overlap with the previous page, and is at least 1 when the
    // page is 0 or 1.
    const int pageStep = std::max(bar.page - 1, 1);
    int p = bar.position;
    switch (part) {
    case ScrollPart::LowArrow:
        p -= 1;
        break;
    case ScrollPart::HighArrow:
        p += 1;
        break;
    case ScrollPart::LowTrack:
        p -= pageStep;
        break;
    case ScrollPart::HighTrack:
        p += pageStep;
        break;
    case ScrollPart::Thumb:
    case ScrollPart::None:
        break;
    }
    return std::clamp(p, 0, MaxPosition(bar));
}

int DraggedPosition(const ScrollBarPlace& bar, bool horizontal, int startPointer, int startPosition,
                    int pointer) {
    const ScrollBarParts p = PartsOf(bar, horizontal);
    const int track = horizontal ? p.track.right - p.track.left : p.track.bottom - p.track.top;
    const int thumb = horizontal ? p.thumb.right - p.thumb.left : p.thumb.bottom - p.thumb.top;
    const int free = track - thumb;
    // When the thumb fills the track there is no room to drag, so the position stays as it is.
    if (free <= 0) return bar.position;
    // Pointer travel is scaled by range over free track. Example: range 70 and 140 free pixels
    // turn a 10-pixel move into 5 positions.
    const int moved = (pointer - startPointer) * MaxPosition(bar) / free;
    return std::clamp(startPosition + moved, 0, MaxPosition(bar));
}

bool ThumbReached(const ScrollBarPlace& bar, bool horizontal, ScrollPart part, GridPoint pointer) {
    const ScrollBarParts p = PartsOf(bar, horizontal);
    const int at = horizontal ? pointer.x : pointer.y;
    const int low = horizontal ? p.thumb.left : p.thumb.top;
    const int high = horizontal ? p.thumb.right : p.thumb.bottom;
    // Tells whether the thumb has come to the pointer from the pressed side: a low-track press
    // counts once the pointer is at or past the thumb's start, and a high-track press once the
    // pointer is before the thumb's end.
    if (part == ScrollPart::LowTrack) return at >= low;
    if (part == ScrollPart::HighTrack) return at < high;
    return false;
}

} // namespace zavo
