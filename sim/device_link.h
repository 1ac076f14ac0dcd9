#pragma once
// A fixed name for the simulator's pseudo-terminal (whose /dev/pts number changes every run): a
// symlink that is placed at start and removed at exit. Only symlinks are ever replaced or removed.
#include <string>

namespace zavo {

enum class DeviceLinkResult {
    Placed,
    NotASymlink, // something else is there: left alone
    Failed,      // the system refused (see errno text)
};

// Places a symlink at `linkPath` pointing to `target`; a symlink already there is replaced.
DeviceLinkResult PlaceDeviceLink(const std::string& linkPath, const std::string& target, std::string& error);
// Removes the symlink at `linkPath` if it still points to `target`; true when it was removed.
bool RemoveDeviceLink(const std::string& linkPath, const std::string& target);

} // namespace zavo
