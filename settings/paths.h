#pragma once
// Where the per-user files live:
//   $XDG_CONFIG_HOME/zavo/ZAVO_v24578_1001.ini    settings
//   $XDG_CONFIG_HOME/zavo/_ZAVO_v24578_1001.ini   last-run parameter image
//   $XDG_CONFIG_HOME/zavo/test_talvik.txt         test-mode marker
//   $XDG_STATE_HOME/zavo/ttt.log                  verification log
//   $XDG_DATA_HOME/zavo/units/<unit>/             backups of the units' memories, one folder per unit
// with the XDG defaults ~/.config, ~/.local/state and ~/.local/share. A config-dir override
// (--config-dir DIR) puts the four files into DIR and the backups into DIR/units, which the tests
// always do.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zavo {

struct AppPaths {
    std::filesystem::path configDir;
    std::filesystem::path stateDir;
    std::filesystem::path settingsFile;
    std::filesystem::path lastRunImageFile;
    std::filesystem::path testModeMarker;
    std::filesystem::path verificationLog;
    std::filesystem::path unitBackups; // the folder that holds one folder per unit
};

// The environment values the paths depend on; unset variables are nullopt.
struct PathEnvironment {
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> xdgStateHome;
    std::optional<std::string> home;
    std::optional<std::string> xdgDataHome =
        std::nullopt; // last, so that shorter initialisers still name the others
};

// Reads XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_DATA_HOME and HOME (and the password database when HOME is
// unset).
PathEnvironment CurrentPathEnvironment();

// The paths for an environment and an optional override folder; nullopt when no folder can be found
// (no override, no absolute XDG folder and no absolute home). Relative XDG values are ignored, as the
// XDG rules ask.
std::optional<AppPaths> ComputeAppPaths(const PathEnvironment& env,
                                        const std::optional<std::filesystem::path>& configDirOverride);

// Takes "--config-dir DIR" or "--config-dir=DIR" out of `args` (the arguments after the program
// name), so the remaining first argument can still be the language word.
struct ConfigDirOption {
    std::optional<std::filesystem::path> dir;
    bool error = false; // the option without a folder, or an empty folder
};
ConfigDirOption ExtractConfigDirOption(std::vector<std::string>& args);

} // namespace zavo
