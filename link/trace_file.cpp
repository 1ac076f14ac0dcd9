#include "link/trace_file.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zavo {

TraceFile::~TraceFile() {
    Close();
}

bool TraceFile::Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    lastError_.clear();
    // Not blocking: a pipe without a reader would otherwise hold the open for ever.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        lastError_ = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        lastError_ = "not a regular file";
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file_ = ::fdopen(fd, "a");
    if (!file_) {
        lastError_ = std::strerror(errno);
        ::close(fd);
        return false;
    }
    return true;
}

std::string TraceFile::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void TraceFile::Close() {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool TraceFile::IsOpen() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void TraceFile::SetClock(std::function<Clock::time_point()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

std::string TraceTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    char text[64] = {};
    if (!ctime_r(&seconds, text)) return "?";
    std::string out(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // to_time_t may round; the milliseconds are counted from the second it gave.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  when - std::chrono::system_clock::from_time_t(seconds))
                  .count();
    if (ms < 0 || ms > 999) ms = 0;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(ms));
    // "Wed Jun 30 21:49:08 1993": the seconds end before the last blank.
    const auto year = out.rfind(' ');
    if (year != std::string::npos) out.insert(year, fraction);
    return out;
}

void TraceFile::Line(const char* format, ...) {
    std::lock_guard lock(mutex_);
    if (!file_) return; // the common case: no trace, nothing formatted
    char text[kLineMax];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const Clock::time_point now = clock_ ? clock_() : Clock::now();
    std::fprintf(file_, "[%s] %s", TraceTime(now).c_str(), text);
    std::fflush(file_); // a trace is read while the program runs, or after it crashed
}

} // namespace zavo
