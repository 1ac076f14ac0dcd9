#include "settings/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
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
        result.status =
            errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::ReadError;
        return result;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        result.status = FileReadStatus::ReadError;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = FileReadStatus::NotRegular;
        return result;
    }
    constexpr std::size_t kChunk = 16384;
    std::vector<char> chunk(kChunk);
    while (result.text.size() <= maxBytes) {
        const ssize_t n = ::read(fd.Get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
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

FileWriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path target = WriteTarget(path);
    const std::filesystem::path dir = target.parent_path();
    if (!EnsureDirectory(dir)) return FileWriteStatus::DirectoryFailed;

    std::string tempName = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(tempName.data(), O_CLOEXEC));
    if (fd.Get() < 0) return FileWriteStatus::CreateFailed;
    const auto discard = [&tempName](FileWriteStatus status) {
        ::unlink(tempName.c_str());
        return status;
    };

    struct stat old {};
    const mode_t mode =
        ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : kNewFileMode;
    if (::fchmod(fd.Get(), mode) != 0) return discard(FileWriteStatus::WriteFailed);
    if (!WriteAll(fd.Get(), content)) return discard(FileWriteStatus::WriteFailed);
    if (::fsync(fd.Get()) != 0) return discard(FileWriteStatus::WriteFailed);
    if (!fd.Close()) return discard(FileWriteStatus::WriteFailed);
    if (::rename(tempName.c_str(), target.c_str()) != 0) return discard(FileWriteStatus::RenameFailed);

    // Make the rename itself durable; a failure here no longer endangers either file.
    FileDescriptor dirFd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.Get() >= 0) ::fsync(dirFd.Get());
    return FileWriteStatus::Ok;
}

} // namespace zavo
