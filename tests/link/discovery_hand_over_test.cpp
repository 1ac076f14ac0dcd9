// The port hand-over to a loader: which messages apply, the restart frames, scanning off and on.
#include <gtest/gtest.h>

#include "engine_fake_unit.h"
#include "link/hand_over.h"
#include "link/link_protocol.h"

namespace zavo::test {
namespace {

// Before each test the unit on port 5 answers and is connected, while port 6 holds a dead unit so
// that a second port exists. The sleeper records each requested pause instead of sleeping, so the
// spacing of the frames can be checked.
class HandOver : public ::testing::Test {
  protected:
    void SetUp() override {
        unit = rig.AddUnit(5);
        rig.AddUnit(6)->mode = FakeUnit::Mode::Dead;
        rig.ConnectTo(5);
        // Cleared so that only the requests sent by the hand-over are seen, not those made while
        // connecting.
        unit->ClearRequests();
    }
    EngineRig rig;
    std::shared_ptr<FakeUnit> unit;
    std::vector<int> sleeps;
    Sleeper sleeper = [this](int ms) { sleeps.push_back(ms); };
};

TEST_F(HandOver, RestartSendsThreeFramesThenReleasesThePort) {
    EXPECT_EQ(HandleHandOver(rig.discovery, rig.com, 5, kHandOverRestart, sleeper),
              HandOverAction::Restarted);
    const auto sent = unit->RequestsOf(kCmdRestart);
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& r : sent) {
        EXPECT_EQ(r.value, 1500);
        EXPECT_TRUE(r.payload.empty());
    }
    // Three frames with a pause between each pair give two pauses of 10 ms, with none after the
    // last frame.
    EXPECT_EQ(sleeps, (std::vector<int>{10, 10}));
    EXPECT_FALSE(rig.discovery.ScanningEnabled());
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    // Ticks after the restart must not reopen the port, because scanning stays off until the port
    // is taken back.
    rig.Tick(200);
    EXPECT_EQ(rig.com.OpenCount(), 0); // no port is held for the loader
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);

    EXPECT_EQ(HandleHandOver(rig.discovery, rig.com, 5, kHandOverTakeBack, sleeper),
              HandOverAction::TakenBack);
    EXPECT_TRUE(rig.discovery.ScanningEnabled());
    // Taking the port back turns scanning on again, and the unit on port 5 is found again within
    // 50 ticks.
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LinkState() != kLinkNone; }, 50));
}

TEST_F(HandOver, ReleaseSendsNothing) {
    EXPECT_EQ(HandleHandOver(rig.discovery, rig.com, 5, kHandOverRelease, sleeper), HandOverAction::Released);
    EXPECT_TRUE(unit->RequestsOf(kCmdRestart).empty());
    EXPECT_FALSE(rig.discovery.ScanningEnabled());
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
}

TEST_F(HandOver, RestartWithoutAUnitSendsNothing) {
    // The release drops the connection first, so the restart that follows has no connected unit to
    // send frames to.
    HandleHandOver(rig.discovery, rig.com, 5, kHandOverRelease, sleeper);
    EXPECT_EQ(HandleHandOver(rig.discovery, rig.com, 5, kHandOverRestart, sleeper),
              HandOverAction::Restarted);
    EXPECT_TRUE(unit->RequestsOf(kCmdRestart).empty());
    // With link id 0 no frame is written, and the count of frames sent is 0.
    EXPECT_EQ(SendRestartFrames(rig.com, 0, sleeper), 0);
}

struct ApplyCase {
    int selection;
    int port;
    bool applies;
};

class HandOverPorts : public HandOver, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(HandOverPorts, OnlyForTheSelectedOrConnectedPort) {
    const ApplyCase c = GetParam();
    // Only the selection changes here; ConnectedPort stays 5 whatever the selection is.
    rig.discovery.SetSelection(c.selection); // connected port stays 5
    const auto action = HandleHandOver(rig.discovery, rig.com, c.port, kHandOverRelease, sleeper);
    EXPECT_EQ(action == HandOverAction::Released, c.applies);
    // A hand-over that applies turns scanning off and drops the link, and one that does not apply
    // leaves both as they were.
    EXPECT_EQ(rig.discovery.ScanningEnabled(), !c.applies);
    EXPECT_EQ(rig.discovery.LinkState() == kLinkNone, c.applies);
}

// Auto matches the connected port 5 and no other; a fixed selection matches only its own port,
// even while port 5 is connected; offline matches no port.
INSTANTIATE_TEST_SUITE_P(Ports, HandOverPorts,
                         ::testing::Values(ApplyCase{kSelectionAuto, 5, true},
                                           ApplyCase{kSelectionAuto, 6, false}, ApplyCase{6, 6, true},
                                           ApplyCase{6, 5, false}, ApplyCase{kSelectionOffline, 5, false}));

TEST_F(HandOver, UnknownCodesAreIgnored) {
    // A code that is not one of the hand-over codes, zero included, changes nothing: scanning
    // stays on and the unit stays connected.
    EXPECT_EQ(HandleHandOver(rig.discovery, rig.com, 5, 0x7FFFFFA3, sleeper), HandOverAction::Ignored);
    EXPECT_EQ(HandleHandOver(rig.discovery, rig.com, 5, 0, sleeper), HandOverAction::Ignored);
    EXPECT_TRUE(rig.discovery.ScanningEnabled());
    EXPECT_NE(rig.discovery.LinkState(), kLinkNone);
}

} // namespace
} // namespace zavo::test
