// Discovery asks the advisor (the serial-port doctor) about a port that cannot be opened once per
// reason, shows its text once, marks the port in the Com menu, and forgets the mark when the port
// opens or goes away.
#include <gtest/gtest.h>

#include "engine_fake_unit.h"
#include "link/memory_port.h"

namespace zavo {
namespace {

using test::EngineRig;
using test::RecordingSink;
using test::StatusCall;

// failure is what the next open attempt reports. asked logs each (port, reason) pair that the
// advisor was consulted about.
struct AdvisedPort {
    OpenFailure failure = OpenFailure::Busy;
    std::vector<std::pair<int, OpenFailure>> asked;
};

void AddAdvisedPort(EngineRig& rig, int port, AdvisedPort& state) {
    rig.directory.AddVirtual(
        port, "/dev/ttyUSB0", [&state](int baud, OpenFailure& failure) -> std::unique_ptr<SerialPort> {
            failure = state.failure;
            if (failure == OpenFailure::None)
                return std::make_unique<MemoryPort>(std::make_shared<MemoryLine>(), baud);
            return nullptr;
        });
    // Enumeration makes port 33 present, so discovery tries to open it.
    rig.com.EnumeratePorts();
    // The advisor returns the text to show and the port mark. The mark depends only on whether the
    // reason is Busy.
    rig.discovery.SetOpenFailureAdvisor([&state](int number, const std::string& path, OpenFailure failure) {
        EXPECT_EQ(path, "/dev/ttyUSB0");
        state.asked.emplace_back(number, failure);
        return OpenFailureAdvice{"COM" + std::to_string(number) + ": \x01In use by another program\x01",
                                 failure == OpenFailure::Busy ? "\x01in use\x01" : "\x01no permission\x01"};
    });
}

int Shown(const RecordingSink& sink, const std::string& text) {
    int count = 0;
    for (const auto& c : sink.Calls())
        if (c.kind == StatusCall::Show && c.text == text) ++count;
    return count;
}

// The prefix ends in a space, so port 3 cannot match an item such as "COM&33 (...)". It returns an
// empty string when no visible item matches.
std::string CaptionOf(const Discovery& discovery, int port) {
    const ComMenu menu = discovery.BuildComMenu("Offline", "Auto");
    for (const auto& item : menu.items)
        if (item.visible && item.caption.rfind("COM&" + std::to_string(port) + " ", 0) == 0)
            return item.caption;
    return {};
}

TEST(DiscoveryAdvice, AsksOncePerReasonAndMarksThePortInTheComMenu) {
    EngineRig rig;
    AdvisedPort state;
    AddAdvisedPort(rig, 33, state);
    // Over 100 ticks discovery retries the port, yet the advisor is asked only once for the
    // unchanged reason.
    rig.Tick(100);
    ASSERT_EQ(state.asked.size(), 1u);
    EXPECT_EQ(state.asked[0], std::make_pair(33, OpenFailure::Busy));
    EXPECT_EQ(Shown(rig.sink, "COM33: \x01In use by another program\x01"), 1);
    for (const auto& c : rig.sink.Calls())
        if (c.kind == StatusCall::Show && c.text == "COM33: \x01In use by another program\x01") {
            EXPECT_EQ(c.priority, kPriorityMessage); // above "No connection" of the following passes
            EXPECT_EQ(c.durationMs, kPermissionStatusMs);
        }
    EXPECT_EQ(rig.discovery.PortMark(33), "\x01in use\x01");
    EXPECT_EQ(CaptionOf(rig.discovery, 33), "COM&33 (ttyUSB0) - \x01in use\x01");

    state.failure = OpenFailure::PermissionDenied; // another reason: asked again at the next try
    // A new reason is asked about at the next try, which comes within four silent-port pauses.
    ASSERT_TRUE(rig.TickUntil([&] { return state.asked.size() == 2; }, 4 * kSilentPortPauseTicks));
    EXPECT_EQ(state.asked[1].second, OpenFailure::PermissionDenied);
    EXPECT_EQ(rig.discovery.PortMark(33), "\x01no permission\x01");

    // Once the port opens, the mark is cleared without asking the advisor, and the Com menu is
    // rebuilt so its caption loses the mark.
    state.failure = OpenFailure::None; // the port opens: the mark goes
    const int rebuilds = rig.sink.ComMenuRebuilds();
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.PortMark(33).empty(); }, 4 * kSilentPortPauseTicks));
    EXPECT_EQ(state.asked.size(), 2u);
    EXPECT_GT(rig.sink.ComMenuRebuilds(), rebuilds);
    EXPECT_EQ(CaptionOf(rig.discovery, 33), "COM&33 (ttyUSB0)");
}

TEST(DiscoveryAdvice, AnAbsentPortLosesItsMark) {
    EngineRig rig;
    AdvisedPort state;
    AddAdvisedPort(rig, 33, state);
    rig.Tick(5);
    EXPECT_EQ(rig.discovery.PortMark(33), "\x01in use\x01");
    // The port leaves the directory; re-enumerating makes it absent, and discovery drops its mark.
    rig.directory.RemoveVirtual(33);
    rig.com.EnumeratePorts();
    ASSERT_TRUE(rig.TickUntil([&] { return rig.discovery.PortMark(33).empty(); }, 4 * kSilentPortPauseTicks));
}

TEST(DiscoveryAdvice, WithoutAnAdvisorADeniedPortIsMarkedFromTheListing) {
    PortDirectory directory;
    // No advisor is set. The mark in the caption comes only from this listing entry, whose last
    // field is true.
    directory.SetSystemLister([](std::vector<PortInfo>& ports) {
        ports.push_back(PortInfo{33, "/dev/ttyUSB0", "FT232R", true});
        return true;
    });
    COMData com(directory);
    RecordingSink sink;
    Discovery discovery(com, sink);
    com.EnumeratePorts();
    EXPECT_EQ(CaptionOf(discovery, 33), "COM&33 (ttyUSB0, FT232R) - \x01no permission\x01");
}

} // namespace
} // namespace zavo
