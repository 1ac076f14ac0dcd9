// The commit of the parameter controls, undo and redo, without widgets: the controls are editor
// models bound to the image the way the bar-graph group binds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/bar_graph_editors.h"
#include "params/check_words.h"
#include "params/param_editing.h"

namespace zavo {
namespace {

// Two distinct control ids: the editors report as kEditorControl, and kOtherControl is a click
// somewhere else.
constexpr EditControl kEditorControl = 1000;
constexpr EditControl kOtherControl = 2000;

// The eight bar-graph editors as controls, a page index and a record of what the editing asked for.
class EditingFixture : public ::testing::Test {
  protected:
    // buffers and history are declared before editing, so they are constructed before editing is
    // given them.
    EditingFixture() : editing(buffers, history) {
        buffers.New();
        for (const auto& setup : BarGraphEditorSpecs()) editors.push_back(MakeBarGraphEditor(setup));
        ParamEditing::Hooks hooks;
        // The editing reads time only through uiTick, so the delay before a commit is counted in
        // this fixture's ticks.
        hooks.uiTick = [this] { return tick; };
        hooks.activePage = [this] { return page; };
        // Each page the editing switches to is recorded, so tests can see whether an undo changed
        // the page.
        hooks.activatePage = [this](uint8_t p) {
            page = p;
            activated.push_back(p);
        };
        // Each programming is counted and the image it would send is kept; returning true reports
        // it as started.
        hooks.startProgramming = [this] {
            ++programmings;
            programmedImages.push_back(buffers.image);
            return true;
        };
        hooks.historyChanged = [this] { ++historyUpdates; };
        editing.SetHooks(hooks);
        // The first function writes the editors' positions into the image on a commit. The second
        // shows the buffers' image in the editors on a refresh.
        editing.AddControls({[this](ParamImage& image) {
                                 ++readBacks;
                                 for (std::size_t i = 0; i < editors.size(); ++i)
                                     ReadBarGraphValue(image, BarGraphEditorSpecs()[i],
                                                       editors[i].position());
                             },
                             [this](const ParamBuffers& b) {
                                 ++refreshes;
                                 // A refresh's own events must not count as the user's.
                                 editing.EditLeft(kEditorControl);
                                 for (std::size_t i = 0; i < editors.size(); ++i)
                                     ShowBarGraphValue(b.image, BarGraphEditorSpecs()[i], editors[i]);
                             }});
        // Refresh comes before StartHistory, so the editors already show the image from New when
        // history starts.
        editing.Refresh();
        editing.StartHistory();
    }

    // One timer tick.
    void Tick() {
        // tick advances before editing.Tick, so the editing sees the new time during this tick.
        ++tick;
        editing.Tick();
    }

    // Editor number mark edits element mark of LindSet, which is how the tests read it back.
    DecimalEditorModel& Lambda(int mark) { return editors[static_cast<std::size_t>(mark)]; }

    ParamBuffers buffers;
    UndoHistory history;
    ParamEditing editing;
    std::vector<DecimalEditorModel> editors;
    int64_t tick = 100;
    uint8_t page = 0;
    std::vector<uint8_t> activated;
    int programmings = 0;
    std::vector<ParamImage> programmedImages;
    int historyUpdates = 0;
    int readBacks = 0;
    int refreshes = 0;
};

// Clicks fall on ticks 100, 101 and 102, and each click restarts the wait. The commit therefore
// comes only at 102 + 5 and moves LindSet[1] from 90 to 93 in one step, with one programming.
TEST_F(EditingFixture, ThreeUpDownClicksLeadToOneCommitFiveTicksAfterTheLast) {
    editing.SetProgrammingAfterChange(true);
    const int readBacksBefore = readBacks;
    for (int click = 0; click < 3; ++click) {
        Lambda(1).Step(StepDirection::Up);
        editing.UpDownClicked(kEditorControl);
        Tick();
    }
    // Last click at tick 102: the commit comes on tick 107, not before.
    while (tick < 106) Tick();
    EXPECT_EQ(readBacks, readBacksBefore);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 1), 90);
    Tick();
    EXPECT_EQ(tick, 107);
    EXPECT_EQ(readBacks, readBacksBefore + 1);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 1), 93);
    EXPECT_EQ(programmings, 1);
    EXPECT_TRUE(editing.CanUndo());
    // Twenty more ticks neither read back nor program: the pending change ends with its commit.
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(readBacks, readBacksBefore + 1);
    EXPECT_EQ(programmings, 1);
}

TEST_F(EditingFixture, EnterCommitsAtOnceAndACommitThatChangesNothingDoesNotProgram) {
    editing.SetProgrammingAfterChange(true);
    // A comma is taken as the decimal point, so "0,6" is stored as 60.
    Lambda(0).TextChanged("0,6");
    editing.EnterPressed(kEditorControl);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 0), 60);
    EXPECT_EQ(programmings, 1);
    // After the commit, Enter, leaving the edit and clicking elsewhere all find the image
    // unchanged, so none of them programs.
    editing.EnterPressed(kEditorControl);
    editing.EditLeft(kEditorControl);
    editing.Clicked(kOtherControl);
    EXPECT_EQ(programmings, 1);
}

TEST_F(EditingFixture, WithoutProgrammingAfterChangeNothingIsProgrammed) {
    Lambda(0).TextChanged("0.6");
    // Leaving the edit commits and adds an undo step even with programming after change off.
    editing.EditLeft(kEditorControl);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 0), 60);
    EXPECT_TRUE(editing.CanUndo());
    EXPECT_EQ(programmings, 0);
}

TEST_F(EditingFixture, CommitNormalisesShowsTheResultAndSignsTheImageAsNormalised) {
    // The 1/3 mark typed above the ending: the bar rule lowers it to the ending, and the editor shows
    // the value the image really holds.
    Lambda(1).TextChanged("3");
    editing.EditLeft(kEditorControl);
    // "3" would be 300; the bar rule caps it at 200, and the editor's text is rewritten to "2"
    // from the image.
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 1), 200);
    EXPECT_EQ(Lambda(1).text(), "2");
    // The signature is computed from the normalised image, not from the typed value.
    EXPECT_EQ(buffers.signature, SettingsSignature(buffers.image));
}

TEST_F(EditingFixture, ProgrammaticUpdatesAreNoUserEditsButEnterIs) {
    Lambda(0).TextChanged("0.7");
    {
        // While the guard lives, leaving, up-down, clicks and ticks commit nothing, so LindSet[0]
        // stays 50. Enter still commits "0.7" as 70.
        ParamEditing::ProgrammaticUpdate guard(editing);
        editing.EditLeft(kEditorControl);
        editing.UpDownClicked(kEditorControl);
        editing.Clicked(kOtherControl);
        for (int i = 0; i < 10; ++i) Tick();
        EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 0), 50);
        editing.EnterPressed(kEditorControl);
        EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 0), 70);
    }
    // The updating state ends when the guard goes out of scope.
    EXPECT_FALSE(editing.updating());
}

TEST_F(EditingFixture, CommitPendingCommitsAWaitingUpDownAtOnce) {
    Lambda(2).Step(StepDirection::Down);
    editing.UpDownClicked(kEditorControl);
    // Down from 110 gives 109. CommitPending commits without waiting for ticks and clears the
    // pending control.
    editing.CommitPending();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 2), 109);
    EXPECT_EQ(editing.pending().control(), kNoControl);
}

TEST_F(EditingFixture, UndoAndRedoRestoreRefreshAndProgramEvenWithoutAChange) {
    Lambda(3).TextChanged("2.5");
    editing.EditLeft(kEditorControl);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 3), 250);
    // Programming after change is switched on only after the edit, so every programming counted
    // below comes from an undo or a redo.
    editing.SetProgrammingAfterChange(true);

    const auto undo = editing.Undo();
    EXPECT_TRUE(undo.restored);
    EXPECT_TRUE(undo.changed);
    EXPECT_TRUE(undo.programmingStarted);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 3), 200);
    EXPECT_EQ(Lambda(3).text(), "2");
    EXPECT_FALSE(editing.CanUndo());
    EXPECT_TRUE(editing.CanRedo());
    EXPECT_FALSE(editing.Undo().restored); // nothing more: no programming either
    EXPECT_EQ(programmings, 1);

    const auto redo = editing.Redo();
    EXPECT_TRUE(redo.restored);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 3), 250);
    EXPECT_EQ(Lambda(3).text(), "2.5");
    EXPECT_EQ(programmings, 2);
    // Redo programs the restored image, with 2.5 stored as 250.
    EXPECT_EQ(programmedImages.back(), buffers.image);

    // A restore onto an image that already holds the state still programs (the unit may not).
    editing.Undo();
    EXPECT_EQ(programmings, 3);
    SetFieldValue(buffers.image, FieldId::LindSet, 3, 250); // e.g. a file loaded without a commit
    // The redo finds 250 already in the image, so changed is false, yet it programs a fourth time.
    const auto same = editing.Redo();
    EXPECT_TRUE(same.restored);
    EXPECT_FALSE(same.changed);
    EXPECT_TRUE(same.programmingStarted);
    EXPECT_EQ(programmings, 4);
}

TEST_F(EditingFixture, UndoAndRedoSignTheRestoredImage) {
    const uint16_t before = buffers.signature;
    Lambda(3).TextChanged("2.5");
    editing.EditLeft(kEditorControl);
    const uint16_t edited = buffers.signature;
    ASSERT_NE(edited, before);

    editing.Undo();
    // Undo and redo each set the signature to the one computed for the restored image.
    EXPECT_EQ(buffers.signature, before);
    EXPECT_EQ(buffers.signature, SettingsSignature(buffers.image));
    editing.Redo();
    EXPECT_EQ(buffers.signature, edited);
    EXPECT_EQ(buffers.signature, SettingsSignature(buffers.image));
}

TEST_F(EditingFixture, UndoShowsThePageOfTheUndoneChange) {
    page = 0;
    Lambda(0).TextChanged("0.6");
    editing.EditLeft(kEditorControl);
    page = 1; // the user went to another page and undoes from there
    editing.Undo();
    // Undo switches to page 0, where the change was made. The redo below, done from page 0, does
    // not call activatePage again.
    EXPECT_EQ(activated, std::vector<uint8_t>{0});
    EXPECT_EQ(FieldValue(buffers.image, FieldId::LindSet, 0), 50);
    // Redo from the same page as the change: no page change.
    editing.Redo();
    EXPECT_EQ(activated, std::vector<uint8_t>{0});
}

TEST_F(EditingFixture, RedoIsDroppedByANewChange) {
    Lambda(0).TextChanged("0.6");
    editing.EditLeft(kEditorControl);
    editing.Undo();
    EXPECT_TRUE(editing.CanRedo());
    Lambda(0).TextChanged("0.55");
    editing.EditLeft(kEditorControl);
    // A new commit after an undo drops the redo step and becomes the newest undo step.
    EXPECT_FALSE(editing.CanRedo());
    EXPECT_TRUE(editing.CanUndo());
}

TEST_F(EditingFixture, HistoryChangesAreReported) {
    // historyChanged fires once for each commit that changes the image and once for each undo.
    const int before = historyUpdates;
    Lambda(0).TextChanged("0.6");
    editing.EditLeft(kEditorControl);
    EXPECT_EQ(historyUpdates, before + 1);
    editing.EditLeft(kEditorControl); // nothing changed: the buttons stay as they are
    EXPECT_EQ(historyUpdates, before + 1);
    editing.Undo();
    EXPECT_EQ(historyUpdates, before + 2);
}

TEST_F(EditingFixture, ReadBackIsSkippedWhileRefreshing) {
    int inner = 0;
    // A second control group whose refresh calls ReadBack, as a control's change event would. No
    // read-back may run while refreshing, and the refreshing flag must be clear afterwards.
    editing.AddControls({[&](ParamImage&) { ++inner; },
                         [&](const ParamBuffers&) {
                             editing.ReadBack(); // a change event of a control during the refresh
                         }});
    const int before = inner;
    editing.Refresh();
    EXPECT_EQ(inner, before);
    EXPECT_FALSE(editing.refreshing());
}

} // namespace
} // namespace zavo
