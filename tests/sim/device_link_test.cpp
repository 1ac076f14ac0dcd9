// The fixed name for the simulator's device: a symlink that may replace a stale symlink but never
// anything else, and that is removed only while it still points to this run's device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/device_link.h"
#include "temp_dir.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;

// Reads the whole file into a string. The tests use it to show that files at or behind a link path
// keep their content.
std::string Content(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SimDeviceLink, PlacesANewLink) {
    test::TempDir dir;
    std::string error;
    const std::string link = dir / "zavo0";
    EXPECT_EQ(PlaceDeviceLink(link, "/dev/pts/7", error), DeviceLinkResult::Placed);
    EXPECT_TRUE(fs::is_symlink(link));
    // A fresh link points at exactly the device path that was given.
    EXPECT_EQ(fs::read_symlink(link), "/dev/pts/7");
}

TEST(SimDeviceLink, ReplacesAStaleLinkDanglingOrNot) {
    test::TempDir dir;
    const std::string target = dir.Write("old-target", "keep me");
    // Two stale links are tried: one to a device path the test does not create, and one to an
    // existing file. Each pass removes the link and recreates it, so both start from a symlink at
    // the same path.
    for (const std::string& old : {std::string("/dev/pts/999"), target}) {
        const std::string link = dir / "zavo0";
        fs::remove(link);
        fs::create_symlink(old, link);
        std::string error;
        EXPECT_EQ(PlaceDeviceLink(link, "/dev/pts/3", error), DeviceLinkResult::Placed) << old;
        EXPECT_EQ(fs::read_symlink(link), "/dev/pts/3") << old;
    }
    // Replacing the link must leave the old target file with its content.
    EXPECT_EQ(Content(target), "keep me") << "the old link's target is never touched";
}

TEST(SimDeviceLink, NeverReplacesAnythingElse) {
    test::TempDir dir;
    const std::string file = dir.Write("settings.ini", "precious");
    const std::string folder = dir / "folder";
    fs::create_directory(folder);
    // A regular file and a directory at the link path both yield NotASymlink with an error text.
    // Each is left as it was, not turned into a link.
    for (const std::string& path : {file, folder}) {
        std::string error;
        EXPECT_EQ(PlaceDeviceLink(path, "/dev/pts/3", error), DeviceLinkResult::NotASymlink) << path;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::is_symlink(path)) << path;
    }
    EXPECT_EQ(Content(file), "precious");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(SimDeviceLink, FailsWhereNoLinkCanBe) {
    test::TempDir dir;
    std::string error;
    // When the link's parent folders do not exist, the result is Failed and the error text is
    // filled.
    EXPECT_EQ(PlaceDeviceLink(dir / "no/such/folder/link", "/dev/pts/3", error), DeviceLinkResult::Failed);
    EXPECT_FALSE(error.empty());
}

TEST(SimDeviceLink, RemovesOnlyItsOwnLink) {
    test::TempDir dir;
    const std::string link = dir / "zavo0";
    fs::create_symlink("/dev/pts/4", link);
    // RemoveDeviceLink removes the link only if it points at the given device. A link to
    // /dev/pts/4 survives a request naming /dev/pts/3.
    EXPECT_FALSE(RemoveDeviceLink(link, "/dev/pts/3")) << "another run's link stays";
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(RemoveDeviceLink(link, "/dev/pts/4"));
    // symlink_status checks the link itself rather than its target, so this confirms the link is
    // gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    const std::string file = dir.Write("plain", "data");
    // A plain file is never removed, even when a device path is given.
    EXPECT_FALSE(RemoveDeviceLink(file, "/dev/pts/4"));
    EXPECT_EQ(Content(file), "data");
}

} // namespace
} // namespace zavo
