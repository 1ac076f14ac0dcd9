// A whole edit in the running window against the in-process simulated unit with "Programming after
// change" ticked, typed and clicked as a user does: one edit programs the unit once, moving the focus
// programs nothing, and Ctrl+Z / Ctrl+Alt+Z act on the parameter history even from inside an edit box.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "params/gui/outside_param_controls.h"
#include "sim/demo_port.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

constexpr int kConnectTimeoutMs = 15000;
constexpr int kProgrammingTimeoutMs = 15000;
// Long enough for a second programming to have started had one been asked for (the window ticks every
// 50 ms, a waiting request starts on the next tick).
constexpr int kQuietMs = 600;
constexpr int kAfrEndingOffset = 110;

class WindowEditing : public ::testing::Test {
  protected:
    void SetUp() override {
        form = MakeWindow(dir.path(), {}, true);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(test::WaitFor([&] { return form->findChild<QPushButton*>("ButtonProgram")->isEnabled(); },
                                  kConnectTimeoutMs));
        form->findChild<QCheckBox*>(QStringLiteral("CheckBoxProgHned"))->click();
    }

    int Programmings() {
        return static_cast<int>(
            form->session().session().demoUnit()->With([](SimUnit& u) { return u.programmingCount(); }));
    }
    int UnitWord(int offset) {
        return form->session().session().demoUnit()->With(
            [offset](SimUnit& u) { return u.memory().Word(offset); });
    }
    bool Idle() { return !form->session().session().sequencer().Busy(); }
    // Waits for the unit to have been programmed `count` times with nothing left running, then a little
    // longer, and says whether the count stayed there.
    bool ProgrammedExactly(int count) {
        test::WaitFor([&] { return Programmings() >= count && Idle(); }, kProgrammingTimeoutMs);
        QTest::qWait(kQuietMs);
        return Programmings() == count && Idle();
    }
    QLineEdit* Editor(int i) { return form->findChild<QLineEdit*>(OutsideParamControls::EditorName(i)); }
    void ClickInto(QLineEdit* edit) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus(Qt::MouseFocusReason); // the offscreen platform gives no focus on a click
    }

    TempDir dir;
    std::unique_ptr<TFormHlav> form;
};

TEST_F(WindowEditing, OneTypedValueProgramsTheUnitOnceAndUndoRedoWorkFromTheKeyboard) {
    const int before = Programmings();
    QLineEdit* ending = Editor(7);
    ClickInto(ending);
    ending->selectAll();
    QTest::keyClicks(ending, QStringLiteral("19,5"));
    QTest::keyClick(ending, Qt::Key_Return);
    ASSERT_TRUE(ProgrammedExactly(before + 1)) << Programmings() - before;
    EXPECT_EQ(UnitWord(kAfrEndingOffset), 195);

    // Clicking into two other editors without typing changes nothing.
    ClickInto(Editor(0));
    ClickInto(Editor(1));
    EXPECT_TRUE(ProgrammedExactly(before + 1)) << Programmings() - before;

    // Ctrl+Z with the focus in an edit box: the parameter history, not the box's own text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(ProgrammedExactly(before + 2)) << Programmings() - before;
    EXPECT_EQ(UnitWord(kAfrEndingOffset), 180);
    EXPECT_EQ(ending->text(), QStringLiteral("18"));
    EXPECT_TRUE(form->findChild<QAction*>(QStringLiteral("MenuZnovu"))->isEnabled());

    // Moving the focus after the undo keeps the redo step and programs nothing.
    ClickInto(Editor(2));
    ClickInto(Editor(3));
    EXPECT_TRUE(ProgrammedExactly(before + 2)) << Programmings() - before;
    EXPECT_TRUE(form->findChild<QAction*>(QStringLiteral("MenuZnovu"))->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(ProgrammedExactly(before + 3)) << Programmings() - before;
    EXPECT_EQ(UnitWord(kAfrEndingOffset), 195);
    EXPECT_EQ(ending->text(), QStringLiteral("19.5"));
}

TEST_F(WindowEditing, AFileThatCannotBeOpenedCommitsNothing) {
    const int before = Programmings();
    QLineEdit* ending = Editor(7);
    ClickInto(ending);
    ending->selectAll();
    QTest::keyClicks(ending, QStringLiteral("20"));
    // The typed value is not committed yet; opening a missing file must not commit it.
    EXPECT_FALSE(form->OpenFile((dir.path() / "missing.ign").string()));
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("MenuZpet"))->isEnabled());
    EXPECT_TRUE(ProgrammedExactly(before));
    EXPECT_EQ(form->session().buffers().image.Word(kAfrEndingOffset), 180);
}

} // namespace
} // namespace zavo
