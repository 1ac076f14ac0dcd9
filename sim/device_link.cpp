/*
 * Gives the pseudo-terminal a fixed name. PlaceDeviceLink tries symlink(), and when the name
 * exists it checks with lstat that a symlink is there, unlinks it and tries again, for at most
 * three rounds. RemoveDeviceLink reads the link back and unlinks it only when it still names the
 * given target.
 */
#include "sim/device_link.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zavo {

namespace {

constexpr int kPlaceAttempts = 3; // another process may race us for the name

bool ReadLink(const std::string& path, std::string& target) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    // readlink adds no terminator, hence the explicit length. A result that fills the whole buffer
    // may be truncated, so it counts as failure.
    if (n < 0 || n >= static_cast<ssize_t>(sizeof buffer)) return false;
    target.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

} // namespace

DeviceLinkResult PlaceDeviceLink(const std::string& linkPath, const std::string& target, std::string& error) {
    for (int attempt = 0; attempt < kPlaceAttempts; ++attempt) {
        if (::symlink(target.c_str(), linkPath.c_str()) == 0) return DeviceLinkResult::Placed;
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return DeviceLinkResult::Failed;
        }
        struct stat st {};
        if (::lstat(linkPath.c_str(), &st) != 0) continue; // gone meanwhile: try again
        if (!S_ISLNK(st.st_mode)) {
            error = "exists and is not a symlink";
            return DeviceLinkResult::NotASymlink;
        }
        // ENOENT means another process removed the entry first, so the loop simply tries symlink
        // again.
        if (::unlink(linkPath.c_str()) != 0 && errno != ENOENT) {
            error = std::strerror(errno);
            return DeviceLinkResult::Failed;
        }
    }
    error = "the name keeps being taken";
    return DeviceLinkResult::Failed;
}

bool RemoveDeviceLink(const std::string& linkPath, const std::string& target) {
    std::string current;
    if (!ReadLink(linkPath, current) || current != target) return false;
    return ::unlink(linkPath.c_str()) == 0;
}

} // namespace zavo
