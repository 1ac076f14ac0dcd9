#include "cli/cli_language.h"

#include "settings/app_settings.h"
#include "settings/language.h"
#include "settings/paths.h"

namespace zavo::cli {

std::optional<int> ParseLanguageOption(std::string_view word) {
    if (word == "en") return kLanguageEnglish;
    if (word == "de") return kLanguageGerman;
    if (word == "cs") return kLanguageCzech;
    return std::nullopt;
}

int ResolveCliLanguage(const GlobalOptions& options) {
    if (options.language) return *options.language;
    // A settings file without the key, or no settings file at all, leaves the desktop's language.
    AppSettings current;
    current.language = DesktopLanguage();
    const auto paths = ComputeAppPaths(CurrentPathEnvironment(), options.configDir);
    if (!paths) return current.language;
    return LoadSettingsFile(paths->settingsFile, current, {}).settings.language;
}

} // namespace zavo::cli
