// Numbers as the C "%i" conversion reads them.
#include <gtest/gtest.h>

#include "params/c_int_text.h"

namespace zavo {
namespace {

using S = CIntParse::Status;

// used is the number of characters read, and it is counted even when the number is out of range.
// value is compared only when the status is S::Number.
struct IntCase {
    const char* text;
    S status;
    int64_t value;
    std::size_t used;
};

class CIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(CIntTest, ReadsSignBaseAndStopsAtTheFirstForeignCharacter) {
    const IntCase& c = GetParam();
    const CIntParse p = ParseCInt(c.text);
    EXPECT_EQ(p.status, c.status) << c.text;
    EXPECT_EQ(p.used, c.used) << c.text;
    if (c.status == S::Number) {
        EXPECT_EQ(p.value, c.value) << c.text;
    }
}

// As with %i, a leading 0 means octal and 0x or 0X means hex. Reading stops at the first character
// the base cannot take, so "08" reads 0 using one character and "0x" uses only the zero. Values
// outside the 32-bit int range are OutOfRange. A leading blank or a second sign gives NoNumber
// with nothing used.
INSTANTIATE_TEST_SUITE_P(
    Texts, CIntTest,
    ::testing::Values(IntCase{"1001", S::Number, 1001, 4}, IntCase{"010", S::Number, 8, 3},
                      IntCase{"0x1F", S::Number, 31, 4}, IntCase{"0X1f", S::Number, 31, 4},
                      IntCase{"-12", S::Number, -12, 3}, IntCase{"+7", S::Number, 7, 2},
                      IntCase{"0", S::Number, 0, 1}, IntCase{"08", S::Number, 0, 1}, // octal stops at 8
                      IntCase{"0x", S::Number, 0, 1}, // the x is not part of the number
                      IntCase{"0xg", S::Number, 0, 1}, IntCase{"12abc", S::Number, 12, 2},
                      IntCase{"-0x10", S::Number, -16, 5}, IntCase{"2147483647", S::Number, 2147483647, 10},
                      IntCase{"-2147483648", S::Number, -2147483648LL, 11},
                      IntCase{"2147483648", S::OutOfRange, 0, 10},
                      IntCase{"99999999999999999999999999", S::OutOfRange, 0, 26},
                      IntCase{"0xFFFFFFFFFFFFFFFFFFFF", S::OutOfRange, 0, 22},
                      IntCase{"abc", S::NoNumber, 0, 0}, IntCase{"-", S::NoNumber, 0, 0},
                      IntCase{"+-1", S::NoNumber, 0, 0}, IntCase{"", S::NoNumber, 0, 0},
                      IntCase{" 1", S::NoNumber, 0, 0}));

} // namespace
} // namespace zavo
