/*
 * Checks the test-mode switch. TextHasTestModeWord looks for a whole word in a text. ReadTestMode
 * applies that check to the contents of a marker file. ReadTestModeWord takes the word from the
 * BASIC section of the settings and falls back to the built-in word. TempDir folders hold the
 * marker files.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "settings/ini_document.h"
#include "settings/test_mode.h"
#include "temp_dir.h"

namespace zavo {
namespace {

TEST(TextHasTestModeWord, MatchesWholeWordsExactly) {
    const std::string w(kDefaultTestModeWord);
    // Tab, CR and LF separate words just as blanks do, while any other byte joins the word it
    // touches. A different case, an extra letter, a prefix or an empty text does not match.
    const std::pair<std::string, bool> cases[] = {
        {w, true},
        {"first " + w + " last", true},
        {"\t" + w + "\r\n", true},
        {"a\n\n" + w, true},
        {"yjiu_vujvhg", false},
        {w + "X", false},
        {"x" + w, false},
        {w.substr(0, 5), false},
        {"", false},
        {std::string(100000, 'Y'), false},
        {std::string("\0", 1) + w, false}, // a NUL is part of the word it touches
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextHasTestModeWord(text, w), expected) << text.substr(0, 40);
    // An empty word never matches, even in a text that has separators.
    EXPECT_FALSE(TextHasTestModeWord("a b", ""));
}

TEST(ReadTestMode, NeedsAReadableMarkerFileWithTheWord) {
    test::TempDir dir;
    const auto marker = dir / "test_talvik.txt";
    // The marker file does not exist yet, so test mode stays off.
    EXPECT_FALSE(ReadTestMode(marker, kDefaultTestModeWord));
    test::WriteFile(marker, "hello YJIU_VUJVHG\n");
    EXPECT_TRUE(ReadTestMode(marker, kDefaultTestModeWord));
    // The file alone is not enough: the word it is searched for must be the one in the file.
    EXPECT_FALSE(ReadTestMode(marker, "OTHER_WORD"));
    test::WriteFile(marker, "nothing here");
    EXPECT_FALSE(ReadTestMode(marker, kDefaultTestModeWord));

    // A folder or a pipe at the marker's place: off, and the pipe must not block the start.
    const auto folder = dir / "folder";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(ReadTestMode(folder, kDefaultTestModeWord));
    const auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReadTestMode(fifo, kDefaultTestModeWord));
}

TEST(ReadTestModeWord, IsASettingWithTheOldWordAsDefault) {
    EXPECT_EQ(ReadTestModeWord(IniDocument()), "YJIU_VUJVHG");
    // An empty value counts as unset, and the key only counts in the BASIC section, so both of
    // these cases fall back to the default word.
    EXPECT_EQ(ReadTestModeWord(IniDocument::Parse("[BASIC]\nTestModeWord=\n")), "YJIU_VUJVHG");
    EXPECT_EQ(ReadTestModeWord(IniDocument::Parse("[BASIC]\nTestModeWord=MY_WORD\n")), "MY_WORD");
    EXPECT_EQ(ReadTestModeWord(IniDocument::Parse("[Other]\nTestModeWord=MY_WORD\n")), "YJIU_VUJVHG");
}

} // namespace
} // namespace zavo
