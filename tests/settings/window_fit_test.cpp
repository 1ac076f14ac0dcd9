/*
 * Tests window placement. FitWindowToMonitors picks the monitor the window sticks out of least,
 * shrinks the window on each side where it is larger than that monitor, and moves it fully inside.
 * A window is returned unchanged when no monitors are given. CentreOnScreen centres a window size
 * on a screen. Rects are left, top, width and height.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "settings/window_fit.h"

namespace zavo {
namespace {

// The primary monitor sits at the origin, one monitor lies to its right, and one lies to its left
// at negative x.
const WindowRect kPrimary{0, 0, 1920, 1080};
const WindowRect kRight{1920, 0, 1280, 1024};
const WindowRect kLeft{-1280, 0, 1280, 1024};

struct FitCase {
    std::string name;
    WindowRect window;
    std::vector<WindowRect> monitors;
    WindowRect expected;
};

TEST(FitWindowToMonitors, BringsTheWindowOntoTheBestMonitor) {
    // Moves are traced from the monitor edges. In the bottom-right case, 1700 + 400 passes 1920 by
    // 180, so left becomes 1520; 900 + 300 passes 1080 by 120, so top becomes 780.
    const FitCase cases[] = {
        {"inside stays", {100, 100, 1123, 840}, {kPrimary, kRight}, {100, 100, 1123, 840}},
        {"inside the second monitor stays", {2000, 10, 800, 600}, {kPrimary, kRight}, {2000, 10, 800, 600}},
        {"filling a monitor exactly stays", kPrimary, {kPrimary}, kPrimary},
        {"off the bottom right moves up and left", {1700, 900, 400, 300}, {kPrimary}, {1520, 780, 400, 300}},
        {"off the top left moves down and right", {-50, -20, 400, 300}, {kPrimary}, {0, 0, 400, 300}},
        // Sticks 280 out of the primary, 120 out of the right monitor: the right one is taken.
        {"across two monitors", {1800, 100, 400, 300}, {kPrimary, kRight}, {1920, 100, 400, 300}},
        {"monitor left of the primary", {-1300, 900, 500, 300}, {kPrimary, kLeft}, {-1280, 724, 500, 300}},
        {"larger than the monitor is shrunk", {-100, -50, 3000, 2000}, {kPrimary}, {0, 0, 1920, 1080}},
        {"only the too wide side shrinks", {500, 100, 2500, 500}, {kPrimary}, {0, 100, 1920, 500}},
        {"far away on no monitor", {50000, 50000, 800, 600}, {kPrimary, kRight}, {2400, 424, 800, 600}},
        {"no monitor leaves it", {-5000, -5000, 10, 10}, {}, {-5000, -5000, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitWindowToMonitors(c.window, c.monitors), c.expected);
    }
}

TEST(FitWindowToMonitors, FirstOfEqualMonitorsWins) {
    // The window sticks 10 out of each: out of the first on its left, out of the second on its right.
    const WindowRect window{0, 0, 100, 100};
    const std::vector<WindowRect> firstLeft{{10, 0, 200, 200}, {-110, 0, 200, 200}};
    const std::vector<WindowRect> firstRight{{-110, 0, 200, 200}, {10, 0, 200, 200}};
    // On a tie the first monitor listed is kept. The window therefore moves right by 10 in one
    // order and left by 10 in the other.
    EXPECT_EQ(FitWindowToMonitors(window, firstLeft), (WindowRect{10, 0, 100, 100}));
    EXPECT_EQ(FitWindowToMonitors(window, firstRight), (WindowRect{-10, 0, 100, 100}));
}

TEST(FitWindowToMonitors, ExtremeValuesEndOnAMonitorWithoutOverflow) {
    // These values sit at the int limits, where a plain left + width sum would overflow. The
    // checks ask only that the result lies within the span of the two monitors and has a positive
    // size.
    const WindowRect extremes[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX - 10, INT_MIN + 5, INT_MAX, 1},
        {INT_MIN, 0, 1, INT_MAX},
    };
    for (const auto& w : extremes) {
        const WindowRect fitted = FitWindowToMonitors(w, std::vector<WindowRect>{kPrimary, kRight});
        SCOPED_TRACE(std::to_string(w.left) + "," + std::to_string(w.top));
        EXPECT_GE(fitted.left, kPrimary.left);
        EXPECT_GE(fitted.top, 0);
        // int64_t keeps this sum from overflowing in the check itself if the fitted rect were far
        // out of range.
        EXPECT_LE(int64_t{fitted.left} + fitted.width, int64_t{kRight.left} + kRight.width);
        EXPECT_LE(fitted.top + fitted.height, 1080);
        EXPECT_GT(fitted.width, 0);
        EXPECT_GT(fitted.height, 0);
    }
}

TEST(CentreOnScreen, UsesIntegerDivision) {
    // (1920 - 1123) / 2 = 398 and (1080 - 840) / 2 = 120. On the smaller screen, (1024 - 1123) / 2
    // = -49 because integer division rounds toward zero, and (768 - 840) / 2 = -36.
    EXPECT_EQ(CentreOnScreen(1123, 840, 1920, 1080), (WindowRect{398, 120, 1123, 840}));
    EXPECT_EQ(CentreOnScreen(1123, 840, 1024, 768), (WindowRect{-49, -36, 1123, 840}));
}

} // namespace
} // namespace zavo
