// Idle monitor polling, storing monitor answers and the link watchdog.
#include <gtest/gtest.h>

#include "engine_fake_unit.h"
#include "link/frame.h"
#include "link/link_protocol.h"
#include "link/link_timing.h"

namespace zavo::test {
namespace {

class EngineMonitor : public ::testing::Test {
  protected:
    void SetUp() override {
        unit = rig.AddUnit(4);
        for (int i = 0; i < 64; ++i)
            unit->monitor[static_cast<std::size_t>(i)] = static_cast<uint8_t>(100 + i);
        rig.ConnectTo(4);
        unit->ClearRequests();
    }
    std::vector<uint32_t> MonitorTicks() const {
        std::vector<uint32_t> ticks;
        for (const auto& r : unit->RequestsOf(kCmdReadMonitor)) ticks.push_back(r.tick);
        return ticks;
    }
    EngineRig rig;
    std::shared_ptr<FakeUnit> unit;
};

TEST_F(EngineMonitor, AnAnsweringUnitIsAskedEvery20Ticks) {
    rig.Tick(200);
    const auto ticks = MonitorTicks();
    ASSERT_GE(ticks.size(), 9u);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 20u);
    for (const auto& r : unit->RequestsOf(kCmdReadMonitor)) {
        EXPECT_EQ(r.value, 0);
        EXPECT_EQ(LoadWord(r.payload.data()), 64);
    }
    EXPECT_TRUE(rig.engine.TakeNewMonitor());
    EXPECT_FALSE(rig.engine.TakeNewMonitor()); // once per answer
    const MonitorBytes record = rig.engine.CopyMonitorRecord();
    EXPECT_TRUE(std::equal(record.begin(), record.end(), unit->monitor.begin()));
}

TEST(EngineFirstMonitor, TheFirstMonitorRequestFollowsTheConnectionAtOnceAndEveryConnectionIsCounted) {
    EngineRig rig;
    auto unit = rig.AddUnit(4);
    int news = 0;
    rig.engine.SetNewsListener([&] { ++news; });
    for (uint64_t connection = 1; connection <= 2; ++connection) {
        ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LinkState() != kLinkNone; }, 200));
        const uint32_t connectedAt = rig.tick;
        EXPECT_EQ(rig.discovery.Connections(), connection);
        EXPECT_GE(news, 1); // the connection itself is news
        unit->ClearRequests();
        news = 0;
        // Asked on the very next step, not after an idle period; the answer is news and makes the
        // exchange ready for a start.
        rig.Tick();
        const auto asked = unit->RequestsOf(kCmdReadMonitor);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].tick, connectedAt + 1);
        ASSERT_TRUE(
            rig.TickUntil([&] { return rig.engine.ExchangeState() == LinkEngine::kExchangeReady; }, 3));
        EXPECT_TRUE(rig.engine.TakeNewMonitor());
        EXPECT_GE(news, 1);
        // From then on every 20 ticks, as always.
        ASSERT_TRUE(rig.TickUntil([&] { return unit->RequestsOf(kCmdReadMonitor).size() == 2; }, 25));
        EXPECT_EQ(unit->RequestsOf(kCmdReadMonitor)[1].tick, connectedAt + 1 + 20);
        // Dropped while that request waits for its answer: the wait belongs to the old link and does not
        // hold up the first request of the next one.
        news = 0;
        rig.discovery.Disconnect();
    }
}

TEST_F(EngineMonitor, ASilentUnitIsAskedEvery25TicksAndDroppedAfter300) {
    // The last frame arrives at the tick the last answer is read; after that the unit says nothing.
    uint32_t lastFrame = 0;
    rig.TickUntil([&] { return rig.engine.TakeNewMonitor(); }, 40);
    lastFrame = rig.tick;
    unit->SetSilent(true);
    unit->ClearRequests();
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LinkState() == kLinkNone; }, 400));
    EXPECT_EQ(rig.tick, lastFrame + kWatchdogTicks + 1); // dropped as soon as more than 300 ticks passed
    const auto ticks = MonitorTicks();
    ASSERT_GE(ticks.size(), 10u);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 25u);

    // The disconnect: Com menu rebuilt, the connected text's priority lowered, "No connection" shown.
    const auto calls = rig.sink.Calls();
    ASSERT_GE(calls.size(), 3u);
    const auto& menu = calls[calls.size() - 3];
    const auto& reset = calls[calls.size() - 2];
    const auto& show = calls.back();
    EXPECT_EQ(menu.kind, StatusCall::ComMenu);
    EXPECT_EQ(reset.kind, StatusCall::ResetPriority);
    EXPECT_EQ(reset.line, 1);
    EXPECT_EQ(reset.priority, 100);
    EXPECT_EQ(show.kind, StatusCall::Show);
    EXPECT_EQ(show.text, std::string("\x01No connection\x01..."));
    EXPECT_EQ(show.priority, 5);
    EXPECT_EQ(show.durationMs, -1);
    EXPECT_EQ(show.backColour, 0x0000FFu);
    EXPECT_EQ(rig.discovery.LinkId(), 0);
    EXPECT_EQ(rig.com.OpenCount(), 0);
}

TEST_F(EngineMonitor, AnyFrameFromTheUnitKeepsTheLinkAlive) {
    // The unit answers monitor requests only with frames the engine does not act on.
    unit->custom = [&](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
        if (r.command != kCmdReadMonitor) return std::nullopt;
        return std::vector<std::vector<uint8_t>>{UnitFrame(kBuildReply | 0x1234, 0, {})};
    };
    rig.Tick(1000);
    EXPECT_NE(rig.discovery.LinkState(), kLinkNone);
}

struct MonitorAnswer {
    uint16_t address;
    int count;
    int firstStored; // -1: nothing stored
    int lastStored;
};

class EngineMonitorAnswers : public EngineMonitor, public ::testing::WithParamInterface<MonitorAnswer> {};

TEST_P(EngineMonitorAnswers, BytesAreStoredAtTheirAddressWithinTheRecord) {
    const MonitorAnswer c = GetParam();
    const MonitorBytes before = rig.engine.CopyMonitorRecord();
    unit->custom = [&](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
        if (r.command != kCmdReadMonitor) return std::nullopt;
        std::vector<uint8_t> bytes(static_cast<std::size_t>(c.count), 0xEE);
        return std::vector<std::vector<uint8_t>>{UnitFrame(kBuildReply | kCmdReadMonitor, c.address, bytes)};
    };
    ASSERT_TRUE(rig.TickUntil([&] { return !unit->RequestsOf(kCmdReadMonitor).empty(); }, 30));
    rig.Tick();
    EXPECT_TRUE(rig.engine.TakeNewMonitor());
    const MonitorBytes after = rig.engine.CopyMonitorRecord();
    for (int a = 0; a < 64; ++a) {
        const bool stored = a >= c.firstStored && a <= c.lastStored;
        EXPECT_EQ(after[static_cast<std::size_t>(a)], stored ? 0xEE : before[static_cast<std::size_t>(a)])
            << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, EngineMonitorAnswers,
                         ::testing::Values(MonitorAnswer{60, 8, 60, 63}, MonitorAnswer{0, 64, 0, 63},
                                           MonitorAnswer{10, 4, 10, 13}, MonitorAnswer{64, 10, -1, -1},
                                           MonitorAnswer{0xFFF0, 40, -1, -1},
                                           MonitorAnswer{63, 512, 63, 63}));

TEST_F(EngineMonitor, AMonitorAnswerDuringAnOperationIsIgnored) {
    unit->SetAnswer(kCmdReadParams, FakeUnit::Answer::Silent);
    ASSERT_TRUE(rig.engine.StartRead(0, 191));
    rig.engine.TakeNewMonitor();
    const MonitorBytes before = rig.engine.CopyMonitorRecord();
    rig.Tick();
    auto junk = UnitFrame(kBuildReply | kCmdReadMonitor, 0, std::vector<uint8_t>(64, 0x11));
    // Put an unasked monitor answer on the line: the engine reads it but must not store it.
    unit->custom = [&](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
        if (r.command != kCmdReadParams) return std::nullopt;
        return std::vector<std::vector<uint8_t>>{junk};
    };
    rig.Tick(7);
    EXPECT_FALSE(rig.engine.TakeNewMonitor());
    EXPECT_EQ(rig.engine.CopyMonitorRecord(), before);
    EXPECT_TRUE(unit->RequestsOf(kCmdReadMonitor).empty()); // polling pauses during an operation
}

TEST_F(EngineMonitor, AnOperationActiveWhenTheLinkIsLostEndsWithAFailure) {
    unit->SetSilent(true);
    // A command with a long time-out outlasts the watchdog.
    ASSERT_TRUE(rig.engine.StartCommand(kCmdFlash, 0, 10000));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LinkState() == kLinkNone; }, 400));
    EXPECT_EQ(rig.engine.Result(), kResultNone);
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpCommand);
    rig.Tick();
    EXPECT_EQ(rig.engine.Result(), kResultFailure);
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpIdle);
}

} // namespace
} // namespace zavo::test
