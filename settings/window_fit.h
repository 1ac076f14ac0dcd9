#pragma once
// Bringing a saved window rectangle back onto the screen.
#include <span>

namespace zavo {

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowRect&) const = default;
};

// Picks the monitor the window sticks out of least (the sum of how far it reaches past each edge;
// the first of equal monitors wins). When it sticks out of every monitor, moves it inside that one
// (left and up first, then right and down to the monitor's edges) and shrinks it only where it is
// larger than the monitor. A window inside a monitor, or no monitor at all, leaves it as it is.
// Computed without overflow for any values.
WindowRect FitWindowToMonitors(const WindowRect& window, std::span<const WindowRect> monitors);

// Centres a window of the given size on a screen: (screen − window) / 2, integer division.
WindowRect CentreOnScreen(int width, int height, int screenWidth, int screenHeight);

} // namespace zavo
