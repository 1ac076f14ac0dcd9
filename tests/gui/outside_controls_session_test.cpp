// The controls outside the parameter page against the in-process simulated unit, stepped tick by tick:
// the bar-graph editors' arrows, "Programming after change", "No Reading", and Undo/Redo buttons and
// menu entries, with the commits reaching the unit through the session's sequencer.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "params/gui/outside_param_controls.h"
#include "params/gui/undo_redo_controls.h"
#include "tests/app/session_harness.h"
#include "widget_test_support.h"

namespace zavo {
namespace {

using testing_support::SessionHarness;

// Byte offset of the lambda bar-graph marks in the image; each mark is a word in hundredths, so
// editor 1's 0.9 is the word 90 at offset 96 + 2.
constexpr int kLindSetOffset = 96;
// Byte offset of the AFR bar-graph marks, held as words in tenths; editor 7 is the fourth of them,
// so 18 is the word 180 at offset 104 + 6.
constexpr int kAindSetOffset = 104;

// Builds a bare window holding only the outside-page controls and the undo/redo controls, both
// driven by one ParamEditing over the harness's buffers and undo history, so ticks, commits and
// programmings can be stepped and counted by hand.
class OutsideControls : public test::WithApp, public ::testing::Test {
  protected:
    // The member initialiser reads h, which works because h is declared before editing; the unit
    // is not connected here, so each test that programs calls h.Connect() first.
    OutsideControls() : editing(h.session().buffers(), h.session().undo()) {
        test::App();
        form.resize(1123, 760);
        // These buttons and actions exist before UndoRedoControls is built at 262; Enabled() reads
        // their state through the same object names.
        for (const char* name : {"SpeedButtonZpet", "SpeedButtonZnovu"}) {
            auto* button = new QToolButton(&form);
            button->setObjectName(QLatin1String(name));
        }
        for (const char* name : {"MenuZpet", "MenuZnovu"}) {
            auto* action = new QAction(&form);
            action->setObjectName(QLatin1String(name));
        }
        // startProgramming counts every request in programmings before passing it to the session,
        // so a test can tell how often the unit was asked to program, including a programming that
        // changes nothing in the unit.
        ParamEditing::Hooks hooks;
        hooks.uiTick = [this] { return h.session().uiTick(); };
        hooks.startProgramming = [this] {
            ++programmings;
            return h.session().StartProgramming();
        };
        hooks.historyChanged = [this] { undoRedo->Update(); };
        editing.SetHooks(hooks);
        outside = new OutsideParamControls(&form, editing);
        undoRedo = new UndoRedoControls(&form, editing);
        // Refresh runs after both control sets exist, so the editors show the image's marks from
        // the start (the first test reads them without any tick).
        editing.Refresh();
        form.show();
    }

    // One window tick: the session's half, then the pending commit.
    void Tick() {
        h.UiTick();
        editing.Tick();
    }
    // Gives the sequencer up to 3000 ticks; false means it was still busy, so the caller's ASSERT
    // stops the test rather than reading a half-programmed unit.
    bool TickUntilIdle() {
        for (int i = 0; i < 3000; ++i) {
            if (!h.session().sequencer().Busy()) return true;
            Tick();
        }
        return false;
    }
    uint16_t UnitWord(int offset) {
        return h.WithUnit([offset](SimUnit& u) { return u.memory().Word(offset); });
    }
    // MenuZpet and MenuZnovu are actions, the SpeedButton names are tool buttons; the action
    // lookup runs first and the button lookup is the fallback.
    bool Enabled(const char* name) {
        if (auto* a = form.findChild<QAction*>(QLatin1String(name))) return a->isEnabled();
        return form.findChild<QToolButton*>(QLatin1String(name))->isEnabled();
    }
    QWidget* W(const QString& name) { return form.findChild<QWidget*>(name); }

    SessionHarness h;
    ParamEditing editing;
    QWidget form;
    OutsideParamControls* outside = nullptr;
    UndoRedoControls* undoRedo = nullptr;
    int programmings = 0;
};

TEST_F(OutsideControls, BarGraphGroupHoldsEightEditorsWithTheImage) {
    auto* group = form.findChild<QGroupBox*>(QStringLiteral("GroupBoxLambdaBar"));
    ASSERT_NE(group, nullptr);
    // Lambda marks shown in the first four editors, AFR marks in the last four; the two groups lie
    // in columns at x 10 and x 150.
    const char* expected[] = {"0.5", "0.9", "1.1", "2", "10", "12", "14", "18"};
    for (int i = 0; i < 8; ++i) {
        auto* edit = group->findChild<QLineEdit*>(OutsideParamControls::EditorName(i));
        ASSERT_NE(edit, nullptr) << i;
        EXPECT_EQ(edit->text(), QLatin1String(expected[i])) << i;
        EXPECT_EQ(edit->x(), i < 4 ? 10 : 150);
        EXPECT_EQ(edit->width(), 50);
    }
    EXPECT_EQ(group->findChild<QLineEdit*>(QStringLiteral("EditLambdaBar2"))->y(), 93);
}

// Each up-arrow click adds 0.01 to the second lambda mark: 0.90, 0.91, 0.92, 0.93; the clicks
// gather into one commit, so the unit is programmed once.
TEST_F(OutsideControls, ArrowClicksWithProgrammingAfterChangeProgramTheUnitOnce) {
    ASSERT_TRUE(h.Connect());
    outside->checkBoxProgHned()->click();
    EXPECT_TRUE(editing.programmingAfterChange());
    EXPECT_EQ(programmings, 0); // ticking the box changes no parameter
    QWidget* upDown = W(QStringLiteral("EditLambdaBar1UpDown"));
    for (int i = 0; i < 3; ++i) {
        test::ClickArrow(upDown, "Up");
        Tick();
    }
    EXPECT_EQ(outside->barEditor(1).edit->text(), QStringLiteral("0.93"));
    // The last click came one tick ago; the commit comes five ticks after it.
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(programmings, 0);
    EXPECT_EQ(h.session().buffers().image.Word(kLindSetOffset + 2), 90);
    Tick();
    EXPECT_EQ(programmings, 1);
    EXPECT_EQ(h.session().buffers().image.Word(kLindSetOffset + 2), 93);
    ASSERT_TRUE(TickUntilIdle());
    EXPECT_EQ(UnitWord(kLindSetOffset + 2), 93);
    EXPECT_EQ(h.session().sequencer().outcome(), Sequencer::Outcome::ProgramVerified);
    // Colours as the monitor's decode sets them: red while checked.
    outside->ColourCheckBoxes();
    EXPECT_TRUE(outside->checkBoxProgHned()->autoFillBackground());
    EXPECT_EQ(outside->checkBoxProgHned()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(outside->checkBoxZakazCteni()->autoFillBackground());
}

TEST_F(OutsideControls, UndoAndRedoFollowTheHistoryAndProgramTheUnit) {
    ASSERT_TRUE(h.Connect());
    EXPECT_FALSE(Enabled("SpeedButtonZpet"));
    EXPECT_FALSE(Enabled("MenuZpet"));
    EXPECT_FALSE(Enabled("SpeedButtonZnovu"));
    QLineEdit* ending = outside->barEditor(7).edit;
    test::Retype(ending, QStringLiteral("20"));
    test::PressKey(ending, Qt::Key_Return);
    EXPECT_EQ(h.session().buffers().image.Word(kAindSetOffset + 6), 200);
    EXPECT_TRUE(Enabled("SpeedButtonZpet"));
    EXPECT_TRUE(Enabled("MenuZpet"));
    EXPECT_FALSE(Enabled("MenuZnovu"));
    EXPECT_EQ(programmings, 0);

    // The retype before this was committed while programming-after-change was off, hence no
    // programming; ticking the box now makes the following undo program the unit.
    outside->checkBoxProgHned()->click();
    form.findChild<QToolButton*>(QStringLiteral("SpeedButtonZpet"))->click();
    EXPECT_EQ(h.session().buffers().image.Word(kAindSetOffset + 6), 180);
    EXPECT_EQ(ending->text(), QStringLiteral("18"));
    EXPECT_FALSE(Enabled("SpeedButtonZpet"));
    EXPECT_TRUE(Enabled("SpeedButtonZnovu"));
    // The undo restores the unit's own value, yet still goes through startProgramming, so the
    // counter rises to 1.
    EXPECT_EQ(programmings, 1); // the unit held 18 already, and is programmed all the same
    ASSERT_TRUE(TickUntilIdle());

    form.findChild<QAction*>(QStringLiteral("MenuZnovu"))->trigger();
    EXPECT_EQ(ending->text(), QStringLiteral("20"));
    EXPECT_FALSE(Enabled("MenuZnovu"));
    ASSERT_TRUE(TickUntilIdle());
    EXPECT_EQ(UnitWord(kAindSetOffset + 6), 200);
    EXPECT_EQ(programmings, 2);
}

// The box writes byte 8 of the image (1 checked, 0 clear) as an ordinary undoable change, and
// undoing it also unticks the box.
TEST_F(OutsideControls, NoReadingIsTheImagesReadLock) {
    outside->checkBoxZakazCteni()->click();
    EXPECT_EQ(h.session().buffers().image.Byte(8), 1);
    EXPECT_TRUE(editing.CanUndo());
    editing.Undo();
    EXPECT_FALSE(outside->checkBoxZakazCteni()->isChecked());
    EXPECT_EQ(h.session().buffers().image.Byte(8), 0);
}

// The third mark is 1.1 and "0,7" (comma as the decimal point) is typed under the 0.9 before it;
// the stored third word ends at 90 and the editor shows that stored value, not the typed text.
TEST_F(OutsideControls, TypedMarksOutOfOrderAreNormalisedAndShownAsStored) {
    QLineEdit* third = outside->barEditor(2).edit;
    test::Retype(third, QStringLiteral("0,7")); // below the 1/3 mark of 0.9
    test::LeaveFocus(third);
    EXPECT_EQ(h.session().buffers().image.Word(kLindSetOffset + 4), 90);
    EXPECT_EQ(third->text(), QStringLiteral("0.9"));
}

} // namespace
} // namespace zavo
