/*
 * Runs SendHandover against a FakeHandoverWindow and against paths where nobody listens, and
 * checks the result it reports in each case. Each reply case gets a window of its own, so that
 * window's Received list holds only that case's message.
 */
#include "app/handover_client.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "fake_handover_window.h"
#include "link/hand_over.h"

namespace zavo {
namespace {

std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zavo-ho-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

TEST(HandoverClient, DeliversOneEncodedMessageAndReadsTheReply) {
    // Each window reply maps to one send result. A window that reads the message but sends nothing
    // back gives NoAcknowledgement.
    const std::pair<std::optional<HandoverReply>, HandoverSendResult> cases[] = {
        {HandoverReply::Done, HandoverSendResult::Done},
        {HandoverReply::OtherPort, HandoverSendResult::OtherPort},
        {HandoverReply::UnknownCode, HandoverSendResult::RefusedCode},
        {HandoverReply::BadPort, HandoverSendResult::RefusedPort},
        {std::nullopt, HandoverSendResult::NoAcknowledgement},
    };
    for (const auto& [reply, expected] : cases) {
        test::FakeHandoverWindow window(reply);
        ASSERT_TRUE(window.listening());
        EXPECT_EQ(SendHandover(window.path(), {7, kHandOverRelease}, 500), expected);
        const auto received = window.Received();
        // Exactly one message arrives in every case, including the one where no reply comes back.
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].port, 7);
        EXPECT_EQ(received[0].code, kHandOverRelease);
    }
}

TEST(HandoverClient, ReportsWhyItCouldNotSend) {
    const auto folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    // A plain file where the socket should be: nobody listens there.
    const std::string stale = (folder / "stale").string();
    {
        std::FILE* f = std::fopen(stale.c_str(), "w");
        std::fclose(f);
    }
    struct Case {
        std::string path;
        HandoverSendResult expected;
    };
    // A path with nothing there and a plain file both count as NoListener. A path longer than a
    // socket address can hold and an empty path are both reported as PathTooLong.
    const Case cases[] = {
        {(folder / "nobody").string(), HandoverSendResult::NoListener},
        {stale, HandoverSendResult::NoListener},
        {"/" + std::string(200, 'x'), HandoverSendResult::PathTooLong},
        {"", HandoverSendResult::PathTooLong},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SendHandover(c.path, {1, kHandOverRelease}), c.expected) << c.path;
        // Every failure result has a text other than "done".
        EXPECT_STRNE(HandoverSendResultText(c.expected), "done");
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zavo
