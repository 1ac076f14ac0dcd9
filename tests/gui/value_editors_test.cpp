// The value editor widgets: TDeciEdit + TDeciUpDown and the integer editor, typed into and clicked as a
// user would, with their edits reaching the image through the commit machinery.
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include "params/gui/t_deci_up_down.h"
#include "params/gui/value_editors.h"
#include "widget_test_support.h"

namespace zavo {
namespace {

using test::ClickArrow;
using test::EditingRig;
using test::LeaveFocus;
using test::PressKey;
using test::Retype;

// Word offset in the parameter image shared by the commit lambda and the show lambda below. Both
// must use the same offset, or an edit would be stored in one place and shown from another.
constexpr std::size_t kOutInitOffset = 114; // OutInit[0]

// An initial-voltage editor (0..5000 mV shown in volts) bound to OutInit[0] through the commit flow.
class VoltageEditor : public test::WithApp, public ::testing::Test {
  protected:
    VoltageEditor() {
        test::App();
        window.resize(300, 100);
        // The edit is placed at (10,10) and is 50 wide, so its up/down lands at x 60, as the first
        // test checks. The value 1000 is the divisor that turns the stored 2500 into the shown
        // 2.5.
        editor =
            PlaceDecimalEditor(&window, rig.editing, 10, 10, 0, 5000, 1000, 50, QStringLiteral("EditInit"));
        other = new QLineEdit(&window);
        other->setGeometry(10, 50, 50, 21);
        // The first lambda writes the editor's position into the image when a commit runs. The
        // second shows the image in the editor on each Refresh. The 0..5000 range fits the
        // uint16_t word.
        rig.editing.AddControls(
            {[this](ParamImage& image) {
                 image.SetWord(kOutInitOffset, static_cast<uint16_t>(editor.Position()));
             },
             [this](const ParamBuffers& b) { editor.Show(rig.editing, b.image.Word(kOutInitOffset)); }});
        // The image is set and shown before StartHistory. The starting 2.5 is therefore the
        // baseline that CanUndo is measured from, not an edit.
        rig.buffers.image.SetWord(kOutInitOffset, 2500);
        rig.editing.Refresh();
        rig.editing.StartHistory();
        window.show();
    }

    // Reads the committed word straight from the image, whereas Position() follows whatever the
    // editor holds, even before a commit.
    uint16_t Stored() const { return rig.buffers.image.Word(kOutInitOffset); }

    // rig is declared before the widgets, so it is destroyed after them. The ParamEditing that the
    // editor's lambdas reach through this outlives the editor.
    EditingRig rig;
    QWidget window;
    DecimalEditor editor;
    // Parented to window, so Qt deletes it with the window; nullptr only until the constructor
    // runs.
    QLineEdit* other = nullptr;
};

TEST_F(VoltageEditor, ShowsTheImageDividedByItsDivisor) {
    // 2500 / 1000 is shown as "2.5", with no trailing zeros.
    EXPECT_EQ(editor.edit->text(), QStringLiteral("2.5"));
    EXPECT_EQ(editor.Position(), 2500);
    EXPECT_EQ(editor.edit->objectName(), QStringLiteral("EditInit"));
    EXPECT_EQ(editor.upDown->objectName(), QStringLiteral("EditInitUpDown"));
    EXPECT_EQ(editor.upDown->geometry(), QRect(60, 10, 16, 21));
}

TEST_F(VoltageEditor, TypingWithACommaSetsThePositionAndAbcLeavesIt) {
    // A comma is read as the decimal point: 1.5 V times 1000 gives position 1500. Typing moves
    // only the position, never the image.
    Retype(editor.edit, QStringLiteral("1,5"));
    EXPECT_EQ(editor.Position(), 1500);
    EXPECT_EQ(editor.edit->text(), QStringLiteral("1,5")); // what was typed stays
    // Text that is no number leaves the position at its last valid value, 1500.
    Retype(editor.edit, QStringLiteral("abc"));
    EXPECT_EQ(editor.Position(), 1500);
    EXPECT_EQ(Stored(), 2500); // nothing committed yet
}

TEST_F(VoltageEditor, EnterCommitsAndShowsTheStoredValue) {
    Retype(editor.edit, QStringLiteral("1,5"));
    // Return commits, and the refresh that follows rewrites the text from the image in its own
    // form, with a point.
    PressKey(editor.edit, Qt::Key_Return);
    EXPECT_EQ(Stored(), 1500);
    EXPECT_EQ(editor.edit->text(), QStringLiteral("1.5")); // refreshed from the image
    EXPECT_TRUE(rig.editing.CanUndo());
}

TEST_F(VoltageEditor, LeavingTheEditCommitsButLeavingTheWindowDoesNot) {
    Retype(editor.edit, QStringLiteral("4.25"));
    // Losing the focus because the window was deactivated does not commit. A mouse move to another
    // control does, storing 4.25 V as 4250.
    LeaveFocus(editor.edit, Qt::ActiveWindowFocusReason); // another program took the focus
    EXPECT_EQ(Stored(), 2500);
    LeaveFocus(editor.edit, Qt::MouseFocusReason);
    EXPECT_EQ(Stored(), 4250);
}

TEST_F(VoltageEditor, ValuesBeyondTheRangeAreHeldAtItsEnd) {
    // 7 V would be 7000, beyond the 5000 maximum, so the commit stores 5000 and the refresh shows
    // "5".
    Retype(editor.edit, QStringLiteral("7"));
    PressKey(editor.edit, Qt::Key_Enter);
    EXPECT_EQ(Stored(), 5000);
    EXPECT_EQ(editor.edit->text(), QStringLiteral("5"));
}

TEST_F(VoltageEditor, ThreeArrowClicksCommitOnceFiveTicksAfterTheLast) {
    // With programming after change on, each commit calls the rig's startProgramming hook, which
    // counts into rig.programmings.
    rig.editing.SetProgrammingAfterChange(true);
    for (int i = 0; i < 3; ++i) {
        // rig.tick starts at 0, so the clicks come at ticks 0, 1 and 2. Each click steps by one
        // position, 0.001 V.
        ClickArrow(editor.upDown, "Up");
        rig.Tick();
    }
    EXPECT_EQ(editor.edit->text(), QStringLiteral("2.503"));
    // The last click came at tick 2: nothing is stored until tick 7.
    while (rig.tick < 6) rig.Tick();
    EXPECT_EQ(Stored(), 2500);
    // Tick 7 is five ticks after the click at tick 2: the three clicks are stored as one commit of
    // 2503.
    rig.Tick();
    EXPECT_EQ(Stored(), 2503);
    EXPECT_EQ(rig.programmings, 1);
    // Later ticks find nothing pending, so the programming count stays at one per burst of clicks.
    for (int i = 0; i < 10; ++i) rig.Tick();
    EXPECT_EQ(rig.programmings, 1);
}

TEST_F(VoltageEditor, ArrowKeysInTheEditStepLikeTheArrows) {
    // The Down key in the edit steps by one position like the lower arrow: 2500 becomes 2499,
    // shown as "2.499".
    PressKey(editor.edit, Qt::Key_Down);
    EXPECT_EQ(editor.Position(), 2499);
    EXPECT_EQ(editor.edit->text(), QStringLiteral("2.499"));
}

TEST_F(VoltageEditor, ASetOperationIsNoUserEdit) {
    // The click leaves a commit pending. The Refresh then shows the image's 2.5 again, so when the
    // pending commit runs it reads 2500 and changes nothing undoable.
    ClickArrow(editor.upDown, "Up"); // waiting
    rig.editing.Refresh();           // the image is shown again: 2.5
    EXPECT_EQ(editor.edit->text(), QStringLiteral("2.5"));
    for (int i = 0; i < 10; ++i) rig.Tick();
    EXPECT_EQ(Stored(), 2500); // the commit read the refreshed editor
    EXPECT_FALSE(rig.editing.CanUndo());
}

// A filter editor (0..2000 ms, step 10) bound to OutFlt[0] (stored / 10).
class FilterEditor : public test::WithApp, public ::testing::Test {
  protected:
    // Byte offset holding the filter time divided by 10, so 0..2000 ms maps to 0..200.
    static constexpr std::size_t kOutFltOffset = 116;
    FilterEditor() {
        test::App();
        // Placed at (100,280), range 0..2000, step 10 per arrow click, edit width 50.
        editor =
            PlaceIntegerEditor(&window, rig.editing, 100, 280, 0, 2000, 10, 50, QStringLiteral("EditFilter"));
        rig.editing.AddControls({[this](ParamImage& image) {
                                     // Integer division: 250 ms is stored as 25. A value that is
                                     // not a multiple of 10 loses its last digit.
                                     image.SetByte(kOutFltOffset,
                                                   static_cast<uint8_t>(editor.Position() / 10));
                                 },
                                 [this](const ParamBuffers& b) {
                                     // Multiplies back by 10 for display. A stored 0 is then shown
                                     // as OFF instead of the number.
                                     editor.Show(rig.editing, 10 * b.image.Byte(kOutFltOffset));
                                     if (b.image.Byte(kOutFltOffset) == 0) editor.ShowOff(rig.editing);
                                 }});
        rig.editing.Refresh();
        rig.editing.StartHistory();
        window.show();
    }

    EditingRig rig;
    QWidget window;
    IntegerEditor editor;
};

TEST_F(FilterEditor, ZeroShowsOffAndTypedZeroBecomesOffOnTheNextTick) {
    EXPECT_EQ(editor.edit->text(), QStringLiteral("OFF"));
    // From 0, one Up click adds the step of 10.
    ClickArrow(editor.upDown, "Up");
    EXPECT_EQ(editor.edit->text(), QStringLiteral("10"));
    Retype(editor.edit, QStringLiteral("250"));
    PressKey(editor.edit, Qt::Key_Return);
    EXPECT_EQ(rig.buffers.image.Byte(kOutFltOffset), 25);
    EXPECT_EQ(editor.edit->text(), QStringLiteral("250"));
    // A typed "0" stays as text until ApplyOffRule turns it into OFF. It returns true when it
    // changed the editor and false when there is nothing left to change.
    Retype(editor.edit, QStringLiteral("0"));
    EXPECT_TRUE(editor.ApplyOffRule(rig.editing));
    EXPECT_EQ(editor.edit->text(), QStringLiteral("OFF"));
    EXPECT_EQ(editor.Position(), 0);
    EXPECT_FALSE(editor.ApplyOffRule(rig.editing));
}

TEST_F(FilterEditor, TypedTextThatIsNoNumberKeepsTheLastPosition) {
    Retype(editor.edit, QStringLiteral("120"));
    PressKey(editor.edit, Qt::Key_Return);
    // "12x" is no number, so the position stays 120. Return commits 120 again (byte 12), and the
    // refresh shows "120".
    Retype(editor.edit, QStringLiteral("12x"));
    PressKey(editor.edit, Qt::Key_Return);
    EXPECT_EQ(rig.buffers.image.Byte(kOutFltOffset), 12);
    EXPECT_EQ(editor.edit->text(), QStringLiteral("120"));
    // 99999 is held at the 2000 maximum, which is stored as byte 200.
    Retype(editor.edit, QStringLiteral("99999"));
    PressKey(editor.edit, Qt::Key_Return);
    EXPECT_EQ(rig.buffers.image.Byte(kOutFltOffset), 200);
}

TEST_F(FilterEditor, ArrowClicksReadTheTypedTextFirst) {
    // Before stepping, a click reads the uncommitted typed 35. The result, 45, is not snapped to a
    // multiple of the step of 10.
    Retype(editor.edit, QStringLiteral("35"));
    ClickArrow(editor.upDown, "Up");
    EXPECT_EQ(editor.edit->text(), QStringLiteral("45"));
    PressKey(editor.edit, Qt::Key_Down);
    EXPECT_EQ(editor.edit->text(), QStringLiteral("35"));
}

} // namespace
} // namespace zavo
