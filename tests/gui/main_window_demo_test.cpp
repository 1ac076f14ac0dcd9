// Demo mode: the in-process simulated unit is found, connected and named; the device commands follow
// the link state; the settings keep the user's own port choice.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "link/link_protocol.h"
#include "settings/app_files.h"
#include "settings/ini_document.h"
#include "sim/demo_port.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

// Discovery runs on the link thread in real time; a connect takes well under a second.
constexpr int kConnectTimeoutMs = 15000;

bool DeviceCommandsEnabled(TFormHlav& form) {
    bool all = true;
    for (const char* name : {"MenuRead", "MenuVerify", "MenuProgram"})
        all = all && form.findChild<QAction*>(QString::fromLatin1(name))->isEnabled();
    for (const char* name : {"ButtonRead", "ButtonVerify", "ButtonProgram"})
        all = all && form.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
    return all;
}

TEST(MainWindowDemo, DeviceCommandsFollowTheLinkState) {
    TempDir dir;
    test::WriteText(dir.path() / SettingsFileName(), "[BASIC]\nComPort=-1\nComPortAuto=4\n");
    auto form = MakeWindow(dir.path(), {}, true);
    EXPECT_EQ(form->session().Selection(), kDemoComNumber);
    EXPECT_FALSE(DeviceCommandsEnabled(*form));
    ASSERT_TRUE(test::WaitFor([&] { return DeviceCommandsEnabled(*form); }, kConnectTimeoutMs));
    EXPECT_EQ(form->session().LinkState(), kLinkMatching);
    // The Com menu shows the simulated unit's port, checked.
    QAction* port = nullptr;
    for (int i = 3; i < kComMenuItems && port == nullptr; ++i) {
        auto* item = form->findChild<QAction*>(QStringLiteral("MenuComItem%1").arg(i));
        if (item->isVisible() && item->text().startsWith(QStringLiteral("COM&%1").arg(kDemoComNumber)))
            port = item;
    }
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->isChecked());
    // Offline: the unit is let go, and within a second the commands are disabled; Reset stays.
    form->findChild<QAction*>(QStringLiteral("MenuComItem0"))->trigger();
    EXPECT_EQ(form->session().Selection(), kSelectionOffline);
    ASSERT_TRUE(test::WaitFor([&] { return !DeviceCommandsEnabled(*form); }, 3000));
    EXPECT_TRUE(form->findChild<QAction*>(QStringLiteral("MenuReset"))->isEnabled());
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelConnection"))->text(),
              QStringLiteral("No connection..."));
    // Back to the simulated unit.
    port->trigger();
    ASSERT_TRUE(test::WaitFor([&] { return DeviceCommandsEnabled(*form); }, kConnectTimeoutMs));

    // The firmware text of the unit reaches panel 4.
    EXPECT_TRUE(test::WaitFor(
        [&] { return !form->findChild<QLabel*>(QStringLiteral("StatusBar1Panel4"))->text().isEmpty(); },
        5000));

    // The saved choice stays the user's, not the demo port.
    form->close();
    const IniDocument ini = IniDocument::Parse(test::ReadText(dir.path() / SettingsFileName()));
    EXPECT_EQ(ini.ReadInteger("BASIC", "ComPort", 0), -1);
    EXPECT_EQ(ini.ReadInteger("BASIC", "ComPortAuto", 0), 4);
}

TEST(MainWindowDemo, ReleasedPortIsNotProbedUntilTakenBack) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    ASSERT_TRUE(
        test::WaitFor([&] { return form->session().LinkState() == kLinkMatching; }, kConnectTimeoutMs));
    auto* firmware = form->findChild<QLabel*>(QStringLiteral("StatusBar1Panel4"));
    ASSERT_TRUE(test::WaitFor([&] { return !firmware->text().isEmpty(); }, 5000));
    const QString lastFirmware = firmware->text();
    form->HandOver(kDemoComNumber, 0x7FFFFFA1);
    EXPECT_EQ(form->session().LinkState(), kLinkNone);
    // Two seconds without probing; the firmware panel keeps the unit's last text.
    EXPECT_FALSE(test::WaitFor([&] { return form->session().LinkState() != kLinkNone; }, 2000));
    EXPECT_EQ(firmware->text(), lastFirmware);
    form->HandOver(kDemoComNumber, 0x7FFFFFA4);
    EXPECT_TRUE(
        test::WaitFor([&] { return form->session().LinkState() == kLinkMatching; }, kConnectTimeoutMs));
}

TEST(MainWindowDemo, ReadAndProgramFromTheMenuReachTheirResults) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    ASSERT_TRUE(form->SaveFile((dir.path() / "before.ign").string()));
    ASSERT_TRUE(test::WaitFor([&] { return DeviceCommandsEnabled(*form); }, kConnectTimeoutMs));
    auto* result = form->findChild<QLabel*>(QStringLiteral("LabelResult"));
    Sequencer& sequencer = form->session().session().sequencer();

    form->findChild<QAction*>(QStringLiteral("MenuRead"))->trigger();
    // A read replaces the parameters: the caption no longer names a file.
    EXPECT_EQ(form->CurrentFile(), "");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("  ZAVO       "));
    ASSERT_TRUE(test::WaitFor([&] { return sequencer.outcome() == Sequencer::Outcome::ReadOk; }, 10000));
    form->Timer1Timer();
    EXPECT_EQ(result->text(), QStringLiteral("Read: OK"));
    EXPECT_FALSE(result->isHidden());

    // Program a changed page: read back, write, flash, read back, compare.
    form->findChild<QLineEdit*>(QStringLiteral("EditOutFlt1"))
        ->setText(QStringLiteral("70")); // output 1 filter
    form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->click();
    EXPECT_TRUE(test::WaitFor(
        [&] { return !form->findChild<QWidget*>(QStringLiteral("CGaugeProgram"))->isHidden(); }, 2000));
    ASSERT_TRUE(
        test::WaitFor([&] { return sequencer.outcome() == Sequencer::Outcome::ProgramVerified; }, 15000));
    form->Timer1Timer();
    EXPECT_EQ(result->text(), QStringLiteral("Program device: OK"));
    // The unit holds the change, and the verification went into the log.
    EXPECT_EQ(
        form->session().session().demoUnit()->With([](SimUnit& unit) { return unit.memory().Byte(116); }), 7);
    EXPECT_NE(test::ReadText(dir.path() / "ttt.log").find("OK:\t"), std::string::npos);
}

// Reset: the restart text, then "Restart: OK" only once the unit was let go and answered again; going
// offline meanwhile keeps it from answering, and the result line says so in red.
TEST(MainWindowDemo, ResetIsDoneOnlyWhenTheUnitAnswersAgain) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    ASSERT_TRUE(test::WaitFor([&] { return DeviceCommandsEnabled(*form); }, kConnectTimeoutMs));
    auto* result = form->findChild<QLabel*>(QStringLiteral("LabelResult"));
    const uint32_t restartsBefore =
        form->session().session().demoUnit()->With([](SimUnit& u) { return u.restarts(); });

    form->findChild<QAction*>(QStringLiteral("MenuReset"))->trigger();
    EXPECT_EQ(result->text(), QStringLiteral("Restart"));
    bool linkDropped = false;
    bool okBeforeTheUnitWasBack = false;
    ASSERT_TRUE(test::WaitFor(
        [&] {
            const bool ok = result->text() == QStringLiteral("Restart: OK");
            okBeforeTheUnitWasBack = okBeforeTheUnitWasBack || (ok && !linkDropped);
            linkDropped = linkDropped || form->session().LinkState() == kLinkNone;
            return ok;
        },
        kConnectTimeoutMs))
        << result->text().toStdString();
    EXPECT_TRUE(linkDropped);
    EXPECT_FALSE(okBeforeTheUnitWasBack);
    EXPECT_EQ(form->session().LinkState(), kLinkMatching);
    EXPECT_GT(form->session().session().demoUnit()->With([](SimUnit& u) { return u.restarts(); }),
              restartsBefore);

    form->findChild<QAction*>(QStringLiteral("MenuReset"))->trigger();
    ASSERT_TRUE(test::WaitFor([&] { return form->session().LinkState() == kLinkNone; }, 5000));
    form->findChild<QAction*>(QStringLiteral("MenuComItem0"))->trigger(); // offline: nobody answers
    ASSERT_TRUE(test::WaitFor(
        [&] { return result->text() == QStringLiteral("Restart error - the unit did not answer again"); },
        kConnectTimeoutMs))
        << result->text().toStdString();
    EXPECT_EQ(result->palette().color(QPalette::Window), QColor(Qt::red));
}

} // namespace
} // namespace zavo
