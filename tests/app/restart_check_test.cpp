// A Reset is confirmed only by the unit answering an identify after its restart; the result line says
// so only then, or says in red that the unit did not answer again.
#include <gtest/gtest.h>

#include "app/restart_check.h"
#include "app/sequencer.h"
#include "session_harness.h"

namespace zavo {
namespace {

using testing_support::SessionHarness;
using Texts = std::vector<std::string>;

// Each case runs a Reset against a simulated unit that either boots again or stays gone after its
// restart. It then checks the final state, the result text and the colour of the result line.
TEST(RestartCheck, ASoundUnitIsBackAndOneThatStaysDownIsNot) {
    struct Case {
        const char* what;
        bool goneAfterRestart;
        RestartCheck::State expected;
        const char* resultText;
        uint32_t resultBackground;
    };
    const Case cases[] = {
        {"a unit that boots again", false, RestartCheck::State::Back, kTextRestartOk, kColourButtonFace},
        {"a unit that never answers after its restart", true, RestartCheck::State::NotBack,
         kTextRestartNotBack, kColourRed},
    };
    for (const Case& c : cases) {
        SimConfig config;
        config.faults.goneAfterRestart = c.goneAfterRestart;
        SessionHarness h(config, "restart");
        ASSERT_TRUE(h.Connect()) << c.what;
        const uint32_t restartsBefore = h.WithUnit([](SimUnit& u) { return u.restarts(); });
        // StartReset yields a check only when a unit is connected; the test below, with no unit,
        // gets none.
        std::optional<RestartCheck> check = StartReset(h.session(), 100);
        ASSERT_TRUE(check) << c.what;
        bool droppedTheLink = false;
        bool resultBeforeTheEnd = false;
        // This loop runs at most 400 UI ticks. In each one the session ticks before the check, so
        // the check sees the link's latest state.
        for (int i = 0; i < 400 && !check->Done(); ++i) {
            h.UiTick();
            check->Tick();
            // The check must pass through Identifying: the old link is dropped and the unit
            // identified anew, not merely still answering.
            droppedTheLink = droppedTheLink || check->state() == RestartCheck::State::Identifying;
            // More than one result while the check is still running would mean a verdict came
            // early; only the restart text may be shown before the end.
            if (!check->Done()) resultBeforeTheEnd = resultBeforeTheEnd || h.results().size() > 1;
        }
        EXPECT_EQ(check->state(), c.expected) << c.what;
        EXPECT_TRUE(droppedTheLink) << c.what << ": the old link is never taken as the unit's answer";
        EXPECT_GT(h.WithUnit([](SimUnit& u) { return u.restarts(); }), restartsBefore) << c.what;
        // The restart text while it runs, then one result, and only at the end of the wait.
        EXPECT_FALSE(resultBeforeTheEnd) << c.what;
        EXPECT_EQ(h.results(), (Texts{kTextRestart, c.resultText})) << c.what;
        const StatusLine& line = h.session().statusLines().Line(kLineResult);
        EXPECT_EQ(line.backColour, c.resultBackground) << c.what;
        // The result line expires kResultDurationMs / kUiTickMs ticks after the tick on which the
        // check ended.
        EXPECT_EQ(line.expiry, h.session().uiTick() + kResultDurationMs / kUiTickMs) << c.what;
        if (c.expected == RestartCheck::State::Back) {
            // Only a unit that came back leaves the link matching again.
            EXPECT_EQ(h.session().LinkState(), kLinkMatching);
        }
    }
}

TEST(RestartCheck, TheResultIsShownInEachLanguage) {
    struct Case {
        int language;
        const char* ok;
        const char* notBack;
    };
    const Case cases[] = {
        {0, "Restart: OK", "Restart error - the unit did not answer again"},
        {1, "Neustart: OK", "Neustartfehler - das Gerät hat nicht wieder geantwortet"},
        {3, "Restart: OK", "Chyba restartu - jednotka znovu neodpověděla"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusDisplayText(kTextRestartOk, c.language), c.ok);
        EXPECT_EQ(StatusDisplayText(kTextRestartNotBack, c.language), c.notBack);
    }
}

TEST(RestartCheck, WithoutAUnitThereIsNothingToWaitFor) {
    SessionHarness h;
    // Right after the start no unit is connected: the restart text alone, and no failure text later.
    const std::optional<RestartCheck> check = StartReset(h.session());
    // With no unit, no check is returned, and 300 ticks later the only result shown is still the
    // restart text.
    EXPECT_FALSE(check);
    for (int i = 0; i < 300; ++i) h.UiTick();
    for (const std::string& text : h.results()) EXPECT_EQ(text, kTextRestart);
}

TEST(RestartCheck, WaitsForTheRestartCommandBeforeDroppingTheLink) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    std::optional<RestartCheck> check = StartReset(h.session());
    ASSERT_TRUE(check);
    // One Tick right after the start leaves the check in RestartRunning with the link still up.
    // The link is dropped only after the restart command has been handled.
    check->Tick();
    EXPECT_EQ(check->state(), RestartCheck::State::RestartRunning);
    EXPECT_NE(h.session().LinkState(), kLinkNone);
}

} // namespace
} // namespace zavo
