/*
 * Works out which monitor a saved window sticks out of least, moves the window into that monitor
 * and clips it to it. All arithmetic runs on int64_t Edges, whose right and bottom edges are
 * exclusive, and results are clamped back to int only on return. Each monitor's overflow is the
 * sum of how far the window reaches past its four edges, and the smallest overflow picks the
 * monitor. CentreOnScreen splits the spare room evenly on each axis.
 */
#include "settings/window_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zavo {

namespace {

constexpr int64_t kNoMonitorYet = 1000000000;

struct Edges {
    int64_t left, top, right, bottom;
};

// Widening to 64 bits before adding keeps left + width from wrapping at the int limit. For
// example, a 10-wide window at 5 gets the exclusive right edge 15.
Edges EdgesOf(const WindowRect& r) {
    return {r.left, r.top, int64_t{r.left} + r.width, int64_t{r.top} + r.height};
}

// Example: a window spanning 0..120 on a monitor spanning 0..100 gives 20. A window fully inside
// gives 0, which the caller takes as nothing to do.
int64_t Overflow(const Edges& w, const Edges& m) {
    int64_t sum = 0;
    if (w.left < m.left) sum += m.left - w.left;
    if (w.right > m.right) sum += w.right - m.right;
    if (w.top < m.top) sum += m.top - w.top;
    if (w.bottom > m.bottom) sum += w.bottom - m.bottom;
    return sum;
}

int ToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

WindowRect FitWindowToMonitors(const WindowRect& window, std::span<const WindowRect> monitors) {
    Edges w = EdgesOf(window);
    int64_t best = kNoMonitorYet;
    const WindowRect* chosen = nullptr;
    for (const WindowRect& monitor : monitors) {
        const int64_t overflow = Overflow(w, EdgesOf(monitor));
        // Overflows can exceed the starting value for absurd rectangles; the first monitor is then
        // still taken, so such a window is always brought back.
        if (overflow < best || chosen == nullptr) {
            best = overflow;
            chosen = &monitor;
        }
    }
    if (chosen == nullptr || best == 0) return window;

    const Edges m = EdgesOf(*chosen);
    if (w.right > m.right) {
        const int64_t excess = w.right - m.right;
        w.left -= excess;
        w.right -= excess;
    }
    if (w.bottom > m.bottom) {
        const int64_t excess = w.bottom - m.bottom;
        w.top -= excess;
        w.bottom -= excess;
    }
    // Shifting left and up first, then pushing right and down, leaves an oversized window on the
    // monitor's left and top edges. Example: monitor 0..100, window 80..230: the shift gives
    // -50..100, this step gives 0..150, and the clip below gives 0..100.
    if (w.left < m.left) {
        w.right += m.left - w.left;
        w.left = m.left;
    }
    if (w.top < m.top) {
        w.bottom += m.top - w.top;
        w.top = m.top;
    }
    w.right = std::min(w.right, m.right);
    w.bottom = std::min(w.bottom, m.bottom);
    return {ToInt(w.left), ToInt(w.top), ToInt(w.right - w.left), ToInt(w.bottom - w.top)};
}

// Example: a 300-wide window on a 1024-wide screen gets left 362. A window larger than the screen
// gets a negative offset, because division truncates toward zero (-101 / 2 = -50).
WindowRect CentreOnScreen(int width, int height, int screenWidth, int screenHeight) {
    return {ToInt((int64_t{screenWidth} - width) / 2), ToInt((int64_t{screenHeight} - height) / 2), width,
            height};
}

} // namespace zavo
