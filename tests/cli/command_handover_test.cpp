/*
 * Runs the handover command in-process against a fake window that listens on a Unix socket, and
 * checks both what reaches the window and what the command reports. Each case builds its own
 * window, so Received() holds only that case's messages. The tests cover each request word, a
 * socket path given by option or by the ZAVO_HANDOVER_SOCKET variable, usage errors and an absent
 * window, and every reply the window can give, of which only the acknowledgement counts as
 * success.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "../app/fake_handover_window.h"
#include "app/handover_message.h"
#include "cli/cli.h"
#include "link/hand_over.h"

namespace zavo::cli {
namespace {

using Window = test::FakeHandoverWindow;

// Calls cli::Run with string streams, then copies what was written into whichever of the two
// strings is given.
int RunCli(const std::vector<std::string>& args, std::string* outText = nullptr,
           std::string* errText = nullptr) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = Run(args, out, err);
    if (outText) *outText = out.str();
    if (errText) *errText = err.str();
    return code;
}

// The port is read from the digits of 'COM7', so the window receives port 7 together with the code
// that belongs to the word.
TEST(CliHandover, SendsEachWordForThePort) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"release", kHandOverRelease}, {"restart", kHandOverRestart}, {"takeback", kHandOverTakeBack}};
    for (const auto& [word, code] : cases) {
        Window window;
        ASSERT_TRUE(window.listening());
        std::string out;
        EXPECT_EQ(RunCli({"handover", "--com", "COM7", word, "--socket", window.path()}, &out), 0) << word;
        const auto received = window.Received();
        ASSERT_EQ(received.size(), 1u) << word;
        EXPECT_EQ(received[0].port, 7);
        EXPECT_EQ(received[0].code, code);
        EXPECT_EQ(out, std::string(word) + " COM7: done (acknowledged by the window)\n");
    }
}

TEST(CliHandover, TheSocketVariableNamesThePlace) {
    Window window;
    ASSERT_TRUE(window.listening());
    ::setenv("ZAVO_HANDOVER_SOCKET", window.path().c_str(), 1);
    EXPECT_EQ(RunCli({"handover", "--com", "3", "release"}), 0);
    ::unsetenv("ZAVO_HANDOVER_SOCKET");
    const auto received = window.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].port, 3);
}

TEST(CliHandover, UsageErrorsAndNoWindow) {
    Window window;
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string errorPart;
    };
    // Usage mistakes exit with 2. A path where nothing listens, or one longer than a Unix socket
    // address can hold, exits with 1.
    const Case cases[] = {
        {{"handover", "release", "--socket", window.path()}, 2, "--com N is needed"},
        {{"handover", "--com", "3", "--socket", window.path()}, 2, "release, restart or takeback"},
        {{"handover", "--com", "3", "free", "--socket", window.path()}, 2, "unexpected 'free'"},
        {{"handover", "--com", "3", "release", "restart", "--socket", window.path()},
         2,
         "unexpected 'restart'"},
        {{"handover", "--com", "3", "release", "--socket"}, 2, "--socket needs a path"},
        {{"handover", "--com", "3", "release", "--socket", window.dir() + "/nobody"}, 1, "no zavo window"},
        {{"handover", "--com", "3", "release", "--socket", "/" + std::string(300, 'x')}, 1, "too long"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(RunCli(c.args, nullptr, &err), c.code) << c.errorPart;
        EXPECT_NE(err.find(c.errorPart), std::string::npos) << err;
    }
}

// Only the window's acknowledgement makes a success: every other answer, and silence, is a failure
// with its reason.
TEST(CliHandover, SuccessOnlyWithTheWindowsAcknowledgement) {
    struct Case {
        std::optional<HandoverReply> reply;
        int code;
        std::string said;
    };
    const Case cases[] = {
        {HandoverReply::Done, 0, ""},
        {HandoverReply::OtherPort, 1, "the window does not use this port; nothing was done"},
        {HandoverReply::UnknownCode, 1, "the window does not know this request"},
        {HandoverReply::BadPort, 1, "refused the port number"},
        {std::nullopt, 1, "the window did not acknowledge it"},
    };
    for (const Case& c : cases) {
        // The window answers with c.reply, or not at all when it is empty.
        Window window(c.reply);
        ASSERT_TRUE(window.listening());
        std::string out, err;
        EXPECT_EQ(RunCli({"handover", "--com", "5", "release", "--socket", window.path()}, &out, &err),
                  c.code)
            << c.said;
        // Exactly one message arrives in every case, so each failure is about the answer and not
        // about the sending.
        EXPECT_EQ(window.Received().size(), 1u);
        if (c.code == 0) {
            EXPECT_NE(out.find("done"), std::string::npos);
        } else {
            // A failure writes nothing to standard output, and only its reason to the error
            // stream.
            EXPECT_TRUE(out.empty()) << out;
            EXPECT_NE(err.find(c.said), std::string::npos) << err;
        }
    }
}

} // namespace
} // namespace zavo::cli
