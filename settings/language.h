#pragma once
// The language index shared by the whole program and the ways it is chosen.
#include <string_view>

namespace zavo {

// Language index: also the column of the shared text tables.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageGerman = 1;
inline constexpr int kLanguageFrench = 2; // has a column in the tables, but is never active
inline constexpr int kLanguageCzech = 3;

// The language a stored setting selects: English, German and Czech stand; French (never active) and
// any value outside the known indices start the program in English.
int LanguageFromStored(int stored);

// The first command-line argument as a language word, compared exactly: "ENGLISH" and "FRENCH" select
// English, "DEUTSCH" German, "CESKY" Czech; any other word leaves `current`.
int LanguageFromArgument(std::string_view word, int current);

// The language of a POSIX locale name ("de_DE.UTF-8" German, "cs_CZ" Czech, anything else English).
int LanguageFromLocale(std::string_view locale);
// The language of the desktop: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
int DesktopLanguage();

// True for the three languages the interface can show (0, 1, 3).
bool IsActiveLanguage(int language);

} // namespace zavo
