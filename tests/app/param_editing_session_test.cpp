// Programming after change, end to end: editor clicks and undo/redo in the commit flow reach the
// simulated unit through the session's sequencer, stepped tick by tick.
#include <gtest/gtest.h>

#include <vector>

#include "params/bar_graph_editors.h"
#include "params/param_editing.h"
#include "session_harness.h"

namespace zavo {
namespace {

using testing_support::SessionHarness;

constexpr EditControl kMarkEditor = 500;
constexpr std::size_t kLindSetOffset = 96;

// The session with the eight bar-graph editors bound to its image through the commit flow.
class EditingSession {
  public:
    EditingSession() : editing_(h_.session().buffers(), h_.session().undo()) {
        for (const auto& setup : BarGraphEditorSpecs()) editors_.push_back(MakeBarGraphEditor(setup));
        ParamEditing::Hooks hooks;
        hooks.uiTick = [this] { return h_.session().uiTick(); };
        hooks.startProgramming = [this] {
            ++programmingRequests_;
            return h_.session().StartProgramming();
        };
        editing_.SetHooks(hooks);
        editing_.AddControls({[this](ParamImage& image) {
                                  for (std::size_t i = 0; i < editors_.size(); ++i)
                                      ReadBarGraphValue(image, BarGraphEditorSpecs()[i],
                                                        editors_[i].position());
                              },
                              [this](const ParamBuffers& b) {
                                  for (std::size_t i = 0; i < editors_.size(); ++i)
                                      ShowBarGraphValue(b.image, BarGraphEditorSpecs()[i], editors_[i]);
                              }});
        Sequencer::Hooks page;
        page.readBackPage = [this] { editing_.ReadBack(); };
        page.refreshPage = [this] { editing_.Refresh(); };
        h_.session().SetSequencerHooks(page);
        editing_.Refresh();
        editing_.StartHistory();
    }

    // One window tick with its ten link ticks: the tick counter, the pending commit, then the session's
    // work (Timer1Timer's order).
    void Tick() {
        for (int i = 0; i < 10; ++i) h_.LinkTick();
        WindowTick();
    }
    // The same without link ticks (the link thread has nothing new to deliver).
    void WindowTick() {
        h_.session().UiTick([this](int64_t) { editing_.Tick(); });
    }
    bool TickUntilIdle() {
        for (int i = 0; i < 3000; ++i) {
            if (!h_.session().sequencer().Busy() && h_.session().engine().Operation() == LinkEngine::kOpIdle)
                return true;
            Tick();
        }
        return false;
    }

    uint16_t UnitMark(int mark) {
        return h_.WithUnit(
            [mark](SimUnit& u) { return u.memory().Word(static_cast<int>(kLindSetOffset) + 2 * mark); });
    }
    uint16_t FlashMark(int mark) {
        return h_.WithUnit([mark](SimUnit& u) {
            return ImageWord(u.memory().flash(), static_cast<int>(kLindSetOffset) + 2 * mark);
        });
    }
    int ProgrammingCount() {
        return h_.WithUnit([](SimUnit& u) { return static_cast<int>(u.programmingCount()); });
    }

    SessionHarness h_;
    ParamEditing editing_;
    std::vector<DecimalEditorModel> editors_;
    int programmingRequests_ = 0;
};

TEST(ProgrammingAfterChange, ThreeClicksProgramTheUnitOnceWithTheLastValue) {
    EditingSession s;
    ASSERT_TRUE(s.h_.Connect());
    s.editing_.SetProgrammingAfterChange(true);
    const int countBefore = s.ProgrammingCount();
    int64_t lastClick = 0;
    for (int click = 0; click < 3; ++click) {
        s.editors_[1].Step(StepDirection::Up);
        s.editing_.UpDownClicked(kMarkEditor);
        lastClick = s.h_.session().uiTick();
        s.Tick();
    }
    while (s.h_.session().uiTick() < lastClick + PendingCommit::kUpDownDelayTicks - 1) s.Tick();
    EXPECT_EQ(s.programmingRequests_, 0);
    s.Tick();
    EXPECT_EQ(s.programmingRequests_, 1);
    ASSERT_TRUE(s.TickUntilIdle());
    EXPECT_EQ(s.UnitMark(1), 93);
    EXPECT_EQ(s.FlashMark(1), 93);
    EXPECT_EQ(s.ProgrammingCount(), countBefore + 1);
    EXPECT_EQ(s.h_.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified);
}

TEST(ProgrammingAfterChange, ACommitThatChangesNothingLeavesTheUnitAlone) {
    EditingSession s;
    ASSERT_TRUE(s.h_.Connect());
    s.editing_.SetProgrammingAfterChange(true);
    const int countBefore = s.ProgrammingCount();
    s.editing_.EditLeft(kMarkEditor);
    s.editing_.Clicked(kMarkEditor);
    for (int i = 0; i < 40; ++i) s.Tick();
    EXPECT_EQ(s.programmingRequests_, 0);
    EXPECT_EQ(s.ProgrammingCount(), countBefore);
}

TEST(ProgrammingAfterChange, UndoProgramsTheRestoredStateAndRedoTheChangeAgain) {
    EditingSession s;
    ASSERT_TRUE(s.h_.Connect());
    s.editors_[3].TextChanged("2,5");
    s.editing_.EnterPressed(kMarkEditor); // without programming: only the PC has 2.5
    EXPECT_EQ(s.programmingRequests_, 0);
    s.editing_.SetProgrammingAfterChange(true);

    ASSERT_TRUE(s.editing_.Undo().programmingStarted);
    ASSERT_TRUE(s.TickUntilIdle());
    // The unit already held 2.0; it is programmed all the same.
    EXPECT_EQ(s.UnitMark(3), 200);
    const int afterUndo = s.ProgrammingCount();

    ASSERT_TRUE(s.editing_.Redo().programmingStarted);
    ASSERT_TRUE(s.TickUntilIdle());
    EXPECT_EQ(s.UnitMark(3), 250);
    EXPECT_EQ(s.FlashMark(3), 250);
    EXPECT_EQ(s.ProgrammingCount(), afterUndo + 1);
}

TEST(ProgrammingAfterChange, AChangeDuringAProgrammingIsProgrammedAfterIt) {
    EditingSession s;
    ASSERT_TRUE(s.h_.Connect());
    s.editing_.SetProgrammingAfterChange(true);
    s.editors_[0].TextChanged("0.6");
    s.editing_.EnterPressed(kMarkEditor);
    s.Tick(); // the first programming is under way
    ASSERT_TRUE(s.h_.session().sequencer().attempt() != 0);
    s.editors_[0].TextChanged("0.7");
    s.editing_.EnterPressed(kMarkEditor);
    EXPECT_TRUE(s.h_.session().sequencer().requestPending());
    ASSERT_TRUE(s.TickUntilIdle());
    EXPECT_EQ(s.UnitMark(0), 70);
    EXPECT_EQ(s.programmingRequests_, 2);
}

constexpr EditControl kOtherEditor = 501;
constexpr EditControl kThirdEditor = 502;
constexpr int kAfrEnding = 7;

// Typing a value and pressing Enter commits, and the focus moving on from that edit commits again: one
// programming, one undo step. Moving the focus between editors without typing programs nothing, also
// after the unit's own words came back into the image; an Undo brings the old value back into the unit
// at the first press and leaves the redo step in place.
TEST(ProgrammingAfterChange, OneEditProgramsOnceAndFocusMovesProgramNothing) {
    for (const bool readFirst : {false, true}) {
        SCOPED_TRACE(readFirst ? "calibration words known" : "calibration words unknown");
        EditingSession s;
        ASSERT_TRUE(s.h_.Connect());
        if (readFirst) {
            ASSERT_TRUE(s.h_.session().Read());
            ASSERT_TRUE(s.TickUntilIdle());
            ASSERT_TRUE(s.h_.session().buffers().vddVrefKnown);
        }
        s.editing_.SetProgrammingAfterChange(true);
        const int countBefore = s.ProgrammingCount();

        s.editors_[kAfrEnding].TextChanged("19,5");
        s.editing_.EnterPressed(kMarkEditor);
        s.editing_.EditLeft(kMarkEditor); // Enter moved the focus to the next control
        ASSERT_TRUE(s.TickUntilIdle());
        EXPECT_EQ(s.UnitMark(kAfrEnding), 195);
        EXPECT_EQ(s.FlashMark(kAfrEnding), 195);
        EXPECT_EQ(s.ProgrammingCount(), countBefore + 1);
        EXPECT_EQ(s.programmingRequests_, 1);

        s.editing_.EditLeft(kOtherEditor);
        s.editing_.EditLeft(kThirdEditor);
        ASSERT_TRUE(s.TickUntilIdle());
        EXPECT_EQ(s.ProgrammingCount(), countBefore + 1);
        EXPECT_EQ(s.programmingRequests_, 1);

        ASSERT_TRUE(s.editing_.Undo().programmingStarted);
        ASSERT_TRUE(s.TickUntilIdle());
        EXPECT_EQ(s.UnitMark(kAfrEnding), 180);
        EXPECT_EQ(s.ProgrammingCount(), countBefore + 2);
        EXPECT_TRUE(s.editing_.CanRedo());

        s.editing_.EditLeft(kOtherEditor);
        ASSERT_TRUE(s.TickUntilIdle());
        EXPECT_EQ(s.ProgrammingCount(), countBefore + 2);
        EXPECT_TRUE(s.editing_.CanRedo());

        ASSERT_TRUE(s.editing_.Redo().programmingStarted);
        ASSERT_TRUE(s.TickUntilIdle());
        EXPECT_EQ(s.UnitMark(kAfrEnding), 195);
        EXPECT_EQ(s.ProgrammingCount(), countBefore + 3);
        EXPECT_EQ(s.h_.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified);
    }
}

// The read's result and an up/down edit falling due on the same tick: the edit is committed first and
// stays in the history; the read's state follows it.
TEST(ProgrammingAfterChange, AReadArrivingWhenAnEditFallsDueKeepsTheEdit) {
    EditingSession s;
    ASSERT_TRUE(s.h_.Connect());
    s.editors_[1].Step(StepDirection::Up); // 0.90 -> 0.91
    s.editing_.UpDownClicked(kMarkEditor);
    const int64_t due = s.h_.session().uiTick() + PendingCommit::kUpDownDelayTicks;
    while (s.h_.session().uiTick() < due - 1) s.WindowTick();
    ASSERT_TRUE(s.h_.session().Read());
    for (int i = 0; i < 5000 && s.h_.session().engine().Result() == kResultNone; ++i) s.h_.LinkTick();
    ASSERT_EQ(s.h_.session().engine().Result(), kResultSuccess);

    s.WindowTick(); // the tick on which both fall due
    EXPECT_EQ(s.h_.session().sequencer().outcome(), Sequencer::Outcome::ReadOk);
    EXPECT_EQ(s.h_.session().buffers().image.Word(kLindSetOffset + 2), 90); // the unit's value
    ASSERT_TRUE(s.editing_.Undo().restored);
    EXPECT_EQ(s.h_.session().buffers().image.Word(kLindSetOffset + 2), 91); // the edit
    ASSERT_TRUE(s.editing_.Undo().restored);
    EXPECT_EQ(s.h_.session().buffers().image.Word(kLindSetOffset + 2), 90);
    EXPECT_FALSE(s.editing_.CanUndo());
}

} // namespace
} // namespace zavo
