#pragma once
// Whether the desktop program can open a window at all. Without a display Qt prints a warning and
// aborts; the program asks first and, where no display can be reached, says so in one line and points
// to what works without one.
#include <functional>
#include <string>
#include <vector>

namespace zavo {

// What the environment says about displays.
struct DisplayEnvironment {
    std::string display;        // DISPLAY (X11)
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string qpaPlatform;    // QT_QPA_PLATFORM
    std::string xdgRuntimeDir;  // XDG_RUNTIME_DIR, where Wayland sockets live
};

DisplayEnvironment CurrentDisplayEnvironment();

// Whether something listens on a local socket: `path` is a file system path, or with `abstract` a
// name in Linux's abstract socket namespace (where X servers listen too).
using SocketProbe = std::function<bool(const std::string& path, bool abstract)>;
bool LocalSocketAnswers(const std::string& path, bool abstract);

// Empty when a window can be opened as far as can be told; otherwise the one line to print. A platform
// chosen with QT_QPA_PLATFORM or "-platform NAME" (offscreen, vnc, ...) is trusted, except xcb and
// wayland, which need their display. An X display on another host is trusted too (no network probe).
std::string MissingDisplayMessage(const DisplayEnvironment& env, const std::vector<std::string>& args,
                                  const SocketProbe& probe = LocalSocketAnswers);

} // namespace zavo
