// The link thread sleeps until something is due and then catches up on the ticks it slept through. That
// must not change what the unit sees: the same requests at the same ticks as a thread that passes every
// tick, through discovery, monitor polling, a read, a write, a command, a silent unit and a reconnect.
#include <gtest/gtest.h>

#include <poll.h>

#include "engine_fake_unit.h"
#include "link/link_pacer.h"

namespace zavo::test {
namespace {

// What a script does at a tick: start an operation once the engine is ready for it, silence the unit.
struct Script {
    bool readStarted = false;
    bool writeStarted = false;
    bool commandStarted = false;

    // Runs the script's event of tick `t` on `rig`; true when it started or changed something (which
    // wakes a sleeping link thread).
    bool At(EngineRig& rig, uint32_t t) {
        FakeUnit& unit = *rig.units.at(3);
        const bool ready = rig.engine.Operation() == LinkEngine::kOpIdle &&
                           rig.engine.ExchangeState() == LinkEngine::kExchangeReady &&
                           rig.engine.Result() == kResultNone && rig.discovery.LinkState() == kLinkMatching;
        if (t >= 600 && !readStarted && ready) return readStarted = rig.engine.StartRead(0, 191);
        if (t >= 1200 && !writeStarted && ready) {
            std::array<uint8_t, 192> image{};
            image[20] = 7;
            return writeStarted = rig.engine.StartWrite(0, 191, image);
        }
        if (t >= 1800 && !commandStarted && ready)
            return commandStarted = rig.engine.StartCommand(kCmdFlash, 0, 800);
        if (rig.engine.Result() != kResultNone && t % 7 == 0) {
            rig.engine.TakeResult(); // the UI tick takes the result some time later
            return true;
        }
        if (t == 2200) unit.SetSilent(true); // the watchdog must drop it
        if (t == 2700) unit.SetSilent(false);
        return false;
    }
};

bool BytesWaiting(COMData& com) {
    std::vector<int> handles;
    EXPECT_TRUE(com.WaitHandles(handles)); // every fake port can be watched
    for (const int handle : handles) {
        pollfd p{handle, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) return true;
    }
    return false;
}

void AddUnits(EngineRig& rig) {
    rig.AddUnit(3);
    rig.AddUnit(7)->mode = FakeUnit::Mode::Dead;
}

TEST(LinkPacer, SleepingAndCatchingUpSendsWhatPassingEveryTickSends) {
    constexpr uint32_t kTicks = 3400;
    EngineRig everyTick;
    EngineRig paced;
    AddUnits(everyTick);
    AddUnits(paced);
    Script scriptA;
    Script scriptB;
    LinkPacer pacer(paced.com, paced.engine);
    uint32_t passes = 0;

    for (uint32_t t = 1; t <= kTicks; ++t) {
        scriptA.At(everyTick, t);
        everyTick.Tick();

        for (auto& [port, unit] : paced.units) unit->SetNow(t);
        const bool woken = scriptB.At(paced, t);
        if (woken || t >= pacer.NextDue() || BytesWaiting(paced.com)) {
            pacer.RunUpTo(t);
            ++passes;
        }
        paced.tick = t;
    }

    ASSERT_TRUE(scriptA.commandStarted);
    ASSERT_TRUE(scriptB.commandStarted);
    for (const int port : {3, 7}) {
        const auto a = everyTick.units.at(port)->Requests();
        const auto b = paced.units.at(port)->Requests();
        ASSERT_EQ(a.size(), b.size()) << "port " << port;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].tick, b[i].tick) << "port " << port << " request " << i;
            EXPECT_EQ(a[i].command, b[i].command) << "port " << port << " request " << i;
            EXPECT_EQ(a[i].value, b[i].value) << "port " << port << " request " << i;
            EXPECT_EQ(a[i].payload, b[i].payload) << "port " << port << " request " << i;
        }
        EXPECT_EQ(everyTick.units.at(port)->OpenBauds(), paced.units.at(port)->OpenBauds()) << port;
    }
    EXPECT_EQ(everyTick.units.at(3)->RequestsOf(kCmdWriteParams).size(), 3u);
    EXPECT_EQ(everyTick.sink.Calls().size(), paced.sink.Calls().size());
    EXPECT_EQ(paced.discovery.LinkState(), kLinkMatching);
    // The point of it: far fewer passes than ticks.
    EXPECT_LT(passes, kTicks / 2);
}

TEST(LinkPacer, ConnectedIdleLinkIsDueAtTheNextMonitorRequestOrWatchdog) {
    EngineRig rig;
    rig.AddUnit(3);
    rig.ConnectTo(3);
    LinkPacer pacer(rig.com, rig.engine);
    pacer.RunUpTo(rig.tick + 1);
    rig.tick = pacer.last();
    // Idle: the monitor request is due within 20 ticks, never later.
    EXPECT_LE(pacer.NextDue() - pacer.last(), 20u);
    EXPECT_GE(pacer.NextDue() - pacer.last(), 1u);
    // A silent unit: after its last answer nothing is due before the watchdog but the monitor requests,
    // and the watchdog itself is never slept past.
    rig.units.at(3)->SetSilent(true);
    uint32_t t = pacer.last();
    while (rig.discovery.LinkState() != kLinkNone && t < pacer.last() + 1000) {
        t = pacer.NextDue();
        pacer.RunUpTo(t);
    }
    EXPECT_EQ(rig.discovery.LinkState(), kLinkNone);
}

} // namespace
} // namespace zavo::test
