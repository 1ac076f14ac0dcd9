#pragma once
// The protocol trace: lines of the link engine, each beginning with the local time in brackets, written
// only while a trace file is open. Off by default; the user switches it on by naming a file.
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

    // Writes "[<local time>] " and the formatted text (which carries its own line feed).
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Tests fix the clock.
    void SetClock(std::function<std::time_t()> clock);

  private:
    mutable std::mutex mutex_; // the UI thread opens and closes, the link thread writes
    std::FILE* file_ = nullptr;
    std::string lastError_;
    std::function<std::time_t()> clock_;
};

// The local time in the C library's ctime form without its line feed: "Wed Jun 30 21:49:08 1993".
std::string TraceTime(std::time_t when);

} // namespace zavo
