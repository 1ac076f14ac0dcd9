/*
 * Checks the helpers behind the monitor's gauges. ComputeBands splits a gauge's pixel span into
 * three coloured bands from four marks. GaugeFill gives the held fill fraction of a GaugeModel.
 * BarColour and TemperatureColour pick a colour from fixed thresholds. Each test runs a table of
 * cases through one helper and compares the results field by field.
 */
#include "monitor/range_bands.h"

#include <gtest/gtest.h>

#include "monitor/gauge_model.h"

namespace zavo {
namespace {

// The first two widths are truncated and red takes the rest. For marks 50,90,110,200 over 220
// pixels at left 18, the span is 150: blue is 40*220/150 = 58, green is 20*220/150 = 29, and red
// is 220-58-29 = 133, so the bands start at 18, 76 and 105.
TEST(RangeBands, WidthsForGivenGauges) {
    struct Case {
        std::array<uint16_t, 4> marks;
        int left;
        int width;
        BandBox blue, green, red;
    } const cases[] = {
        {{50, 90, 110, 200}, 18, 220, {18, 58}, {76, 29}, {105, 133}},
        {{100, 120, 140, 180}, 18, 220, {18, 55}, {73, 55}, {128, 110}},
        {{50, 90, 110, 200}, 0, 300, {0, 80}, {80, 40}, {120, 180}},
        {{50, 90, 110, 200}, 10, 1000, {10, 266}, {276, 133}, {409, 601}},
        {{25, 25, 400, 400}, 18, 220, {18, 0}, {18, 220}, {238, 0}},
        {{100, 100, 100, 100}, 18, 220, {18, 0}, {18, 0}, {18, 220}}, // empty span counts as 1
        {{50, 90, 110, 200}, 18, 0, {18, 0}, {18, 0}, {18, 0}},
        {{0, 0, 65535, 65535}, 0, 220, {0, 0}, {0, 220}, {220, 0}},
        // Marks out of order stay inside the gauge.
        {{200, 90, 110, 50}, 18, 220, {18, 0}, {18, 220}, {238, 0}},
        {{50, 150, 100, 200}, 18, 220, {18, 146}, {164, 0}, {164, 74}},
        {{50, 300, 400, 200}, 18, 220, {18, 220}, {238, 0}, {238, 0}},
    };
    for (const auto& c : cases) {
        const BandRow row = ComputeBands(c.marks, c.left, c.width);
        EXPECT_EQ(row.bands[0], c.blue)
            << c.marks[0] << "," << c.marks[1] << "," << c.marks[2] << "," << c.marks[3] << " w=" << c.width;
        EXPECT_EQ(row.bands[1], c.green) << c.marks[1] << " w=" << c.width;
        EXPECT_EQ(row.bands[2], c.red) << c.marks[2] << " w=" << c.width;
        // The three bands always tile the gauge exactly.
        EXPECT_EQ(row.bands[0].left, c.left);
        // Checked in every case, reversed marks included, so the red band's right edge meets the
        // gauge's right edge.
        EXPECT_EQ(row.bands[2].left + row.bands[2].width, c.left + c.width);
        for (const BandBox& b : row.bands) EXPECT_GE(b.width, 0);
    }
}

// Fill is (progress - minimum)/(maximum - minimum), held to 0..1. With equal bounds, a progress at
// or above them reads 1 and one below reads 0. Reversed bounds with progress above both also read
// 1.
TEST(GaugeModel, FillIsHeldWithinTheGauge) {
    struct Case {
        GaugeModel gauge;
        double fill;
    } const cases[] = {
        {{50, 200, 147, kBlue}, (147 - 50) / 150.0},
        {{50, 200, 10, kBlue}, 0.0},
        {{50, 200, 1000, kRed}, 1.0},
        {{0, 1000, 780, kAqua}, 0.78},
        {{100, 100, 100, kRed}, 1.0},
        {{100, 100, 99, kRed}, 0.0},
        {{200, 50, 300, kRed}, 1.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(GaugeFill(c.gauge), c.fill) << c.gauge.progress;
}

// Below the second mark a bar is blue; from it up to below the third it is dark green; from the
// third on it is fuchsia. Temperatures below 700 are yellow, 700 to 849 aqua, and 850 and up red.
TEST(GaugeModel, ColourRules) {
    const std::array<uint16_t, 4> lind = {50, 90, 110, 200};
    EXPECT_EQ(BarColour(89, lind), kBlue);
    EXPECT_EQ(BarColour(90, lind), kDarkGreen);
    EXPECT_EQ(BarColour(109, lind), kDarkGreen);
    EXPECT_EQ(BarColour(110, lind), kFuchsia);
    EXPECT_EQ(BarColour(0, lind), kBlue);
    EXPECT_EQ(TemperatureColour(0), kYellow);
    EXPECT_EQ(TemperatureColour(699), kYellow);
    EXPECT_EQ(TemperatureColour(700), kAqua);
    EXPECT_EQ(TemperatureColour(849), kAqua);
    EXPECT_EQ(TemperatureColour(850), kRed);
    EXPECT_EQ(TemperatureColour(65535), kRed);
}

} // namespace
} // namespace zavo
