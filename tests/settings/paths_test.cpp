/*
 * Tests for ComputeAppPaths and ExtractConfigDirOption. A PathEnvironment holds, in order, the XDG
 * config folder, the XDG state folder, the home folder and the XDG data folder. ComputeAppPaths
 * uses an absolute XDG value with "zavo" added, or falls back to the standard folders below home.
 * The settings file, last-run image file and test marker go in the config folder, the verification
 * log in the state folder, and unit backups in the data folder. An override folder takes every
 * file directly and ignores the environment. When no absolute folder can be found, ComputeAppPaths
 * gives nullopt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/paths.h"

namespace zavo {
namespace {

TEST(ComputeAppPaths, FollowsTheXdgFolders) {
    struct Case {
        std::string name;
        PathEnvironment env;
        std::string config, state;
    };
    // An unset, empty or relative XDG value falls back to ".config" or ".local/state" below home.
    const Case cases[] = {
        {"XDG set", {"/cfg", "/st", "/home/u"}, "/cfg/zavo", "/st/zavo"},
        {"XDG unset",
         {std::nullopt, std::nullopt, "/home/u"},
         "/home/u/.config/zavo",
         "/home/u/.local/state/zavo"},
        {"XDG empty", {"", "", "/home/u"}, "/home/u/.config/zavo", "/home/u/.local/state/zavo"},
        {"XDG relative is ignored",
         {"cfg", "./st", "/home/u"},
         "/home/u/.config/zavo",
         "/home/u/.local/state/zavo"},
        {"only config set", {"/cfg", std::nullopt, "/h"}, "/cfg/zavo", "/h/.local/state/zavo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paths = ComputeAppPaths(c.env, std::nullopt);
        ASSERT_TRUE(paths.has_value());
        EXPECT_EQ(paths->configDir, c.config);
        EXPECT_EQ(paths->settingsFile, c.config + "/ZAVO_v24578_1001.ini");
        EXPECT_EQ(paths->lastRunImageFile, c.config + "/_ZAVO_v24578_1001.ini");
        EXPECT_EQ(paths->testModeMarker, c.config + "/test_talvik.txt");
        EXPECT_EQ(paths->verificationLog, c.state + "/ttt.log");
    }
}

TEST(ComputeAppPaths, OverrideMovesEveryFile) {
    // With an override, every file sits directly in the given folder, with no "zavo" folder in
    // between.
    const auto paths = ComputeAppPaths({"/cfg", "/st", "/home/u"}, std::filesystem::path("/tmp/t"));
    ASSERT_TRUE(paths.has_value());
    EXPECT_EQ(paths->settingsFile, "/tmp/t/ZAVO_v24578_1001.ini");
    EXPECT_EQ(paths->lastRunImageFile, "/tmp/t/_ZAVO_v24578_1001.ini");
    EXPECT_EQ(paths->testModeMarker, "/tmp/t/test_talvik.txt");
    EXPECT_EQ(paths->verificationLog, "/tmp/t/ttt.log");
    // Works without any environment.
    EXPECT_TRUE(ComputeAppPaths({}, std::filesystem::path("rel")).has_value());
}

// Backups of the units go below the XDG data folder (or the override folder), like the other files.
TEST(ComputeAppPaths, UnitBackupsLiveInTheDataFolder) {
    // unitBackups is "units" below the data folder. That is XDG data plus "zavo/units", home's
    // ".local/share/zavo/units", or the override plus "units".
    struct Case {
        std::string name;
        PathEnvironment env;
        std::optional<std::filesystem::path> override;
        std::string backups;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", {"/cfg", "/st", "/home/u", "/data"}, std::nullopt, "/data/zavo/units"},
        {"XDG_DATA_HOME unset", {"/cfg", "/st", "/home/u"}, std::nullopt, "/home/u/.local/share/zavo/units"},
        {"XDG_DATA_HOME relative",
         {"/cfg", "/st", "/home/u", "d"},
         std::nullopt,
         "/home/u/.local/share/zavo/units"},
        {"override", {"/cfg", "/st", "/home/u", "/data"}, std::filesystem::path("/tmp/t"), "/tmp/t/units"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paths = ComputeAppPaths(c.env, c.override);
        ASSERT_TRUE(paths.has_value());
        EXPECT_EQ(paths->unitBackups, c.backups);
    }
}

// Each call gives nullopt: no environment at all, a relative home, a config folder with no home to
// place the state folder under, and an empty override path.
TEST(ComputeAppPaths, NoUsableFolderIsReported) {
    EXPECT_FALSE(ComputeAppPaths({}, std::nullopt).has_value());
    EXPECT_FALSE(ComputeAppPaths({std::nullopt, std::nullopt, "relative/home"}, std::nullopt).has_value());
    EXPECT_FALSE(ComputeAppPaths({"/cfg", std::nullopt, std::nullopt}, std::nullopt).has_value());
    EXPECT_FALSE(ComputeAppPaths({}, std::filesystem::path("")).has_value());
}

// ExtractConfigDirOption removes "--config-dir DIR" or "--config-dir=DIR" from the vector in
// place, and the last occurrence wins. A missing or empty DIR sets error. "--config-dirx" is not
// the option and stays in the arguments.
TEST(ExtractConfigDirOption, TakesTheOptionOutAndLeavesTheRest) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> dir;
        bool error;
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {{"--config-dir", "/x", "DEUTSCH"}, "/x", false, {"DEUTSCH"}},
        {{"CESKY", "--config-dir=/y"}, "/y", false, {"CESKY"}},
        {{"--config-dir", "/a", "--config-dir", "/b"}, "/b", false, {}},
        {{"--config-dir"}, std::nullopt, true, {}},
        {{"--config-dir", ""}, std::nullopt, true, {}},
        {{"--config-dir="}, std::nullopt, true, {}},
        {{"ENGLISH"}, std::nullopt, false, {"ENGLISH"}},
        {{"--config-dirx", "/z"}, std::nullopt, false, {"--config-dirx", "/z"}},
        {{}, std::nullopt, false, {}},
    };
    // The loop works on a copy, because the function rewrites the argument vector and the table is
    // const.
    for (auto c : cases) {
        const ConfigDirOption option = ExtractConfigDirOption(c.args);
        EXPECT_EQ(option.error, c.error);
        EXPECT_EQ(option.dir.has_value(), c.dir.has_value());
        if (c.dir && option.dir) {
            EXPECT_EQ(option.dir->string(), *c.dir);
        }
        // After the call, only the arguments that were not part of the option remain.
        EXPECT_EQ(c.args, c.rest);
    }
}

} // namespace
} // namespace zavo
