// Texts of the value editors: decimal text both ways (comma as the point, "%lf" reading, truncation
// after + 0.5), integer text, and hostile typed texts that must leave the value alone.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <optional>
#include <string>

#include "params/editor_text.h"

namespace zavo {
namespace {

struct DeciTextCase {
    int64_t position;
    int divisor;
    const char* text;
};

TEST(DeciText, GeneralFormatWithoutTrailingZeros) {
    const DeciTextCase cases[] = {
        {1470, 100, "14.7"}, {2500, 1000, "2.5"}, {300, 1000, "0.3"}, {50, 100, "0.5"}, {200, 100, "2"},
        {0, 1000, "0"},      {5000, 1000, "5"},   {123, 10, "12.3"},  {7, 1, "7"},      {-30, 100, "-0.3"},
        {2047, 1, "2047"},   {1, 1000, "0.001"},  {5, 0, "5"}, // a divisor below 1 counts as 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeciText(c.position, c.divisor), c.text) << c.position << "/" << c.divisor;
}

struct ParseCase {
    const char* text;
    int divisor;
    std::optional<int64_t> position;
};

TEST(ParseDeciText, ReadsLikeLfAfterTheFirstCommaBecameAPoint) {
    const ParseCase cases[] = {
        {"1,5", 1000, 1500}, // the comma is the decimal point
        {"1.5", 1000, 1500},
        {"2.0049", 100, 200}, // trunc(200.49 + 0.5)
        {"2.005", 100, 201},  // 200.5 + 0.5 = 201
        {"14.7", 100, 1470},
        {"  0.3", 1000, 300}, // leading blanks
        {"+2", 10, 20},
        {"-0.3", 100, -29}, // truncation toward zero of -30 + 0.5
        {".5", 100, 50},
        {"3abc", 100, 300},    // what follows the number is ignored, as "%lf" does
        {"1,5,7", 1000, 1500}, // only the first comma becomes a point
        {"1e2", 1, 100},
        {"0", 1000, 0},
        {"abc", 1000, std::nullopt},
        {"", 1000, std::nullopt},
        {",", 1000, std::nullopt},
        {"-", 1000, std::nullopt},
        {"OFF", 1, std::nullopt},
        {"inf", 1, std::nullopt}, // not a value a field can take
        {"nan", 1, std::nullopt},
        {"-infinity", 1, std::nullopt},
        {"1e999", 1, std::nullopt}, // beyond double
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDeciText(c.text, c.divisor), c.position) << c.text;
}

TEST(ParseDeciText, OnlyTheFirst31CharactersAreRead) {
    // 31 characters of blanks leave nothing to read; the digit at 32 is never seen.
    EXPECT_EQ(ParseDeciText(std::string(31, ' ') + "7", 1), std::nullopt);
    EXPECT_EQ(ParseDeciText(std::string(30, ' ') + "7", 1), 7);
    // A long number is cut after 31 characters.
    EXPECT_EQ(ParseDeciText(std::string(31, '1') + "999", 1), std::numeric_limits<int32_t>::max());
}

TEST(ParseDeciText, HugeNumbersAreHeldWithinTheIntRange) {
    EXPECT_EQ(ParseDeciText("1e300", 1000), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ParseDeciText("-1e300", 1000), std::numeric_limits<int32_t>::min());
}

TEST(ParseDeciText, DoesNotDependOnTheProcessLocale) {
    // A locale with a decimal comma (when the machine has one) must not change what is read or shown.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(ParseDeciText("1.5", 1000), 1500);
    EXPECT_EQ(ParseDeciText("1,5", 1000), 1500);
    EXPECT_EQ(DeciText(1470, 100), "14.7");
    std::setlocale(LC_ALL, old.c_str());
}

struct IntCase {
    const char* text;
    std::optional<int64_t> value;
};

TEST(ParseIntegerText, WholeNumbersOnly) {
    const IntCase cases[] = {
        {"0", 0},
        {"10", 10},
        {" 2047 ", 2047},
        {"+5", 5},
        {"-5", -5},
        {"OFF", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"99999999999999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIntegerText(c.text), c.value) << c.text;
}

TEST(IntegerText, AsPercentI) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(2000), "2000");
    EXPECT_EQ(IntegerText(-7), "-7");
}

// A filter at 0 shows the language's word; no word reads back as a number, so a filter showing it keeps
// its position 0 in every language.
TEST(OffText, TheLanguagesWordThatNeverReadsAsANumber) {
    const struct {
        int language;
        const char* word;
    } cases[] = {{0, "OFF"}, {1, "AUS"}, {3, "VYP"}, {2, "OFF"}, {-1, "OFF"}, {99, "OFF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(OffText(c.language), c.word) << c.language;
        EXPECT_EQ(ParseIntegerText(OffText(c.language)), std::nullopt) << c.language;
        EXPECT_EQ(ParseDeciText(OffText(c.language), 1), std::nullopt) << c.language;
    }
}

} // namespace
} // namespace zavo
