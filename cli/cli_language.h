#pragma once
// The language zavo-cli speaks: --language en|de|cs, else the "Language" key of the settings file the
// window writes (in --config-dir or the usual folder), else the desktop's locale (LC_ALL, LC_MESSAGES,
// LANG: de German, cs Czech, anything else English) - the window's rule for its first start.
#include <optional>
#include <string_view>

#include "cli/global_options.h"

namespace zavo::cli {

// "en", "de" or "cs" as a language index; nullopt for anything else.
std::optional<int> ParseLanguageOption(std::string_view word);

int ResolveCliLanguage(const GlobalOptions& options);

} // namespace zavo::cli
