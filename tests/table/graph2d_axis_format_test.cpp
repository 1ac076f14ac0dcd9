// Axis label texts: decimals and suffix follow the label step.
#include <gtest/gtest.h>

#include "table/graph_axis_format.h"

namespace zavo {
namespace {

// One case: the value, the label step that picks its decimals and suffix, and the exact text
// expected.
struct FormatCase {
    double value;
    double step;
    const char* text;
};

class AxisNumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AxisNumberFormatTest, PrintsByStep) {
    EXPECT_EQ(AxisNumberFormat(GetParam().value, GetParam().step), GetParam().text);
}

// Steps below 0.01 print in thousandths with "m", steps from 1000 up in "k", and steps of a
// million in "M". A step of 999.9 still prints plainly. A value on a row boundary, such as step
// 0.01, takes the upper row, so 0.02 stays "0.02".
INSTANTIATE_TEST_SUITE_P(
    Table, AxisNumberFormatTest,
    ::testing::Values(FormatCase{0.0005, 0.0002, "0.50m"}, FormatCase{0.015, 0.005, "15m"},
                      FormatCase{0.35, 0.05, "0.35"}, FormatCase{1.2, 0.2, "1.2"},
                      FormatCase{14.0, 2.0, "14"}, FormatCase{60.0, 20.0, "60"}, FormatCase{4.0, 1.0, "4"},
                      FormatCase{999.0, 999.9, "999"}, FormatCase{12000.0, 1000.0, "12k"},
                      FormatCase{2500000.0, 500000.0, "2500k"}, FormatCase{3000000.0, 1000000.0, "3M"},
                      FormatCase{-1.5, 0.5, "-1.5"},
                      // Boundaries belong to the upper row.
                      FormatCase{0.002, 0.001, "2m"}, FormatCase{0.02, 0.01, "0.02"},
                      FormatCase{0.1, 0.1, "0.1"}, FormatCase{1.0, 1.0, "1"}));

} // namespace
} // namespace zavo
