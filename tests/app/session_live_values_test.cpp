// The monitor values of a session are live only while a unit is connected and sends blocks; during
// the simulated unit's start-up the sensor's values are no reading.
#include <gtest/gtest.h>

#include "session_harness.h"

namespace zavo {
namespace {

using testing_support::SessionHarness;

TEST(SessionLiveValues, WarmUpIsNoReadingAndADisconnectMakesTheValuesOld) {
    SessionHarness h;
    EXPECT_FALSE(h.session().MonitorLive()); // nothing received yet
    ASSERT_TRUE(h.RunUntil([&] { return h.session().monitorRevision() > 0; }));
    EXPECT_TRUE(h.session().MonitorLive());
    // The simulated unit starts with its chip reset and the sensor cold.
    EXPECT_FALSE(h.session().monitor().measuring);
    EXPECT_EQ(h.session().monitor().lambda, "Lambda=\u2014");
    const int64_t warmUpStart = h.session().uiTick();
    ASSERT_TRUE(h.RunUntil([&] { return h.session().monitor().measuring; }, 4000));
    EXPECT_GT(h.session().uiTick() - warmUpStart, 20); // the sensor took its time to warm up
    EXPECT_NE(h.session().monitor().lambda, "Lambda=\u2014");
    EXPECT_TRUE(h.session().MonitorLive());

    h.session().discovery().Disconnect();
    h.UiTick();
    EXPECT_FALSE(h.session().MonitorLive());
    // The last values stay on show (greyed by the window).
    EXPECT_TRUE(h.session().monitor().shown);
}

TEST(SessionLiveValues, AUnitThatFallsSilentGoesOldAfterThreeSeconds) {
    SimConfig config;
    config.faults.silentAfter = 40; // the identification and a few monitor blocks, then nothing
    SessionHarness h(config, "silent");
    ASSERT_TRUE(h.RunUntil([&] { return h.session().MonitorLive(); }));
    uint64_t revision = h.session().monitorRevision();
    int64_t lastBlockTick = h.session().uiTick();
    for (int i = 0; i < 1000 && h.session().MonitorLive(); ++i) {
        h.UiTick();
        if (h.session().monitorRevision() != revision) {
            revision = h.session().monitorRevision();
            lastBlockTick = h.session().uiTick();
        }
    }
    // Greyed no later than 3 s after the last block (the link's own watchdog may drop the unit sooner).
    EXPECT_FALSE(h.session().MonitorLive());
    EXPECT_LE(h.session().uiTick() - lastBlockTick, kMonitorStaleTicks + 1);
}

} // namespace
} // namespace zavo
