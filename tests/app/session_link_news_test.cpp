// zavo-cli moves on as soon as the link reports something instead of on the next UI tick: a connection
// and a monitor block are news, taken over between the ticks without counting one.
#include <gtest/gtest.h>

#include "session_harness.h"

namespace zavo {
namespace {

using testing_support::SessionHarness;

TEST(SessionLinkNews, AConnectionAndABlockAreTakenBetweenTicksWithoutCountingOne) {
    SessionHarness h;
    Session& s = h.session();
    EXPECT_EQ(s.WaitForLink(0), 0); // nothing reported yet
    for (int i = 0; i < 400 && s.discovery().Connections() == 0; ++i) h.LinkTick();
    ASSERT_EQ(s.discovery().Connections(), 1u);
    ASSERT_NE(s.WaitForLink(0) & Session::kLinkNews, 0);

    const int64_t tick = s.uiTick();
    EXPECT_NE(s.statusLines().Line(kLineConnection).text, std::string(kTextConnected));
    s.TakeLinkNews();
    EXPECT_EQ(s.statusLines().Line(kLineConnection).text, std::string(kTextConnected));
    EXPECT_EQ(s.uiTick(), tick);
    EXPECT_EQ(s.WaitForLink(0), 0); // taken

    // The first block follows within a few link ticks and is decoded without a UI tick.
    EXPECT_EQ(s.monitorRevision(), 0u);
    for (int i = 0; i < 10 && !(s.WaitForLink(0) & Session::kLinkNews); ++i) h.LinkTick();
    s.TakeLinkNews();
    EXPECT_EQ(s.monitorRevision(), 1u);
    EXPECT_TRUE(s.monitor().shown);
    EXPECT_EQ(s.uiTick(), tick);
}

TEST(SessionLinkNews, ALinkDroppedByTheWatchdogIsNews) {
    SimConfig config;
    config.faults.silentAfter = 10; // the identification and a few blocks, then nothing
    SessionHarness h(config, "news-silent");
    Session& s = h.session();
    for (int i = 0; i < 400 && s.LinkState() == kLinkNone; ++i) h.LinkTick();
    ASSERT_NE(s.LinkState(), kLinkNone);
    bool dropped = false;
    for (int i = 0; i < 1000 && s.LinkState() != kLinkNone; ++i) {
        s.WaitForLink(0); // the news of the blocks
        h.LinkTick();
        dropped = s.LinkState() == kLinkNone;
    }
    ASSERT_TRUE(dropped);
    EXPECT_NE(s.WaitForLink(0) & Session::kLinkNews, 0);
    s.TakeLinkNews();
    EXPECT_EQ(s.statusLines().Line(kLineConnection).text, std::string(kTextNoConnection));
}

} // namespace
} // namespace zavo
