// Hot-plug in the session: a device that appears is listed and probed on the next UI tick, and a
// connected unit whose device disappears is disconnected at once with the reason on status line 1.
// The "device" is a symbolic link to a pseudo-terminal with the simulated unit behind it, numbered
// COM50 by a COMn=PATH entry; making and removing the link plays plugging in and out.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/session.h"
#include "session_harness.h"
#include "settings/text_markup.h"
#include "sim/pty_device.h"
#include "sim/pty_server.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;

bool InComMenu(const Session& session, int port) {
    const ComMenu menu = const_cast<Session&>(session).discovery().BuildComMenu("Offline", "Auto");
    for (const auto& item : menu.items)
        if (item.visible && item.caption.rfind("COM&" + std::to_string(port), 0) == 0) return true;
    return false;
}

TEST(SessionHotPlug, APluggedDeviceIsProbedAtOnceAndAnUnpluggedOneDisconnects) {
    const fs::path dir = testing_support::FreshTempDir("hotplug");
    const fs::path link = dir / "unit";
    std::string error;
    auto pty = PtyDevice::Open(error);
    ASSERT_TRUE(pty) << error;
    SimUnit unit;
    PtyServer server(*pty, unit, 57600);

    SessionOptions options;
    options.systemPorts = false;
    options.portOverrides = {{50, link.string()}};
    options.selection = kSelectionAuto;
    options.linkThread = false;
    Session session(options);
    session.engine().SetSleeper([](int) {});
    session.discovery().SetSleeper([](int) {});
    session.Start();
    // One UI tick with its ten link ticks, the unit answering between them.
    auto uiTick = [&] {
        for (int i = 0; i < 10; ++i) {
            session.StepLink();
            server.Step(0);
        }
        session.UiTick();
    };
    uiTick();
    ASSERT_FALSE(session.com().IsPresent(50));
    session.TakeComMenuChanged();

    fs::create_symlink(pty->path(), link); // plugged in
    session.UiTick();                      // the first UI tick after it, not the 20th
    EXPECT_TRUE(session.com().IsPresent(50));
    EXPECT_TRUE(session.TakeComMenuChanged());
    EXPECT_TRUE(InComMenu(session, 50));
    session.StepLink();
    EXPECT_NE(session.discovery().ProbeLinkId(50), 0) << "probed on the next link tick";

    // The unit answers once its start-up quiet (200 ms) has passed. It runs on the steady clock, so the
    // loop lets real time pass too rather than counting on how long its ticks take.
    bool connected = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!connected && std::chrono::steady_clock::now() < giveUp) {
        uiTick();
        connected = session.LinkState() == kLinkMatching;
        if (!connected) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(connected);
    ASSERT_EQ(session.discovery().ConnectedPort(), 50);

    fs::remove(link); // unplugged
    const int64_t before = session.uiTick();
    session.UiTick();
    EXPECT_EQ(session.LinkState(), kLinkNone);
    EXPECT_EQ(session.uiTick(), before + 1);
    const StatusLine& line = session.statusLines().Line(kLineConnection);
    EXPECT_EQ(ExpandText(line.text, 0),
              "COM50 (" + link.string() + "): The device is gone - plug the adapter in again");
    fs::remove_all(dir);
}

TEST(SessionHotPlug, WithoutHotPlugThePortWaitsForTheOnceASecondScan) {
    const fs::path dir = testing_support::FreshTempDir("hotplug-off");
    const fs::path link = dir / "unit";
    SessionOptions options;
    options.systemPorts = false;
    options.portOverrides = {{50, link.string()}};
    options.linkThread = false;
    options.hotPlug = false;
    Session session(options);
    session.Start();
    std::ofstream(link) << "";
    int ticks = 0;
    while (!session.com().IsPresent(50) && ticks < 100) {
        session.UiTick();
        ++ticks;
    }
    EXPECT_LE(ticks, kSlowTickEvery);
    EXPECT_GT(ticks, 1);
    fs::remove_all(dir);
}

} // namespace
} // namespace zavo
