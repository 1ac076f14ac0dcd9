/*
 * Works out where the per-user files go. CurrentPathEnvironment snapshots the relevant environment
 * variables, with the password database as a fallback for the home folder; ExtractConfigDirOption
 * strips the override option from the argument list; ComputeAppPaths turns both results into the
 * folder and file paths. The first two are independent, so the caller runs them and passes their
 * results to the third. No folder is created and nothing on disk is checked here.
 */
#include "settings/paths.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

#include "settings/app_files.h"

namespace zavo {

namespace {

constexpr std::string_view kAppFolder = "zavo";
constexpr std::string_view kOption = "--config-dir";
constexpr std::string_view kUnitBackupFolder = "units";

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    // Unset gives nullopt; a set but empty variable comes back as an empty string, which
    // BaseFolder treats like an unset one.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// An XDG base folder: the variable when it holds an absolute path, else home + the default.
std::optional<std::filesystem::path> BaseFolder(const std::optional<std::string>& variable,
                                                const std::optional<std::string>& home,
                                                std::string_view defaultBelowHome) {
    // Example: XDG_CONFIG_HOME="cfg" is relative, so with HOME="/home/u" the result is
    // /home/u/.config.
    if (variable && !variable->empty() && std::filesystem::path(*variable).is_absolute()) return *variable;
    if (home && !home->empty() && std::filesystem::path(*home).is_absolute())
        return std::filesystem::path(*home) / defaultBelowHome;
    return std::nullopt;
}

} // namespace

PathEnvironment CurrentPathEnvironment() {
    PathEnvironment env;
    env.xdgConfigHome = Env("XDG_CONFIG_HOME");
    env.xdgStateHome = Env("XDG_STATE_HOME");
    env.xdgDataHome = Env("XDG_DATA_HOME");
    env.home = Env("HOME");
    // An empty HOME counts as missing too.
    if (!env.home || env.home->empty()) {
        struct passwd pw {};
        struct passwd* found = nullptr;
        // If the entry does not fit this fixed buffer the call fails and home stays as it was.
        char buffer[4096];
        if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr)
            env.home = std::string(found->pw_dir);
    }
    return env;
}

std::optional<AppPaths> ComputeAppPaths(const PathEnvironment& env,
                                        const std::optional<std::filesystem::path>& configDirOverride) {
    AppPaths paths;
    // An empty override path is treated as no override.
    if (configDirOverride && !configDirOverride->empty()) {
        paths.configDir = *configDirOverride;
        // With an override the four files, the verification log included, sit directly in the
        // override folder.
        paths.stateDir = *configDirOverride;
        paths.unitBackups = *configDirOverride / kUnitBackupFolder;
    } else {
        const auto config = BaseFolder(env.xdgConfigHome, env.home, ".config");
        const auto state = BaseFolder(env.xdgStateHome, env.home, ".local/state");
        const auto data = BaseFolder(env.xdgDataHome, env.home, ".local/share");
        // The data folder is optional, but a missing config or state folder fails the whole
        // computation.
        if (!config || !state) return std::nullopt;
        paths.configDir = *config / kAppFolder;
        paths.stateDir = *state / kAppFolder;
        // Without a data folder no backups are kept; programming then asks or stops (as when the folder
        // cannot be written).
        if (data) paths.unitBackups = *data / kAppFolder / kUnitBackupFolder;
    }
    // The file names are added the same way in both branches.
    paths.settingsFile = paths.configDir / SettingsFileName();
    paths.lastRunImageFile = paths.configDir / LastRunImageFileName();
    paths.testModeMarker = paths.configDir / kTestModeMarkerName;
    paths.verificationLog = paths.stateDir / kVerificationLogName;
    return paths;
}

ConfigDirOption ExtractConfigDirOption(std::vector<std::string>& args) {
    ConfigDirOption option;
    for (std::size_t i = 0; i < args.size();) {
        // i advances only when nothing was erased, so the argument that moves into slot i is
        // checked next.
        const std::string_view arg = args[i];
        if (arg == kOption) {
            // The option as the last argument, or followed by an empty one, is flagged as an
            // error.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                option.error = true;
                // The min keeps the erase inside the vector when the option is last, removing just
                // the option.
                args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                           args.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, args.size())));
                continue;
            }
            // The next argument is taken as the folder whatever it holds; a later occurrence
            // overwrites an earlier folder, while an error once set stays set.
            option.dir = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i + 2));
            continue;
        }
        // Only "--config-dir=" followed by text matches here; something like "--config-dirx" stays
        // in args as an ordinary argument.
        if (arg.starts_with(kOption) && arg.size() > kOption.size() && arg[kOption.size()] == '=') {
            const std::string_view value = arg.substr(kOption.size() + 1);
            if (value.empty())
                option.error = true;
            else
                option.dir = std::filesystem::path(std::string(value));
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    return option;
}

} // namespace zavo
