/*
 * Checks MissingDisplayMessage, which decides from the display variables, the Qt platform and the
 * command line whether a window can be opened, and LocalSocketAnswers, the probe it uses by
 * default. The table test passes in a probe that answers from a fixed set, so no case needs a real
 * server. The second test binds a real listening socket in a temporary folder and checks the
 * default probe against it, both while it listens and after it is closed. A message that is not
 * empty is one line that starts with "zavo: " and points to the command-line demo.
 */
#include "app/display_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zavo {
namespace {

// Answers for the sockets in `listening` ("@name" for abstract ones).
SocketProbe Listening(std::set<std::string> listening) {
    // The set is copied into the probe, so the caller's set may go away once Listening returns.
    return [listening](const std::string& path, bool abstract) {
        // An abstract socket is looked up with "@" in front, so "@/tmp/.X11-unix/X0" answers only
        // an abstract probe of that path; a socket file at the same path needs the entry without
        // "@".
        return listening.count(abstract ? "@" + path : path) != 0;
    };
}

TEST(DisplayCheck, SaysWhatIsMissingAndWhatWorksWithoutADisplay) {
    struct Case {
        const char* what;
        DisplayEnvironment env;
        std::vector<std::string> args;
        std::set<std::string> listening;
        const char* expected; // part of the message; nullptr: a window can be opened
    };
    // The environment fields are DISPLAY, WAYLAND_DISPLAY, the Qt platform and the runtime folder.
    // Display number N is probed at /tmp/.X11-unix/XN, so ":1.0" and "unix:12" look for X1 and
    // X12. Without a runtime folder, a listener at "/wayland-0" does not count. A remote host or a
    // DISPLAY that does not parse is not probed at all.
    const Case cases[] = {
        {"nothing set", {}, {}, {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"X server on the abstract socket", {":0", "", "", ""}, {}, {"@/tmp/.X11-unix/X0"}, nullptr},
        {"X server on the socket file, screen given",
         {":1.0", "", "", ""},
         {},
         {"/tmp/.X11-unix/X1"},
         nullptr},
        {"unix: host", {"unix:12", "", "", ""}, {}, {"/tmp/.X11-unix/X12"}, nullptr},
        {"no X server behind DISPLAY",
         {":7", "", "", ""},
         {},
         {"/tmp/.X11-unix/X0"},
         "no display answers (DISPLAY=:7)"},
        {"remote X display is trusted", {"otherhost:10.0", "", "", ""}, {}, {}, nullptr},
        {"wayland socket in the runtime folder",
         {"", "wayland-0", "", "/run/user/1000"},
         {},
         {"/run/user/1000/wayland-0"},
         nullptr},
        {"wayland socket gone", {"", "wayland-0", "", "/run/user/1000"}, {}, {}, "WAYLAND_DISPLAY=wayland-0"},
        {"wayland without runtime folder",
         {"", "wayland-0", "", ""},
         {},
         {"/wayland-0"},
         "no display answers"},
        {"absolute wayland path", {"", "/tmp/wl", "", ""}, {}, {"/tmp/wl"}, nullptr},
        {"stale DISPLAY but wayland answers", {":0", "wayland-1", "", "/r"}, {}, {"/r/wayland-1"}, nullptr},
        {"offscreen needs no display", {"", "", "offscreen", ""}, {}, {}, nullptr},
        {"offscreen from the command line", {}, {"-platform", "offscreen"}, {}, nullptr},
        {"xcb chosen, no X", {"", "", "xcb", ""}, {}, {}, "the Qt platform 'xcb' finds no display"},
        {"xcb with options, X there", {":0", "", "xcb:nomitshm", ""}, {}, {"@/tmp/.X11-unix/X0"}, nullptr},
        {"list falls back to offscreen", {"", "", "wayland;offscreen", ""}, {}, {}, nullptr},
        {"command line wins over the variable", {"", "", "offscreen", ""}, {"-platform", "xcb"}, {}, "'xcb'"},
        {"DISPLAY that does not parse is left to Qt", {"garbage", "", "", ""}, {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = MissingDisplayMessage(c.env, c.args, Listening(c.listening));
        if (!c.expected) {
            EXPECT_EQ(message, "");
            continue;
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        // rfind from position 0 can only match at the very start, so this checks the prefix.
        EXPECT_EQ(message.rfind("zavo: ", 0), 0u) << message;
        EXPECT_NE(message.find("zavo-cli --demo monitor"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    }
}

TEST(DisplayCheck, ProbesARealListeningSocketAndNotAMissingOne) {
    char pattern[] = "/tmp/zavo-display-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/wayland-9";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // snprintf cuts a path that is too long to fit sun_path and always ends it with a terminator;
    // this short path fits whole.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);

    EXPECT_TRUE(LocalSocketAnswers(path, false));
    EXPECT_FALSE(LocalSocketAnswers(path + "-none", false));
    // A 200-character path cannot fit in a socket address, so the probe answers false instead of
    // trying a shortened path.
    EXPECT_FALSE(LocalSocketAnswers(std::string(200, 'x'), false)); // longer than a socket address holds
    const DisplayEnvironment env{"", "wayland-9", "", pattern};
    EXPECT_EQ(MissingDisplayMessage(env, {}), "");
    ::close(fd); // a socket file nobody listens on any more
    // The socket file is still on disk, yet the check reports no display, so a test for the file's
    // existence alone would not pass here.
    EXPECT_NE(MissingDisplayMessage(env, {}), "");
    std::filesystem::remove_all(pattern);
}

} // namespace
} // namespace zavo
