// zavo-cli in English, German and Czech: every text it shows a person exists in the three languages,
// the language is chosen as the window chooses it, commands speak it, and what scripts read does not
// change with it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_language.h"
#include "cli/cli_texts.h"
#include "cli/command_help.h"
#include "cli/help_texts.h"
#include "params/param_image.h"
#include "settings/language.h"
#include "settings/paths.h"
#include "tests/cli/file_command_fixture.h"
#include "tests/params/temp_dir.h"
#include "tests/settings/scoped_environment.h"

namespace zavo {
namespace {

using testing_support::RunCli;
using testing_support::RunResult;
using testing_support::ScopedEnvironment;
using testing_support::TempDir;
using testing_support::WriteAll;

// The tests of zavo-cli expect English unless they choose a language: the whole test program runs with
// the C locale and an empty settings folder, whatever the desktop of the person running it is set to.
class EnglishDesktop : public ::testing::Environment {
  public:
    // Runs once before any test. LC_ALL is set because it is read ahead of LC_MESSAGES and LANG,
    // and C.UTF-8 names neither German nor Czech, so it resolves to English. XDG_CONFIG_HOME
    // points at an empty folder, so no settings file can choose a language.
    void SetUp() override {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    }

  private:
    // Owned by the environment object, which gtest deletes after the last test. The folder
    // therefore stays in place for the whole run.
    TempDir config_;
};
// Registering from a namespace-scope initialiser adds the environment during static
// initialisation, before RUN_ALL_TESTS. The pointer itself is never read.
[[maybe_unused]] const auto* const kEnglishDesktop = ::testing::AddGlobalTestEnvironment(new EnglishDesktop);

// Used only to word failure messages. Any index other than German or Czech prints as English.
const char* LanguageName(int language) {
    return language == kLanguageGerman ? "German" : language == kLanguageCzech ? "Czech" : "English";
}

// ---- Every text in three languages ----

// The placeholders {1}..{9} a text uses.
std::set<char> Placeholders(std::string_view text) {
    // A set records which placeholders appear, not how often. A text that uses {1} twice still
    // matches a translation that uses it once.
    std::set<char> used;
    // The bound i + 2 < size stays unsigned-safe for texts shorter than three characters. For "{1}
    // s" (size 5), i runs 0..2 and finds '1' at i = 0. Two-digit forms such as {10} are not
    // recognised.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
            used.insert(text[i + 1]);
    return used;
}

// What is wrong with one text: a language that lacks it, repeats the English wording, or drops or
// invents a placeholder (its value would be lost, or "{3}" shown).
std::vector<std::string> Lacks(const std::string& name, const LocalisedText& localised) {
    // Each language adds at most one entry, so a text yields between zero and three problems.
    std::vector<std::string> lacks;
    // English is the reference for both the identical-text check and the placeholder check, so an
    // empty English text is reported on its own.
    if (localised.english.empty()) lacks.push_back(name + " has no English text");
    for (int language : {kLanguageGerman, kLanguageCzech}) {
        const std::string_view text = localised.For(language);
        // A translation equal to the English wording counts as missing. The else-if below means a
        // missing text is not also reported for its placeholders.
        if (text.empty() || text == localised.english)
            lacks.push_back(name + " has no " + LanguageName(language) + " text");
        else if (Placeholders(text) != Placeholders(localised.english))
            lacks.push_back(name + ": the " + LanguageName(language) + " text has other placeholders");
    }
    return lacks;
}

TEST(CliTranslationCoverage, EveryCliTextHasGermanAndCzech) {
    // The catalogue must have exactly one row per CliText id, counting up to the Count sentinel.
    const auto catalogue = cli::CliTextCatalogue();
    // A shorter or longer catalogue would leave some id without a row or add an extra row, so the
    // ordering loop below would be meaningless.
    ASSERT_EQ(catalogue.size(), static_cast<std::size_t>(cli::CliText::Count));
    // Problems are gathered into one string, so a single failure lists every untranslated or
    // misordered text at once.
    std::string problems;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // Tr() finds a text by its place: each row must stand where its id says.
        if (static_cast<std::size_t>(catalogue[i].id) != i)
            problems += "\n  row " + std::to_string(i) + " is out of order";
        // The catalogue's own row name is what appears in the report, so the id can be traced back
        // to the table.
        for (const std::string& lack : Lacks(std::string(catalogue[i].name), catalogue[i].text))
            problems += "\n  " + lack;
    }
    EXPECT_TRUE(problems.empty()) << problems;
}

// The overview of the help: its headings, every command's summary, every global option and exit code.
TEST(CliTranslationCoverage, TheHelpsOverviewHasGermanAndCzech) {
    // Collects problems from both the help text table and the per-command summaries, then reports
    // them in one failure.
    std::string problems;
    for (const cli::HelpTextEntry& entry : cli::HelpTextCatalogue())
        for (const std::string& lack : Lacks(entry.name, entry.text)) problems += "\n  " + lack;
    // A command, option or exit code the help holds but the overview does not translate (or whose English
    // changed since) shows in English.
    for (int language : {kLanguageGerman, kLanguageCzech}) {
        // The Help*Text lookups hand back the English text they were given when they hold no
        // translation. Equality with the English therefore means a missing or stale entry.
        for (const cli::CommandHelp& h : cli::CommandHelps())
            if (cli::HelpSummaryText(h.name, h.summary, language) == h.summary)
                problems += "\n  summary of " + std::string(h.name) + " in " + LanguageName(language);
        // Global options are checked the same way as summaries: the lookup is keyed by the option
        // name plus its English text.
        for (const cli::OptionHelp& o : cli::GlobalOptionHelps())
            if (cli::HelpGlobalOptionText(o.option, o.text, language) == o.text)
                problems += "\n  global option " + std::string(o.option) + " in " + LanguageName(language);
    }
    EXPECT_TRUE(problems.empty()) << problems;
}

// A command's own help: its long description and the text of each of its options.
TEST(CliTranslationCoverage, EveryCommandsDescriptionAndOptionsHaveGermanAndCzech) {
    // Covers the per-command help that the overview test leaves out.
    std::string problems;
    for (int language : {kLanguageGerman, kLanguageCzech}) {
        for (const cli::CommandHelp& h : cli::CommandHelps()) {
            // A command with an empty description has nothing to translate, so it is skipped
            // rather than reported.
            if (!h.description.empty() &&
                cli::HelpDescriptionText(h.name, h.description, language) == h.description)
                problems += "\n  description of " + std::string(h.name) + " in " + LanguageName(language);
            // Each option is looked up by command name and option name together, so the same
            // option name can carry different wording under different commands.
            for (const cli::OptionHelp& o : h.options)
                if (cli::HelpCommandOptionText(h.name, o.option, o.text, language) == o.text)
                    problems += "\n  " + std::string(h.name) + " " + std::string(o.option) + " in " +
                                LanguageName(language);
        }
    }
    EXPECT_TRUE(problems.empty()) << problems;
}

// Checks Lacks itself against hand-made texts, so the coverage tests above cannot pass by counting
// nothing.
TEST(CliTranslationCoverage, TheCheckFindsAMissingRepeatedOrBrokenTranslation) {
    using cli::CliText;
    // lacks is the number of problems Lacks must return for each text.
    const struct {
        LocalisedText text;
        std::size_t lacks;
    } cases[] = {
        {{"no unit answered within {1} s", "kein Gerät hat innerhalb von {1} s geantwortet",
          "žádná jednotka neodpověděla do {1} s"},
         0},
        {{"no unit answered within {1} s", "", "žádná jednotka neodpověděla do {1} s"}, 1},
        {{"no unit answered within {1} s", "no unit answered within {1} s", ""}, 2},
        {{"no unit answered within {1} s", "kein Gerät hat geantwortet", "žádná jednotka do {2} s"}, 2},
    };
    // Traces of the cases: a full set gives 0. An empty German text gives 1. German copying
    // English plus an empty Czech gives 2. The last case gives 2: German has no {1}, so its set {}
    // differs from {1}, and Czech uses {2} instead of {1}.
    for (const auto& c : cases) EXPECT_EQ(Lacks("NoUnitAnswered", c.text).size(), c.lacks) << c.text.german;
}

// Arguments are numbered {1}..{n} by position, and each language's text places them wherever its
// sentence needs them.
TEST(CliTexts, PlaceholdersTakeTheirArgumentsInTheWordOrderOfTheLanguage) {
    using cli::CliText;
    using cli::TrIn;
    // Four arguments fill {1} to {4}. The German text moves COM3 ahead of its verb, but the
    // argument list passed in stays the same.
    EXPECT_EQ(TrIn(kLanguageEnglish, CliText::NoUnitForeign, {"COM3", "OTHER", "7", "9"}),
              "no ZAVO unit: another product answered on COM3 (OTHER HW:7 RS:9)");
    EXPECT_EQ(TrIn(kLanguageGerman, CliText::NoUnitForeign, {"COM3", "OTHER", "7", "9"}),
              "kein ZAVO-Gerät: auf COM3 antwortete ein anderes Produkt (OTHER HW:7 RS:9)");
    EXPECT_EQ(TrIn(kLanguageCzech, CliText::WroteDefaultSet, {"a.ign"}),
              "výchozí sada parametrů zapsána do a.ign");
    // An argument that itself holds "{2}" is copied, not filled in again; a missing one stays visible.
    EXPECT_EQ(TrIn(kLanguageEnglish, CliText::DiffSame, {"x{2}", "y"}),
              "x{2} and y hold the same parameters");
    // With one argument, {2} has no value and is left in the output as written.
    EXPECT_EQ(TrIn(kLanguageEnglish, CliText::DiffSame, {"x"}), "x and {2} hold the same parameters");
}

// ---- Choosing the language ----

struct LanguageCase {
    // Printed with a failing case to say which one failed.
    const char* name;
    // Stands for --language. nullopt means the option was not given.
    std::optional<int> option;
    std::optional<std::string> settings; // the settings file's text; none: no file
    // A nullptr in the three environment fields means the variable is unset for that case. An
    // empty string means it is set but empty.
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    // Expected result, as a kLanguage constant.
    int expected;
};

// Order traced by the cases: the option first, then the settings file's Language key, then LC_ALL,
// LC_MESSAGES and LANG. English is used when none of these picks German or Czech. In these cases
// the key maps 0 to English, 1 to German and 3 to Czech, while 2 and 99 give English.
TEST(CliLanguage, OptionThenTheWindowsSettingThenTheDesktop) {
    const LanguageCase cases[] = {
        {"the option wins", kLanguageGerman, "[BASIC]\nLanguage=3\n", nullptr, nullptr, "cs_CZ.UTF-8",
         kLanguageGerman},
        {"the window's choice", std::nullopt, "[BASIC]\nLanguage=1\n", nullptr, nullptr, "cs_CZ.UTF-8",
         kLanguageGerman},
        {"the window's English on a Czech desktop", std::nullopt, "[BASIC]\nLanguage=0\n", nullptr, nullptr,
         "cs_CZ.UTF-8", kLanguageEnglish},
        {"a settings file without the key", std::nullopt, "[BASIC]\nComPort=-1\n", nullptr, nullptr,
         "cs_CZ.UTF-8", kLanguageCzech},
        {"French in the file starts English", std::nullopt, "[BASIC]\nLanguage=2\n", nullptr, nullptr,
         "de_DE.UTF-8", kLanguageEnglish},
        {"an unknown index starts English", std::nullopt, "[BASIC]\nLanguage=99\n", nullptr, nullptr,
         "de_DE.UTF-8", kLanguageEnglish},
        {"no settings file: LC_ALL first", std::nullopt, std::nullopt, "de_DE.UTF-8", "cs_CZ", "en_US",
         kLanguageGerman},
        {"an empty LC_ALL is no choice", std::nullopt, std::nullopt, "", "cs_CZ", "de_DE", kLanguageCzech},
        {"LANG last", std::nullopt, std::nullopt, nullptr, nullptr, "de_AT.UTF-8", kLanguageGerman},
        {"another language: English", std::nullopt, std::nullopt, nullptr, nullptr, "fr_FR.UTF-8",
         kLanguageEnglish},
        {"nothing set: English", std::nullopt, std::nullopt, nullptr, nullptr, nullptr, kLanguageEnglish},
    };
    for (const LanguageCase& c : cases) {
        // A fresh folder per case, so a settings file written by one case is never seen by the
        // next.
        TempDir config;
        if (c.settings) {
            // The settings file's path is derived from the folder exactly as the program derives
            // it, so the file lands where ResolveCliLanguage looks.
            const auto paths = ComputeAppPaths(CurrentPathEnvironment(), config.path());
            ASSERT_TRUE(paths);
            WriteAll(paths->settingsFile, *c.settings);
        }
        // Set inside the loop so every case states all three variables. The global LC_ALL=C.UTF-8
        // would otherwise decide the cases that expect a desktop language.
        ScopedEnvironment env;
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        cli::GlobalOptions options;
        // configDir takes the place of XDG_CONFIG_HOME for this resolution, so only this case's
        // folder is read.
        options.configDir = config.path();
        options.language = c.option;
        EXPECT_EQ(cli::ResolveCliLanguage(options), c.expected) << c.name;
    }
}

// Whatever stands where the settings file should be - a pipe nobody writes to, a folder, a file of
// another kind of text - the language falls back to the desktop's, without waiting.
TEST(CliLanguage, ASettingsFileThatIsNoSettingsFileLeavesTheDesktopsLanguage) {
    // LC_ALL and LC_MESSAGES are cleared because the global C.UTF-8 would otherwise answer first.
    // German from LANG then proves the broken file was passed over.
    ScopedEnvironment env;
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "de_DE.UTF-8");
    // A FIFO with no writer makes a plain open for reading block, so this case hangs unless the
    // resolver avoids waiting on it. The over-long number and the non-number have to be rejected
    // rather than wrap around or read as 0.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); }},
        {"binary bytes",
         [](const std::filesystem::path& p) { WriteAll(p, std::string("\0\xff[BASIC\nLanguage", 17)); }},
        {"a number beyond int",
         [](const std::filesystem::path& p) { WriteAll(p, "[BASIC]\nLanguage=99999999999999999999\n"); }},
        {"no number", [](const std::filesystem::path& p) { WriteAll(p, "[BASIC]\nLanguage=cs\n"); }},
    };
    for (const auto& c : cases) {
        TempDir config;
        const auto paths = ComputeAppPaths(CurrentPathEnvironment(), config.path());
        ASSERT_TRUE(paths);
        // Each case puts its own kind of object at the exact path the settings file would have.
        c.make(paths->settingsFile);
        cli::GlobalOptions options;
        options.configDir = config.path();
        EXPECT_EQ(cli::ResolveCliLanguage(options), kLanguageGerman) << c.name;
    }
}

// Usage errors exit with 2, and the option is read before or after the command. Only the
// lower-case codes en, de and cs are accepted, so DE and a locale name are refused. The error
// repeats the rejected value, even when it is empty.
TEST(CliLanguage, TheOptionTakesOnlyTheThreeLanguages) {
    const struct {
        std::vector<std::string> args;
        int code;
        std::string errorPart;
    } cases[] = {
        {{"--language", "de", "frob"}, 2, "unbekannter Befehl 'frob'"},
        {{"--language=cs", "frob"}, 2, "neznámý příkaz 'frob'"},
        {{"frob", "--language", "en"}, 2, "unknown command 'frob'"},
        {{"--language", "DE", "frob"}, 2, "--language takes en, de or cs, not 'DE'"},
        {{"--language", "de_DE.UTF-8", "frob"}, 2, "not 'de_DE.UTF-8'"},
        {{"--language=", "frob"}, 2, "--language takes en, de or cs, not ''"},
        {{"--language", std::string(10000, 'x')}, 2, "--language takes en, de or cs"},
        {{"frob", "--language"}, 2, "--language needs a value"},
        // A wrong option is said in the language the other options choose.
        {{"--language", "cs", "--com", "COMX", "read"}, 2, "--com očekává auto, offline"},
    };
    // Each case runs a separate zavo-cli, so no choice carries over between cases.
    for (const auto& c : cases) {
        const RunResult r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.errorPart;
        // The error must be worded in the chosen language: Czech for the bad --com, even though
        // --language precedes the failing option.
        EXPECT_NE(r.err.find(c.errorPart), std::string::npos) << r.err;
    }
}

// ---- Commands in each language ----

using CliInLanguages = testing_support::FileCommandFixture;

// P() places files in the fixture's folder. Each language writes its own file, so the runs do not
// overwrite each other.
TEST_F(CliInLanguages, FileCommandsSpeakTheChosenLanguage) {
    const struct {
        const char* language;
        std::string wrote;
        std::string signature;
        std::string unknown;
    } cases[] = {
        {"en", "wrote the default parameter set to ", "Settings signature: 0x", "unknown option '--frob'"},
        {"de", "Standard-Parametersatz nach ", "Signatur der Einstellungen: 0x",
         "unbekannte Option '--frob'"},
        {"cs", "výchozí sada parametrů zapsána do ", "Podpis nastavení: 0x", "neznámá volba '--frob'"},
    };
    // Holds the English listing from the first case. The later languages are compared against it.
    std::string englishListing;
    for (const auto& c : cases) {
        // The file name differs per language, which is why only the lines under the heading are
        // compared below.
        const std::string file = P(std::string(c.language) + ".ign");
        const RunResult made = RunCli({"--language", c.language, "new", "-o", file});
        ASSERT_EQ(made.code, 0) << made.err;
        EXPECT_NE(made.out.find(c.wrote), std::string::npos) << made.out;
        const RunResult shown = RunCli({"show", file, "--language", c.language});
        ASSERT_EQ(shown.code, 0) << shown.err;
        // The first line of show's output is a heading. Everything after the first newline is the
        // translated listing, which must differ from English.
        EXPECT_NE(shown.out.find(c.signature), std::string::npos) << shown.out;
        // The field names and values of the listing are the page's, in the same language.
        if (englishListing.empty())
            englishListing = shown.out;
        else
            EXPECT_NE(shown.out.substr(shown.out.find('\n')),
                      englishListing.substr(englishListing.find('\n')))
                << c.language;
        // An unknown option to a command exits with 2 and is reported in the chosen language.
        const RunResult wrong = RunCli({"--language", c.language, "new", "--frob"});
        EXPECT_EQ(wrong.code, 2);
        EXPECT_NE(wrong.err.find(c.unknown), std::string::npos) << wrong.err;
    }
    // The next command without a choice speaks the desktop's language again (English here).
    EXPECT_NE(RunCli({"new", "--frob"}).err.find("unknown option"), std::string::npos);
}

TEST_F(CliInLanguages, TheHelpsOverviewAndHeadingsSpeakTheLanguageTheManPageStaysEnglish) {
    const struct {
        const char* language;
        const char* usage;
        const char* exits;
        const char* commandUsage;
        const char* summary;
    } cases[] = {
        {"en", "usage: zavo-cli [GLOBAL OPTIONS] COMMAND [ARGS...]\n       zavo-cli help [COMMAND]\n",
         "\nExit codes:\n", "usage: zavo-cli [GLOBAL OPTIONS] read [-o FILE.ign]",
         "read the unit's parameters"},
        {"de", "Aufruf: zavo-cli [GLOBALE OPTIONEN] BEFEHL [ARGUMENTE...]\n        zavo-cli help [BEFEHL]\n",
         "\nRückgabewerte:\n", "Aufruf: zavo-cli [GLOBALE OPTIONEN] read [-o FILE.ign]",
         "die Kenndaten des Geräts lesen"},
        {"cs", "použití: zavo-cli [GLOBÁLNÍ VOLBY] PŘÍKAZ [ARGUMENTY...]\n", "\nNávratové kódy:\n",
         "použití: zavo-cli [GLOBÁLNÍ VOLBY] read [-o FILE.ign]", "přečíst parametry jednotky"},
    };
    // The man page is captured once without --language. Every language must reproduce it byte for
    // byte.
    const std::string man = RunCli({"help", "--man"}).out;
    ASSERT_FALSE(man.empty());
    for (const auto& c : cases) {
        const RunResult overview = RunCli({"--language", c.language, "--help"});
        EXPECT_EQ(overview.code, 0);
        // rfind(x, 0) == 0 checks that the output starts with x. For Czech only the first usage
        // line is checked.
        EXPECT_EQ(overview.out.rfind(c.usage, 0), 0u) << overview.out;
        EXPECT_NE(overview.out.find(c.exits), std::string::npos) << overview.out;
        EXPECT_NE(overview.out.find(c.summary), std::string::npos) << overview.out;
        const RunResult read = RunCli({"help", "read", "--language", c.language});
        EXPECT_EQ(read.code, 0);
        EXPECT_EQ(read.out.rfind(c.commandUsage, 0), 0u) << read.out;
        // A command's help ends with the same translated exit-code heading as the overview.
        EXPECT_NE(read.out.find(c.exits), std::string::npos) << read.out;
        EXPECT_EQ(RunCli({"--language", c.language, "help", "--man"}).out, man) << c.language;
    }
}

// A command's own help speaks the language too: its description and its options, with the option names,
// placeholders and the usage line left as they are typed.
TEST_F(CliInLanguages, ACommandsDescriptionAndOptionsSpeakTheLanguage) {
    const struct {
        const char* language;
        const char* descriptionLine;
        const char* optionLine;
    } cases[] = {
        {"en", "\nKeeps the unit's memory as a backup, writes the file into the unit, stores it in\n",
         "\n  --go-on-without-backup  program even when the backup of the unit's memory\n"},
        {"de", "\nSichert den Speicher des Geräts, schreibt die Datei in das Gerät, speichert\n",
         "\n  --go-on-without-backup  auch dann programmieren, wenn die Sicherung des\n"},
        {"cs", "\nZazálohuje paměť jednotky, zapíše soubor do jednotky, uloží jej do flash\n",
         "\n  --go-on-without-backup  programovat, i když zálohu paměti jednotky nelze\n"},
    };
    // Only the prose is translated, so the option name --go-on-without-backup and the usage line
    // below stay identical in every language.
    for (const auto& c : cases) {
        const RunResult program = RunCli({"--language", c.language, "help", "program"});
        EXPECT_EQ(program.code, 0);
        EXPECT_NE(program.out.find(c.descriptionLine), std::string::npos) << program.out;
        EXPECT_NE(program.out.find(c.optionLine), std::string::npos) << program.out;
        // The synopsis with its placeholders FILE.ign and IMAGE.bin is shown as typed in all three
        // languages.
        EXPECT_NE(program.out.find(" program FILE.ign|IMAGE.bin [--read-first] [--force]"), std::string::npos)
            << program.out;
    }
}

TEST_F(CliInLanguages, TheUnitsStatusTextsComeFromTheTextTables) {
    const struct {
        const char* language;
        const char* connected;
        const char* read;
    } cases[] = {
        {"en", "[1] ZAVO connected", "[2] Read: OK"},
        {"de", "[1] ZAVO verbunden", "[2] Lesen: OK"},
        {"cs", "[1] ZAVO připojeno", "[2] Čtení: OK"},
    };
    // Each language gets its own settings folder, so nothing one run stores affects the next.
    for (const auto& c : cases) {
        const RunResult r = RunCli({"--config-dir", P(std::string("cfg-") + c.language), "--demo",
                                    "--language", c.language, "read"});
        // The status lines are written to standard error, numbered in the order they were shown.
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find(c.connected), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.read), std::string::npos) << r.err;
    }
}

TEST_F(CliInLanguages, TheWindowsLanguageIsTheDefault) {
    // Language=3 in the window's settings file selects Czech when no --language is given.
    const auto paths = ComputeAppPaths(CurrentPathEnvironment(), dir.path() / "cfg");
    ASSERT_TRUE(paths);
    std::filesystem::create_directories(paths->configDir);
    WriteAll(paths->settingsFile, "[BASIC]\nLanguage=3\n");
    const RunResult r = RunCli({"--config-dir", paths->configDir.string(), "show", P("missing.ign")});
    // A file that cannot be opened exits with 1, and its message proves the Czech text table was
    // used.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Chyba při otevírání souboru!"), std::string::npos) << r.err;
}

TEST_F(CliInLanguages, WhatScriptsReadIsTheSameInEveryLanguage) {
    // The binary image comes from a parameter file, so both commands share one source.
    ASSERT_EQ(RunCli({"new", "-o", P("a.ign")}).code, 0);
    // A second set that differs in its first bytes.
    ASSERT_EQ(RunCli({"image", P("a.ign"), "-o", P("a.bin")}).code, 0);
    // The image must be exactly kImageSize bytes before bytes are flipped, or b.bin would differ
    // in size as well as content.
    std::string image = testing_support::ReadAll(P("a.bin"));
    ASSERT_EQ(image.size(), kImageSize);
    // XOR with 1 flips the lowest bit of each of the first eight bytes, so diff has changes to
    // report and show --raw lists a different image.
    for (std::size_t i = 0; i < 8; ++i) image[i] = static_cast<char>(image[i] ^ 0x01);
    WriteAll(P("b.bin"), image);
    // The raw listing's heading line is for a person; the listing under it is for scripts.
    const auto body = [](const std::vector<std::string>& command, const std::string& out) {
        // Only show prints a heading meant for a person. The outputs of diff --json and export are
        // compared whole.
        return command[0] == "show" ? out.substr(out.find('\n')) : out;
    };
    const std::vector<std::vector<std::string>> commands = {
        {"diff", P("a.bin"), P("b.bin"), "--json"},
        {"show", P("b.bin"), "--raw"},
        {"export", P("a.ign"), "--output", "1", "--format", "text"},
        {"export", P("a.ign"), "--output", "2"},
    };
    for (const auto& command : commands) {
        std::vector<std::string> english = command;
        // English is chosen explicitly rather than inherited, so the reference does not depend on
        // the environment.
        english.insert(english.begin(), {"--language", "en"});
        const RunResult reference = RunCli(english);
        // An empty reference would make the comparisons below pass trivially.
        ASSERT_FALSE(reference.out.empty()) << command[0] << reference.err;
        for (const char* language : {"de", "cs"}) {
            std::vector<std::string> args = command;
            args.insert(args.begin(), {"--language", language});
            const RunResult r = RunCli(args);
            // Exit codes must match as well, so scripts see the same outcome whatever the
            // language.
            EXPECT_EQ(r.code, reference.code) << command[0] << " " << language;
            EXPECT_EQ(body(command, r.out), body(command, reference.out)) << command[0] << " " << language;
        }
    }
}

} // namespace
} // namespace zavo
