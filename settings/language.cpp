#include "settings/language.h"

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

} // namespace zavo
