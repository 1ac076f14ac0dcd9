#include "cli/device_setup.h"

#include <cstdlib>

#include "cli/cli_texts.h"
#include "link/port_directory.h"
#include "settings/app_settings.h"
#include "settings/paths.h"

namespace zavo::cli {

DeviceSetup ResolveDeviceSetup(const GlobalOptions& options) {
    DeviceSetup setup;
    SessionOptions& so = setup.session;
    const auto paths = ComputeAppPaths(CurrentPathEnvironment(), options.configDir);
    std::optional<int> settingsChoice;
    auto add = [&](int number, const std::string& path, const std::string& origin) {
        so.portOverrides.emplace_back(number, path);
        setup.entries.push_back({number, path, origin});
    };
    // Every programming keeps the unit's memory first; without a folder for it the backup fails and the
    // programming stops (unless the user asked to go on without one).
    so.unitBackups = paths ? paths->unitBackups : std::filesystem::path();
    if (paths) {
        so.verificationLog = paths->verificationLog;
        so.testMode = std::filesystem::exists(paths->testModeMarker);
        const SettingsLoadResult loaded = LoadSettingsFile(paths->settingsFile, AppSettings{}, {});
        if (loaded.status == FileReadStatus::Ok) {
            settingsChoice = loaded.settings.comPort;
            setup.foundPort = loaded.settings.comPortAuto;
            for (const std::string& entry : ReadPortEntries(loaded.document))
                if (auto parsed = ParsePortOverride(entry))
                    add(parsed->first, parsed->second, Tr(CliText::OriginSettingsPorts));
        }
    }
    if (const char* env = std::getenv("ZAVO_PORTS")) {
        std::vector<std::string> rejected;
        for (const auto& [number, path] : ParsePortOverrideList(env, &rejected))
            add(number, path, "ZAVO_PORTS");
        for (const auto& r : rejected) setup.warnings.push_back(Tr(CliText::EnvPortIgnored, {r}));
    }
    for (const auto& [number, path] : options.ports) add(number, path, "--port");
    so.demo = options.demo;
    so.tracePath = options.trace;
    // The port choice: the option, else the settings file's, else automatic search. Demo mode picks
    // the simulated unit unless a choice was given.
    if (options.com) {
        so.selection = options.com;
        setup.source = ChoiceSource::Option;
    } else if (options.demo) {
        setup.source = ChoiceSource::Demo;
    } else {
        so.selection = settingsChoice.value_or(kComPortAuto);
        setup.source = settingsChoice ? ChoiceSource::Settings : ChoiceSource::Default;
    }
    return setup;
}

} // namespace zavo::cli
