/*
 * Tests the text tables and the lookups on them. GetText returns the chosen language column of the
 * first row whose English text equals the key byte for byte. It falls back to English when that
 * column is null or the language index has no column. GetTextById matches a row's numeric id
 * instead of its key. Unknown keys and table numbers give kTextNotFound, which is the English text
 * of row 0. TextTable exposes the raw rows, so the tests can pin row counts, ids, translation
 * patterns and exact key bytes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/text_lookup.h"
#include "settings/text_markup.h"
#include "settings/text_tables.h"

namespace zavo {
namespace {

// Column indexes used as the language argument. Any other index, negative ones included, gets
// English.
constexpr int kEn = 0, kDe = 1, kFr = 2, kCz = 3;

struct KeyCase {
    int table;
    std::string key;
    int language;
    std::string expected;
};

TEST(GetText, FindsTextsByKeyInEachLanguage) {
    const KeyCase cases[] = {
        {1, "Verify error", kCz, "Chyba verifikace"},
        {1, "Verify error", kDe, "Vergleichsfehler"},
        {1, "Verify error", kEn, "Verify error"},
        {1, "Flashing", kDe, "Speichern im Flash"},
        {2, "AFR", kDe, "AFR"}, // no German text: English
        {1, "Flashing", kCz, "Ukládání do flash"},
        {1, "YES", kFr, "Oui"},
        {1, "Read", kFr, "Read"}, // French absent: English
        {1, "YES", 7, "YES"},     // an index without a column: English
        {1, "YES", -1, "YES"},
        {1, "Restart", kCz, "Restart"},
        {1, "ZAVO and PC settings are different", kCz, "Nastavení v PC a ZAVO se liší"},
        {1, "ZAVO and PC settings are different", kDe, "Einstellungen ZAVO/PC verschieden"},
        {1, "Unmatched PC/ZAVO versions", kDe, "Nicht passende PC/ZAVO-Versionen"},
        {2, "Coolant", kDe, "Kühlflüssigkeit"},
        {2, "Time", kFr, "Temp"},
        {2, "Lambda sensor", kCz, "Lambda sonda"},
        {2, "Dragging: ", kCz, "Tažení: "},
        {2, "for -10°C", kDe, "für -10°C"},
        {2, "Lambda", kDe, "Lambda"},
        {3, "Marvolan external monitor|*.zxm", kCz, "Marvolan - externí monitor|*.zxm"},
        {3, "Open file error...", kCz, "Chyba při otevírání souboru..."},
        {4, "Servo enable", kFr, "Servo Axessible"},
        {4, "Base advance (°)", kCz, "Základní předstih (°)"},
    };
    // SCOPED_TRACE names the failing key, table and language, because many cases share one EXPECT.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " table " + std::to_string(c.table) + " language " + std::to_string(c.language));
        EXPECT_EQ(GetText(c.table, c.key, c.language), c.expected);
    }
}

TEST(GetText, UnknownKeysAndTablesGiveTheNotFoundTextInEveryLanguage) {
    // Keys compare byte for byte. A trailing blank, a different case, a shorter word or an
    // embedded NUL therefore misses, and so does any table number outside 1 to 4.
    const KeyCase cases[] = {
        {1, "Read ", kEn, ""}, // a trailing blank belongs to the key
        {1, "read", kCz, ""},  // case-sensitive
        {1, "Flash", kDe, ""},
        {4, "", kEn, ""},     // table 4 has no empty row
        {5, "Read", kCz, ""}, // no such table
        {0, "Read", kEn, ""},
        {-3, "", kDe, ""},
        {1, "?STR not found?", kCz, ""}, // row 0 is never matched, but gives the same text
        {2, std::string("Copy\0x", 6), kCz, ""},
    };
    // Each of these misses returns the same kTextNotFound text whatever language is asked for.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " table " + std::to_string(c.table));
        EXPECT_EQ(GetText(c.table, c.key, c.language), kTextNotFound);
    }
}

TEST(GetText, EmptyKeyFindsTheEmptyRowOne) {
    for (int table = 1; table <= 3; ++table) {
        // Row 1 of tables 1 to 3 has an empty English key, so the empty key matches it and every
        // language gives an empty text.
        for (int language : {kEn, kDe, kFr, kCz}) EXPECT_EQ(GetText(table, "", language), "") << table;
    }
}

TEST(GetText, DuplicateKeysGiveTheFirstRow) {
    // Table 2 rows 10 and 34 are both "Copy"; the first must win even though their texts agree.
    const auto rows = TextTable(2);
    EXPECT_STREQ(rows[10].english, "Copy");
    EXPECT_STREQ(rows[34].english, "Copy");
    // Comparing data() with the raw column pointer shows that GetText returns a view into the
    // table itself. That is how the test can tell that row 10, and not row 34, was matched.
    EXPECT_EQ(GetText(2, "Copy", kCz).data(), rows[10].czech);
    EXPECT_EQ(GetText(1, "Program device", kDe).data(), TextTable(1)[15].german);
    EXPECT_EQ(GetText(1, "Verify error", kCz).data(), TextTable(1)[16].czech);
}

struct IdCase {
    int table;
    int32_t id;
    int language;
    std::string expected;
};

TEST(GetTextById, FindsRowsById) {
    // Only table 2 carries nonzero ids, so the same ids in other tables miss. Id 0 matches row 1
    // because rows without an id hold 0 and row 0 is never matched.
    const IdCase cases[] = {
        {2, 10010, kDe, "Kühlflüssigkeit"},
        {2, 10011, kFr, "Mot."},
        {2, 10020, kEn, "Inlet Air"},
        {2, 10021, kCz, "Vzduch"},
        {2, 0, kCz, ""}, // id 0 finds row 1
        {1, 0, kDe, ""},
        {4, 0, kDe, "Servo zulassen"}, // table 4's row 1 is not empty
        {2, 10012, kEn, std::string(kTextNotFound)},
        {1, 10010, kEn, std::string(kTextNotFound)},
        {5, 0, kEn, std::string(kTextNotFound)},
        {2, -1, kCz, std::string(kTextNotFound)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.table) + ":" + std::to_string(c.id));
        EXPECT_EQ(GetTextById(c.table, c.id, c.language), c.expected);
    }
}

TEST(TextTables, HaveTheirRowCountsAndNotFoundRows) {
    // Row counts of tables 1 to 4, with row 0 included.
    const std::size_t sizes[] = {68, 126, 40, 13};
    for (int table = 1; table <= 4; ++table) {
        const auto rows = TextTable(table);
        ASSERT_EQ(rows.size(), sizes[table - 1]) << table;
        // Row 0 is the not-found row: it has English text only, and every translation column is
        // null.
        EXPECT_EQ(std::string(rows[0].english), kTextNotFound);
        EXPECT_EQ(rows[0].german, nullptr);
        EXPECT_EQ(rows[0].french, nullptr);
        EXPECT_EQ(rows[0].czech, nullptr);
        // Every row needs an English text because it serves both as the lookup key and as the
        // fallback in every language.
        for (const auto& row : rows) EXPECT_NE(row.english, nullptr);
    }
    // A table number outside 1 to 4 yields a one-row table rather than an empty span.
    EXPECT_EQ(TextTable(5).size(), 1u);
    EXPECT_EQ(TextTable(0).size(), 1u);
}

TEST(TextTables, OnlyFourRowsOfTableTwoCarryIds) {
    for (int table = 1; table <= 4; ++table) {
        const auto rows = TextTable(table);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Only table 2 rows 121 to 124 may have a nonzero id. A stray id anywhere else would
            // let GetTextById match a row that was not meant to be found by number.
            const bool hasId = table == 2 && i >= 121 && i <= 124;
            EXPECT_EQ(rows[i].id != 0, hasId) << table << ":" << i;
        }
    }
}

TEST(TextTables, TableTwoRowsFollowTheirTranslationPattern) {
    // Index sets for table 2: rows with English only, rows whose English and Czech are empty, and
    // rows that also carry French.
    const std::set<std::size_t> englishOnly = {0, 1, 5, 6, 78, 91, 97, 98, 99, 100, 104, 109, 110};
    const std::set<std::size_t> emptyRows = {29, 33, 125};
    const std::set<std::size_t> withFrench = {26,  27,  28,  79,  80,  83,  84,  85,
                                              108, 118, 119, 120, 121, 122, 123, 124};
    const auto rows = TextTable(2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        if (englishOnly.contains(i)) {
            EXPECT_EQ(rows[i].german, nullptr);
            EXPECT_EQ(rows[i].french, nullptr);
            EXPECT_EQ(rows[i].czech, nullptr);
        } else if (emptyRows.contains(i)) {
            EXPECT_STREQ(rows[i].english, "");
            EXPECT_STREQ(rows[i].czech, "");
        } else {
            // Every other row has a German and a Czech text of its own; French only where given.
            ASSERT_NE(rows[i].czech, nullptr);
            ASSERT_NE(rows[i].german, nullptr);
            EXPECT_GT(std::string(rows[i].czech).size(), 0u);
            EXPECT_GT(std::string(rows[i].german).size(), 0u);
            EXPECT_EQ(rows[i].french != nullptr, withFrench.contains(i));
        }
    }
}

TEST(TextTables, KeysKeepTheirExactBytes) {
    // Keys are matched byte for byte, so these rows pin the exact spelling, including
    // misspellings, trailing blanks, embedded newlines and UTF-8 degree signs.
    struct RowCase {
        int table;
        std::size_t row;
        std::string english;
    };
    const RowCase cases[] = {
        {1, 8, "Choose continuouse rectangle arrea of cells..."},
        {2, 24,
         "Rotate: drag mouse (X, XY) and wheel (XYZ)   \nGraph quality: CTRL+mouse wheel   \nView values: "
         "SHIFT + "
         "mouse wheel"},
        {2, 30, "Table dimensions are not eqal and there is unable to change it !\nInsertion canceled..."},
        {2, 65, "Disable "},
        {2, 66, "Enable "},
        {2, 107, "for -10°C"},
        {2, 117, "Dragging: "},
        {2, 125, ""},
        {3, 6, "External monitor   (!!! No connection with PC !!!)"},
        {3, 23, "Marvolan external monitor|*.zxm"},
        {4, 1, "Servo enable"},
        {4, 12, "Min-Max (Minimum check)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.table) + ":" + std::to_string(c.row));
        EXPECT_EQ(std::string(TextTable(c.table)[c.row].english), c.english);
    }
}

} // namespace
} // namespace zavo

namespace zavo {
namespace {

// The link layer wraps its whole port message in one table-1 reference. In each language tried,
// the reference must resolve to a row rather than to the not-found text, and the group name must
// survive.
TEST(TextLookup, ThePermissionMessageOfTheLinkHasAllLanguages) {
    // The key as the link layer sends it (link/discovery.h).
    const std::string markup = "COM33 (ttyUSB0): \x01No permission to use this port - add your user to the "
                               "dialout group and log in again\x01";
    for (int language : {0, 1, 3}) {
        const std::string shown = ExpandText(markup, language);
        EXPECT_EQ(shown.find("?STR"), std::string::npos) << language;
        EXPECT_NE(shown.find("dialout"), std::string::npos) << language;
    }
}

} // namespace
} // namespace zavo
