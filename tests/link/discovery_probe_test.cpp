// Discovery over virtual ports: the probe table, echo ports, older and foreign units, version
// mismatch, the four open slots, the COM selection and the scanning switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fake_unit.h"
#include "link/frame.h"
#include "link/link_protocol.h"
#include "link/memory_port.h"

namespace zavo::test {
namespace {

// The first status call whose text begins with `prefix`.
const StatusCall* FindShow(const std::vector<StatusCall>& calls, const std::string& prefix) {
    // Calls without text, such as clears, are skipped, and rfind from position 0 serves as a
    // prefix test.
    for (const auto& c : calls)
        if (c.kind == StatusCall::Show && c.text && c.text->rfind(prefix, 0) == 0) return &c;
    return nullptr;
}

// Searches from the end, so the most recent text shown on that status line is the one returned.
const StatusCall* LastShowOn(const std::vector<StatusCall>& calls, int line) {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->kind == StatusCall::Show && it->line == line) return &*it;
    return nullptr;
}

int CountText(const RecordingSink& sink, const std::string& text) {
    const auto texts = sink.TextsOn(1);
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

TEST(DiscoveryProbe, AutomaticModeFindsAUnitAt115200OnTheSecondProbe) {
    EngineRig rig;
    auto unit = rig.AddUnit(3);
    unit->answerBaud = 115200;
    unit->words = {48, 7, 1001};
    rig.Tick(); // first pass: COM3 opened at 57600
    EXPECT_EQ(rig.discovery.ProbeIndex(3), 0);
    EXPECT_NE(rig.discovery.ProbeLinkId(3), 0);
    rig.Tick(5); // no answer within the 5-tick deadline; the probe is still open at its deadline
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    EXPECT_EQ(unit->OpenBauds().size(), 1u);
    rig.Tick(); // deadline passed: closed and opened again with the next entry
    EXPECT_EQ(unit->OpenBauds(), (std::vector<int>{57600, 115200}));
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    rig.Tick(); // the answer
    // One tick to open at 57600, five to reach the deadline, one to close and reopen at 115200 and
    // one to read the answer: 1 + 5 + 1 + 1 = 8.
    EXPECT_EQ(rig.tick, 8u);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkMatching);
    EXPECT_EQ(rig.discovery.ConnectedPort(), 3);
    // Once connected, the probe slot for port 3 is released and the link lives on as the
    // connection's LinkId.
    EXPECT_EQ(rig.discovery.ProbeLinkId(3), 0);
    EXPECT_NE(rig.discovery.LinkId(), 0);
    const auto identity = rig.discovery.UnitIdentity();
    EXPECT_EQ(identity.name, "ZAVO LC");
    EXPECT_EQ(identity.word2, 7);
    EXPECT_EQ(identity.word3, 1001);

    const auto calls = rig.sink.Calls();
    const StatusCall* shown = LastShowOn(calls, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, std::string("ZAVO \x01"
                                       "connected\x01"));
    // The connected text is shown at priority 100 with a duration of -1, unlike the 3000 ms used
    // for other units' notices, and the COM menu is rebuilt once.
    EXPECT_EQ(shown->backColour, 0xFFFFFFu);
    EXPECT_EQ(shown->textColour, 0u);
    EXPECT_EQ(shown->priority, 100);
    EXPECT_EQ(shown->durationMs, -1);
    EXPECT_EQ(rig.sink.ComMenuRebuilds(), 1);

    // The identify request the unit understood: a CRC frame with command 0xFEEE and no payload.
    const auto asked = unit->RequestsOf(kCmdIdentify);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].baud, 115200);
    EXPECT_EQ(asked[0].type, kTypeCrc | kTypeRequest);
    EXPECT_EQ(asked[0].value, 0);
    EXPECT_TRUE(asked[0].payload.empty());
}

TEST(DiscoveryProbe, AUnitWithVersion1000IsConnectedButMismatched) {
    EngineRig rig;
    auto unit = rig.AddUnit(1);
    // word3 is compared with the program's 1001: 1000 is lower and asks for new firmware, while
    // 1002 in the next test asks for a newer program.
    unit->words = {48, 2, 1000};
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LinkState() != kLinkNone; }, 20));
    EXPECT_EQ(rig.discovery.LinkState(), kLinkMismatch);
    const auto calls = rig.sink.Calls();
    const StatusCall* shown = LastShowOn(calls, 1);
    ASSERT_NE(shown, nullptr);
    // Both versions, and what to do: the unit's parameter set is the older one.
    EXPECT_EQ(shown->text, std::string("\x01Unmatched PC/ZAVO versions\x01 !  PC-1001, ZAVO-1000 - "
                                       "\x01Update the firmware of the unit\x01"));
    EXPECT_EQ(shown->backColour, 0x0000FFu);
    EXPECT_EQ(shown->priority, 100);
    // Monitored all the same.
    rig.Tick(25);
    EXPECT_FALSE(unit->RequestsOf(kCmdReadMonitor).empty());
}

TEST(DiscoveryProbe, AUnitNewerThanTheProgramAsksForAnUpdateOfTheProgram) {
    EngineRig rig;
    auto unit = rig.AddUnit(1);
    unit->words = {48, 2, 1002};
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LinkState() != kLinkNone; }, 20));
    EXPECT_EQ(rig.discovery.LinkState(), kLinkMismatch);
    const auto calls = rig.sink.Calls();
    const StatusCall* shown = LastShowOn(calls, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, std::string("\x01Unmatched PC/ZAVO versions\x01 !  PC-1001, ZAVO-1002 - "
                                       "\x01Update this program\x01"));
}

// The echo unit sends back whatever it receives. Port 1 is opened only once, is marked as an echo
// port, and is not reopened after its probe closes at the deadline, while the unit on port 2 is
// still found at 115200.
TEST(DiscoveryProbe, ALoopBackPortIsMarkedAndNeverProbedAgain) {
    EngineRig rig;
    auto echo = rig.AddUnit(1);
    echo->mode = FakeUnit::Mode::Echo;
    auto unit = rig.AddUnit(2);
    unit->answerBaud = 115200;
    rig.Tick(300);
    EXPECT_TRUE(rig.discovery.IsEchoPort(1));
    EXPECT_EQ(echo->OpenBauds().size(), 1u);
    EXPECT_EQ(rig.discovery.ProbeLinkId(1), 0); // closed at its deadline
    EXPECT_EQ(rig.discovery.ConnectedPort(), 2);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkMatching);
}

struct OlderCase {
    int kind;
    int code;
    // This is also the probe-table index of the entry for this kind.
    int probesBefore; // entries tried before the one of this kind
    std::string text;
};

class DiscoveryOlder : public ::testing::TestWithParam<OlderCase> {};

TEST_P(DiscoveryOlder, AnOlderUnitIsNamedAndDropped) {
    const OlderCase c = GetParam();
    EngineRig rig;
    // Code 42 matches two entries and the later one wins. Code 7 sits only after the null
    // terminator, so it gets the fallback name.
    static constexpr DeviceFamily kFamilies[] = {
        {"Ignition A", 42}, {"Ignition B", 42}, {"Tacho", 300}, {nullptr, 0}, {"Never", 7}};
    rig.discovery.SetDeviceFamilies(kFamilies);
    auto unit = rig.AddUnit(6);
    unit->mode = FakeUnit::Mode::OlderBlocks;
    unit->blockKind = c.kind;
    unit->blockCode = c.code;
    ASSERT_TRUE(rig.TickUntil([&] { return FindShow(rig.sink.Calls(), "COM6:") != nullptr; }, 200));
    const auto calls = rig.sink.Calls();
    const StatusCall* shown = FindShow(calls, "COM6:");
    EXPECT_EQ(shown->text, c.text);
    EXPECT_EQ(shown->durationMs, 3000);
    EXPECT_EQ(shown->textColour, kColourUnchanged);
    EXPECT_EQ(shown->backColour, kColourUnchanged);
    EXPECT_EQ(shown->priority, 10);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    // The port was closed and, in the same pass, probed again with the next entry.
    EXPECT_EQ(static_cast<int>(unit->OpenBauds().size()), c.probesBefore + 2);
    EXPECT_EQ(rig.discovery.ProbeIndex(6), (c.probesBefore + 1) % 5);
    EXPECT_EQ(rig.com.OpenCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DiscoveryOlder,
                         ::testing::Values(OlderCase{kKindBlocks100, 9, 2, "COM6:Marvolan (9) RS:9"},
                                           OlderCase{kKindBlocks150, 42, 3, "COM6:Ignition B v42 RS:42"},
                                           OlderCase{kKindBlocks300, 300, 4, "COM6:Tacho v300 RS:300"},
                                           OlderCase{kKindBlocks300, 7, 4, "COM6:Marvolan (7) RS:7"}));

// Entries 0 to 3 each take their time-out plus one tick to close and reopen, after the first
// opening tick: 1 + 6 + 6 + 26 + 51 = 84 ticks until index 4 is open. The single recorded pause of
// 50 ms lies between the two sends of the long block request.
TEST(DiscoveryProbe, TheLongBlockRequestIsSentTwice) {
    EngineRig rig;
    auto unit = rig.AddUnit(1);
    unit->mode = FakeUnit::Mode::Dead;
    std::vector<int> sleeps;
    rig.discovery.SetSleeper([&](int ms) { sleeps.push_back(ms); });
    // Entries 0-3 take 5, 5, 25 and 50 ticks; the fifth (3300) is opened after them.
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.ProbeIndex(1) == 4; }, 200));
    EXPECT_EQ(sleeps, std::vector<int>{50});
    EXPECT_EQ(unit->OpenBauds().back(), 115200);
    EXPECT_EQ(rig.tick, 1u + 6 + 6 + 26 + 51);
}

// A foreign unit's notice shows its name followed by word2 after "HW:" and word3 after "RS:". It
// lasts 3000 ms at priority 10, the unit is not connected, and the port is probed again on later
// passes.
TEST(DiscoveryProbe, AForeignUnitIsNamedForThreeSecondsAndDropped) {
    EngineRig rig;
    auto unit = rig.AddUnit(2);
    unit->name = "ACME METER";
    unit->words = {1, 12, 34};
    ASSERT_TRUE(rig.TickUntil([&] { return FindShow(rig.sink.Calls(), "ACME") != nullptr; }, 20));
    const auto calls = rig.sink.Calls();
    const StatusCall* shown = FindShow(calls, "ACME");
    EXPECT_EQ(shown->text, std::string("ACME METER HW:12 RS:34"));
    EXPECT_EQ(shown->durationMs, 3000);
    EXPECT_EQ(shown->textColour, 0u);
    EXPECT_EQ(shown->backColour, 0x0000FFu);
    EXPECT_EQ(shown->priority, 10);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    rig.Tick(20);
    EXPECT_GT(unit->OpenBauds().size(), 2u); // probed again later
}

// What answered without being a ZAVO unit is remembered, so that "no unit" can say what was there.
TEST(DiscoveryProbe, TheLastAnswerThatWasNoUnitIsRemembered) {
    using Kind = Discovery::OtherAnswer::Kind;
    {
        // A fresh rig starts with nothing remembered. A foreign unit's answer keeps its port, its
        // name and words 2 and 3.
        EngineRig rig;
        EXPECT_EQ(rig.discovery.LastOtherAnswer().kind, Kind::None);
        auto unit = rig.AddUnit(2);
        unit->name = "ACME METER";
        unit->words = {1, 12, 34};
        ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LastOtherAnswer().kind != Kind::None; }, 20));
        const auto other = rig.discovery.LastOtherAnswer();
        EXPECT_EQ(other.kind, Kind::ForeignUnit);
        EXPECT_EQ(other.port, 2);
        EXPECT_EQ(other.name, "ACME METER");
        EXPECT_EQ(other.word2, 12);
        EXPECT_EQ(other.word3, 34);
    }
    {
        // An older unit keeps its port and block code, with the name taken from the default family
        // table.
        EngineRig rig;
        auto unit = rig.AddUnit(6);
        unit->mode = FakeUnit::Mode::OlderBlocks;
        unit->blockKind = kKindBlocks100;
        unit->blockCode = 9;
        ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LastOtherAnswer().kind != Kind::None; }, 200));
        const auto other = rig.discovery.LastOtherAnswer();
        EXPECT_EQ(other.kind, Kind::OlderUnit);
        EXPECT_EQ(other.port, 6);
        EXPECT_EQ(other.code, 9);
        EXPECT_EQ(other.name, "Marvolan (9)");
    }
    {
        // For an echo port only the kind and the port are kept.
        EngineRig rig;
        auto echo = rig.AddUnit(1);
        echo->mode = FakeUnit::Mode::Echo;
        rig.Tick(20);
        EXPECT_EQ(rig.discovery.LastOtherAnswer().kind, Kind::Echo);
        EXPECT_EQ(rig.discovery.LastOtherAnswer().port, 1);
    }
}

TEST(DiscoveryProbe, FourSilentPortsHoldTheSlotsForARoundThenRestSoTheFifthIsFound) {
    EngineRig rig;
    for (int port = 1; port <= 4; ++port) rig.AddUnit(port)->mode = FakeUnit::Mode::Dead;
    auto unit = rig.AddUnit(5);
    rig.Tick(100);
    // The four silent ports fill every open slot, so port 5 is not opened at all; ports 1 and 4
    // have gone through the same entries.
    EXPECT_TRUE(unit->OpenBauds().empty()); // the four slots are taken
    EXPECT_EQ(rig.com.OpenCount(), 4);
    EXPECT_EQ(rig.units[1]->OpenBauds(), rig.units[4]->OpenBauds());
    // A whole round of the probe table (five time-outs, 110 ticks) without a byte back: the silent ports rest
    // and free their slots, and the fifth port is probed and connected.
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LinkState() == kLinkMatching; }, 400));
    EXPECT_EQ(rig.discovery.ConnectedPort(), 5);
    EXPECT_GT(rig.tick, 110u);
    // Each silent port is opened once for each of the five entries and then rests instead of
    // starting a second round.
    EXPECT_EQ(rig.units[1]->OpenBauds().size(), 5u); // one round, then the rest
}

// Choosing offline from the menu drops the link and closes the port at once, and later ticks open
// nothing.
TEST(DiscoveryProbe, OfflineOpensNothingAndDropsTheUnit) {
    EngineRig rig;
    auto unit = rig.AddUnit(3);
    rig.ConnectTo(3);
    ComMenu menu = rig.discovery.BuildComMenu("COM &offline", "COM &auto");
    rig.discovery.MenuCom1Click(menu, kComMenuOffline);
    EXPECT_EQ(rig.discovery.Selection(), kSelectionOffline);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    EXPECT_EQ(rig.com.OpenCount(), 0);
    const auto opens = unit->OpenBauds().size();
    rig.Tick(200);
    EXPECT_EQ(unit->OpenBauds().size(), opens);
    EXPECT_EQ(rig.com.OpenCount(), 0);
}

// With selection 3 fixed, port 7 is never opened. The menu item for port 7 is found by its
// caption, which starts with "COM&7".
TEST(DiscoveryProbe, ChoosingAnotherPortDropsTheUnitAndProbesOnlyThatPort) {
    EngineRig rig;
    auto on3 = rig.AddUnit(3);
    auto on7 = rig.AddUnit(7);
    on7->answerBaud = 115200;
    rig.discovery.SetSelection(3);
    rig.ConnectTo(3);
    EXPECT_TRUE(on7->OpenBauds().empty()); // a fixed selection probes nothing else
    rig.sink.Clear();
    ComMenu menu = rig.discovery.BuildComMenu("off", "auto");
    int item7 = -1;
    for (int i = kComMenuFirstPort; i < kComMenuItems; ++i)
        if (menu.items[static_cast<std::size_t>(i)].caption.rfind("COM&7", 0) == 0) item7 = i;
    ASSERT_GT(item7, 0);
    rig.discovery.MenuCom1Click(menu, item7);
    EXPECT_EQ(rig.discovery.Selection(), 7);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    // Status line 1 cleared at priority 10, then the disconnect.
    const auto calls = rig.sink.Calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, StatusCall::Show);
    EXPECT_FALSE(calls[0].text.has_value());
    EXPECT_EQ(calls[0].priority, 10);
    EXPECT_EQ(calls.back().kind, StatusCall::ComMenu);

    const auto opens3 = on3->OpenBauds().size();
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.LinkState() != kLinkNone; }, 50));
    EXPECT_EQ(rig.discovery.ConnectedPort(), 7);
    // Only port 7 is probed after the change, so port 3 gains no new openings.
    EXPECT_EQ(on3->OpenBauds().size(), opens3);
}

TEST(DiscoveryProbe, ClickingTheSelectedPortAgainKeepsTheUnit) {
    EngineRig rig;
    rig.AddUnit(3);
    rig.ConnectTo(3);
    ComMenu menu = rig.discovery.BuildComMenu("off", "auto");
    // Choosing the selection already in force does not disconnect, and the link stays matching.
    rig.discovery.MenuCom1Click(menu, kComMenuAuto);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkMatching);
}

// The answer of the unit on port 3 is still unread when the selection moves to 5. The next tick
// closes the port 3 probe without connecting, and nothing is opened because port 5 has no unit.
TEST(DiscoveryProbe, AnAnswerArrivingAfterTheSelectionMovedIsNotConnected) {
    EngineRig rig;
    auto unit = rig.AddUnit(3);
    rig.Tick(); // COM3 probed; its answer waits on the line
    rig.discovery.SetSelection(5);
    rig.Tick();
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    EXPECT_EQ(rig.discovery.ProbeLinkId(3), 0);
    EXPECT_EQ(rig.com.OpenCount(), 0);
}

// All three ports are opened on the first tick, and when port 3 answers on the second, the probes
// on ports 1 and 2 are closed, leaving only the connection's port open.
TEST(DiscoveryProbe, ConnectingClosesTheOtherProbePorts) {
    EngineRig rig;
    rig.AddUnit(1)->mode = FakeUnit::Mode::Dead;
    rig.AddUnit(2)->mode = FakeUnit::Mode::Dead;
    auto unit = rig.AddUnit(3);
    rig.Tick(2);
    EXPECT_EQ(rig.discovery.LinkState(), kLinkMatching);
    EXPECT_EQ(rig.com.OpenCount(), 1);
    EXPECT_EQ(rig.discovery.ProbeLinkId(1), 0);
    EXPECT_EQ(rig.discovery.ProbeLinkId(2), 0);
}

TEST(DiscoveryProbe, AFailedWriteClosesTheProbeAtOnce) {
    EngineRig rig;
    auto line = std::make_shared<MemoryLine>();
    // The line takes only three bytes, so the identify request cannot be fully written.
    line->SetWriteLimit(3);
    rig.directory.AddVirtual(4, "stuck", [line](int baud, OpenFailure&) {
        return std::unique_ptr<SerialPort>(new MemoryPort(line, baud));
    });
    rig.com.EnumeratePorts();
    rig.Tick();
    // The failed write closes the probe in the same tick instead of at its deadline.
    EXPECT_EQ(rig.discovery.ProbeLinkId(4), 0);
    EXPECT_EQ(rig.com.OpenCount(), 0);
    rig.Tick();
    EXPECT_EQ(rig.discovery.ProbeIndex(4), 1); // the next entry on the next pass
}

TEST(DiscoveryProbe, APortThatCannotBeOpenedShowsNoConnectionAndLowersTheConnectedText) {
    EngineRig rig;
    rig.directory.AddVirtual(9, "busy", [](int, OpenFailure& failure) {
        failure = OpenFailure::Busy;
        return std::unique_ptr<SerialPort>();
    });
    rig.com.EnumeratePorts();
    rig.Tick();
    const auto calls = rig.sink.Calls();
    // A failed open gives exactly three calls: the "No connection" text, a reset of priority 100,
    // then the same text again at priority 5.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, std::string("\x01No connection\x01..."));
    EXPECT_EQ(calls[1].kind, StatusCall::ResetPriority);
    EXPECT_EQ(calls[1].priority, 100);
    EXPECT_EQ(calls[2].text, std::string("\x01No connection\x01..."));
    EXPECT_EQ(calls[2].priority, 5);
}

TEST(DiscoveryProbe, APortWithoutPermissionIsReportedOnceWithTheFix) {
    EngineRig rig;
    rig.AddDeniedPort(33);
    rig.Tick(1000);
    const std::string expected =
        "COM33 (/dev/denied33): \x01No permission to use this port - add your user to the "
        "dialout group and log in again\x01";
    // In 1000 ticks the permission message is shown exactly once, at priority 10 for 15000 ms.
    EXPECT_EQ(CountText(rig.sink, expected), 1);
    for (const auto& c : rig.sink.Calls())
        if (c.text == expected) {
            EXPECT_EQ(c.priority, 10);
            EXPECT_EQ(c.durationMs, 15000);
        }
    // Tried again after every pause of a second, not on every pass.
    const int tries = CountText(rig.sink, "\x01No connection\x01...");
    // The bounds allow one try after each pause but rule out a try on every pass.
    EXPECT_GE(tries, 4);
    EXPECT_LE(tries, 20);
}

TEST(DiscoveryProbe, WhileScanningIsOffNothingIsProbedAndProbePortsAreClosed) {
    EngineRig rig;
    auto unit = rig.AddUnit(2);
    unit->mode = FakeUnit::Mode::Dead;
    rig.Tick();
    ASSERT_EQ(rig.com.OpenCount(), 1);
    rig.discovery.DisableScanning();
    // The probe port that is open is closed by the next pass after scanning is turned off.
    rig.Tick();
    EXPECT_EQ(rig.com.OpenCount(), 0);
    const auto opens = unit->OpenBauds().size();
    rig.Tick(100);
    EXPECT_EQ(unit->OpenBauds().size(), opens);
    rig.discovery.EnableScanning();
    rig.Tick();
    // Once scanning is on again, the next pass opens the port one more time.
    EXPECT_EQ(unit->OpenBauds().size(), opens + 1);
}

TEST(DiscoveryProbe, DisablingScanningDisconnectsOnce) {
    EngineRig rig;
    rig.AddUnit(2);
    rig.ConnectTo(2);
    rig.sink.Clear();
    rig.discovery.DisableScanning();
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
    const auto first = rig.sink.Calls().size();
    // The first disable gives three status calls, and a second disable adds none.
    EXPECT_EQ(first, 3u);
    rig.discovery.DisableScanning(); // already off: nothing more
    EXPECT_EQ(rig.sink.Calls().size(), first);
    EXPECT_EQ(rig.discovery.ConnectedPort(), 2); // kept for the hand-over and the settings
}

} // namespace
} // namespace zavo::test
