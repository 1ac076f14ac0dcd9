// Hot-plug events: serial device names in the device folder and explicitly numbered paths elsewhere.
#include "link/device_watcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <poll.h>
#include <unistd.h>

namespace zavo {
namespace {

namespace fs = std::filesystem;

TEST(DeviceWatcher, KnowsTheSerialDeviceNames) {
    // Accepted: ttyUSB, ttyACM and ttyS with digits. Refused: a bare family name, a plain tty,
    // trailing non-digits, a minus sign, four digits after ttyUSB and unrelated names.
    const std::pair<const char*, bool> cases[] = {
        {"ttyUSB0", true}, {"ttyACM12", true},    {"ttyS31", true}, {"ttyUSB", false},   {"tty0", false},
        {"ttyS1x", false}, {"ttyUSB1234", false}, {"null", false},  {"ttyACM-1", false},
    };
    for (const auto& [name, serial] : cases) EXPECT_EQ(IsSerialDeviceName(name), serial) << name;
}

TEST(DeviceWatcher, ReportsSerialDevicesComingGoingAndChangingHands) {
    char pattern[] = "/tmp/zavo-watch-XXXXXX";
    // mkdtemp replaces the X's with a unique folder name, so parallel runs do not share files.
    const fs::path root = ::mkdtemp(pattern);
    fs::create_directories(root / "dev");
    fs::create_directories(root / "links");
    const fs::path numbered = root / "links/unit";
    // Watches the dev folder for serial names, plus one path outside it that is named explicitly.
    DeviceWatcher watcher((root / "dev").string(), {numbered.string()});
    ASSERT_TRUE(watcher.Active());
    EXPECT_FALSE(watcher.Changed());

    std::ofstream(root / "dev/ttyUSB0") << "";
    pollfd waiting{watcher.fd(), POLLIN, 0};
    // A zero timeout makes poll return at once. The 1 shows that the watcher's descriptor is
    // already readable for the pending event.
    EXPECT_EQ(::poll(&waiting, 1, 0), 1); // an owner sleeping in poll() wakes for it
    EXPECT_TRUE(watcher.Changed());
    // Changed() consumes the event, so a second call with no new event gives false.
    EXPECT_FALSE(watcher.Changed()); // taken

    // A permission change on a serial device counts as a change, not only creation and removal.
    fs::permissions(root / "dev/ttyUSB0", fs::perms::owner_read | fs::perms::group_read); // udev regroups it
    EXPECT_TRUE(watcher.Changed());
    std::ofstream(root / "dev/ptmx-like") << "";
    std::ofstream(root / "links/other") << "";
    EXPECT_FALSE(watcher.Changed()); // names that get no COM number
    // A symlink at the explicitly listed path reports a change even though it lies outside the dev
    // folder.
    fs::create_symlink(root / "dev/ttyUSB0", numbered);
    EXPECT_TRUE(watcher.Changed());
    fs::remove(root / "dev/ttyUSB0");
    EXPECT_TRUE(watcher.Changed());
    fs::remove(numbered);
    EXPECT_TRUE(watcher.Changed());
    fs::remove_all(root);
}

TEST(DeviceWatcher, WithoutItsFolderItStaysInactive) {
    // The dev folder is missing, so the watcher stays inactive and Changed() never reports
    // anything.
    DeviceWatcher watcher("/nonexistent-zavo-dev", {"/tmp/x"});
    EXPECT_FALSE(watcher.Active());
    EXPECT_FALSE(watcher.Changed());
}

} // namespace
} // namespace zavo
