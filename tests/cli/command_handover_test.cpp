#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/handover_message.h"
#include "cli/cli.h"
#include "link/hand_over.h"

namespace zavo::cli {
namespace {

// A listening local socket standing in for the window.
class Window {
  public:
    Window() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zavo-cli-ho-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        path_ = dir_ + "/s";
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
        listening_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 4) == 0;
    }
    ~Window() {
        ::close(fd_);
        std::filesystem::remove_all(dir_);
    }
    bool listening() const { return listening_; }
    const std::string& path() const { return path_; }
    const std::string& dir() const { return dir_; }
    std::optional<HandoverMessage> Receive() {
        const int client = ::accept(fd_, nullptr, nullptr);
        std::array<uint8_t, 64> buffer{};
        std::size_t got = 0;
        ssize_t n = 0;
        while ((n = ::read(client, buffer.data() + got, buffer.size() - got)) > 0)
            got += static_cast<std::size_t>(n);
        ::close(client);
        return DecodeHandover(std::span(buffer.data(), got));
    }

  private:
    std::string dir_;
    std::string path_;
    int fd_ = -1;
    bool listening_ = false;
};

int RunCli(const std::vector<std::string>& args, std::string* outText = nullptr,
           std::string* errText = nullptr) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = Run(args, out, err);
    if (outText) *outText = out.str();
    if (errText) *errText = err.str();
    return code;
}

TEST(CliHandover, SendsEachWordForThePort) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"release", kHandOverRelease}, {"restart", kHandOverRestart}, {"takeback", kHandOverTakeBack}};
    for (const auto& [word, code] : cases) {
        Window window;
        ASSERT_TRUE(window.listening());
        std::string out;
        EXPECT_EQ(RunCli({"handover", "--com", "COM7", word, "--socket", window.path()}, &out), 0) << word;
        const auto message = window.Receive();
        ASSERT_TRUE(message.has_value()) << word;
        EXPECT_EQ(message->port, 7);
        EXPECT_EQ(message->code, code);
        EXPECT_NE(out.find("COM7"), std::string::npos);
    }
}

TEST(CliHandover, TheSocketVariableNamesThePlace) {
    Window window;
    ASSERT_TRUE(window.listening());
    ::setenv("ZAVO_HANDOVER_SOCKET", window.path().c_str(), 1);
    EXPECT_EQ(RunCli({"handover", "--com", "3", "release"}), 0);
    ::unsetenv("ZAVO_HANDOVER_SOCKET");
    const auto message = window.Receive();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->port, 3);
}

TEST(CliHandover, UsageErrorsAndNoWindow) {
    Window window;
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string errorPart;
    };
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

} // namespace
} // namespace zavo::cli
