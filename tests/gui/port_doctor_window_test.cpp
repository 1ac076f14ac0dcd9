// The window tells why a port cannot be used: once on status line 1 and after the port in the Com menu,
// in the window's language. The port is a real pseudo-terminal that another process holds locked.
#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/gui/t_form_hlav.h"
#include "gui_test_support.h"
#include "link/com_menu.h"
#include "settings/app_files.h"

namespace zavo {
namespace {

TEST(PortDoctorWindow, AHeldPortIsExplainedOnTheStatusLineAndInTheComMenu) {
    // The master end comes first; grantpt and unlockpt must both succeed before the child can open
    // the slave path that ptsname gives.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);
    int ready[2];
    // The pipe holds the test back until the child reports, so the window never looks at the port
    // before it is locked.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_NAME, "zavo-holder", 0, 0, 0);
        const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        // The child sends 'y' only when both the open and the non-blocking exclusive flock
        // succeed, and 'n' otherwise. LOCK_NB makes a lock that is already taken fail at once
        // instead of hanging.
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    {
        test::TempDir dir;
        test::WriteText(dir.path() / SettingsFileName(), "[BASIC]\nComPort=-1\n");
        // "DEUTSCH" and the port mapping make the window speak German and know the slave as COM50,
        // as both expectations below assume.
        auto form = test::MakeWindow(dir.path(), {"DEUTSCH", "--port", "COM50=" + slave});
        auto* line = form->findChild<QLabel*>(QStringLiteral("LabelConnection"));
        ASSERT_NE(line, nullptr);
        // The line names the port, its device, the holder and its PID. For example, slave
        // /dev/pts/7 and child 4242 give "COM50 (/dev/pts/7): … zavo-holder (PID 4242)".
        const QString expected =
            QStringLiteral("COM50 (%1): Von einem anderen Programm belegt: zavo-holder (PID %2)")
                .arg(QString::fromStdString(slave))
                .arg(child);
        EXPECT_TRUE(test::WaitFor([&] { return line->text() == expected; }, 5000))
            << line->text().toStdString();
        QAction* item = nullptr;
        // The loop looks through the Com menu entries from kComMenuFirstPort up to kComMenuItems
        // and keeps the first visible one for COM50. The "&" in its text is the mnemonic marker.
        for (int i = kComMenuFirstPort; i < kComMenuItems && !item; ++i) {
            auto* candidate = form->findChild<QAction*>(QStringLiteral("MenuComItem%1").arg(i));
            if (candidate->isVisible() && candidate->text().startsWith(QStringLiteral("COM&50")))
                item = candidate;
        }
        ASSERT_NE(item, nullptr);
        // The menu entry gets a shorter suffix with the holder's name and no PID.
        EXPECT_TRUE(test::WaitFor(
            [&] { return item->text().endsWith(QStringLiteral(" - belegt: zavo-holder")); }, 3000))
            << item->text().toStdString();
        // The window closes inside the block, before the holder is killed and the descriptors are
        // closed.
        form->close();
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ::close(master);
}

} // namespace
} // namespace zavo
