#include "app/handover_client.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "link/hand_over.h"

namespace zavo {
namespace {

// A listening local socket in a fresh folder, as the window's server would be.
class Listener {
  public:
    explicit Listener(const std::string& path) : path_(path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(fd_, 4) == 0;
    }
    ~Listener() {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    bool bound() const { return bound_; }
    std::vector<uint8_t> AcceptAndReadAll() {
        const int client = ::accept(fd_, nullptr, nullptr);
        std::vector<uint8_t> bytes;
        std::array<uint8_t, 64> buffer{};
        ssize_t n = 0;
        while ((n = ::read(client, buffer.data(), buffer.size())) > 0)
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
        ::close(client);
        return bytes;
    }

  private:
    std::string path_;
    int fd_ = -1;
    bool bound_ = false;
};

std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zavo-ho-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

TEST(HandoverClient, DeliversOneEncodedMessage) {
    const auto folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = (folder / "s").string();
    Listener listener(path);
    ASSERT_TRUE(listener.bound());
    EXPECT_EQ(SendHandover(path, {7, kHandOverRelease}), HandoverSendResult::Sent);
    const auto bytes = listener.AcceptAndReadAll();
    const auto message = DecodeHandover(bytes);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->port, 7);
    EXPECT_EQ(message->code, kHandOverRelease);
    std::filesystem::remove_all(folder);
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
    const Case cases[] = {
        {(folder / "nobody").string(), HandoverSendResult::NoListener},
        {stale, HandoverSendResult::NoListener},
        {"/" + std::string(200, 'x'), HandoverSendResult::PathTooLong},
        {"", HandoverSendResult::PathTooLong},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SendHandover(c.path, {1, kHandOverRelease}), c.expected) << c.path;
        EXPECT_STRNE(HandoverSendResultText(c.expected), "sent");
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zavo
