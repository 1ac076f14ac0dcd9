#pragma once
// The protocol trace: lines of the link engine, each beginning with the local time to the millisecond
// in brackets, written only while a trace file is open. Off by default; the user switches it on by
// naming a file.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>

namespace zavo {

class TraceFile {
  public:
    static constexpr int kLineMax = 512;

    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Opens `path` for appending (earlier traces are kept); false when it cannot be opened, with the
    // reason in lastError(). Only a regular file (or a new name) is taken: the open does not wait, so a
    // pipe or device at the path is refused instead of blocking the program. A trace already open is
    // closed first.
    bool Open(const std::string& path);
    std::string lastError() const;
    void Close();
    bool IsOpen() const;

    using Clock = std::chrono::system_clock;

    // Writes "[<local time>] " and the formatted text (which carries its own line feed).
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Tests fix the clock.
    void SetClock(std::function<Clock::time_point()> clock);

  private:
    mutable std::mutex mutex_; // the UI thread opens and closes, the link thread writes
    std::FILE* file_ = nullptr;
    std::string lastError_;
    std::function<Clock::time_point()> clock_;
};

// The local time in the C library's ctime form without its line feed, the seconds followed by the
// milliseconds: "Wed Jun 30 21:49:08.042 1993". Exchanges with the unit are milliseconds apart, so a
// trace in whole seconds could not tell their order in time.
std::string TraceTime(std::chrono::system_clock::time_point when);

} // namespace zavo
