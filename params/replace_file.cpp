#include "params/replace_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zavo {

namespace {

constexpr int kTempNameAttempts = 100;

ReplaceFileResult Failure(int error) {
    return ReplaceFileResult{false, std::strerror(error)};
}

std::atomic<unsigned> tempCounter{0};

} // namespace

ReplaceFileResult ReplaceFileContents(const std::filesystem::path& requested, std::string_view contents) {
    namespace fs = std::filesystem;
    // A symbolic link stays a link: the file it points to is the one replaced.
    std::error_code ec;
    fs::path path = requested;
    if (fs::is_symlink(requested, ec)) {
        const fs::path target = fs::weakly_canonical(requested, ec);
        if (!ec) path = target;
    }
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return Failure(EISDIR);

    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int fd = -1;
    fs::path temp;
    for (int attempt = 0; attempt < kTempNameAttempts && fd < 0; ++attempt) {
        temp = folder / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "." +
                         std::to_string(tempCounter.fetch_add(1)) + ".tmp");
        // 0666 less the umask, as a freshly created file would get.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Failure(errno);
    }
    if (fd < 0) return Failure(EEXIST);

    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure(error);
    };
    if (exists) {
        // The replacement keeps the permissions of the file it replaces.
        if (::fchmod(fd, existing.st_mode & 07777) != 0) return abandon(errno);
    }
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure(error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure(error);
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace zavo
