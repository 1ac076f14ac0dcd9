#include "monitor/dial_feed.h"

#include <gtest/gtest.h>

#include "monitor/dial_scale.h"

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
    const DialInput in = feed.Next(DialView::Lambda, Defaults(), Live(1000, 147), true);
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
    const DialInput in = feed.Next(DialViewFromIndex(1), Defaults(), Live(1000, 147), true);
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
    const DialInput lambda = feed.Next(DialView::Lambda, b, Live(1000, 147), true);
    EXPECT_DOUBLE_EQ(lambda.minimum, 0.0);
    EXPECT_DOUBLE_EQ(lambda.maximum, 1.0);
    EXPECT_DOUBLE_EQ(lambda.ranges[0].end, 0.0);
    const DialInput afr = feed.Next(DialView::Afr, b, Live(1000, 147), true);
    EXPECT_DOUBLE_EQ(afr.minimum, 9.0);
    EXPECT_DOUBLE_EQ(afr.maximum, 10.0);
    EXPECT_NEAR(afr.ranges[0].end, -3.0, 1e-12); // the dial keeps such bands on its scale
}

TEST(DialFeed, ActiveOnlyWithLiveValuesOfAMeasuringSensorAndNoFreeAir) {
    struct Case {
        bool live;
        uint8_t state;
        uint16_t afr;
        bool active;
    } const cases[] = {
        {false, 0, 147, false},  {true, 0, 147, true},    {true, 5, 147, true},  {true, 5, 9999, true},
        {true, 5, 10000, false}, {true, 0, 65535, false}, {true, 2, 147, false}, {false, 5, 147, false},
        {true, 1, 147, false},   {true, 4, 147, false},   {true, 6, 147, true},
    };
    for (const Case& c : cases) {
        DialFeed feed;
        MonitorValues v = Live(1000, c.afr);
        v.state = c.state;
        v.cjIdent = 0x63;
        for (DialView view : {DialView::Lambda, DialView::Afr})
            EXPECT_EQ(feed.Next(view, Defaults(), v, c.live).active, c.active)
                << c.live << " state " << int{c.state} << " afr " << c.afr;
    }
}

// While the controller starts up the unit sends lambda 0: the needle rests below the scale's start
// instead of showing the rich end as a reading, and the first real value is shown at once.
TEST(DialFeed, ParksTheNeedleWhileTheSensorDoesNotMeasure) {
    DialFeed feed;
    MonitorValues v = Live(1000, 147);
    v.state = 5;
    v.cjIdent = 0x63;
    for (int i = 0; i < 10; ++i) feed.Next(DialView::Lambda, Defaults(), v, true);
    MonitorValues warming = Live(0, 0);
    warming.state = 2;
    for (DialView view : {DialView::Lambda, DialView::Afr}) {
        const DialInput in = feed.Next(view, Defaults(), warming, true);
        EXPECT_FALSE(in.active);
        EXPECT_NEAR((in.value - in.minimum) / (in.maximum - in.minimum), kDialNeedleMin, 1e-12);
        EXPECT_DOUBLE_EQ(feed.Smoothing(view).State(), 0.0);
    }
    // A chip that does not identify itself measures nothing either.
    MonitorValues badChip = Live(1000, 147);
    badChip.state = 5;
    badChip.cjIdent = 0x13;
    EXPECT_FALSE(feed.Next(DialView::Lambda, Defaults(), badChip, true).active);
    // Measuring again: the first reading at once, not a sweep up from the rest.
    v.lambda = 1200;
    EXPECT_NEAR(feed.Next(DialView::Lambda, Defaults(), v, true).value, 1.2, 1e-12);
}

// Offline the dial keeps the last reading, greyed (the printout and the screen show what was last
// measured, never as live).
TEST(DialFeed, NotLiveKeepsTheLastReadingGreyed) {
    DialFeed feed;
    const MonitorValues v = Live(1100, 160);
    feed.Next(DialView::Lambda, Defaults(), v, true);
    const DialInput offline = feed.Next(DialView::Lambda, Defaults(), v, false);
    EXPECT_FALSE(offline.active);
    EXPECT_NEAR(offline.value, 1.1, 1e-12);
}

TEST(DialFeed, EachViewKeepsItsOwnFilter) {
    DialFeed feed;
    feed.Next(DialView::Lambda, Defaults(), Live(1000, 147), true);
    feed.Next(DialView::Lambda, Defaults(), Live(1000, 147), true);
    // The AFR filter has seen nothing yet: it starts at the live value, not at the lambda one.
    EXPECT_NEAR(feed.Next(DialView::Afr, Defaults(), Live(1000, 147), true).value, 14.7, 1e-12);
    // Back on lambda, a step is followed by an eighth.
    EXPECT_NEAR(feed.Next(DialView::Lambda, Defaults(), Live(1800, 147), true).value, 1.1, 1e-12);
    EXPECT_DOUBLE_EQ(feed.Smoothing(DialView::Afr).State(), 147.0 * 7.0);
}

TEST(DialFeed, OlderUnitsLambdaArrivesAlreadyScaled) {
    DialFeed feed;
    // 147 from an older unit is taken over as 1470 by the decode.
    EXPECT_NEAR(feed.Next(DialView::Lambda, Defaults(), Live(1470, 220), true).value, 1.47, 1e-12);
}

} // namespace
} // namespace zavo
