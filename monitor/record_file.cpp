/*
 * Opens a recording file with POSIX calls and hands it out as a RecordSink whose object owns the
 * descriptor and closes it when destroyed. Write pushes every byte straight to the kernel, and
 * StillThere lets the caller learn that the file was deleted before writing on. Both keep the last
 * failure's reason for error().
 */
#include "monitor/record_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zavo {

namespace {

class PosixRecordFile final : public RecordSink {
  public:
    explicit PosixRecordFile(int fd) : fd_(fd) {}
    ~PosixRecordFile() override { ::close(fd_); }
    // Copying is deleted so that exactly one object closes the descriptor.
    PosixRecordFile(const PosixRecordFile&) = delete;
    PosixRecordFile& operator=(const PosixRecordFile&) = delete;

    bool Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            // A signal that interrupted the call is retried, and a short write loops on with the
            // bytes still left.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n < 0 ? std::strerror(errno) : "nothing was written";
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    bool StillThere() override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            error_ = std::strerror(errno);
            return false;
        }
        // A regular file with no name left was deleted (or its folder was removed).
        if (S_ISREG(st.st_mode) && st.st_nlink == 0) {
            error_ = "the file was deleted";
            return false;
        }
        return true;
    }

    std::string error() const override { return error_; }

  private:
    int fd_;
    std::string error_;
};

} // namespace

std::unique_ptr<RecordSink> OpenRecordFile(const std::filesystem::path& path, std::string& error) {
    // Not blocking on open: a named pipe without a reader is refused at once instead of hanging.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // Once opened, the descriptor is switched back to blocking so that Write waits instead of
    // failing on a full pipe. If the flags cannot be read, it stays non-blocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::make_unique<PosixRecordFile>(fd);
}

} // namespace zavo
