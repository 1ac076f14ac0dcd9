/*
 * Tests for IniDocument, which keeps every line of an INI text. Parse builds a document from text.
 * Get, ReadInteger, ReadString and Entries look values up by section and key, matching names
 * without regard to case. Set and WriteInteger replace or add single lines, and Serialize gives
 * the text back. Several tests parse the output of Serialize again and check that every value
 * reads the same. The cases fix which lines count as entries, how duplicates and repeated sections
 * resolve, and which keys and values Set refuses because they would not survive being written and
 * read back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "settings/ini_document.h"

namespace zavo {
namespace {

TEST(IniDocument, FindsKeysTheWayTheOldFilesExpect) {
    // The text opens with a byte-order mark and mixes "\r\n" with "\n" line ends. "orphan" comes
    // before any section header, so no section lookup can reach it.
    const std::string text = "\xEF\xBB\xBF"
                             "orphan=1\r\n"
                             "; a comment=5\r\n"
                             "[ basic ]\r\n"
                             "  Left = 12 \r\n"
                             "top=7\r\n"
                             "Left=99\r\n"
                             "File=/home/u/my file.ign\r\n"
                             "no equals sign\r\n"
                             "PageControl1->ActivePageIndex=0\r\n"
                             "[Other]\n"
                             "Left=55\n"
                             "[BASIC]\n"
                             "Width=800";
    const IniDocument doc = IniDocument::Parse(text);
    struct Case {
        std::string section, key;
        std::optional<std::string> expected;
    };
    // "[ basic ]" has blanks inside the brackets and still matches both "BASIC" and "basic". Lines
    // starting with ';' and lines without '=' give no entry. Width is absent because only the
    // first "[BASIC]" is searched.
    const Case cases[] = {
        {"BASIC", "Left", "12"}, // blanks around key and value go; first duplicate wins
        {"BASIC", "TOP", "7"},   // names match without regard to case
        {"basic", "File", "/home/u/my file.ign"},
        {"BASIC", "PageControl1->ActivePageIndex", "0"},
        {"BASIC", "Width", std::nullopt}, // only the first section of a name counts
        {"BASIC", "orphan", std::nullopt},
        {"BASIC", "; a comment", std::nullopt},
        {"BASIC", "no equals sign", std::nullopt},
        {"Other", "Left", "55"},
        {"Missing", "Left", std::nullopt},
    };
    // The section and key are streamed into the message so that a failure names its row.
    for (const auto& c : cases) EXPECT_EQ(doc.Get(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

// ReadInteger accepts blanks around the number, an optional sign, decimal digits, or a "$" or "0x"
// hex prefix, across the whole int range. For example "$1F" gives 31 and "-0x10" gives -16.
// Anything else gives the fallback, including "2147483648", which is one past INT_MAX.
TEST(IniDocument, ReadsIntegersOrFallsBack) {
    struct Case {
        std::string value;
        int expected;
    };
    // fb differs from every parsed result in the table, so a fallback can never pass as a
    // successful parse.
    const int fb = -777;
    const Case cases[] = {
        {"12", 12},
        {" -5 ", -5},
        {"+7", 7},
        {"$1F", 31},
        {"0x10", 16},
        {"-0x10", -16},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", fb},
        {"-2147483649", fb},
        {"99999999999999999999999", fb},
        {"12abc", fb},
        {"abc", fb},
        {"", fb},
        {"1.5", fb},
        {"--1", fb},
        {"0x", fb},
        {"$", fb},
        {"-", fb},
        {"1 2", fb},
        {"\x01", fb},
    };
    for (const auto& c : cases) {
        // Parse already strips blanks at the value's edges, as the first test shows, so " -5 "
        // reaches the integer reader as "-5" while "1 2" keeps its inner blank and fails.
        const IniDocument doc = IniDocument::Parse("[S]\nk=" + c.value + "\n");
        EXPECT_EQ(doc.ReadInteger("S", "k", fb), c.expected) << "'" << c.value << "'";
    }
    // A default-constructed document has no sections, so the fallback comes straight back.
    EXPECT_EQ(IniDocument().ReadInteger("S", "k", 42), 42);
}

TEST(IniDocument, ReadStringRefusesValuesThatCouldNotBeWrittenBack) {
    // The explicit length of 24 keeps the embedded NUL, which the char-pointer constructor would
    // stop at. After its "\r\n" line end is removed, key c holds "x\ry" with a lone carriage
    // return inside.
    const IniDocument doc = IniDocument::Parse(std::string("[S]\na=x\0y\nb=fine\nc=x\ry\r\n", 24));
    // A value holding a NUL or a carriage return is treated like a missing key, the same as d
    // below.
    EXPECT_EQ(doc.ReadString("S", "a", "default"), "default");
    EXPECT_EQ(doc.ReadString("S", "c", "default"), "default");
    EXPECT_EQ(doc.ReadString("S", "b", "default"), "fine");
    EXPECT_EQ(doc.ReadString("S", "d", "default"), "default");
}

TEST(IniDocument, SetReplacesInPlaceAndKeepsEveryOtherLine) {
    const std::string text = "; kept comment\n"
                             "[BASIC]\n"
                             "Left=1\n"
                             "Top=2\n"
                             "\n"
                             "[Ports]\n"
                             "COM40=/dev/pts/3\n"
                             "odd line\n";
    IniDocument doc = IniDocument::Parse(text);
    // The existing "Left=1" line is rewritten in place, and the key takes the spelling given to
    // Set.
    EXPECT_TRUE(doc.Set("BASIC", "left", "10"));      // replaced in place with the given spelling
    // Width lands after "Top=2" and before the blank line. COM41 below lands after "odd line". So
    // a line without '=' still belongs to its section, but a trailing blank line before the next
    // header does not.
    EXPECT_TRUE(doc.Set("BASIC", "Width", "800"));    // added after the last line of the section
    EXPECT_TRUE(doc.Set("New", "Key", "v"));          // a new section at the end
    EXPECT_TRUE(doc.Set("Ports", "COM41", "/dev/x")); // the later section is still found after inserts
    // The comment and the non-entry line are kept untouched, and the new section "[New]" follows
    // at the very end.
    EXPECT_EQ(doc.Serialize(), "; kept comment\n"
                               "[BASIC]\n"
                               "left=10\n"
                               "Top=2\n"
                               "Width=800\n"
                               "\n"
                               "[Ports]\n"
                               "COM40=/dev/pts/3\n"
                               "odd line\n"
                               "COM41=/dev/x\n"
                               "[New]\n"
                               "Key=v\n");
    EXPECT_EQ(doc.Get("Ports", "COM40"), "/dev/pts/3");
    EXPECT_EQ(doc.Get("New", "key"), "v");
}

// Set returns false for anything whose meaning would change on reparse. That covers line breaks or
// NUL in a value, blanks at a value's edges (which Parse strips), and keys that are empty, contain
// '=', start with '[' or ';', have an edge blank or hold a line break. It also covers section
// names that are empty or contain ']'.
TEST(IniDocument, SetRefusesWhatCannotBeStoredOnOneLine) {
    IniDocument doc = IniDocument::Parse("[S]\nk=old\n");
    const std::string before = doc.Serialize();
    const std::pair<std::string, std::string> refused[] = {
        {"k", "a\nk2=injected"},
        {"k", "a\rb"},
        {"k", std::string("a\0b", 3)},
        {"k", " lead"},
        {"k", "trail "},
        {"", "v"},
        {"a=b", "v"},
        {"[x", "v"},
        {";c", "v"},
        {" k", "v"},
        {"k\n", "v"},
    };
    for (const auto& [key, value] : refused) EXPECT_FALSE(doc.Set("S", key, value)) << key << "=" << value;
    EXPECT_FALSE(doc.Set("S]", "k", "v"));
    EXPECT_FALSE(doc.Set("", "k", "v"));
    // Refused calls leave the text byte for byte as it was.
    EXPECT_EQ(doc.Serialize(), before);
    EXPECT_TRUE(doc.Set("S", "k", "")); // an empty value is fine
    EXPECT_EQ(doc.Get("S", "k"), "");
}

// '=', ';' and '[' are harmless inside a value, because only the start of the line and the first
// '=' decide how a line parses.
TEST(IniDocument, WrittenValuesReadBackUnchanged) {
    IniDocument doc;
    const std::string values[] = {"",    "plain",          "with = sign", "ünïcödé čšř", "/a/b c/d.ign",
                                  "x;y", "[not a section]"};
    int i = 0;
    for (const auto& v : values) ASSERT_TRUE(doc.Set("S", "k" + std::to_string(i++), v)) << v;
    ASSERT_TRUE(doc.WriteInteger("S", "PageControl1->ActivePageIndex", -3));
    const IniDocument back = IniDocument::Parse(doc.Serialize());
    i = 0;
    for (const auto& v : values) EXPECT_EQ(back.Get("S", "k" + std::to_string(i++)), v);
    EXPECT_EQ(back.ReadInteger("S", "PageControl1->ActivePageIndex", 0), -3);
    // WriteInteger stores plain decimal under the key as spelled, here "-3".
    EXPECT_NE(doc.Serialize().find("\nPageControl1->ActivePageIndex=-3\n"), std::string::npos);
}

// Entries finds "[ports]" when asked for "Ports", skips the comment line, trims blanks from keys
// and values, and keeps file order.
TEST(IniDocument, EntriesListsKeysInFileOrder) {
    const IniDocument doc =
        IniDocument::Parse("[ports]\nCOM40=/dev/a\n;x=y\nCOM7 = /dev/b \n[BASIC]\nLeft=1\n");
    const auto entries = doc.Entries("Ports");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"COM40", "/dev/a"}));
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"COM7", "/dev/b"}));
    EXPECT_TRUE(doc.Entries("None").empty());
}

} // namespace
} // namespace zavo

namespace zavo {
namespace {

// Found by fuzzing: a doubled line end ("\r\r\n") left a carriage return in the value, so the value
// read differently once the file was written back with plain line ends.
TEST(IniDocument, ADoubledLineEndDoesNotLeaveACarriageReturnInTheValue) {
    // Every line ends in "\r\r\n". Both the value and the blanks around "12" must come out clean.
    const IniDocument doc = IniDocument::Parse("[BASIC]\r\r\nMenuHistory08=/o/a.ign\r\r\nLeft = 12 \r\r\n");
    EXPECT_EQ(doc.Get("BASIC", "MenuHistory08"), std::optional<std::string>("/o/a.ign"));
    EXPECT_EQ(doc.ReadInteger("BASIC", "Left", 0), 12);
    // Reparsing the serialized text must give the same value as the first parse.
    const IniDocument again = IniDocument::Parse(doc.Serialize());
    EXPECT_EQ(again.Get("BASIC", "MenuHistory08"), doc.Get("BASIC", "MenuHistory08"));
}

} // namespace
} // namespace zavo

namespace zavo {
namespace {

// Found by fuzzing: the byte-order mark was dropped when writing, so a file that began with two marks
// read differently after a save.
TEST(IniDocument, AByteOrderMarkIsWrittenBack) {
    // Two byte-order marks in a row must come back exactly, byte for byte.
    const std::string text = "\xEF\xBB\xBF\xEF\xBB\xBF[BASIC]\nLeft=5\n";
    const IniDocument doc = IniDocument::Parse(text);
    EXPECT_EQ(doc.Serialize(), text);
    EXPECT_EQ(IniDocument::Parse(doc.Serialize()).Get("BASIC", "Left"), doc.Get("BASIC", "Left"));
    // A text without a mark gets none added.
    EXPECT_EQ(IniDocument::Parse("[BASIC]\nLeft=5\n").Serialize(), "[BASIC]\nLeft=5\n");
}

} // namespace
} // namespace zavo
