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

void TraceFile::SetClock(std::function<std::time_t()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

std::string TraceTime(std::time_t when) {
    char text[64] = {};
    if (!ctime_r(&when, text)) return "?";
    std::string out(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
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
    const std::time_t now = clock_ ? clock_() : std::time(nullptr);
    std::fprintf(file_, "[%s] %s", TraceTime(now).c_str(), text);
    std::fflush(file_); // a trace is read while the program runs, or after it crashed
}

} // namespace zavo
