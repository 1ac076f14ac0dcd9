// The port hand-over: the three codes, the port rule, and the message over the local socket.
#include <QLocalSocket>
#include <chrono>
#include <future>
#include <gtest/gtest.h>

#include "app/gui/handover_server.h"
#include "app/handover_client.h"
#include "gui_test_support.h"
#include "link/hand_over.h"
#include "settings/app_files.h"
#include "settings/language.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

// Sends from another thread while this one runs the window's events, since the sender waits for the
// window's reply.
HandoverSendResult SendPumping(const std::string& socket, const HandoverMessage& message) {
    // The lambda holds socket and message by reference; both outlive it because get() below waits
    // for the thread before returning.
    auto sent = std::async(std::launch::async, [&] { return SendHandover(socket, message); });
    // WaitFor runs the window's events while polling, so the listening server can read and answer;
    // after 10 s, get() blocks until the send ends.
    test::WaitFor([&] { return sent.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
                  10000);
    return sent.get();
}

const QString kNormal = QStringLiteral("  ZAVO       ");
// The caption while the port is released: the plain caption followed by the released note.
const QString kReleased = QStringLiteral("  ZAVO            (Disconnected by bootloader)");

// The settings are written before the window exists, since it reads ComPort and ComPortAuto when
// it is made.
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
    // Port 5 is selected. A release on 5 releases; an unknown code leaves it released; take-back
    // on 6 is ignored; take-back on 5 ends it; restart on 5 releases again; take-back ends it;
    // releases on 6 or -1 are ignored.
    const Step steps[] = {
        {5, kHandOverRelease, true},  {5, 0x12345678, true},         // unknown codes change nothing
        {6, kHandOverTakeBack, true}, {5, kHandOverTakeBack, false}, // another port changes nothing
        {5, kHandOverRestart, true},  {5, kHandOverTakeBack, false},
        {6, kHandOverRelease, false}, {-1, kHandOverRelease, false},
    };
    for (const Step& step : steps) {
        form->HandOver(step.port, step.code);
        // Released, scanning switched off and the released caption must agree after every step.
        EXPECT_EQ(form->Released(), step.released) << step.port << " " << std::hex << step.code;
        EXPECT_EQ(form->session().ScanningEnabled(), !step.released);
        EXPECT_EQ(form->windowTitle(), step.released ? kReleased : kNormal);
    }
}

TEST(MainWindowHandover, AutomaticModeActsOnThePortOfTheLastUnit) {
    TempDir dir;
    // ComPort -1 is the automatic search, and ComPortAuto 7 is the port of the last unit found, so
    // only a message for port 7 counts.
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
    // The released caption is rebuilt in the new language rather than kept in the old one.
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

    ASSERT_EQ(SendPumping(socket, {4, kHandOverRelease}), HandoverSendResult::Done);
    EXPECT_TRUE(test::WaitFor([&] { return form->Released(); }, 5000));
    // Take-back over the socket undoes the release just as a direct HandOver call does.
    ASSERT_EQ(SendPumping(socket, {4, kHandOverTakeBack}), HandoverSendResult::Done);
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
        // While the first window holds the path, a second one fails to listen and goes on without
        // the socket.
        EXPECT_FALSE(second->ListenForHandover(QString::fromStdString(socket)));
        // The first window still gets the messages.
        ASSERT_EQ(SendPumping(socket, {4, kHandOverRelease}), HandoverSendResult::Done);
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
    // Bytes that are not a hand-over message make the server close that connection without
    // changing the release state.
    intruder.write("GET / HTTP/1.0\r\n\r\n");
    intruder.flush();
    EXPECT_TRUE(test::WaitFor([&] { return intruder.state() == QLocalSocket::UnconnectedState; }, 5000));
    EXPECT_FALSE(form->Released());
    // A proper sender right after the dropped one is still served.
    ASSERT_EQ(SendPumping(socket, {4, kHandOverRelease}), HandoverSendResult::Done);
    EXPECT_TRUE(test::WaitFor([&] { return form->Released(); }, 5000));
}

// Every message gets the window's answer: done, another port, or refused before the window sees it.
TEST(MainWindowHandover, EveryMessageIsAnsweredNonsenseIsRefused) {
    TempDir dir;
    auto form = WindowWithPorts(dir, 4, 0);
    const std::string socket = (dir.path() / "handover").string();
    ASSERT_TRUE(form->ListenForHandover(QString::fromStdString(socket)));
    struct Case {
        HandoverMessage message;
        HandoverSendResult answer;
        bool released;
    };
    // Port 5 is valid but not the selected one, so it is answered OtherPort; 0, -4 and 256 are
    // refused as ports, and 0x12345678 as a code. Unlike a direct HandOver call, an unknown code
    // over the socket gets an answer. Only the last case releases.
    const Case cases[] = {
        {{5, kHandOverRelease}, HandoverSendResult::OtherPort, false},
        {{0, kHandOverRelease}, HandoverSendResult::RefusedPort, false},
        {{-4, kHandOverRelease}, HandoverSendResult::RefusedPort, false},
        {{256, kHandOverRelease}, HandoverSendResult::RefusedPort, false},
        {{4, 0x12345678}, HandoverSendResult::RefusedCode, false},
        {{4, kHandOverRelease}, HandoverSendResult::Done, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendPumping(socket, c.message), c.answer)
            << c.message.port << " " << std::hex << c.message.code;
        EXPECT_EQ(form->Released(), c.released) << c.message.port;
    }
}

// Idle connections cannot pile up: beyond the limit a sender is turned away at once, and a silent
// one is cut off after the idle time; a proper sender still gets through afterwards.
TEST(MainWindowHandover, IdleConnectionsAreCappedAndTimedOut) {
    TempDir dir;
    auto form = WindowWithPorts(dir, 4, 0);
    const std::string socket = (dir.path() / "handover").string();
    ASSERT_TRUE(form->ListenForHandover(QString::fromStdString(socket)));
    auto* server = form->findChild<HandoverServer*>();
    ASSERT_NE(server, nullptr);
    // A 300 ms idle time keeps the wait for silent connections short.
    server->SetIdleTimeoutMs(300);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    // Two more connections than the limit are opened, and none of them sends anything.
    for (int i = 0; i < kHandoverMaxConnections + 2; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(QString::fromStdString(socket));
        ASSERT_TRUE(idle.back()->waitForConnected(2000));
    }
    // The server keeps exactly the limit; the two extra connections are closed on arrival.
    EXPECT_TRUE(test::WaitFor([&] { return server->connectionCount() == kHandoverMaxConnections; }, 3000));
    const auto closed = [&] {
        int n = 0;
        for (const auto& s : idle) n += s->state() == QLocalSocket::UnconnectedState ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(test::WaitFor([&] { return closed() >= 2; }, 3000)) << "the senders beyond the limit";
    // Then the connections within the limit are cut once they stay silent past the idle time.
    EXPECT_TRUE(test::WaitFor([&] { return closed() == static_cast<int>(idle.size()); }, 5000))
        << "the silent ones after the idle time";
    EXPECT_TRUE(test::WaitFor([&] { return server->connectionCount() == 0; }, 3000));
    // With every idle connection gone, a proper sender gets through.
    EXPECT_EQ(SendPumping(socket, {4, kHandOverRelease}), HandoverSendResult::Done);
}

} // namespace
} // namespace zavo
