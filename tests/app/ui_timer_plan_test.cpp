// The window's timer slows down only while the session and the window are quiet and untouched, and
// the session is quiet only offline with nothing falling due.
#include "app/ui_timer_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/session.h"
#include "session_harness.h"

namespace zavo {
namespace {

using std::chrono::milliseconds;

TEST(UiTimerPlan, SlowOnlyWhenEverythingIsQuietAndUntouched) {
    struct Case {
        bool session;
        bool window;
        milliseconds since;
        int interval;
    };
    const Case cases[] = {
        {true, true, milliseconds(2000), kQuietTimerMs},  {true, true, milliseconds(60000), kQuietTimerMs},
        {true, true, milliseconds(1999), kBusyTimerMs},   {true, true, milliseconds(0), kBusyTimerMs},
        {true, true, milliseconds(-5000), kBusyTimerMs},  {false, true, milliseconds(60000), kBusyTimerMs},
        {true, false, milliseconds(60000), kBusyTimerMs}, {false, false, milliseconds(60000), kBusyTimerMs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiTimerIntervalMs(c.session, c.window, c.since), c.interval)
            << c.session << c.window << " " << c.since.count() << " ms";
}

TEST(SessionQuiet, OnlyOfflineWithNothingFallingDue) {
    testing_support::SessionHarness h;
    Session& s = h.session();
    // The demo unit is selected: the link searches and connects.
    EXPECT_FALSE(s.Quiet());
    ASSERT_TRUE(h.Connect());
    EXPECT_FALSE(s.Quiet());

    // Offline by choice: the link goes.
    s.discovery().SetSelection(kSelectionOffline);
    s.discovery().Disconnect();
    ASSERT_TRUE(h.RunUntil([&] { return s.LinkState() == kLinkNone; }));
    // A status line that is hidden after its duration keeps the ticks counting until it is.
    s.ShowStatus(kLineResult, "done", 500, kColourBlack, kColourWhite, kPriorityMessage);
    EXPECT_FALSE(s.Quiet());
    ASSERT_TRUE(h.RunUntil([&] { return !s.statusLines().Line(kLineResult).visible; }, 100));
    ASSERT_TRUE(h.RunUntil([&] { return !s.statusLines().ExpiryPending(); }, 400));
    EXPECT_TRUE(s.Quiet());
    // A line shown for good does not.
    s.ShowStatus(kLineResult, "kept", kDurationNoExpiry, kColourBlack, kColourWhite, kPriorityMessage);
    EXPECT_TRUE(s.Quiet());

    // A recording runs on the ticks.
    const auto file = testing_support::FreshTempDir("quiet") / "rec.csv";
    ASSERT_TRUE(s.recorder().Start(file));
    EXPECT_FALSE(s.Quiet());
    s.recorder().Stop();
    EXPECT_TRUE(s.Quiet());

    // Automatic search is no rest.
    s.discovery().SetSelection(kSelectionAuto);
    EXPECT_FALSE(s.Quiet());
}

// Ticking slowly, the once-a-second work (the port list) runs on every tick, so it stays once a second.
TEST(SessionQuiet, ASlowTickDoesTheOnceASecondWork) {
    const auto dir = testing_support::FreshTempDir("slowtick");
    const auto device = dir / "ttyUSB9";
    SessionOptions options;
    options.systemPorts = false;
    options.hotPlug = false; // only the once-a-second scan finds the device
    options.portOverrides = {{50, device.string()}};
    options.selection = kSelectionOffline;
    options.linkThread = false;
    Session session(options);
    session.Start();
    ASSERT_FALSE(session.com().IsPresent(50));
    std::ofstream(device).put('\n'); // the device appears
    for (int i = 0; i < 5; ++i) session.UiTick();
    EXPECT_FALSE(session.com().IsPresent(50)) << "at 50 ms a tick the scan waits for the 20th tick";
    session.SetTickPeriodMs(kQuietTimerMs);
    session.UiTick();
    EXPECT_TRUE(session.com().IsPresent(50));
    std::filesystem::remove(device); // and goes again
    session.UiTick();
    EXPECT_FALSE(session.com().IsPresent(50));
}

} // namespace
} // namespace zavo
