// Value texts: decimals from the scale, digit groups, trailing zeros, unit, decimal comma.
#include <gtest/gtest.h>

#include "settings/language.h"
#include "table/format_value.h"

namespace zavo {
namespace {

TEST(FormatValue, Cases) {
    struct Case {
        int raw;
        double scale;
        const char* unit;
        bool withUnit;
        const char* expected;
    };
    const Case cases[] = {
        {4500, 0.001, "V", true, "4.5 V"},
        {100, 1.0, "", true, "100 "},
        {1234567, 1.0, "", false, "1 234 567"},
        {-123, 1.0, "", false, "-123"},
        {-1000, 1.0, "", false, "-1 000"},
        {123456, 0.1, "", false, "12 345.6"},
        {1000, 0.1, "", false, "100"},
        {5, 0.5, "", false, "2.5"},
        {-1234567, 0.001, "", false, "-1 234.567"},
        {0, 0.001, "V", true, "0 V"},
        {30, 0.001, "V", true, "0.03 V"},
        {148, 0.1, "", true, "14.8 "},
        {-1, 0.1, "", false, "-0.1"},
        {100, 1.0, "%", true, "100 %"},
        {7, 0.0, "", false, "0"},
        {2147483647, 1.0, "", false, "2 147 483 647"},
        {-2147483647 - 1, 1.0, "", false, "-2 147 483 648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.raw, c.scale, c.unit, c.withUnit), c.expected) << c.raw << " x " << c.scale;
}

// The decimals follow the scale's size rather than its digits: 0.25 gives 1 but 0.05 gives 2. A
// zero or negative scale gives 0, and a tiny scale is capped at kMaxDecimals.
TEST(FormatValue, DecimalsForScale) {
    struct Case {
        double scale;
        int decimals;
    };
    const Case cases[] = {{1.0, 0},  {2.0, 0},   {0.1, 1},
                          {0.01, 2}, {0.001, 3}, {0.5, 1},
                          {0.25, 1}, {0.05, 2},  {1e-30, kMaxDecimals},
                          {0.0, 0},  {-0.1, 0}};
    for (const Case& c : cases) EXPECT_EQ(DecimalsForScale(c.scale), c.decimals) << c.scale;
}

// A product near 2e309 must still give a non-empty text of bounded length.
TEST(FormatValue, HugeProductsStayBounded) {
    const std::string text = FormatValue(2147483647, 1e300, "", false);
    EXPECT_FALSE(text.empty());
    EXPECT_LT(text.size(), 500u);
}

// Only Czech swaps every decimal point for a comma; tabs and the other languages' texts stay
// untouched.
TEST(DecimalComma, OnlyCzech) {
    std::string en = "4.5\t1.25", de = en, cz = en;
    ApplyDecimalComma(en, kLanguageEnglish);
    ApplyDecimalComma(de, kLanguageGerman);
    ApplyDecimalComma(cz, kLanguageCzech);
    EXPECT_EQ(en, "4.5\t1.25");
    EXPECT_EQ(de, "4.5\t1.25");
    EXPECT_EQ(cz, "4,5\t1,25");
}

} // namespace
} // namespace zavo
