#pragma once
// Runs the built zavo-sim for the end-to-end tests: starts it, reads the device path from its first
// line, and stops it with a signal.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zavo::test {

class SimProcess {
  public:
    static constexpr int kStartTimeoutMs = 5000;
    static constexpr int kStopTimeoutMs = 3000;

    ~SimProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {out_, err_})
            if (fd >= 0) ::close(fd);
    }

    // Starts zavo-sim with `args`; true when it printed its device path.
    bool Start(const std::vector<std::string>& args) {
        int outPipe[2];
        int errPipe[2];
        if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        posix_spawn_file_actions_addclose(&actions, outPipe[0]);
        posix_spawn_file_actions_addclose(&actions, errPipe[0]);
        const std::string program = std::string(ZAVO_BIN_DIR) + "/zavo-sim";
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        out_ = outPipe[0];
        err_ = errPipe[0];
        if (rc != 0) {
            pid_ = -1;
            return false;
        }
        path_ = ReadLine(out_, kStartTimeoutMs);
        return !path_.empty();
    }

    // Sends `signal` and waits for the exit; the exit code, or -1 when it did not end by itself.
    int Stop(int signal = SIGTERM) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, signal);
        return Wait(kStopTimeoutMs);
    }

    // Waits for the program to end by itself; its exit code, or -1.
    int Wait(int timeoutMs = kStopTimeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    // Everything the program wrote on stderr so far (after it ended: all of it).
    std::string ErrorText() {
        std::string text;
        char buffer[512];
        pollfd p{err_, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP))) {
            const ssize_t n = ::read(err_, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

    const std::string& path() const { return path_; }

  private:
    static std::string ReadLine(int fd, int timeoutMs) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char ch = 0;
            if (::read(fd, &ch, 1) != 1) return {};
            if (ch == '\n') return line;
            line.push_back(ch);
        }
        return {};
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string path_;
};

} // namespace zavo::test
