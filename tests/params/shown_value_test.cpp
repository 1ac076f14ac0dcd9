// Stored values as the user sees them.
#include <gtest/gtest.h>

#include "params/param_defaults.h"
#include "params/shown_value.h"

namespace zavo {
namespace {

// value / divisor is the number the text should show.
struct DecimalCase {
    int64_t value;
    int divisor;
    const char* text;
};

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase> {};

// The quotient is written exactly, with trailing zeros dropped. So 30/1000 is "0.03", 5000/1000 is
// "5", and -25/10 keeps its sign as "-2.5".
TEST_P(DecimalTextTest, WritesTheQuotientExactlyWithoutTrailingZeros) {
    EXPECT_EQ(DecimalText(GetParam().value, GetParam().divisor), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, DecimalTextTest,
                         ::testing::Values(DecimalCase{1470, 100, "14.7"}, DecimalCase{30, 1000, "0.03"},
                                           DecimalCase{5000, 1000, "5"}, DecimalCase{1024, 1000, "1.024"},
                                           DecimalCase{0, 10, "0"}, DecimalCase{-25, 10, "-2.5"},
                                           DecimalCase{7, 1, "7"}, DecimalCase{65535, 1000, "65.535"}));

// Output 1's axis is in AFR tenths (116 → "11.6") and output 2's in lambda thousandths. A filter
// of 12 tens is shown as "120" milliseconds.
TEST(ShownValue, AxisFollowsTheOutputsModeAndFiltersAreMilliseconds) {
    ParamImage image = DefaultImage();
    EXPECT_EQ(ShownValueText(image, Field(FieldId::OutAxis0), 1), "11.6");
    EXPECT_EQ(ShownUnit(image, Field(FieldId::OutAxis0)), "AFR");
    EXPECT_EQ(ShownValueText(image, Field(FieldId::OutAxis1), 0), "0.65");
    EXPECT_EQ(ShownUnit(image, Field(FieldId::OutAxis1)), "lambda");
    SetFieldValue(image, FieldId::OutFlt, 1, 12);
    EXPECT_EQ(ShownValueText(image, Field(FieldId::OutFlt), 1), "120");
    EXPECT_EQ(ShownValueText(image, Field(FieldId::AfrCoef), 0), "14.7");
    EXPECT_EQ(ShownValueText(image, Field(FieldId::LindSet), 0), "0.5");
    EXPECT_EQ(ShownValueText(image, Field(FieldId::AindSet), 3), "18");
}

} // namespace
} // namespace zavo
