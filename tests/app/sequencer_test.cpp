// Read, Verify, Program and Reset against the simulated unit, stepped tick by tick.
#include <gtest/gtest.h>

#include "session_harness.h"

namespace zavo {
namespace {

using testing_support::SessionHarness;
using Texts = std::vector<std::string>;

int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST(Sequencer, ProgrammingAUnitThatAnswersEverything) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    EXPECT_EQ(StatusDisplayText(h.session().statusLines().Line(kLineConnection).text, 0), "ZAVO connected");
    h.session().buffers().image.SetWord(16, 1550); // AfrCoef: something the unit does not hold yet
    const uint16_t countBefore = h.WithUnit([](SimUnit& u) { return u.programmingCount(); });
    ASSERT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.results(), (Texts{"\x01Program device\x01:",
                                  "\x01"
                                  "Flashing\x01!",
                                  "\x01Program device\x01: \x01verifying…\x01",
                                  "\x01Verify\x01:", "\x01Program device\x01: OK"}));
    const auto log = h.LogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("OK:\t", 0), 0u);
    EXPECT_EQ(log[0].size(), 4u + 192u * 3u); // "%02x\t" per byte
    EXPECT_EQ(h.WithUnit([](SimUnit& u) { return u.memory().Word(16); }), 1550);
    EXPECT_EQ(h.WithUnit([](SimUnit& u) { return u.programmingCount(); }), countBefore + 1);
    EXPECT_EQ(h.session().sequencer().progress().value, 100);
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified);
}

// The steps of a programming move on as soon as the link reports them done, with no UI tick in between,
// and say the same as when the tick hands them on; other results wait for the tick.
TEST(Sequencer, ProgrammingMovesOnBetweenTicksWhenTheLinkReportsAStepDone) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    h.session().buffers().image.SetWord(16, 1550);
    ASSERT_TRUE(h.session().Program());
    const int64_t tick = h.session().uiTick();
    int handled = 0;
    for (int i = 0; i < 5000 && h.session().sequencer().outcome() == Sequencer::Outcome::None; ++i) {
        h.LinkTick();
        if (h.session().WaitForLinkResult(0) && h.session().HandleLinkResult()) ++handled;
    }
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified);
    EXPECT_EQ(h.session().uiTick(), tick); // not one tick was needed
    EXPECT_EQ(handled, 3);                 // write, flash, read-back
    EXPECT_EQ(h.results(), (Texts{"\x01Program device\x01:",
                                  "\x01"
                                  "Flashing\x01!",
                                  "\x01Program device\x01: \x01verifying…\x01",
                                  "\x01Verify\x01:", "\x01Program device\x01: OK"}));
    EXPECT_EQ(h.WithUnit([](SimUnit& u) { return u.memory().Word(16); }), 1550);

    // A read's result is left for the tick.
    ASSERT_TRUE(h.ReadyForCommand());
    ASSERT_TRUE(h.session().Read());
    for (int i = 0; i < 5000 && h.session().engine().Result() == kResultNone; ++i) h.LinkTick();
    EXPECT_TRUE(h.session().WaitForLinkResult(0));
    EXPECT_FALSE(h.session().HandleLinkResult());
    EXPECT_FALSE(h.session().WaitForLinkResult(0)); // taken
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::None);
    h.session().UiTick();
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ReadOk);
}

TEST(Sequencer, BytesTheUnitMaintainsItselfDoNotUpsetTheVerification) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    h.WithUnit([](SimUnit& u) {
        u.mutableMemory().SetOwnWord(12, 0x0321); // AirCalib changed by the unit on its own
        return 0;
    });
    ASSERT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.results().back(), "\x01Program device\x01: OK");
    EXPECT_EQ(h.session().buffers().image.Word(12), 0x0321);
    EXPECT_EQ(CountPrefix(h.LogLines(), "OK:\t"), 1);
}

TEST(Sequencer, AByteStoredWronglyGetsASecondWriteThenFails) {
    SimConfig config;
    config.faults.badStoreAddress = 30;
    SessionHarness h(config);
    ASSERT_TRUE(h.Connect());
    ASSERT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(
        h.results(),
        (Texts{"\x01Program device\x01:",
               "\x01"
               "Flashing\x01!",
               "\x01Program device\x01: \x01verifying…\x01", "\x01Verify\x01:", "\x01Verify error\x01!",
               "\x01"
               "Flashing\x01!",
               "\x01Program device\x01: \x01verifying…\x01", "\x01Verify\x01:", "\x01Verify error\x01!"}));
    EXPECT_TRUE(h.session().statusLines().Line(kLineResult).visible);
    EXPECT_EQ(h.session().statusLines().Line(kLineResult).backColour, kColourRed);
    EXPECT_EQ(h.session().sequencer().progress().colour, kColourRed);
    const auto log = h.LogLines();
    EXPECT_EQ(CountPrefix(log, "BAD[30]:\t"), 2);
    EXPECT_EQ(CountPrefix(log, "BRBUF:\t"), 2);
    EXPECT_EQ(CountPrefix(log, "OK:\t"), 0);
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramMismatch);
}

// The unit's calibration words were read first and sent back: a unit that keeps others than it was
// sent (a cell that stores them wrongly) must fail the verification, twice, and never show OK.
TEST(Sequencer, KnownCalibrationWordsAreComparedAfterProgramming) {
    for (const int address : {112, 113, 120, 121}) {
        SimConfig config;
        config.faults.badStoreAddress = address;
        SessionHarness h(config);
        ASSERT_TRUE(h.Connect());
        ASSERT_TRUE(h.session().Read());
        ASSERT_TRUE(h.RunUntilIdle());
        ASSERT_TRUE(h.session().buffers().vddVrefKnown);
        const uint16_t vdd = h.session().buffers().vddCopy;
        const uint16_t vref = h.session().buffers().vrefCopy;
        ASSERT_TRUE(h.ReadyForCommand());
        ASSERT_TRUE(h.session().Program());
        ASSERT_TRUE(h.RunUntilIdle());
        EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramMismatch) << address;
        EXPECT_EQ(CountPrefix(h.LogLines(), "BAD[" + std::to_string(address) + "]:\t"), 2) << address;
        for (const auto& text : h.results()) EXPECT_NE(text, "\x01Program device\x01: OK") << address;
        // The image keeps the unit's real calibration, not what the bad cell gave back.
        EXPECT_EQ(h.session().buffers().image.Word(112), vdd) << address;
        EXPECT_EQ(h.session().buffers().image.Word(120), vref) << address;
    }
}

// "OK" is said only when the read-back matched: not when the flash was answered, not when the
// read-back was lost on the link (that says the read failed, not that the unit differs).
TEST(Sequencer, NoOkBeforeTheReadBackAndALostReadBackIsNoMismatch) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    ASSERT_TRUE(h.session().Program());
    const auto loseAnswersWhileVerifying = [&] {
        if (h.session().sequencer().state() != Sequencer::kStateVerifying) return;
        h.WithUnit([](SimUnit& u) {
            u.TakeOutput();
            return 0;
        });
    };
    for (int i = 0; i < 400 && h.session().sequencer().Busy(); ++i) h.UiTick(loseAnswersWhileVerifying);
    EXPECT_EQ(h.results(), (Texts{"\x01Program device\x01:",
                                  "\x01"
                                  "Flashing\x01!",
                                  "\x01Program device\x01: \x01verifying…\x01",
                                  "\x01Verify\x01:", "\x01Verify\x01: \x01Read error\x01!"}));
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramFailed);
    EXPECT_EQ(h.session().statusLines().Line(kLineResult).backColour, kColourRed);
    EXPECT_TRUE(h.LogLines().empty()); // nothing was compared, so nothing was logged
}

// A verification log that cannot be written (here a folder stands in its place) is said once on line
// 3, with its path and the reason; programming goes on and succeeds; once the log works again the
// notice goes.
TEST(Sequencer, ALostVerificationLogIsSaidOnceAndTheWorkGoesOn) {
    SessionHarness h;
    std::filesystem::create_directories(h.logPath());
    int notices = 0;
    h.session().statusLines().SetListener([&](int line, const StatusLine& s) {
        if (line == kLineEeDataError && s.visible) ++notices;
    });
    ASSERT_TRUE(h.Connect());
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(h.ReadyForCommand());
        ASSERT_TRUE(h.session().Program());
        ASSERT_TRUE(h.RunUntilIdle());
        EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified) << run;
    }
    const StatusLine& notice = h.session().statusLines().Line(kLineEeDataError);
    EXPECT_TRUE(notice.visible);
    EXPECT_EQ(notice.expiry, -1);
    EXPECT_EQ(StatusDisplayText(notice.text, 0),
              "Verification log cannot be written: " + h.logPath().string() + " (Is a directory)");
    EXPECT_EQ(notices, 1);

    std::filesystem::remove(h.logPath());
    ASSERT_TRUE(h.ReadyForCommand());
    ASSERT_TRUE(h.session().Verify());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_FALSE(notice.visible);
    EXPECT_EQ(h.LogLines().size(), 1u);
}

TEST(Sequencer, ReadTakesTheUnitsImageAndCalibration) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    h.WithUnit([](SimUnit& u) {
        u.mutableMemory().SetOwnWord(112, 5012);   // Vdd
        u.mutableMemory().SetOwnWord(120, 0xFFFF); // Vref never calibrated
        return 0;
    });
    int knownCalls = 0;
    bool fileCleared = false;
    h.session().SetSequencerHooks({{}, {}, [&] { fileCleared = true; }, [&] { ++knownCalls; }});
    ASSERT_TRUE(h.session().Read());
    EXPECT_TRUE(fileCleared);
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.results(), (Texts{"\x01Read\x01:", "\x01Read\x01: OK"}));
    const auto& b = h.session().buffers();
    EXPECT_TRUE(b.vddVrefKnown);
    EXPECT_EQ(knownCalls, 1);
    EXPECT_EQ(b.vddCopy, 5012);
    EXPECT_EQ(b.vrefCopy, 2504);
    EXPECT_EQ(b.image.Word(120), 2504);
    EXPECT_EQ(b.image.Word(112), 5012);
}

TEST(Sequencer, ReadFromALockedUnitKeepsTheImageButLearnsTheCalibration) {
    SimConfig config;
    config.locked = true;
    SessionHarness h(config);
    ASSERT_TRUE(h.Connect());
    h.session().buffers().image.SetWord(16, 1234);
    ASSERT_TRUE(h.session().Read());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.results().back(), "\x01Read\x01: \x01"
                                  "Data locked\x01");
    EXPECT_EQ(h.session().statusLines().Line(kLineResult).backColour, kColourRed);
    EXPECT_TRUE(h.session().buffers().vddVrefKnown);
    EXPECT_EQ(h.session().buffers().image.Word(16), 1234);
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ReadLocked);
}

TEST(Sequencer, ProgrammingBeforeAReadSendsUnknownCalibration) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    ASSERT_TRUE(h.session().Program());
    EXPECT_EQ(h.session().buffers().snapshot.Word(112), 0xFFFF);
    EXPECT_EQ(h.session().buffers().snapshot.Word(120), 0xFFFF);
    ASSERT_TRUE(h.RunUntilIdle());
    // The unit kept its own words, and the verification took them over.
    const uint16_t unitVdd = h.WithUnit([](SimUnit& u) { return u.memory().Word(112); });
    EXPECT_NE(unitVdd, 0xFFFF);
    EXPECT_EQ(h.session().buffers().image.Word(112), unitVdd);
    EXPECT_EQ(h.results().back(), "\x01Program device\x01: OK");
}

TEST(Sequencer, ProgramPressedTwiceRunsTheSecondAfterTheFirst) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    ASSERT_TRUE(h.session().Program());
    h.UiTick();
    EXPECT_FALSE(h.session().Program()); // waits
    EXPECT_TRUE(h.session().sequencer().requestPending());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(CountPrefix(h.LogLines(), "OK:\t"), 2);
    int started = 0;
    for (const auto& t : h.results()) started += t == "\x01Program device\x01:";
    EXPECT_EQ(started, 2);
}

TEST(Sequencer, VerifyComparesWithoutWriting) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    ASSERT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    ASSERT_TRUE(h.ReadyForCommand());
    const uint16_t count = h.WithUnit([](SimUnit& u) { return u.programmingCount(); });
    ASSERT_TRUE(h.session().Verify());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.results().back(), "\x01Verify\x01: OK");
    ASSERT_TRUE(h.ReadyForCommand());
    h.session().buffers().image.SetWord(16, 999); // the page now differs from the unit
    ASSERT_TRUE(h.session().Verify());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.results().back(), "\x01Verify error\x01!");
    EXPECT_EQ(CountPrefix(h.LogLines(), "BAD[16]:\t"), 1);
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::VerifyMismatch);
    EXPECT_EQ(h.WithUnit([](SimUnit& u) { return u.programmingCount(); }), count); // nothing written
}

TEST(Sequencer, ResetShowsTheRestartTextAndNoFailureAfterwards) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    ASSERT_TRUE(h.session().Read());
    ASSERT_TRUE(h.RunUntilIdle());
    ASSERT_TRUE(h.ReadyForCommand());
    ASSERT_TRUE(h.session().Reset());
    const auto& line = h.session().statusLines().Line(kLineResult);
    EXPECT_EQ(line.text, "###Restart##Neustart##Restart");
    EXPECT_EQ(line.backColour, kColourYellow);
    EXPECT_EQ(line.expiry, h.session().uiTick() + 40);
    for (int i = 0; i < 150; ++i) h.UiTick();
    // The restart is never answered; its failure is not the read's: no "Read error!" appears.
    EXPECT_EQ(h.results(), (Texts{"\x01Read\x01:", "\x01Read\x01: OK", "###Restart##Neustart##Restart"}));
    EXPECT_FALSE(line.visible);
}

TEST(Sequencer, AUnitThatStopsAnsweringFailsTheReadCleanly) {
    SessionHarness h;
    ASSERT_TRUE(h.Connect());
    ASSERT_TRUE(h.session().Read());
    // Every answer of the unit is lost on the line from now on.
    const auto loseAnswers = [&] {
        h.WithUnit([](SimUnit& u) {
            u.TakeOutput();
            return 0;
        });
    };
    for (int i = 0; i < 100 && h.session().engine().Operation() != LinkEngine::kOpIdle; ++i)
        h.UiTick(loseAnswers);
    h.UiTick(loseAnswers);
    EXPECT_EQ(h.results(), (Texts{"\x01Read\x01:", "\x01Read error\x01!"}));
    EXPECT_EQ(h.session().sequencer().progress().colour, kColourRed);
    EXPECT_FALSE(h.session().buffers().vddVrefKnown); // nothing was taken from a failed read
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ReadFailed);
}

TEST(Sequencer, CommandsNeedAMatchingUnit) {
    SimConfig config;
    config.version = kSimOlderVersion;
    SessionHarness h(config);
    ASSERT_TRUE(h.RunUntil([&] { return h.session().LinkState() != kLinkNone; }));
    for (int i = 0; i < 25; ++i) h.UiTick();
    EXPECT_EQ(h.session().LinkState(), kLinkMismatch);
    EXPECT_FALSE(h.session().DeviceCommandsEnabled());
    EXPECT_FALSE(h.session().Read());
    EXPECT_FALSE(h.session().Verify());
    EXPECT_FALSE(h.session().Program());
    EXPECT_TRUE(h.results().empty());
}

} // namespace
} // namespace zavo
