/*
 * Turns inotify events into a yes-or-no answer to whether a serial device, or an explicitly named
 * device path, may have appeared, gone or changed. The constructor watches the device folder,
 * flagged to match serial names, and the parent folder of each extra path, recording that path's
 * file name. Changed then drains every waiting event without blocking and checks each event's name
 * against the watch it came from.
 */
#include "link/device_watcher.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

namespace zavo {

namespace {

constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO;

} // namespace

bool IsSerialDeviceName(std::string_view name) {
    for (std::string_view prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
        // The loop returns at the first prefix that matches, and a prefix needs digits after it.
        // "ttyUSB" fails, "ttyUSB12" passes, and "ttyS1234" fails because it has four digits.
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view digits = name.substr(prefix.size());
        return digits.size() <= 3 &&
               std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return false;
}

DeviceWatcher::DeviceWatcher(const std::string& devDir, const std::vector<std::string>& extraPaths) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    auto watch = [&](const std::string& folder) -> Watch* {
        // IN_ONLYDIR makes the watch fail when the path is not a folder.
        const int wd = ::inotify_add_watch(fd_, folder.c_str(), kEvents | IN_ONLYDIR);
        if (wd < 0) return nullptr;
        for (Watch& w : watches_)
            if (w.wd == wd) return &w; // the same folder twice gives the same watch
        watches_.push_back(Watch{wd, false, {}});
        return &watches_.back();
    };
    if (Watch* w = watch(devDir)) w->serialNames = true;
    // fd_ stays open here, but Active() reports false.
    if (watches_.empty()) return; // without the device folder hot-plug is off altogether
    for (const std::string& path : extraPaths) {
        const std::filesystem::path p(path);
        // A bare file name is watched in the current folder.
        if (Watch* w = watch(p.parent_path().empty() ? "." : p.parent_path().string()))
            w->names.push_back(p.filename().string());
    }
}

DeviceWatcher::~DeviceWatcher() {
    if (fd_ >= 0) ::close(fd_);
}

const DeviceWatcher::Watch* DeviceWatcher::Find(int wd) const {
    for (const Watch& w : watches_)
        if (w.wd == wd) return &w;
    return nullptr;
}

bool DeviceWatcher::Changed() {
    if (fd_ < 0) return false;
    bool changed = false;
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n <= 0) break; // EAGAIN: nothing more waiting
        // Events vary in length: each one is the fixed header plus `len` name bytes, so offset
        // moves past the whole event before the event is examined.
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                changed = true;
                continue;
            }
            const Watch* w = Find(event->wd);
            // Events with no name concern the watched folder itself and are skipped.
            if (!w || event->len == 0) continue;
            const std::string_view name(event->name);
            if ((w->serialNames && IsSerialDeviceName(name)) ||
                std::find(w->names.begin(), w->names.end(), name) != w->names.end())
                changed = true;
        }
    }
    return changed;
}

} // namespace zavo
