/*
 * Tests DialSmoothing::Step, which moves its state an eighth of the way toward each input and
 * returns it. When the state is zero, the next input is taken whole.
 */
#include "monitor/dial_smoothing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zavo {
namespace {

TEST(DialSmoothing, SteadyInputComesOutAtOnce) {
    DialSmoothing s;
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(s.Step(1470.0), 1470.0);
}

// Tracing from 1000 toward 2000 gives 1125, then 1125 + 875/8 = 1234.375, and so on.
TEST(DialSmoothing, StepIsFollowedByAnEighthPerCall) {
    DialSmoothing s;
    s.Step(1000.0);
    double expected = 1000.0;
    for (int i = 1; i <= 30; ++i) {
        expected += (2000.0 - expected) / 8.0;
        EXPECT_NEAR(s.Step(2000.0), expected, 1e-9) << i;
    }
    // After 31 steps the gap is 1000 × (7/8)^31, about 16, which is inside the tolerance of 40.
    EXPECT_NEAR(s.Step(2000.0), 2000.0, 40.0);
}

TEST(DialSmoothing, ZeroStaysZeroAndDecaysToIt) {
    DialSmoothing s;
    EXPECT_EQ(s.Step(0.0), 0.0);
    EXPECT_EQ(s.State(), 0.0);
    EXPECT_DOUBLE_EQ(s.Step(800.0), 800.0);
    // 800 − 800/8 = 700, then 700 − 700/8 = 612.5.
    EXPECT_DOUBLE_EQ(s.Step(0.0), 700.0);
    EXPECT_DOUBLE_EQ(s.Step(0.0), 612.5);
}

} // namespace
} // namespace zavo
