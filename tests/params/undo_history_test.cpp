// The 200-snapshot undo ring: limits, redo dropped by a new change, pages restored with the change.
#include <gtest/gtest.h>

#include "params/undo_history.h"

namespace zavo {
namespace {

ParamImage ImageWith(uint8_t marker) {
    ParamImage image;
    image.SetByte(14, marker);
    return image;
}

TEST(UndoHistory, NothingToUndoOrRedoAfterStart) {
    UndoHistory history;
    ParamImage image = ImageWith(1);
    history.Start(image, 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Undo(image, 0).restored);
    EXPECT_FALSE(history.Redo(image, 0).restored);
    EXPECT_EQ(image, ImageWith(1));
}

TEST(UndoHistory, ACommitThatChangesNothingRecordsNothing) {
    UndoHistory history;
    history.Start(ImageWith(1), 0);
    EXPECT_FALSE(history.Record(ImageWith(1), 0).recorded);
    EXPECT_FALSE(history.changed());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.Record(ImageWith(2), 0).recorded);
    EXPECT_TRUE(history.changed());
}

TEST(UndoHistory, BytesFoldedIntoTheCurrentStateAreNoChangeAndKeepRedo) {
    UndoHistory history;
    history.Start(ImageWith(1), 0);
    ASSERT_TRUE(history.Record(ImageWith(2), 0).recorded);
    ParamImage image = ImageWith(2);
    ASSERT_TRUE(history.Undo(image, 0).restored); // image: 1, redo possible
    // The unit's calibration words come in from a read-back.
    const ParamImage before = image;
    image.SetWord(112, 5010);
    image.SetWord(120, 2498);
    history.FoldIntoCurrent(before, image);
    EXPECT_FALSE(history.Record(image, 0).recorded);
    EXPECT_TRUE(history.CanRedo());
    // The folded words stay with that state: going forward and back again brings them along.
    ASSERT_TRUE(history.Redo(image, 0).restored);
    EXPECT_EQ(image.Word(112), 0);
    ASSERT_TRUE(history.Undo(image, 0).restored);
    EXPECT_EQ(image.Word(112), 5010);
    EXPECT_EQ(image.Byte(14), 1);
}

TEST(UndoHistory, After250ChangesExactly199UndoStepsArePossible) {
    UndoHistory history;
    ParamImage image = ImageWith(0);
    history.Start(image, 0);
    for (int i = 1; i <= 250; ++i) {
        image.SetWord(20, static_cast<uint16_t>(i));
        ASSERT_TRUE(history.Record(image, 0).recorded);
    }
    int undos = 0;
    while (history.Undo(image, 0).restored) ++undos;
    EXPECT_EQ(undos, 199);
    EXPECT_EQ(image.Word(20), 250 - 199); // the oldest states were overwritten
    EXPECT_FALSE(history.CanUndo());
    int redos = 0;
    while (history.Redo(image, 0).restored) ++redos;
    EXPECT_EQ(redos, 199);
    EXPECT_EQ(image.Word(20), 250);
}

TEST(UndoHistory, ANewChangeAfterUndoDropsTheRedoHistory) {
    UndoHistory history;
    ParamImage image = ImageWith(0);
    history.Start(image, 0);
    history.Record(ImageWith(1), 0);
    history.Record(ImageWith(2), 0);
    image = ImageWith(2);
    auto undo = history.Undo(image, 0);
    EXPECT_TRUE(undo.restored);
    EXPECT_TRUE(undo.changed);
    EXPECT_EQ(image, ImageWith(1));
    EXPECT_TRUE(history.CanRedo());
    history.Record(ImageWith(9), 0);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.CanUndo());
}

TEST(UndoHistory, RestoreReportsWhetherTheImageChanged) {
    UndoHistory history;
    history.Start(ImageWith(1), 0);
    history.Record(ImageWith(2), 0);
    ParamImage image = ImageWith(1); // already equal to the state undo returns to
    const auto r = history.Undo(image, 0);
    EXPECT_TRUE(r.restored);
    EXPECT_FALSE(r.changed); // the caller still programs when asked to: a restore always does
}

TEST(UndoHistory, PagesFollowTheChangeBeingUndoneOrRedone) {
    UndoHistory history;
    ParamImage image = ImageWith(0);
    history.Start(image, 0);
    history.Record(ImageWith(1), 1); // a change made on page 1
    history.Record(ImageWith(2), 2); // a change made on page 2
    image = ImageWith(2);
    // Undo to the state recorded on page 1 while page 2 is active: the stored page differs, and the
    // page of the undone change (2) is the one shown.
    auto r = history.Undo(image, 2);
    ASSERT_TRUE(r.pageToActivate.has_value());
    EXPECT_EQ(*r.pageToActivate, 2);
    // Undo to the start state (page 0) while page 0 is active: no page change.
    r = history.Undo(image, 0);
    EXPECT_FALSE(r.pageToActivate.has_value());
    // Redo from page 0 to the state recorded on page 1.
    r = history.Redo(image, 0);
    ASSERT_TRUE(r.pageToActivate.has_value());
    EXPECT_EQ(*r.pageToActivate, 1);
}

} // namespace
} // namespace zavo
