// Starting operations from the UI thread: refusals, the wait for the last answer, and what happens
// when there is no unit.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine_fake_unit.h"
#include "link/link_protocol.h"

namespace zavo::test {
namespace {

// Connects to a unit on port 2. The all-zero image only serves as an argument, since its content
// never matters for refusals.
class EngineStart : public ::testing::Test {
  protected:
    void SetUp() override {
        unit = rig.AddUnit(2);
        rig.ConnectTo(2);
    }
    EngineRig rig;
    std::shared_ptr<FakeUnit> unit;
    ImageBytes image{};
};

struct BadRange {
    int first;
    int last;
};

class EngineStartRanges : public EngineStart, public ::testing::WithParamInterface<BadRange> {};

// A valid range needs first < last, first >= 0 and last <= 191. The case {5, 5} shows that a
// single address is refused as well.
TEST_P(EngineStartRanges, ReadsAndWritesOfAnEmptyOrOutsideRangeAreRefused) {
    const BadRange r = GetParam();
    EXPECT_FALSE(rig.engine.StartRead(r.first, r.last));
    EXPECT_FALSE(rig.engine.StartWrite(r.first, r.last, image));
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpIdle);
    // Ticks on to prove that a refused start sends nothing later either.
    rig.Tick(30);
    EXPECT_TRUE(unit->RequestsOf(kCmdReadParams).empty());
    EXPECT_TRUE(unit->RequestsOf(kCmdWriteParams).empty());
}

INSTANTIATE_TEST_SUITE_P(Ranges, EngineStartRanges,
                         ::testing::Values(BadRange{5, 5}, BadRange{6, 5}, BadRange{-1, 10}, BadRange{0, 192},
                                           BadRange{150, 400}));

// While a read runs, every kind of start is refused, and the operation stays a read.
TEST_F(EngineStart, NothingStartsWhileAnOperationIsActive) {
    ASSERT_TRUE(rig.engine.StartRead(0, 191));
    EXPECT_FALSE(rig.engine.StartRead(0, 10));
    EXPECT_FALSE(rig.engine.StartWrite(0, 10, image));
    EXPECT_FALSE(rig.engine.StartCommand(kCmdFlash, 0, 800));
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpRead);
}

// After a read ends, its result stays until it is taken. That result refuses StartWrite, but
// StartRead and StartCommand still go ahead. TakeResult returns the result and resets it to
// kResultNone, after which the write starts.
TEST_F(EngineStart, APendingResultBlocksOnlyTheStartOfAWrite) {
    ASSERT_TRUE(rig.engine.StartRead(0, 10));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 20));
    EXPECT_FALSE(rig.engine.StartWrite(0, 10, image));
    ASSERT_TRUE(rig.engine.StartRead(0, 10));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Operation() == LinkEngine::kOpIdle; }, 20));
    ASSERT_TRUE(rig.engine.StartCommand(kCmdFlash, 0, 800));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Operation() == LinkEngine::kOpIdle; }, 20));
    EXPECT_EQ(rig.engine.TakeResult(), kResultSuccess);
    EXPECT_EQ(rig.engine.Result(), kResultNone);
    EXPECT_TRUE(rig.engine.StartWrite(0, 10, image));
}

// The second read is checked before any tick, and the unit is silent for it. So the zeros can only
// come from the start itself clearing the buffer, not from an answer.
TEST_F(EngineStart, AReadClearsTheTransferBufferFirst) {
    unit->params.fill(0x77);
    ASSERT_TRUE(rig.engine.StartRead(0, 191));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 20));
    rig.engine.TakeResult();
    unit->SetAnswer(kCmdReadParams, FakeUnit::Answer::Silent);
    ASSERT_TRUE(rig.engine.StartRead(0, 191));
    const ImageBytes cleared = rig.engine.CopyTransferBuffer();
    EXPECT_TRUE(std::all_of(cleared.begin(), cleared.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(EngineStart, WithoutAUnitAStartStillReadyFailsInTheNextStep) {
    // The unit went away, but the last exchange was answered: the start goes through and the next
    // step reports the failure.
    rig.discovery.SetSelection(kSelectionOffline);
    rig.discovery.Disconnect();
    ASSERT_EQ(rig.engine.ExchangeState(), LinkEngine::kExchangeReady);
    ASSERT_TRUE(rig.engine.StartRead(0, 191));
    rig.Tick();
    EXPECT_EQ(rig.engine.Result(), kResultFailure);
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpIdle);
}

// A rig with no unit never had an answered exchange. Both starts are refused at once and nothing
// becomes active.
TEST(EngineStartAlone, WithoutAUnitAndNoReadyExchangeAStartIsRefused) {
    EngineRig rig;
    EXPECT_EQ(rig.engine.ExchangeState(), LinkEngine::kExchangeWaiting);
    EXPECT_FALSE(rig.engine.StartRead(0, 191));
    EXPECT_FALSE(rig.engine.StartCommand(kCmdRestart, 0, 100));
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpIdle);
}

// StartRead blocks on the UI thread while the exchange waits. The test thread plays the link
// thread by ticking until the watchdog drops the silent unit, and then the blocked start returns
// false.
TEST_F(EngineStart, AStartWaitingForAnUnansweredRequestGivesUpWhenTheLinkDrops) {
    unit->SetSilent(true);
    // Let a monitor request go out unanswered: the exchange is then waiting.
    ASSERT_TRUE(
        rig.TickUntil([&] { return rig.engine.ExchangeState() == LinkEngine::kExchangeWaiting; }, 40));
    // -1 means the StartRead call on the UI thread has not returned yet.
    std::atomic<int> started{-1};
    std::thread ui([&] { started = rig.engine.StartRead(0, 191) ? 1 : 0; });
    // The link thread's part, here on the test thread: tick until the watchdog drops the unit.
    for (int i = 0; i < 400 && started.load() < 0; ++i) {
        rig.Tick();
        // Gives the UI thread time to see each tick's change before the next one.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ui.join();
    EXPECT_EQ(started.load(), 0);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpIdle);
}

// The first monitor request goes unanswered, which leaves the exchange waiting. Once the unit
// answers again, the blocked start is admitted and the read completes.
TEST_F(EngineStart, AStartWaitingForAnAnswerGoesAheadOnceItArrives) {
    unit->SetAnswer(kCmdReadMonitor, FakeUnit::Answer::Silent);
    ASSERT_TRUE(
        rig.TickUntil([&] { return rig.engine.ExchangeState() == LinkEngine::kExchangeWaiting; }, 40));
    unit->SetAnswer(kCmdReadMonitor, FakeUnit::Answer::Reply);
    std::atomic<int> started{-1};
    std::thread ui([&] { started = rig.engine.StartRead(0, 191) ? 1 : 0; });
    for (int i = 0; i < 200 && started.load() < 0; ++i) {
        rig.Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ui.join();
    EXPECT_EQ(started.load(), 1);
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 40));
    EXPECT_EQ(rig.engine.Result(), kResultSuccess);
}

// Nobody ticks here. The start spins for the 20 ms limit set below, then gives up with false and
// leaves the engine idle.
TEST_F(EngineStart, AStartGivesUpWhenTheLinkThreadDoesNotRun) {
    unit->SetSilent(true);
    ASSERT_TRUE(
        rig.TickUntil([&] { return rig.engine.ExchangeState() == LinkEngine::kExchangeWaiting; }, 40));
    rig.engine.SetStartSpinLimitMs(20);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(rig.engine.StartCommand(kCmdFlash, 0, 800));
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpIdle);
}

} // namespace
} // namespace zavo::test
