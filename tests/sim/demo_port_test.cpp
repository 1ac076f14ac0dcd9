// Demo mode: the simulated unit behind a virtual port, driven through the tool's own port layer.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "link/com_data.h"
#include "link/port_directory.h"
#include "sim/demo_port.h"
#include "sim_test_util.h"

namespace zavo {
namespace {

using namespace test;
using namespace sim_command;

constexpr int kDemoCom = 9;

class DemoPortTest : public ::testing::Test {
  protected:
    // Disabling system ports keeps the machine's own serial ports out of the listing, so List
    // shows only the units this fixture adds. ListedUnderItsNumber relies on this when it expects
    // exactly one entry.
    DemoPortTest() { directory.SetSystemPortsEnabled(false); }

    std::shared_ptr<DemoUnit> AddUnit(const SimConfig& config = {}) {
        // The clock lambda reads nowMs through the fixture on every call, so a test moves the
        // unit's time simply by storing into nowMs. The config defaults to an empty SimConfig.
        return AddDemoUnit(directory, kDemoCom, config, [this] { return nowMs->load(); });
    }

    // Writes `bytes` and polls a few link ticks; returns every message that arrived.
    std::vector<std::vector<uint8_t>> Exchange(int id, const std::vector<uint8_t>& bytes) {
        // kWriteAll is the result that marks a complete write. A short or failed write fails the
        // test here, before any polling is done.
        EXPECT_EQ(com.Write(id, bytes.data(), static_cast<int>(bytes.size())), COMData::kWriteAll);
        std::vector<std::vector<uint8_t>> messages;
        // Each of the three rounds advances tick by one and polls the link. It then drains Read
        // until it returns zero or less, so every message that arrived in any round is collected
        // in order.
        for (int i = 0; i < 3; ++i) {
            com.Poll(++tick);
            // The buffer is sized to kMessageSize, the largest read asked for; only the first n
            // bytes of each read become a message.
            std::vector<uint8_t> buffer(COMData::kMessageSize);
            int n = 0;
            while ((n = com.Read(id, buffer.data(), COMData::kMessageSize)) > 0)
                messages.emplace_back(buffer.begin(), buffer.begin() + n);
        }
        return messages;
    }

    // Turns each message from Exchange into one Frame with ToFrame. An empty result means the unit
    // gave no answer.
    std::vector<Frame> Ask(int id, const std::vector<uint8_t>& request) {
        std::vector<Frame> frames;
        for (const auto& m : Exchange(id, request)) frames.push_back(ToFrame(m));
        return frames;
    }

    // It is atomic because the watcher thread in LinkAndUiThreadsTogether adds to it while the
    // unit reads it through the clock lambda.
    std::shared_ptr<std::atomic<uint32_t>> nowMs = std::make_shared<std::atomic<uint32_t>>(0);
    PortDirectory directory;
    COMData com{directory};
    // This tick keeps counting across every Exchange in a test, so each Poll gets a larger value
    // than the one before.
    uint32_t tick = 0;
};

TEST_F(DemoPortTest, ListedUnderItsNumber) {
    AddUnit();
    std::vector<PortInfo> ports;
    ASSERT_TRUE(directory.List(ports));
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].number, kDemoCom);
    // The entry is listed under the fixture's number kDemoCom, and its path is kDemoPortName.
    EXPECT_EQ(ports[0].path, kDemoPortName);
}

TEST_F(DemoPortTest, IdentifiesAtItsLineSpeedOnly) {
    AddUnit();
    struct Case {
        int baud;
        bool answers;
    };
    // Only 57600 yields an identify reply. At 115200 and at 9600 the exchange yields no messages
    // at all.
    for (const Case c : {Case{57600, true}, Case{115200, false}, Case{9600, false}}) {
        const int id = com.Open(kDemoCom, c.baud, kKindCrcFrames);
        ASSERT_GT(id, 0);
        const auto frames = Ask(id, Request(kIdentify, 0));
        EXPECT_EQ(frames.size(), c.answers ? 1u : 0u) << c.baud;
        if (!frames.empty()) {
            EXPECT_EQ(frames[0].command, kIdentify);
            // The payload is read as a C string, so the reply must hold a zero byte after the
            // name.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(frames[0].payload.data())), "ZAVO-SIM");
        }
        // Each opening is closed before the next one, because the port refuses a second opening
        // while one is held.
        com.Close(id);
    }
}

TEST_F(DemoPortTest, ExclusiveLikeARealPort) {
    AddUnit();
    const int first = com.Open(kDemoCom, 57600, kKindCrcFrames);
    ASSERT_GT(first, 0);
    // A second Open while the first is held returns -1, and LastOpenFailure then reports Busy.
    EXPECT_EQ(com.Open(kDemoCom, 57600, kKindCrcFrames), -1);
    EXPECT_EQ(com.LastOpenFailure(), OpenFailure::Busy);
    com.Close(first);
    const int again = com.Open(kDemoCom, 57600, kKindCrcFrames);
    EXPECT_GT(again, 0);
}

TEST_F(DemoPortTest, TheUnitOutlivesEveryOpening) {
    auto unit = AddUnit();
    int id = com.Open(kDemoCom, 57600, kKindCrcFrames);
    // Writes the value 3 at address 14 and then stores to flash. Each request must get exactly one
    // answer.
    ASSERT_EQ(Ask(id, Request(kWriteParams, 14, {3})).size(), 1u);
    ASSERT_EQ(Ask(id, Request(kStoreFlash, 0)).size(), 1u);
    com.Close(id);
    // Reopening reaches the same unit that AddUnit created, so the byte read back at 14 is the 3
    // written before the Close.
    id = com.Open(kDemoCom, 57600, kKindCrcFrames);
    const auto frames = Ask(id, Request(kReadParams, 14, CountPayload(1)));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].payload, std::vector<uint8_t>{3});
    // With runs the lambda against the SimUnit and returns its result. One flash store gives a
    // count of one.
    EXPECT_EQ(unit->With([](SimUnit& u) { return u.programmingCount(); }), 1);
}

TEST_F(DemoPortTest, OpeningFlushesAnswersLeftOnTheLine) {
    AddUnit();
    int id = com.Open(kDemoCom, 57600, kKindCrcFrames);
    const auto request = Request(kIdentify, 0);
    ASSERT_EQ(com.Write(id, request.data(), static_cast<int>(request.size())), COMData::kWriteAll);
    com.Close(id); // the answer was never read
    id = com.Open(kDemoCom, 57600, kKindCrcFrames);
    // One poll after reopening gives any leftover bytes their chance to arrive. HasMessage being
    // false shows that the earlier answer is not readable on the new opening.
    com.Poll(++tick);
    EXPECT_FALSE(com.HasMessage(id));
}

TEST_F(DemoPortTest, TimeFollowsTheClock) {
    auto unit = AddUnit();
    const int id = com.Open(kDemoCom, 57600, kKindCrcFrames);
    auto state = [&] {
        const auto frames = Ask(id, Request(kReadMonitor, 0, CountPayload(64)));
        // Asks for the whole 64-byte monitor block. A missing or extra answer gives -1, which
        // matches none of the expected states.
        return frames.size() == 1 ? frames[0].payload[monitor_field::kState] : -1;
    };
    // At 0 ms the unit is in the reset-chip state, at 1000 ms it is warming up, and at 20000 ms it
    // is running.
    EXPECT_EQ(state(), kStateResetChip);
    nowMs->store(1000);
    EXPECT_EQ(state(), kStateWarmingUp);
    nowMs->store(20000);
    EXPECT_EQ(state(), kStateRunning);
    EXPECT_EQ(unit->With([](SimUnit& u) { return u.nowMs(); }), 20000u);
}

TEST_F(DemoPortTest, OlderBlockUnitAtItsOwnSpeed) {
    SimConfig config;
    config.role = SimRole::Legacy;
    config.legacyKind = kKindBlocks300;
    config.legacyCode = 0x0102;
    auto unit = AddUnit(config);
    // A Legacy unit of kind kKindBlocks300 reports 115200 as its speed, not the 57600 the normal
    // unit answers at.
    EXPECT_EQ(unit->baud(), 115200);
    const int id = com.Open(kDemoCom, 115200, kKindBlocks300);
    // The request is a 302-byte fixed block filled in by BuildFixedBlockRequest. The answer must
    // be one block of the same size.
    std::vector<uint8_t> request(302);
    BuildFixedBlockRequest(request.data(), kKindBlocks300);
    const auto blocks = Exchange(id, request);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size(), 302u);
    EXPECT_EQ(blocks[0][0], 0xB0);
    // Bytes 2 and 3 hold legacyCode high byte first: 0x01 and 0x02 give 0x0102.
    EXPECT_EQ((blocks[0][2] << 8) | blocks[0][3], 0x0102);
}

TEST_F(DemoPortTest, LoopBackPlugAtAnySpeed) {
    SimConfig config;
    config.role = SimRole::Echo;
    AddUnit(config);
    // The Echo role returns the request unchanged, even at 115200, a speed at which the normal
    // unit does not answer.
    const int id = com.Open(kDemoCom, 115200, kKindCrcFrames);
    const auto request = Request(kIdentify, 0);
    const auto messages = Exchange(id, request);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], request);
}

TEST_F(DemoPortTest, LinkAndUiThreadsTogether) {
    auto unit = AddUnit();
    const int id = com.Open(kDemoCom, 57600, kKindCrcFrames);
    std::atomic<bool> stop{false};
    // Another thread watches the unit and moves its clock while the link thread talks to it.
    std::thread watcher([&] {
        while (!stop.load()) {
            nowMs->fetch_add(5);
            unit->With([](SimUnit& u) { return u.Monitor(); });
        }
    });
    int answered = 0;
    for (int i = 0; i < 200; ++i) answered += static_cast<int>(Ask(id, Request(kIdentify, 0)).size());
    // The flag is set and the thread joined before the check, so the watcher never outlives stop,
    // unit or nowMs, which it captures by reference.
    stop.store(true);
    watcher.join();
    // All 200 identify requests must be answered while the watcher runs.
    EXPECT_EQ(answered, 200);
}

TEST(SimSteadyClock, NeverGoesBack) {
    const SimClock clock = SteadySimClock();
    uint32_t last = clock();
    // Over 1000 reads, each value of SteadySimClock must be at least the one read before it.
    for (int i = 0; i < 1000; ++i) {
        const uint32_t now = clock();
        EXPECT_GE(now, last);
        last = now;
    }
}

} // namespace
} // namespace zavo
