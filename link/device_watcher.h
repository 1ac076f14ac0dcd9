#pragma once
// Hot-plug: watches the device folder (/dev) for serial devices that appear, disappear or change
// hands (udev sets group and mode just after it makes the node), and the folders of explicitly
// numbered devices (a symbolic link from zavo-sim or a udev rule), through inotify. It has no thread
// of its own: the owner asks Changed() on its tick, or waits on fd() with poll().
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

// ttyS<n>, ttyUSB<n>, ttyACM<n>: the names that get COM numbers.
bool IsSerialDeviceName(std::string_view name);

class DeviceWatcher {
  public:
    // Watches `devDir` for serial device names and the folder of each path in `extraPaths` for that
    // path's own name.
    explicit DeviceWatcher(const std::string& devDir = "/dev",
                           const std::vector<std::string>& extraPaths = {});
    ~DeviceWatcher();
    DeviceWatcher(const DeviceWatcher&) = delete;
    DeviceWatcher& operator=(const DeviceWatcher&) = delete;

    // False when inotify could not watch the device folder: the owner keeps to its periodic scan.
    bool Active() const { return fd_ >= 0 && !watches_.empty(); }
    // Readable when events are waiting (for poll()); -1 when not active.
    int fd() const { return fd_; }
    // Takes every waiting event without blocking; true when one concerns a watched device (or the
    // kernel dropped events, so that nothing is missed).
    bool Changed();

  private:
    struct Watch {
        int wd = -1;
        bool serialNames = false;       // the device folder: every serial device name counts
        std::vector<std::string> names; // other folders: only these names count
    };
    const Watch* Find(int wd) const;

    int fd_ = -1;
    std::vector<Watch> watches_;
};

} // namespace zavo
