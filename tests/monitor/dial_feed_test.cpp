#include "monitor/dial_feed.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

BarGraphSettings Defaults() {
    BarGraphSettings b;
    b.lind = {50, 90, 110, 200};
    b.aind = {100, 120, 140, 180};
    return b;
}

MonitorValues Live(int lambda, uint16_t afr) {
    MonitorValues v;
    v.lambda = lambda;
    v.afr = afr;
    return v;
}

TEST(DialFeed, LambdaViewUsesLindSet) {
    DialFeed feed;
    const DialInput in = feed.Next(DialView::Lambda, Defaults(), Live(1000, 147), 2);
    EXPECT_DOUBLE_EQ(in.minimum, 0.5);
    EXPECT_DOUBLE_EQ(in.maximum, 2.0);
    EXPECT_DOUBLE_EQ(in.value, 1.0);
    EXPECT_TRUE(in.active);
    ASSERT_EQ(in.rangeCount, 3);
    EXPECT_NEAR(in.ranges[0].end, 40 * 0.01 / 1.5, 1e-12);
    EXPECT_NEAR(in.ranges[1].start, 40 * 0.01 / 1.5, 1e-12);
    EXPECT_NEAR(in.ranges[1].end, 0.4, 1e-12);
    EXPECT_DOUBLE_EQ(in.ranges[0].start, 0.0);
    EXPECT_DOUBLE_EQ(in.ranges[2].end, 1.0);
    EXPECT_EQ(in.ranges[0].colour, kBlue);
    EXPECT_EQ(in.ranges[1].colour, kDarkGreen);
    EXPECT_EQ(in.ranges[2].colour, kFuchsia);
}

TEST(DialFeed, AfrViewUsesAindSet) {
    DialFeed feed;
    const DialInput in = feed.Next(DialViewFromIndex(1), Defaults(), Live(1000, 147), 2);
    EXPECT_DOUBLE_EQ(in.minimum, 10.0);
    EXPECT_DOUBLE_EQ(in.maximum, 18.0);
    EXPECT_NEAR(in.value, 14.7, 1e-12);
    EXPECT_NEAR(in.ranges[0].end, 0.25, 1e-12);
    EXPECT_NEAR(in.ranges[1].end, 0.5, 1e-12);
}

TEST(DialFeed, ViewIndexOtherThanOneIsLambda) {
    EXPECT_EQ(DialViewFromIndex(0), DialView::Lambda);
    EXPECT_EQ(DialViewFromIndex(-1), DialView::Lambda);
    EXPECT_EQ(DialViewFromIndex(2), DialView::Lambda);
}

TEST(DialFeed, EmptyScaleGetsAWidthOfOne) {
    BarGraphSettings b = Defaults();
    b.lind = {100, 100, 100, 100};
    b.aind = {150, 120, 140, 100}; // beginning above the ending
    DialFeed feed;
    const DialInput lambda = feed.Next(DialView::Lambda, b, Live(1000, 147), 2);
    EXPECT_DOUBLE_EQ(lambda.minimum, 0.0);
    EXPECT_DOUBLE_EQ(lambda.maximum, 1.0);
    EXPECT_DOUBLE_EQ(lambda.ranges[0].end, 0.0);
    const DialInput afr = feed.Next(DialView::Afr, b, Live(1000, 147), 2);
    EXPECT_DOUBLE_EQ(afr.minimum, 9.0);
    EXPECT_DOUBLE_EQ(afr.maximum, 10.0);
    EXPECT_NEAR(afr.ranges[0].end, -3.0, 1e-12); // the dial keeps such bands on its scale
}

TEST(DialFeed, ActiveOnlyWithAUnitAndNoFreeAir) {
    struct Case {
        int linkState;
        uint16_t afr;
        bool active;
    } const cases[] = {{0, 147, false}, {1, 147, true},    {2, 147, true},
                       {2, 9999, true}, {2, 10000, false}, {1, 65535, false}};
    for (const Case& c : cases) {
        DialFeed feed;
        for (DialView view : {DialView::Lambda, DialView::Afr})
            EXPECT_EQ(feed.Next(view, Defaults(), Live(1000, c.afr), c.linkState).active, c.active)
                << c.linkState << " " << c.afr;
    }
}

TEST(DialFeed, EachViewKeepsItsOwnFilter) {
    DialFeed feed;
    feed.Next(DialView::Lambda, Defaults(), Live(1000, 147), 2);
    feed.Next(DialView::Lambda, Defaults(), Live(1000, 147), 2);
    // The AFR filter has seen nothing yet: it starts at the live value, not at the lambda one.
    EXPECT_NEAR(feed.Next(DialView::Afr, Defaults(), Live(1000, 147), 2).value, 14.7, 1e-12);
    // Back on lambda, a step is followed by an eighth.
    EXPECT_NEAR(feed.Next(DialView::Lambda, Defaults(), Live(1800, 147), 2).value, 1.1, 1e-12);
    EXPECT_DOUBLE_EQ(feed.Smoothing(DialView::Afr).State(), 147.0 * 7.0);
}

TEST(DialFeed, OlderUnitsLambdaArrivesAlreadyScaled) {
    DialFeed feed;
    // 147 from an older unit is taken over as 1470 by the decode.
    EXPECT_NEAR(feed.Next(DialView::Lambda, Defaults(), Live(1470, 220), 2).value, 1.47, 1e-12);
}

} // namespace
} // namespace zavo
