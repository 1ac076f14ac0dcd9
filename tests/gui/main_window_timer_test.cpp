// The window's timer: 50 ms while anything is due, one tick a second while the window is offline,
// quiet and left alone; input or a port chosen brings the 50 ms tick back at once.
#include <QAction>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "app/ui_timer_plan.h"
#include "gui_test_support.h"
#include "settings/app_files.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

// Longer than the time without input after which the window may slow down.
constexpr int kQuietWaitMs = 8000;

TEST(MainWindowTimer, AnOfflineWindowLeftAloneTicksOnceASecondUntilSomethingHappens) {
    TempDir dir;
    test::WriteText(dir.path() / SettingsFileName(), "[BASIC]\nComPort=-2\n");
    auto form = MakeWindow(dir.path());
    ASSERT_EQ(form->session().Selection(), kSelectionOffline);
    EXPECT_EQ(form->TimerInterval(), kBusyTimerMs);
    ASSERT_TRUE(test::WaitFor([&] { return form->TimerInterval() == kQuietTimerMs; }, kQuietWaitMs));

    // A key pressed anywhere in the program.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(form.get(), &press);
    EXPECT_EQ(form->TimerInterval(), kBusyTimerMs);
    ASSERT_TRUE(test::WaitFor([&] { return form->TimerInterval() == kQuietTimerMs; }, kQuietWaitMs));

    // A status line shown for a while is hidden on the ticks: they run fast until it is.
    form->ShowStatus(kLineResult, "\x01Verify\x01: OK", 1500, kColourBlack, kColourLime, kPriorityMessage);
    EXPECT_EQ(form->TimerInterval(), kBusyTimerMs);
    ASSERT_TRUE(test::WaitFor([&] { return form->TimerInterval() == kQuietTimerMs; }, kQuietWaitMs));
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("LabelResult"))->isHidden());

    // A port chosen without any input (as a hand-over does): automatic search runs on the ticks.
    form->findChild<QAction*>(QStringLiteral("MenuComItem1"))->trigger();
    EXPECT_EQ(form->session().Selection(), kSelectionAuto);
    EXPECT_EQ(form->TimerInterval(), kBusyTimerMs);
    EXPECT_FALSE(test::WaitFor([&] { return form->TimerInterval() == kQuietTimerMs; }, 3000));
}

} // namespace
} // namespace zavo
