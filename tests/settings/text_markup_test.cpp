/*
 * Tests the markup expander. A byte from 1 to 4 opens a reference into the text table of that
 * number, and the same byte closes it. ExpandText replaces each reference with its text in the
 * chosen language and copies every other byte. A reference that begins with a digit, after any
 * blanks, is read as a row id in the way of %i; otherwise it is looked up as an English key. The
 * output is capped below kExpandBufferSize and cut only between UTF-8 characters. ExpandTextInto
 * writes into a caller's buffer, TextRef builds references, and SelectLanguageVariant picks one
 * variant out of a hash-separated text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "settings/text_markup.h"
#include "settings/text_tables.h"

namespace zavo {
namespace {

// Language column indexes: English 0, German 1, French 2, Czech 3.
constexpr int kEn = 0, kDe = 1, kFr = 2, kCz = 3;
const std::string kNotFound(kTextNotFound);

// R1 and R2 wrap a key in the marker bytes of table 1 and table 2.
std::string R1(const std::string& key) {
    return "\x01" + key + "\x01";
}
std::string R2(const std::string& key) {
    return "\x02" + key + "\x02";
}

struct MarkupCase {
    std::string name;
    std::string markup;
    int language;
    std::string expected;
};

TEST(ExpandText, ReplacesReferencesAndCopiesEverythingElse) {
    // Leading blanks in a reference are skipped, but trailing blanks stay part of the key. An
    // opening marker with no closer runs to the end of the markup, so any text after it becomes
    // part of the key. A marker byte of another table inside a reference is just a key byte.
    const MarkupCase cases[] = {
        {"two references, German", R1("Read") + ": " + R1("Data locked"), kDe, "Lesen: Daten gesperrt"},
        {"a reference without German", R1("Read") + ": " + R2("AFR"), kDe, "Lesen: AFR"},
        {"two references, Czech", R1("Read") + ": " + R1("Data locked"), kCz, "Čtení: Uzamčená data"},
        {"two references, English", R1("Read") + ": " + R1("Data locked"), kEn, "Read: Data locked"},
        {"French falls back", R1("Read") + " / " + R1("YES"), kFr, "Read / Oui"},
        {"plain text", "COM3 found", kCz, "COM3 found"},
        {"empty", "", kDe, ""},
        {"text around", "[" + R1("No connection") + "]...", kCz, "[Odpojeno]..."},
        {"leading blanks skipped", R1("   Read"), kCz, "Čtení"},
        {"trailing blank kept", R1("Read "), kCz, kNotFound},
        {"unknown key", R1("Nothing"), kDe, kNotFound},
        {"empty reference table 1", "a" + R1("") + "b", kCz, "ab"},
        {"empty reference table 4", "\x04\x04", kCz, kNotFound},
        {"blank-only reference", R1("   "), kEn, ""},
        {"other tables", R2("Coolant") + "/\x04Percent\x04", kDe, "Kühlflüssigkeit/Prozent"},
        {"other markers inside a reference",
         "\x01Re\x02"
         "ad\x01",
         kEn, kNotFound},
        {"unclosed reference is the rest", "x" + std::string("\x01Read"), kCz, "xČtení"},
        {"unclosed reference swallows text", "x\x01Read: more", kCz, "x" + kNotFound},
        {"closing marker of another table", "\x01Read\x02", kDe, kNotFound},
        {"UTF-8 copied", "Čas: " + R1("Read"), kDe, "Čas: Lesen"},
        {"table 5 markers are text", "\x05Read\x05", kDe, "\x05Read\x05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpandText(c.markup, c.language), c.expected);
    }
}

TEST(ExpandText, ReadsIdsLikePercentI) {
    const MarkupCase cases[] = {
        {"decimal", R2("10010"), kDe, "Kühlflüssigkeit"},
        {"leading blanks", R2("  10011"), kDe, "Kühl."},
        {"hexadecimal", R2("0x271A"), kDe, "Kühlflüssigkeit"},
        {"hexadecimal upper X", R2("0X271a"), kCz, "Voda"},
        {"octal", R2("023432"), kDe, "Kühlflüssigkeit"},
        {"digits then text", R2("10020 Air"), kEn, "Inlet Air"},
        {"zero finds row 1", R2("0"), kCz, ""},
        {"0x without digits reads 0", R2("0xZ"), kCz, ""},
        {"8 is no octal digit", R2("08"), kCz, ""},
        {"unknown id", R2("10012"), kCz, kNotFound},
        {"beyond 32 bits", R2("99999999999999999999"), kDe, kNotFound},
        {"id 0 in table 4",
         "\x04"
         "0\x04",
         kDe, "Servo zulassen"},
        {"sign is no digit", R2("-1"), kEn, kNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpandText(c.markup, c.language), c.expected);
    }
}

TEST(ExpandText, CutsReferencesAtTheirLimit) {
    // 123 blanks + "Read" is exactly the longest reference and is found.
    EXPECT_EQ(ExpandText(R1(std::string(123, ' ') + "Read"), kDe), "Lesen");
    // One byte more: the reference is cut to "Rea", which is no key.
    EXPECT_EQ(ExpandText(R1(std::string(124, ' ') + "Read"), kDe), kNotFound);
    // Only blanks fit: the empty key of row 1.
    EXPECT_EQ(ExpandText(R1(std::string(200, ' ') + "Read") + "!", kDe), "!");
    // A huge unclosed reference is cut too, and nothing after it is copied.
    EXPECT_EQ(ExpandText("a\x01" + std::string(100000, 'k'), kEn), "a" + kNotFound);
    // The limits above follow from this value: 123 blanks plus the 4 bytes of "Read" make 127.
    static_assert(kMaxReferenceLength == 127);
}

TEST(ExpandText, StopsAtNul) {
    // The explicit length of 9 keeps the NUL inside the std::string; ExpandText stops there, as it
    // would at the end of a C string.
    const std::string markup("ab\0\x01Read\x01", 9);
    EXPECT_EQ(ExpandText(markup, kDe), "ab");
}

TEST(ExpandText, ResultIsBoundedAndCutAtCharacterBoundaries) {
    // One byte of the buffer size is kept for the terminating NUL, so the text itself holds at
    // most kExpandBufferSize - 1 bytes.
    const std::size_t max = kExpandBufferSize - 1;
    EXPECT_EQ(ExpandText(std::string(10000, 'a'), kEn), std::string(max, 'a'));

    // Room for one byte only; the two-byte "Č" does not fit and must not be split.
    const std::string cz = ExpandText(std::string(max - 1, 'a') + R1("Read"), kCz);
    EXPECT_EQ(cz, std::string(max - 1, 'a'));

    // Many references each expanding to a long text.
    std::string markup;
    for (int i = 0; i < 200; ++i) markup += R1("ZAVO and PC settings are identical");
    const std::string out = ExpandText(markup, kCz);
    EXPECT_LE(out.size(), max);
    // Cutting between characters may leave a few bytes unused, but here fewer than 8.
    EXPECT_GT(out.size(), max - 8);
    // The end is a whole character: no lead byte without its continuation.
    const auto last = static_cast<unsigned char>(out.back());
    // A byte below 0x80 is ASCII, and one of the form 10xxxxxx is a continuation byte. A lead byte
    // at the very end would mean a split character.
    EXPECT_TRUE(last < 0x80 || (last & 0xC0) == 0x80);
}

TEST(ExpandTextInto, NeverWritesBeyondTheBuffer) {
    std::array<char, 16> storage;
    // The bytes after the span are filled with '#', so any write past the span would show.
    storage.fill('#');
    const std::size_t n = ExpandTextInto(R1("Verify error"), kEn, std::span<char>(storage.data(), 8));
    // Eight bytes hold seven text bytes plus the NUL, so the text is cut after its blank, and the
    // count returned leaves out the NUL.
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(std::string(storage.data()), "Verify ");
    EXPECT_TRUE(std::all_of(storage.begin() + 8, storage.end(), [](char c) { return c == '#'; }));

    // A span of zero size gets no write at all, not even a NUL, so the 'V' from before stays.
    EXPECT_EQ(ExpandTextInto(R1("Read"), kEn, std::span<char>(storage.data(), 0)), 0u);
    EXPECT_EQ(storage[0], 'V');

    // A one-byte span has room only for the terminating NUL, so the count is 0.
    EXPECT_EQ(ExpandTextInto(R1("Read"), kEn, std::span<char>(storage.data(), 1)), 0u);
    EXPECT_EQ(storage[0], '\0');
}

TEST(ExpandText, ResultsOfEarlierCallsStayValid) {
    // Each call returns its own string, so a later expansion cannot change an earlier result.
    const std::string first = ExpandText(R1("Read"), kDe);
    const std::string second = ExpandText(R1("Verify"), kDe);
    EXPECT_EQ(first, "Lesen");
    EXPECT_EQ(second, "Vergleichen");
}

TEST(TextRef, BuildsAReferenceThatExpands) {
    // Without a table argument, TextRef uses table 1.
    EXPECT_EQ(TextRef("Read"), std::string("\x01Read\x01"));
    EXPECT_EQ(TextRef("Coolant", 2), std::string("\x02"
                                                 "Coolant\x02"));
    EXPECT_EQ(ExpandText(TextRef("Read error") + "!", kCz), "Chyba čtení!");
}

TEST(SelectLanguageVariant, PicksTheVariantOfTheLanguage) {
    // A variant text starts with three hashes, and two hashes separate the English, German and
    // Czech variants. French, unknown indexes and missing variants get the English one. Text
    // without the three-hash start is returned unchanged.
    const std::string reset = "###Restart##Neustart##Restart";
    const MarkupCase cases[] = {
        {"English", reset, kEn, "Restart"},
        {"German", reset, kDe, "Neustart"},
        {"Czech", "###One##Eins##Jedna", kCz, "Jedna"},
        {"French shows English", "###One##Eins##Jedna", kFr, "One"},
        {"other index", "###One##Eins##Jedna", 9, "One"},
        {"missing Czech variant", "###One##Eins", kCz, "One"},
        {"only English", "###One", kDe, "One"},
        {"empty variants", "###", kDe, ""},
        {"not a variant text", "##One##Eins", kDe, "##One##Eins"},
        {"plain", "Restart", kDe, "Restart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectLanguageVariant(c.markup, c.language), c.expected);
    }
}

} // namespace
} // namespace zavo
