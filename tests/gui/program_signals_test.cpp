// The built desktop program ended by a signal: it closes its window the regular way, so its hand-over
// socket does not stay behind (offscreen, without serial ports).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "app/handover_client.h"
#include "gui_test_support.h"
#include "link/hand_over.h"
#include "settings/app_files.h"

extern char** environ;

namespace zavo {
namespace {

// Waits up to `ms` for `done`, looking every 20 ms.
bool Within(int ms, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class RunningProgram {
  public:
    RunningProgram(const std::filesystem::path& configDir, const std::string& socket) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("ZAVO_HANDOVER_SOCKET=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("ZAVO_HANDOVER_SOCKET=" + socket);
        std::vector<std::string> args = {std::string(ZAVO_BIN_DIR) + "/zavo", "--config-dir",
                                         configDir.string(), "--no-system-ports"};
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~RunningProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The exit status once it ended within `ms`, else -1.
    int WaitExit(int ms) {
        int status = 0;
        const bool ended = Within(ms, [&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; });
        if (!ended) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
};

TEST(ZavoProgram, ATerminationSignalClosesTheWindowAndTakesTheSocketAlong) {
    for (const int signal : {SIGTERM, SIGINT}) {
        test::TempDir dir;
        test::WriteText(dir.path() / SettingsFileName(), "[BASIC]\nComPort=4\nComPortAuto=0\n");
        const std::string socket = (dir.path() / "handover").string();
        RunningProgram program(dir.path(), socket);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(Within(20000, [&] { return std::filesystem::exists(socket); })) << "the window listens";
        // The running window answers over its socket.
        EXPECT_EQ(SendHandover(socket, {5, kHandOverRelease}), HandoverSendResult::OtherPort);
        EXPECT_EQ(SendHandover(socket, {4, kHandOverRelease}), HandoverSendResult::Done);
        program.Signal(signal);
        EXPECT_EQ(program.WaitExit(20000), 0) << strsignal(signal);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(socket))) << strsignal(signal);
        // The settings were written as at a close by the user.
        EXPECT_NE(test::ReadText(dir.path() / SettingsFileName()).find("ComPort=4"), std::string::npos);
    }
}

} // namespace
} // namespace zavo
