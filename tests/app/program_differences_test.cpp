// Before the first write the window asks only when the page would change fields of the unit that the
// user did not edit; the comparison and the sequence that stops to ask.
#include <gtest/gtest.h>

#include "app/program_differences.h"
#include "params/param_defaults.h"
#include "session_harness.h"

namespace zavo {
namespace {

using testing_support::SessionHarness;

std::vector<std::string> Changes(const ProgramChanges& c) {
    std::vector<std::string> out;
    for (const ProgramChange& change : c.changes)
        out.push_back(change.difference.left.rawName + (change.edited ? " edited" : " beyond"));
    return out;
}

TEST(CompareBeforeProgramming, MarksWhatTheUserEditedAndIgnoresTheUnitsOwnWords) {
    const ParamImage baseline = DefaultImage();
    struct Case {
        std::string name;
        std::function<void(ParamImage& unit, ParamImage& page)> make;
        std::vector<std::string> changes;
        bool beyondEdit;
    };
    const Case cases[] = {
        {"unit as the page came in, one edit",
         [](ParamImage&, ParamImage& page) { page.SetByte(116, 7); },
         {"OutFlt[0] edited"},
         false},
        {"the unit holds another value elsewhere",
         [](ParamImage& unit, ParamImage& page) {
             page.SetByte(116, 7);
             unit.SetWord(16, 1550);
         },
         {"AfrCoef beyond", "OutFlt[0] edited"},
         true},
        {"the unit's own words differ",
         [](ParamImage& unit, ParamImage&) {
             unit.SetWord(12, 300);   // air calibration
             unit.SetWord(112, 4990); // Vdd
         },
         {},
         false},
        {"an edit the unit already holds",
         [](ParamImage& unit, ParamImage& page) {
             page.SetByte(116, 7);
             unit.SetByte(116, 7);
         },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParamImage unit = baseline, page = baseline;
        c.make(unit, page);
        const ProgramChanges changes = CompareBeforeProgramming(unit, page, baseline, 0);
        EXPECT_EQ(Changes(changes), c.changes);
        EXPECT_EQ(changes.beyondEdit, c.beyondEdit);
    }
}

// The window's programming stops after the backup read to ask; declined, nothing is written; after a
// read the page matches the unit and an edit programs without asking.
TEST(CompareBeforeProgramming, TheSequenceStopsToAskAndWritesOnlyWhenConfirmed) {
    SessionHarness h({}, "confirm", true);
    Sequencer& sequencer = h.session().sequencer();
    sequencer.SetConfirmChangesBeyondEdit(true);
    ASSERT_TRUE(h.Connect());
    h.WithUnit([](SimUnit& u) {
        const uint8_t afr[2] = {0x0E, 0x06}; // 1550: the unit holds another ratio than the page
        return u.mutableMemory().Write(16, afr, 2);
    });
    auto unitWord = [&](int offset) {
        return h.WithUnit([offset](SimUnit& u) { return u.memory().Word(offset); });
    };
    auto unitByte = [&](int offset) {
        return h.WithUnit([offset](SimUnit& u) { return u.memory().Byte(offset); });
    };
    h.session().buffers().image.SetByte(116, 7);
    EXPECT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(sequencer.outcome(), Sequencer::Outcome::AwaitingConfirmation);
    EXPECT_TRUE(sequencer.TakeConfirmationRequest());
    EXPECT_EQ(sequencer.unitBeforeProgramming().Word(16), 1550);
    EXPECT_FALSE(sequencer.AnswerConfirmation(false, h.session().uiTick()));
    EXPECT_EQ(sequencer.outcome(), Sequencer::Outcome::ProgramCancelled);
    EXPECT_EQ(StatusDisplayText(h.session().statusLines().Line(kLineResult).text, 0),
              "Program device: cancelled");
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(unitWord(16), 1550);
    EXPECT_EQ(unitByte(116), 0);
    // The backup was kept all the same: the read happened.
    EXPECT_EQ(UnitBackupStore(h.backupDir()).List().size(), 1u);

    // Asked again and confirmed: written and verified.
    ASSERT_TRUE(h.ReadyForCommand());
    h.session().Program();
    ASSERT_TRUE(h.RunUntilIdle());
    ASSERT_TRUE(sequencer.TakeConfirmationRequest());
    ASSERT_TRUE(h.ReadyForCommand());
    EXPECT_TRUE(sequencer.AnswerConfirmation(true, h.session().uiTick()));
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(sequencer.outcome(), Sequencer::Outcome::ProgramVerified);
    EXPECT_EQ(unitWord(16), 1470);
    EXPECT_EQ(unitByte(116), 7);

    // The unit holds the page now: one more edit programs without asking.
    ASSERT_TRUE(h.ReadyForCommand());
    h.session().buffers().image.SetByte(117, 9);
    EXPECT_TRUE(h.session().Program());
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(sequencer.outcome(), Sequencer::Outcome::ProgramVerified);
    EXPECT_FALSE(sequencer.TakeConfirmationRequest());
    EXPECT_EQ(unitByte(117), 9);
}

} // namespace
} // namespace zavo
