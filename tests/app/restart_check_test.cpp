// A Reset is confirmed only by the unit answering an identify after its restart.
#include <gtest/gtest.h>

#include "app/restart_check.h"
#include "session_harness.h"

namespace zavo {
namespace {

using testing_support::SessionHarness;

TEST(RestartCheck, ASoundUnitIsBackAndOneThatStaysDownIsNot) {
    struct Case {
        const char* what;
        bool goneAfterRestart;
        RestartCheck::State expected;
    };
    const Case cases[] = {
        {"a unit that boots again", false, RestartCheck::State::Back},
        {"a unit that never answers after its restart", true, RestartCheck::State::NotBack},
    };
    for (const Case& c : cases) {
        SimConfig config;
        config.faults.goneAfterRestart = c.goneAfterRestart;
        SessionHarness h(config, "restart");
        ASSERT_TRUE(h.Connect()) << c.what;
        const uint32_t restartsBefore = h.WithUnit([](SimUnit& u) { return u.restarts(); });
        ASSERT_TRUE(h.session().Reset()) << c.what;
        RestartCheck check(h.session(), 100);
        bool droppedTheLink = false;
        for (int i = 0; i < 400 && !check.Done(); ++i) {
            h.UiTick();
            check.Tick();
            droppedTheLink = droppedTheLink || check.state() == RestartCheck::State::Identifying;
        }
        EXPECT_EQ(check.state(), c.expected) << c.what;
        EXPECT_TRUE(droppedTheLink) << c.what << ": the old link is never taken as the unit's answer";
        EXPECT_GT(h.WithUnit([](SimUnit& u) { return u.restarts(); }), restartsBefore) << c.what;
        if (c.expected == RestartCheck::State::Back) {
            EXPECT_EQ(h.session().LinkState(), kLinkMatching);
        }
    }
}

TEST(RestartCheck, WaitsForTheRestartCommandBeforeDroppingTheLink) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    ASSERT_TRUE(h.session().Reset());
    RestartCheck check(h.session());
    check.Tick();
    EXPECT_EQ(check.state(), RestartCheck::State::RestartRunning);
    EXPECT_NE(h.session().LinkState(), kLinkNone);
}

} // namespace
} // namespace zavo
