// The session as the programs run it: the link thread talks to the simulated unit while this thread
// ticks the UI side every 50 ms. Under ThreadSanitizer this checks every field the two threads share.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "session_harness.h"

namespace zavo {
namespace {

bool TickUntil(Session& s, const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kUiTickMs));
        s.UiTick();
    }
    return true;
}

TEST(SessionThreads, ConnectsProgramsAndShutsDownWithTheLinkThreadRunning) {
    const auto dir = testing_support::FreshTempDir("threads");
    SessionOptions o;
    o.systemPorts = false;
    o.demo = true;
    o.verificationLog = dir / "ttt.log";
    Session s(o);
    s.Start();
    ASSERT_TRUE(TickUntil(
        s, [&] { return s.DeviceCommandsEnabled(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(TickUntil(
        s, [&] { return s.monitorRevision() > 2; }, std::chrono::seconds(10)));
    ASSERT_TRUE(TickUntil(
        s, [&] { return s.engine().Operation() == LinkEngine::kOpIdle && !s.sequencer().Busy(); },
        std::chrono::seconds(5)));
    ASSERT_TRUE(s.Program());
    ASSERT_TRUE(TickUntil(
        s, [&] { return !s.sequencer().Busy(); }, std::chrono::seconds(20)));
    EXPECT_EQ(s.sequencer().outcome(), Sequencer::Outcome::ProgramVerified);
    // Closing while the link is busy: the thread is joined before anything goes away.
    s.Read();
    s.Shutdown();
    EXPECT_EQ(s.LinkState(), kLinkNone);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zavo
