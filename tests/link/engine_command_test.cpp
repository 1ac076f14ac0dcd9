// The command operation: re-send period from the time-out, acknowledges, replies and the restart
// command that is never answered.
#include <gtest/gtest.h>

#include "engine_fake_unit.h"
#include "link/frame.h"
#include "link/link_protocol.h"

namespace zavo::test {
namespace {

class EngineCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        unit = rig.AddUnit(7);
        rig.ConnectTo(7);
        unit->ClearRequests();
    }
    std::vector<uint32_t> SendOffsets(uint16_t command) const {
        std::vector<uint32_t> out;
        const auto sent = unit->RequestsOf(command);
        for (const auto& r : sent) out.push_back(r.tick - sent.front().tick);
        return out;
    }
    EngineRig rig;
    std::shared_ptr<FakeUnit> unit;
};

struct SilentCase {
    int timeoutMs;
    std::vector<uint32_t> sendOffsets; // ticks after the first send
    uint32_t failOffset;
};

class EngineCommandSilent : public EngineCommand, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(EngineCommandSilent, AnUnansweredCommandIsResentOncePerPeriodThenFails) {
    const SilentCase c = GetParam();
    // The restart command is never answered; the monitor polling keeps nothing alive during a
    // command, so the cases stay within the watchdog's 300 ticks.
    ASSERT_TRUE(rig.engine.StartCommand(kCmdRestart, 0, c.timeoutMs));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 400));
    EXPECT_EQ(rig.engine.Result(), kResultFailure);
    const auto sent = unit->RequestsOf(kCmdRestart);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(SendOffsets(kCmdRestart), c.sendOffsets);
    EXPECT_EQ(rig.tick - sent.front().tick, c.failOffset);
    EXPECT_EQ(sent.front().value, 0);
    EXPECT_TRUE(sent.front().payload.empty());
    EXPECT_NE(rig.discovery.LinkState(), kLinkNone);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, EngineCommandSilent,
    ::testing::Values(
        // Reset, 100 ms: period 2; sent again at attempts 2, 4, 6, 8, 10; fails at attempt 11.
        SilentCase{100, {0, 6, 18, 30, 42, 54}, 60},
        // 250 ms: period 5; attempts 5, 10, 15, 20, 25; fails at 26.
        SilentCase{250, {0, 24, 54, 84, 114, 144}, 150},
        // 120 ms: period 2 as well (integer division).
        SilentCase{120, {0, 6, 18, 30, 42, 54}, 60},
        // Below one period: at least one judgement per period, no second send in the first tick.
        SilentCase{60, {0, 6, 12, 18, 24}, 30}, SilentCase{10, {0, 6, 12, 18, 24}, 30}));

TEST_F(EngineCommand, AFlashCommandEndsWithTheUnitsReply) {
    ASSERT_TRUE(rig.engine.StartCommand(kCmdFlash, 0, 800));
    const uint32_t started = rig.tick;
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 20));
    EXPECT_EQ(rig.engine.Result(), kResultSuccess);
    EXPECT_EQ(rig.tick, started + 2); // sent in the first step, the reply read in the next
    EXPECT_EQ(unit->RequestsOf(kCmdFlash).size(), 1u);
}

TEST_F(EngineCommand, ShortFormRepliesEndACommandToo) {
    unit->shortForm = true;
    ASSERT_TRUE(rig.engine.StartCommand(kCmdFlash, 0, 800));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 20));
    EXPECT_EQ(rig.engine.Result(), kResultSuccess);
}

TEST_F(EngineCommand, RepliesOfTheOtherFlashAndWriteCodesEndACommand) {
    for (uint16_t code : {kCmdFlashAlt, kCmdWriteParams, kCmdWriteParamsAlt}) {
        unit->custom = [code](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
            if (r.command != kCmdFlash) return std::nullopt;
            return std::vector<std::vector<uint8_t>>{UnitFrame(kBuildReply | code, 0, {})};
        };
        ASSERT_TRUE(rig.engine.StartCommand(kCmdFlash, 0, 800));
        ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 20));
        EXPECT_EQ(rig.engine.TakeResult(), kResultSuccess) << std::hex << code;
    }
}

TEST_F(EngineCommand, AReplyToSomethingElseDoesNotEndACommand) {
    unit->custom = [](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
        if (r.command != kCmdRestart) return std::nullopt;
        return std::vector<std::vector<uint8_t>>{UnitFrame(kBuildReply | kCmdRestart, 0, {}),
                                                 UnitFrame(kBuildReply | kCmdIdentify, 0, {})};
    };
    ASSERT_TRUE(rig.engine.StartCommand(kCmdRestart, 0, 100));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 100));
    EXPECT_EQ(rig.engine.Result(), kResultFailure);
    EXPECT_EQ(unit->RequestsOf(kCmdRestart).size(), 6u);
}

TEST_F(EngineCommand, AcknowledgesCountAWholePeriodEachAndResendAtOnce) {
    unit->SetAnswer(kCmdFlash, FakeUnit::Answer::Acknowledge);
    ASSERT_TRUE(rig.engine.StartCommand(kCmdFlash, 0, 800)); // period 16
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 100));
    EXPECT_EQ(rig.engine.Result(), kResultFailure);
    // Attempts 1, 17, 33, 49, 65, 81: every acknowledge sends again; the one past 80 fails.
    EXPECT_EQ(SendOffsets(kCmdFlash), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(rig.engine.Attempts(), 81);
}

TEST_F(EngineCommand, ASilentFlashIsCutShortByTheWatchdog) {
    unit->SetSilent(true);
    ASSERT_TRUE(rig.engine.StartCommand(kCmdFlash, 0, 800)); // would fail only after 480 ticks
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 600));
    EXPECT_EQ(rig.engine.Result(), kResultFailure);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    // Sent at attempts 1, 16, 32 and 48 before the link was dropped.
    EXPECT_EQ(SendOffsets(kCmdFlash), (std::vector<uint32_t>{0, 90, 186, 282}));
}

} // namespace
} // namespace zavo::test
