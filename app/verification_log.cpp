/*
 * Appends the compared bytes of each verification as hex text lines, opening the file for each
 * append and closing it again. Both lines of a mismatch go into one append.
 */
#include "app/verification_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zavo {

std::string VerificationLog::FormatLine(std::string_view prefix, std::span<const uint8_t> bytes) {
    std::string line(prefix);
    line.reserve(prefix.size() + bytes.size() * 3 + 1);
    char cell[8];
    for (uint8_t b : bytes) {
        // Each byte is two lower-case hex digits and a tab, so {0x0a, 0xff} after "OK:\t" gives
        // "OK:\t0a\tff\t\n", with a tab before the line feed.
        std::snprintf(cell, sizeof cell, "%02x\t", b);
        line += cell;
    }
    line += '\n';
    return line;
}

bool VerificationLog::AppendMatch(std::span<const uint8_t> image) {
    return Append(FormatLine("OK:\t", image));
}

bool VerificationLog::AppendMismatch(std::size_t firstDifference, std::span<const uint8_t> image,
                                     std::span<const uint8_t> readBack) {
    const std::string prefix = "BAD[" + std::to_string(firstDifference) + "]:\t";
    return Append(FormatLine(prefix, image) + FormatLine("BRBUF:\t", readBack));
}

bool VerificationLog::Append(const std::string& text) {
    lastError_.clear();
    // lastError_ stays empty here, so a caller can tell "no log" from a failed write.
    if (path_.empty()) return false; // no log kept
    const auto fail = [this](const char* reason) {
        lastError_ = reason;
        return false;
    };
    std::error_code ec;
    // A failure to make the folder is not reported here; the open then fails with its own reason.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    // Not blocking: a pipe without a reader would otherwise hold the open for ever.
    const int fd =
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    // Checked on the open descriptor, so the same file that was opened is the one tested.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is tried again; a short write goes on from where it
        // stopped, and a write of 0 bytes counts as EIO.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(std::strerror(error));
        }
        done += static_cast<std::size_t>(n);
    }
    // An error on close also fails the append.
    if (::close(fd) != 0) return fail(std::strerror(errno));
    return true;
}

} // namespace zavo
