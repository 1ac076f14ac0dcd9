// The port hand-over: the three codes, the port rule, and the message over the local socket.
#include <QLocalSocket>
#include <gtest/gtest.h>

#include "app/handover_client.h"
#include "gui_test_support.h"
#include "link/hand_over.h"
#include "settings/app_files.h"
#include "settings/language.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

const QString kNormal = QStringLiteral("  ZAVO       ");
const QString kReleased = QStringLiteral("  ZAVO            (Disconnected by bootloader)");

std::unique_ptr<TFormHlav> WindowWithPorts(const TempDir& dir, int comPort, int comPortAuto) {
    test::WriteText(dir.path() / SettingsFileName(), "[BASIC]\nComPort=" + std::to_string(comPort) +
                                                         "\nComPortAuto=" + std::to_string(comPortAuto) +
                                                         "\n");
    return MakeWindow(dir.path());
}

TEST(MainWindowHandover, CodesOnTheSelectedPort) {
    TempDir dir;
    auto form = WindowWithPorts(dir, 5, 0);
    struct Step {
        int port;
        quint32 code;
        bool released;
    };
    const Step steps[] = {
        {5, kHandOverRelease, true},  {5, 0x12345678, true},         // unknown codes change nothing
        {6, kHandOverTakeBack, true}, {5, kHandOverTakeBack, false}, // another port changes nothing
        {5, kHandOverRestart, true},  {5, kHandOverTakeBack, false},
        {6, kHandOverRelease, false}, {-1, kHandOverRelease, false},
    };
    for (const Step& step : steps) {
        form->HandOver(step.port, step.code);
        EXPECT_EQ(form->Released(), step.released) << step.port << " " << std::hex << step.code;
        EXPECT_EQ(form->session().ScanningEnabled(), !step.released);
        EXPECT_EQ(form->windowTitle(), step.released ? kReleased : kNormal);
    }
}

TEST(MainWindowHandover, AutomaticModeActsOnThePortOfTheLastUnit) {
    TempDir dir;
    auto form = WindowWithPorts(dir, -1, 7);
    form->HandOver(5, kHandOverRelease);
    EXPECT_FALSE(form->Released());
    form->HandOver(7, kHandOverRelease);
    EXPECT_TRUE(form->Released());
}

TEST(MainWindowHandover, ReleasedCaptionSurvivesALanguageSwitchAndFollowsIt) {
    TempDir dir;
    auto form = WindowWithPorts(dir, 3, 0);
    form->HandOver(3, kHandOverRelease);
    form->SetLanguage(kLanguageCzech);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("  ZAVO            (Dočasně odpojeno bootloaderem)"));
    form->HandOver(3, kHandOverTakeBack);
    EXPECT_EQ(form->windowTitle(), kNormal);
}

TEST(MainWindowHandover, MessagesArriveOverTheLocalSocket) {
    TempDir dir;
    auto form = WindowWithPorts(dir, 4, 0);
    const std::string socket = (dir.path() / "handover").string();
    ASSERT_TRUE(form->ListenForHandover(QString::fromStdString(socket)));
    // Only its owner may use the socket.
    const auto perms = std::filesystem::status(socket).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    ASSERT_EQ(SendHandover(socket, {4, kHandOverRelease}), HandoverSendResult::Sent);
    EXPECT_TRUE(test::WaitFor([&] { return form->Released(); }, 5000));
    ASSERT_EQ(SendHandover(socket, {4, kHandOverTakeBack}), HandoverSendResult::Sent);
    EXPECT_TRUE(test::WaitFor([&] { return !form->Released(); }, 5000));
}

TEST(MainWindowHandover, ASecondWindowDoesWithoutAndAStaleSocketIsReplaced) {
    TempDir dir;
    const std::string socket = (dir.path() / "handover").string();
    {
        auto first = WindowWithPorts(dir, 4, 0);
        ASSERT_TRUE(first->ListenForHandover(QString::fromStdString(socket)));
        TempDir other;
        auto second = MakeWindow(other.path());
        EXPECT_FALSE(second->ListenForHandover(QString::fromStdString(socket)));
        // The first window still gets the messages.
        ASSERT_EQ(SendHandover(socket, {4, kHandOverRelease}), HandoverSendResult::Sent);
        EXPECT_TRUE(test::WaitFor([&] { return first->Released(); }, 5000));
    }
    // A file left behind where the socket should be.
    test::WriteText(socket, "");
    auto third = WindowWithPorts(dir, 4, 0);
    EXPECT_TRUE(third->ListenForHandover(QString::fromStdString(socket)));
}

TEST(MainWindowHandover, ForeignBytesOnTheSocketAreDropped) {
    TempDir dir;
    auto form = WindowWithPorts(dir, 4, 0);
    const std::string socket = (dir.path() / "handover").string();
    ASSERT_TRUE(form->ListenForHandover(QString::fromStdString(socket)));
    // Someone speaking another protocol, then a proper sender.
    QLocalSocket intruder;
    intruder.connectToServer(QString::fromStdString(socket));
    ASSERT_TRUE(intruder.waitForConnected(2000));
    intruder.write("GET / HTTP/1.0\r\n\r\n");
    intruder.flush();
    EXPECT_TRUE(test::WaitFor([&] { return intruder.state() == QLocalSocket::UnconnectedState; }, 5000));
    EXPECT_FALSE(form->Released());
    ASSERT_EQ(SendHandover(socket, {4, kHandOverRelease}), HandoverSendResult::Sent);
    EXPECT_TRUE(test::WaitFor([&] { return form->Released(); }, 5000));
}

} // namespace
} // namespace zavo
