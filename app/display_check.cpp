/*
 * Decides before Qt starts whether a window can be opened, by probing the sockets that X11 and
 * Wayland servers listen on. MissingDisplayMessage first honours a platform chosen on the command
 * line or in QT_QPA_PLATFORM and walks its semicolon list. It probes only xcb and wayland entries,
 * and takes any other named entry as needing no display. Without a chosen platform it checks
 * DISPLAY and WAYLAND_DISPLAY itself. Every probe goes through the SocketProbe passed in,
 * LocalSocketAnswers by default, so the checks can run without real sockets.
 */
#include "app/display_check.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zavo {

namespace {

// This is appended to each of the three messages, so every one ends by pointing to the terminal
// monitor.
constexpr const char* kWithoutDisplay =
    "; without one, 'zavo-cli --demo monitor' shows the live values in the "
    "terminal";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give an empty string, and the checks treat that as
    // not set.
    return value ? std::string(value) : std::string();
}

// ":0", ":0.1", "unix:0" name a local X server listening on /tmp/.X11-unix/X0; the number is returned,
// -1 for a display on another host (or one that does not parse: Qt will say more than we can).
int LocalXDisplayNumber(std::string_view display) {
    // Only the text after the last colon is read as the display number.
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos) return -1;
    const std::string_view host = display.substr(0, colon);
    // An empty host or "unix" means local. For example, "host:0" gives -1.
    if (!host.empty() && host != "unix") return -1;
    int number = 0;
    std::size_t i = colon + 1;
    // A colon with nothing after it, as in ":", is rejected.
    if (i >= display.size()) return -1;
    // Digits stop at the screen separator, so ":10.1" gives 10. The check against 100000 stops
    // accumulating long before int could overflow.
    for (; i < display.size() && display[i] != '.'; ++i) {
        if (display[i] < '0' || display[i] > '9' || number > 100000) return -1;
        number = number * 10 + (display[i] - '0');
    }
    return number;
}

bool XDisplayAnswers(const std::string& display, const SocketProbe& probe) {
    if (display.empty()) return false;
    const int number = LocalXDisplayNumber(display);
    // A remote or unparsable display is assumed to answer, leaving the verdict to Qt.
    if (number < 0) return true;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    // The abstract name is tried first, then the file; either one answering is enough.
    return probe(path, true) || probe(path, false);
}

bool WaylandAnswers(const DisplayEnvironment& env, const SocketProbe& probe) {
    if (env.waylandDisplay.empty()) return false;
    // An absolute name is the socket path itself. A relative one such as "wayland-0" is looked up
    // under XDG_RUNTIME_DIR, and without that directory it counts as not answering.
    if (env.waylandDisplay.front() == '/') return probe(env.waylandDisplay, false);
    if (env.xdgRuntimeDir.empty()) return false;
    return probe(env.xdgRuntimeDir + "/" + env.waylandDisplay, false);
}

// The platform named by "-platform NAME" on the command line, else by QT_QPA_PLATFORM.
std::string ChosenPlatform(const DisplayEnvironment& env, const std::vector<std::string>& args) {
    // The separate-argument form is searched through all arguments before any "-platform=" form.
    // The bound i + 1 < size keeps a trailing "-platform" from reading past the end.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "-platform" || args[i] == "--platform") return args[i + 1];
    for (const std::string& arg : args)
        if (arg.rfind("-platform=", 0) == 0) return arg.substr(std::strlen("-platform="));
    return env.qpaPlatform;
}

// One entry of a platform list "wayland;xcb" without its options ("xcb:opt" -> "xcb").
std::string PlatformName(std::string_view entry) {
    // With no colon, find gives npos and substr keeps the whole entry.
    return std::string(entry.substr(0, entry.find(':')));
}

} // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM"),
            Variable("XDG_RUNTIME_DIR")};
}

bool LocalSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0; // abstract names start with a NUL byte
    // The name plus the optional leading NUL must fit within sun_path; a longer path reports not
    // answering instead of being truncated.
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The length covers only the name's bytes with no terminating NUL, because the bytes of an
    // abstract name are taken literally.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    // Only a successful connect counts, and the socket is closed either way, so a probe leaves no
    // descriptor open.
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return answered;
}

std::string MissingDisplayMessage(const DisplayEnvironment& env, const std::vector<std::string>& args,
                                  const SocketProbe& probe) {
    const std::string platform = ChosenPlatform(env, args);
    if (!platform.empty()) {
        std::string_view rest = platform;
        bool needsDisplay = true;
        // With "wayland;xcb", Wayland is probed first, then X; the first one that answers returns
        // the empty string.
        while (!rest.empty()) {
            const auto semicolon = rest.find(';');
            const std::string name = PlatformName(rest.substr(0, semicolon));
            if (name == "xcb") {
                if (XDisplayAnswers(env.display, probe)) return {};
            } else if (name == "wayland" || name.rfind("wayland-", 0) == 0) {
                if (WaylandAnswers(env, probe)) return {};
            } else if (!name.empty()) {
                needsDisplay = false; // offscreen, vnc, eglfs, ...: Qt needs no display server for it
            }
            rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        }
        // Any entry that needs no display makes the choice acceptable even when its xcb or wayland
        // entries found nothing. An empty entry, as in "xcb;", changes nothing.
        if (!needsDisplay) return {};
        return "zavo: the Qt platform '" + platform + "' finds no display (DISPLAY='" + env.display +
               "', WAYLAND_DISPLAY='" + env.waylandDisplay + "')" + kWithoutDisplay;
    }
    if (env.display.empty() && env.waylandDisplay.empty())
        return std::string("zavo: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                           "set)") +
               kWithoutDisplay;
    // Wayland is probed before X, and either answering is enough.
    if (WaylandAnswers(env, probe) || XDisplayAnswers(env.display, probe)) return {};
    std::string named;
    // The message names only the variables that are set, separated by a comma when both are.
    if (!env.display.empty()) named = "DISPLAY=" + env.display;
    if (!env.waylandDisplay.empty())
        named += (named.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + env.waylandDisplay);
    return "zavo: no display answers (" + named + ")" + kWithoutDisplay;
}

} // namespace zavo
