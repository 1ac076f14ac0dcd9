/*
 * Checks how settings pass between an INI document and AppSettings. ReadSettings reads each
 * [BASIC] key and keeps the current settings passed in for most bad values. It takes the language
 * from the locale variables when none is stored, and fits the window onto the given screens.
 * WriteSettings puts the keys back in a fixed order and returns those it could not store, and
 * ReadPortEntries gives the [Ports] lines. LoadSettingsFile and SaveSettingsFile do the same
 * against a real file, merging into what is there and refusing files that are too large or not
 * regular.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "settings/app_settings.h"
#include "settings/language.h"
#include "temp_dir.h"
#include "tests/settings/scoped_environment.h"

namespace zavo {
namespace {

// A single 1920 x 1080 screen at the origin, onto which every window read back is fitted.
const std::vector<WindowRect> kScreen{{0, 0, 1920, 1080}};

// These are the settings before any file is read. The window comes out as {370, 200, 1180, 680}:
// (1920 - 1180) / 2 = 370 and (1080 - 680) / 2 = 200, the numbers the tests below expect.
AppSettings Current() {
    AppSettings s;
    s.window = CentreOnScreen(kDesignWidth, kDesignHeight, 1920, 1080);
    return s;
}

// Sets the locale variables for one test and puts them back after it.
class LocaleEnvironment {
  public:
    LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
        env_.Set("LC_ALL", lcAll);
        env_.Set("LC_MESSAGES", lcMessages);
        env_.Set("LANG", lang);
    }

  private:
    // As a member it is destroyed with its LocaleEnvironment, so the variables hold exactly for
    // the scope in which a test declares that object.
    testing_support::ScopedEnvironment env_;
};

TEST(ReadSettings, FirstRunSearchesEveryPortInTheDesktopsLanguage) {
    // With only LANG set, to C.UTF-8, the language read is 0.
    const LocaleEnvironment english(nullptr, nullptr, "C.UTF-8");
    const AppSettings s = ReadSettings(IniDocument(), Current(), kScreen);
    EXPECT_EQ(s.window, (WindowRect{370, 200, 1180, 680})); // centred on 1920 x 1080
    EXPECT_EQ(s.comPort, kComPortAuto);
    EXPECT_EQ(s.comPortAuto, 0);
    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.file, "");
    EXPECT_EQ(s.iniDir, "");
    EXPECT_EQ(s.indiStyle, 0);
    EXPECT_EQ(s.activePage, 0);
    EXPECT_EQ(s.recent.Count(), 0);
    EXPECT_FALSE(s.recent.HistoryEndVisible());
}

TEST(ReadSettings, ReadsEveryKey) {
    const IniDocument doc = IniDocument::Parse("[BASIC]\n"
                                               "Left=10\nTop=20\nHeight=700\nWidth=900\n"
                                               "ComPort=-1\nComPortAuto=34\nLanguage=3\n"
                                               "File=/home/u/engine.ign\nIniDir=/home/u\n"
                                               "IndiStyle=1\nPageControl1->ActivePageIndex=0\n"
                                               "MenuHistory00=/home/u/engine.ign\nMenuHistory01=/old.ign\n");
    const AppSettings s = ReadSettings(doc, Current(), kScreen);
    // Height precedes Width in the file, but WindowRect holds width before height. The rect lies
    // on the screen, so it is kept as read.
    EXPECT_EQ(s.window, (WindowRect{10, 20, 900, 700}));
    EXPECT_EQ(s.comPort, -1);
    EXPECT_EQ(s.comPortAuto, 34);
    EXPECT_EQ(s.language, 3);
    EXPECT_EQ(s.file, "/home/u/engine.ign");
    EXPECT_EQ(s.iniDir, "/home/u");
    EXPECT_EQ(s.indiStyle, 1);
    EXPECT_EQ(s.recent.Count(), 2);
    // A caption is the index, a space and the file name without its folder or extension:
    // "/old.ign" at index 1 gives "1 old".
    EXPECT_EQ(s.recent.Caption(1), "1 old");
}

TEST(ReadSettings, BadValuesKeepTheirDefaults) {
    // These are the values a rejected line falls back to.
    AppSettings current = Current();
    current.language = 1;
    current.comPort = 5;
    current.comPortAuto = 6;
    current.activePage = 0;
    struct Case {
        std::string line;
        std::function<void(const AppSettings&)> check;
    };
    // Each case holds one key line. Non-numbers, overflowing numbers, widths of 0 or less, and
    // out-of-range ports, styles and pages keep the current value, while ports -2, -1 and 0 are
    // read. Language numbers that name no language give 0, and only non-numeric text keeps 1. The
    // NUL case passes its length 9, so the NUL stays inside the string instead of ending it at
    // "/a".
    const Case cases[] = {
        {"Height=abc", [](const AppSettings& s) { EXPECT_EQ(s.window.height, 680); }},
        {"Width=0", [](const AppSettings& s) { EXPECT_EQ(s.window.width, 1180); }},
        {"Width=-5", [](const AppSettings& s) { EXPECT_EQ(s.window.width, 1180); }},
        {"Left=99999999999", [](const AppSettings& s) { EXPECT_EQ(s.window.left, 370); }},
        {"ComPort=300", [](const AppSettings& s) { EXPECT_EQ(s.comPort, 5); }},
        {"ComPort=-3", [](const AppSettings& s) { EXPECT_EQ(s.comPort, 5); }},
        {"ComPort=-2", [](const AppSettings& s) { EXPECT_EQ(s.comPort, -2); }},
        {"ComPort=0", [](const AppSettings& s) { EXPECT_EQ(s.comPort, 0); }},
        {"ComPort=1.5", [](const AppSettings& s) { EXPECT_EQ(s.comPort, 5); }},
        {"ComPortAuto=-1", [](const AppSettings& s) { EXPECT_EQ(s.comPortAuto, 6); }},
        {"Language=2", [](const AppSettings& s) { EXPECT_EQ(s.language, 0); }},
        {"Language=7", [](const AppSettings& s) { EXPECT_EQ(s.language, 0); }},
        {"Language=x", [](const AppSettings& s) { EXPECT_EQ(s.language, 1); }},
        {"Language=3", [](const AppSettings& s) { EXPECT_EQ(s.language, 3); }},
        {"IndiStyle=5", [](const AppSettings& s) { EXPECT_EQ(s.indiStyle, 0); }},
        {"IndiStyle=-1", [](const AppSettings& s) { EXPECT_EQ(s.indiStyle, 0); }},
        {"PageControl1->ActivePageIndex=3", [](const AppSettings& s) { EXPECT_EQ(s.activePage, 0); }},
        {std::string("File=/a\0b", 9), [](const AppSettings& s) { EXPECT_EQ(s.file, ""); }},
        {"MenuHistory00=" + std::string(300, 'p'),
         [](const AppSettings& s) { EXPECT_EQ(s.recent.Count(), 0); }},
    };
    for (const auto& c : cases) {
        // Only the first 40 characters name the case, so the 300-character history line does not
        // flood the output.
        SCOPED_TRACE(c.line.substr(0, 40));
        // Each line is read from a fresh document, so one bad key cannot mask another.
        c.check(ReadSettings(IniDocument::Parse("[BASIC]\n" + c.line + "\n"), current, kScreen));
    }
    // A missing language is the desktop's, not the current one.
    const LocaleEnvironment english(nullptr, nullptr, "en_GB.UTF-8");
    // Although current.language is 1, an absent key takes 0 from the en_GB desktop.
    EXPECT_EQ(ReadSettings(IniDocument(), current, kScreen).language, 0);
}

// LC_ALL comes first, then LC_MESSAGES, then LANG. Only the language counts, not the territory:
// de_AT and de_CH are German like de_DE. "C", an unknown language or no variable at all gives
// English.
TEST(ReadSettings, TheDesktopsLanguageCountsOnlyWithoutAStoredOne) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int language;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", kLanguageGerman},
        {nullptr, nullptr, "de_AT", kLanguageGerman},
        {nullptr, nullptr, "cs_CZ.UTF-8", kLanguageCzech},
        {nullptr, "cs_CZ.UTF-8", "de_DE.UTF-8", kLanguageCzech},
        {"C", "cs_CZ.UTF-8", "de_DE.UTF-8", kLanguageEnglish},
        {"", "", "de_CH.UTF-8", kLanguageGerman}, // empty variables do not count
        {nullptr, nullptr, "fr_FR.UTF-8", kLanguageEnglish},
        {nullptr, nullptr, nullptr, kLanguageEnglish},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each case sets its three variables afresh and restores them
        // before the next one.
        const LocaleEnvironment env(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(ReadSettings(IniDocument(), Current(), kScreen).language, c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    const LocaleEnvironment german(nullptr, nullptr, "de_DE.UTF-8");
    // A stored 0 wins over the German desktop.
    EXPECT_EQ(ReadSettings(IniDocument::Parse("[BASIC]\nLanguage=0\n"), Current(), kScreen).language, 0);
    EXPECT_EQ(ReadSettings(IniDocument::Parse("[BASIC]\nComPort=1\n"), Current(), kScreen).comPort, 1);
}

TEST(ReadSettings, SavedWindowOffTheScreenIsFitted) {
    const IniDocument doc = IniDocument::Parse("[BASIC]\nLeft=1700\nTop=-30\nHeight=2000\nWidth=600\n");
    // Left 1700 plus width 600 ends at 2300, past 1920, so left becomes 1920 - 600 = 1320. Top -30
    // moves to 0, and height 2000 shrinks to the screen's 1080.
    EXPECT_EQ(ReadSettings(doc, Current(), kScreen).window, (WindowRect{1320, 0, 600, 1080}));
}

TEST(ReadSettings, HistoryWithGapsCountsToTheLastEntry) {
    const IniDocument doc = IniDocument::Parse("[BASIC]\nMenuHistory00=/a.ign\nMenuHistory05=/f.ign\n");
    const AppSettings s = ReadSettings(doc, Current(), kScreen);
    // The count runs to the highest index, 05, giving 6. Entries 01 to 04 are empty, so their
    // captions are only the index and a space.
    EXPECT_EQ(s.recent.Count(), 6);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.recent.Caption(k), std::to_string(k) + " ");
    EXPECT_EQ(s.recent.Caption(5), "5 f");
}

TEST(WriteSettings, WritesTheKeysInTheirOrderByteExact) {
    AppSettings s = Current();
    s.comPort = -2;
    s.comPortAuto = 7;
    s.language = 3;
    s.file = "/home/u/engine.ign";
    s.iniDir = "/home/u";
    s.indiStyle = 1;
    s.recent.Add("/home/u/old.ign");
    // The file added last comes first, so engine.ign is written as MenuHistory00 and old.ign as
    // MenuHistory01.
    s.recent.Add("/home/u/engine.ign");
    IniDocument doc;
    // An empty result means no key was skipped.
    EXPECT_TRUE(WriteSettings(doc, s).empty());
    EXPECT_EQ(doc.Serialize(), "[BASIC]\n"
                               "Left=370\n"
                               "Top=200\n"
                               "Height=680\n"
                               "Width=1180\n"
                               "ComPort=-2\n"
                               "ComPortAuto=7\n"
                               "Language=3\n"
                               "File=/home/u/engine.ign\n"
                               "IniDir=/home/u\n"
                               "IndiStyle=1\n"
                               "PageControl1->ActivePageIndex=0\n"
                               "MenuHistory00=/home/u/engine.ign\n"
                               "MenuHistory01=/home/u/old.ign\n");
}

TEST(WriteSettings, LeavesHistoryKeysBeyondTheCountAndSkipsUnstorableValues) {
    IniDocument doc = IniDocument::Parse("[BASIC]\nFile=/old.ign\nMenuHistory07=/stays.ign\n");
    AppSettings s = Current();
    // The newline would start a line of its own, ComPort=9, so File is not written and its key
    // name is returned instead.
    s.file = "/bad\nComPort=9";
    s.recent.Add("/one.ign");
    const auto skipped = WriteSettings(doc, s);
    EXPECT_EQ(skipped, std::vector<std::string>{"File"});
    EXPECT_EQ(doc.Get("BASIC", "File"), "/old.ign");
    // History keys are written only up to the count of entries; 07 lies beyond the single entry
    // and is left as it was.
    EXPECT_EQ(doc.Get("BASIC", "MenuHistory07"), "/stays.ign");
    EXPECT_EQ(doc.Get("BASIC", "MenuHistory00"), "/one.ign");
    // ComPort holds the settings' own value, not the 9 the newline would have injected.
    EXPECT_EQ(doc.Get("BASIC", "ComPort"), "1");
}

TEST(ReadPortEntries, GivesTheRawEntries) {
    const IniDocument doc =
        IniDocument::Parse("[BASIC]\nLeft=1\n[Ports]\nCOM40=/dev/pts/7\nCOM41 = /tmp/x \nbad\n");
    // Only [Ports] is read. Spaces around key and value are dropped, and a line without '=' is
    // skipped.
    EXPECT_EQ(ReadPortEntries(doc), (std::vector<std::string>{"COM40=/dev/pts/7", "COM41=/tmp/x"}));
    EXPECT_TRUE(ReadPortEntries(IniDocument()).empty());
}

TEST(SettingsFile, SaveThenLoadRestoresTheSettings) {
    test::TempDir dir;
    // The zavo folder does not exist yet; the save creates it.
    const auto path = dir / "zavo" / "ZAVO_v24578_1001.ini";
    // A missing file gives status Missing along with the current settings.
    SettingsLoadResult loaded = LoadSettingsFile(path, Current(), kScreen);
    EXPECT_EQ(loaded.status, FileReadStatus::Missing);
    EXPECT_EQ(loaded.settings.window, Current().window);

    AppSettings s = loaded.settings;
    s.window = {5, 6, 700, 500};
    s.language = 1;
    s.file = "/x/Čeština.ign";
    s.recent.Add(s.file);
    const SettingsSaveResult saved = SaveSettingsFile(path, s);
    EXPECT_EQ(saved.status, SettingsSaveStatus::Ok);

    loaded = LoadSettingsFile(path, Current(), kScreen);
    EXPECT_EQ(loaded.status, FileReadStatus::Ok);
    EXPECT_EQ(loaded.settings.window, s.window);
    EXPECT_EQ(loaded.settings.language, 1);
    EXPECT_EQ(loaded.settings.file, s.file);
    EXPECT_EQ(loaded.settings.recent.Entry(0), s.file);
    // The caption keeps the UTF-8 name whole.
    EXPECT_EQ(loaded.settings.recent.Caption(0), "0 Čeština");
}

TEST(SettingsFile, SaveKeepsWhatOtherVersionsAndTheUserWrote) {
    test::TempDir dir;
    const auto path = dir / "settings.ini";
    // The file has CRLF lines, a comment, a key this code does not know and another section.
    test::WriteFile(
        path, "; my notes\r\n[BASIC]\r\nLeft=1\r\nTestModeWord=SECRET\r\n[Ports]\r\nCOM40=/dev/pts/4\r\n");
    AppSettings s = Current();
    ASSERT_EQ(SaveSettingsFile(path, s).status, SettingsSaveStatus::Ok);
    const std::string text = test::ReadFile(path);
    // rfind at position 0 tests for a prefix. The comment and the unknown key stay in place, Left
    // is replaced where it stood, and lines are written back with "\n" endings.
    EXPECT_EQ(text.rfind("; my notes\n[BASIC]\nLeft=370\nTestModeWord=SECRET\n", 0), 0u) << text;
    EXPECT_NE(text.find("[Ports]\nCOM40=/dev/pts/4\n"), std::string::npos);
}

TEST(SettingsFile, AFileThatCannotBeReadIsNeitherReadNorReplaced) {
    test::TempDir dir;
    const auto path = dir / "settings.ini";
    // The lines before the semicolons push the size past kSettingsFileMaxBytes.
    const std::string huge = "[BASIC]\nLeft=3\n" + std::string(kSettingsFileMaxBytes, ';');
    test::WriteFile(path, huge);
    const SettingsLoadResult loaded = LoadSettingsFile(path, Current(), kScreen);
    // Nothing is read from a file that is too large, so left stays the current 370.
    EXPECT_TRUE(loaded.tooLarge);
    EXPECT_EQ(loaded.settings.window.left, 370);
    // A file that could not be read is not replaced, and its bytes stay as they were.
    EXPECT_EQ(SaveSettingsFile(path, Current()).status, SettingsSaveStatus::NotReplaced);
    EXPECT_EQ(test::ReadFile(path), huge);

    std::filesystem::remove(path);
    // The folder is kept non-empty, so if it survives, nothing was put in its place.
    std::filesystem::create_directories(path / "inner");
    EXPECT_EQ(LoadSettingsFile(path, Current(), kScreen).status, FileReadStatus::NotRegular);
    EXPECT_EQ(SaveSettingsFile(path, Current()).status, SettingsSaveStatus::NotReplaced);
    EXPECT_TRUE(std::filesystem::is_directory(path / "inner"));
}

TEST(SettingsFile, AFailedSaveLeavesTheOldFile) {
    test::TempDir dir;
    const auto path = dir / "settings.ini";
    const std::string old = "[BASIC]\nLeft=1\nTop=2\n";
    test::WriteFile(path, old);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16; // the new text is longer: its write fails part-way
    // Only the soft limit is lowered, so setting the saved one back is allowed. It is restored
    // right after the single save, so nothing else writes under it.
    setrlimit(RLIMIT_FSIZE, &small);
    const SettingsSaveResult result = SaveSettingsFile(path, Current());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    // The result carries both its own status and the file-level write status behind it.
    EXPECT_EQ(result.status, SettingsSaveStatus::WriteFailed);
    EXPECT_EQ(result.write, FileWriteStatus::WriteFailed);
    EXPECT_EQ(test::ReadFile(path), old);
}

} // namespace
} // namespace zavo
