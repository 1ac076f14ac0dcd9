#include "settings/file_io.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zavo {

namespace {

constexpr mode_t kNewFileMode = 0600;
constexpr std::filesystem::perms kNewDirectoryPerms = std::filesystem::perms::owner_all;

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    friend void swap(FileDescriptor& a, FileDescriptor& b) noexcept { std::swap(a.fd_, b.fd_); }
    int Get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a delayed write error shows up here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a write must replace: a symbolic link is followed so the link itself survives.
std::filesystem::path WriteTarget(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec) return resolved;
    }
    return path;
}

bool EnsureDirectory(const std::filesystem::path& dir) {
    if (dir.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::create_directories(dir, ec);
    if (ec) return false;
    std::filesystem::permissions(dir, kNewDirectoryPerms, ec);
    return std::filesystem::is_directory(dir, ec);
}

} // namespace

FileReadResult ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReadResult result;
    // Non-blocking, so that a pipe at the path cannot stall the open.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        result.error = errno;
        result.status =
            errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::ReadError;
        return result;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        result.error = errno;
        result.status = FileReadStatus::ReadError;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = S_ISDIR(st.st_mode) ? EISDIR : 0;
        result.status = FileReadStatus::NotRegular;
        return result;
    }
    constexpr std::size_t kChunk = 16384;
    std::vector<char> chunk(kChunk);
    while (result.text.size() <= maxBytes) {
        const ssize_t n = ::read(fd.Get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            result.status = FileReadStatus::ReadError;
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        result.text.append(chunk.data(), static_cast<std::size_t>(n));
    }
    if (result.text.size() > maxBytes) {
        result.text.resize(maxBytes);
        result.truncated = true;
    }
    result.status = FileReadStatus::Ok;
    return result;
}

namespace {

std::atomic<unsigned> temporaryCounter{0};

constexpr std::string_view kTemporarySuffix = ".tmp";

// The writer's process of a temporary name of ours, or -1 when the name is not one.
long WriterOf(std::string_view name, std::string_view targetName) {
    // "." + target + "." + pid + "." + counter + ".tmp"
    const std::string prefix = "." + std::string(targetName) + ".";
    if (name.size() <= prefix.size() + kTemporarySuffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return -1;
    const std::string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - kTemporarySuffix.size());
    const auto dot = middle.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == middle.size()) return -1;
    long pid = 0;
    for (std::size_t i = 0; i < middle.size(); ++i) {
        if (i == dot) continue;
        if (middle[i] < '0' || middle[i] > '9') return -1;
        if (i < dot) {
            if (pid > 100000000) return -1;
            pid = pid * 10 + (middle[i] - '0');
        }
    }
    return pid > 0 ? pid : -1;
}

bool ProcessIsGone(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A named temporary file for `target` in `dir`, created exclusively with `mode`; -1 with errno set.
int CreateNamedTemporary(const std::filesystem::path& dir, const std::string& targetName, mode_t mode,
                         std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (dir / TemporaryNameFor(targetName, ::getpid(), temporaryCounter.fetch_add(1))).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file `fd` a temporary name in `dir`; false with errno set.
bool NameUnnamed(int fd, const std::filesystem::path& dir, const std::string& targetName, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (dir / TemporaryNameFor(targetName, ::getpid(), temporaryCounter.fetch_add(1))).string();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

} // namespace

std::string TemporaryNameFor(const std::string& targetName, long pid, unsigned counter) {
    return "." + targetName + "." + std::to_string(pid) + "." + std::to_string(counter) +
           std::string(kTemporarySuffix);
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& targetName) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? std::filesystem::path(".") : folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        const long pid = WriterOf(name, targetName);
        if (pid <= 0 || !ProcessIsGone(pid)) continue;
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

FileWriteResult ReplaceFile(const std::filesystem::path& path, std::string_view content,
                            const ReplaceFileOptions& options) {
    const std::filesystem::path target = WriteTarget(path);
    const std::filesystem::path dir = target.parent_path();
    if (options.makeFolder && !EnsureDirectory(dir)) return {FileWriteStatus::DirectoryFailed, errno};

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A folder cannot be replaced by a file; anything else that is no regular file is refused before it
    // could be touched.
    if (exists && S_ISDIR(old.st_mode)) return {FileWriteStatus::RenameFailed, EISDIR};
    if (exists && !S_ISREG(old.st_mode)) return {FileWriteStatus::NotRegular, 0};

    const std::string targetName = target.filename().string();
    const std::filesystem::path folder = dir.empty() ? std::filesystem::path(".") : dir;
    RemoveStaleTemporaries(folder, targetName);

    // A new file gets the mode less the umask, as the kernel applies it at creation.
    const mode_t createMode = static_cast<mode_t>(options.newFileMode);
    std::string tempName;
    FileDescriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode));
    const bool unnamed = fd.Get() >= 0;
    if (!unnamed) {
        FileDescriptor named(CreateNamedTemporary(folder, targetName, createMode, tempName));
        if (named.Get() < 0) return {FileWriteStatus::CreateFailed, errno};
        swap(fd, named);
    }
    const auto discard = [&tempName](FileWriteStatus status, int error) {
        if (!tempName.empty()) ::unlink(tempName.c_str());
        return FileWriteResult{status, error};
    };
    if (exists && ::fchmod(fd.Get(), old.st_mode & 07777) != 0)
        return discard(FileWriteStatus::WriteFailed, errno);
    if (!WriteAll(fd.Get(), content)) return discard(FileWriteStatus::WriteFailed, errno);
    if (::fsync(fd.Get()) != 0) return discard(FileWriteStatus::WriteFailed, errno);
    // The file gets a name only now, complete on the disk; a kill from here to the rename leaves a
    // temporary file that the next write of the same target removes.
    if (unnamed && !NameUnnamed(fd.Get(), folder, targetName, tempName))
        return discard(FileWriteStatus::CreateFailed, errno);
    if (!fd.Close()) return discard(FileWriteStatus::WriteFailed, errno);
    if (::rename(tempName.c_str(), target.c_str()) != 0) return discard(FileWriteStatus::RenameFailed, errno);

    // Make the rename itself durable; a failure here no longer endangers either file.
    FileDescriptor dirFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.Get() >= 0) ::fsync(dirFd.Get());
    return {};
}

FileWriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    return ReplaceFile(path, content, ReplaceFileOptions{kNewFileMode, true}).status;
}

} // namespace zavo
