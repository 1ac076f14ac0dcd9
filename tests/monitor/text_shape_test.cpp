#include "monitor/text_shape.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "monitor/gauge_model.h"

namespace zavo {
namespace {

TEST(DigitShape, OnlyTheDigitsAreAlike) {
    struct Case {
        std::string_view text;
        std::string_view shape;
    };
    const Case cases[] = {
        {"", ""},
        {"Lambda= 0.987", "Lambda= 0.000"},
        {"T=  812 °C", "T=  000 °C"}, // UTF-8 bytes beyond ASCII stay as they are
        {"-12.5", "-00.0"},           // the sign is no digit
        {"O2= ---", "O0= ---"},       // a digit in a caption counts like any other
        {"AFR 14,70", "AFR 00,00"},   // the decimal comma stays
        {"\xD0\x9F 9", "\xD0\x9F 0"}, // Cyrillic letters are not digits
        {std::string_view("1\0"
                          "2",
                          3),
         std::string_view("0\0"
                          "0",
                          3)},
    };
    for (const Case& c : cases) EXPECT_EQ(DigitShape(c.text), c.shape) << c.text;
    // Values that differ only in their digits share a shape; another length or sign does not.
    EXPECT_EQ(DigitShape("Lambda= 1.002"), DigitShape("Lambda= 0.999"));
    EXPECT_NE(DigitShape("T= 99 °C"), DigitShape("T= 100 °C"));
    EXPECT_NE(DigitShape("-1.0"), DigitShape("11.0"));
}

TEST(GaugeFilledPixels, WholePixelsOfTheHeldProgress) {
    struct Case {
        int minimum;
        int maximum;
        int progress;
        int length;
        int filled;
    };
    const Case cases[] = {
        {0, 100, 50, 120, 60},
        {0, 100, 0, 120, 0},
        {0, 100, 100, 120, 120},
        {0, 100, 150, 120, 120},
        {0, 100, -5, 120, 0},
        {500, 2000, 1000, 300, 100},
        {0, 1000, 8, 120, 0},
        {0, 1000, 9, 120, 1}, // less than a pixel: nothing to repaint
        {100, 100, 100, 120, 0},
        {100, 50, 70, 120, 0}, // empty or reversed range
        {0, 100, 50, 0, 0},
        {0, 100, 50, -3, 0},                           // no bar
        {INT32_MIN, INT32_MAX, INT32_MAX, 1000, 1000}, // the int limits do not overflow
        {INT32_MIN, INT32_MAX, 0, 1000, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GaugeFilledPixels(c.minimum, c.maximum, c.progress, c.length), c.filled)
            << c.minimum << ".." << c.maximum << " at " << c.progress << " over " << c.length;
}

} // namespace
} // namespace zavo
