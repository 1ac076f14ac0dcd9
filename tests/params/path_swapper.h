#pragma once
// For tests of readers that must judge what they opened rather than an earlier look at the path:
// another program that keeps swapping what stands at two paths (a file and a pipe) until it is ended.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace zavo::testing_support {

class PathSwapper {
  public:
    PathSwapper(std::filesystem::path first, std::filesystem::path second)
        : first_(std::move(first)), second_(std::move(second)), thread_([this] { Run(); }) {}
    ~PathSwapper() {
        stop_.store(true);
        thread_.join();
    }
    PathSwapper(const PathSwapper&) = delete;
    PathSwapper& operator=(const PathSwapper&) = delete;

  private:
    void Run() {
        while (!stop_.load()) {
            ::renameat2(AT_FDCWD, first_.c_str(), AT_FDCWD, second_.c_str(), RENAME_EXCHANGE);
            // A reader waiting in the pipe's open is let go at once (it then reads an empty pipe).
            for (const auto& name : {first_, second_}) {
                const int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
            }
        }
    }

    const std::filesystem::path first_, second_;
    std::atomic<bool> stop_{false};
    std::thread thread_; // last: it starts once the paths are in place
};

} // namespace zavo::testing_support
