/*
 * Turns a stored index, a command-line word or a locale name into one of the active language
 * indices, with English whenever nothing matches.
 */
#include "settings/language.h"

#include <cstdlib>

namespace zavo {

bool IsActiveLanguage(int language) {
    return language == kLanguageEnglish || language == kLanguageGerman || language == kLanguageCzech;
}

int LanguageFromStored(int stored) {
    return IsActiveLanguage(stored) ? stored : kLanguageEnglish;
}

int LanguageFromArgument(std::string_view word, int current) {
    if (word == "ENGLISH" || word == "FRENCH") return kLanguageEnglish;
    if (word == "DEUTSCH") return kLanguageGerman;
    if (word == "CESKY") return kLanguageCzech;
    return current;
}

// The prefix match counts case, so "C", "POSIX" or "DE_DE" give English.
int LanguageFromLocale(std::string_view locale) {
    if (locale.starts_with("de")) return kLanguageGerman;
    if (locale.starts_with("cs")) return kLanguageCzech;
    return kLanguageEnglish;
}

int DesktopLanguage() {
    // LC_ALL wins over LC_MESSAGES, which wins over LANG; a variable that is set but empty is
    // skipped.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
    }
    return kLanguageEnglish;
}

} // namespace zavo
