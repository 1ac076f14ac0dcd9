// The unit's output stage: six-point curves, potentiometer correction and the output filter.
#include <gtest/gtest.h>

#include "sim/output_curve.h"
#include "sim/unit_image.h"

namespace zavo {
namespace {

// Each case traces the rising six-point curve: 108 lies half way from 100 to 116, so 30 + (1024 -
// 30) * 8 / 16 = 527. At 147 the step 2018 + 994 * 15 / 16 truncates 931.875 to give 2949. Inputs
// at or beyond either end of the axis hold that end's volts.
TEST(SimOutputCurve, InterpolatesAndHoldsTheEnds) {
    const int axis[] = {100, 116, 132, 148, 164, 180};
    const int volts[] = {30, 1024, 2018, 3012, 4006, 5000};
    struct Case {
        int x;
        int expected;
    };
    const Case cases[] = {{0, 30},     {100, 30},   {108, 527},  {116, 1024}, {147, 2949},
                          {179, 4937}, {180, 5000}, {181, 5000}, {-5, 30},    {100000, 5000}};
    for (const auto& c : cases) EXPECT_EQ(InterpolateCurve(axis, volts, 6, c.x), c.expected) << c.x;
}

TEST(SimOutputCurve, FallingCurveAndFlatSteps) {
    const int axis[] = {650, 840, 920, 1010, 1180, 2100};
    const int volts[] = {968, 961, 895, 263, 66, 30};
    // Between 920 and 1010 the volts fall, and the expression truncates toward zero: -632 * 80 /
    // 90 is -561, so the expected value is 334.
    EXPECT_EQ(InterpolateCurve(axis, volts, 6, 1000), 895 + (263 - 895) * 80 / 90);
    const int flat[] = {0, 0, 0, 0, 0, 0}; // an axis that does not increase never divides by zero
    // On a flat axis an input at the first point gives the first volts and one above it gives the
    // last; a count of zero gives 0.
    EXPECT_EQ(InterpolateCurve(flat, volts, 6, 0), 968);
    EXPECT_EQ(InterpolateCurve(flat, volts, 6, 1), 30);
    EXPECT_EQ(InterpolateCurve(axis, volts, 0, 1000), 0);
}

TEST(SimOutputCurve, AfrFromLambda) {
    // Each result is lambda times the coefficient divided by 10000, truncated: 850 * 1550 / 10000
    // is 131.75, which is reported as 131.
    EXPECT_EQ(AfrTimes10(1000, 1470), 147);
    EXPECT_EQ(AfrTimes10(850, 1550), 131);
    EXPECT_EQ(AfrTimes10(0, 1470), 0);
}

// Builds the default image with every point of the correction table at kSimCorCor set to one
// percentage and the correction mode set to corMode.
UnitImage WithCorrection(int corMode, int percentAtPot) {
    UnitImage image = FreshUnitImage();
    for (int j = 0; j < unit_field::kCurvePoints; ++j)
        image[static_cast<std::size_t>(unit_field::kSimCorCor + j)] = static_cast<uint8_t>(percentAtPot);
    image[unit_field::kCorMode] = static_cast<uint8_t>(corMode);
    return image;
}

TEST(SimOutputStage, PotentiometerCorrectionByMode) {
    const UnitImage plain = WithCorrection(0, 100);
    OutputStage reference;
    reference.Update(plain, true, 1000, 2500, 10);
    const int out1 = reference.outputMv(0);
    const int out2 = reference.outputMv(1);
    struct Case {
        int mode;
        bool first;
        bool second;
    };
    // Mode 1 halves only output 1, mode 2 only output 2 and mode 3 both, each compared with the
    // uncorrected mode-0 run at 100 %.
    const Case cases[] = {{1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        OutputStage stage;
        stage.Update(WithCorrection(c.mode, 50), true, 1000, 2500, 10);
        EXPECT_EQ(stage.correctionPercent(), 50);
        EXPECT_EQ(stage.outputMv(0), c.first ? out1 / 2 : out1) << c.mode;
        EXPECT_EQ(stage.outputMv(1), c.second ? out2 / 2 : out2) << c.mode;
    }
    // Mode 0 corrects the lambda the curves see: 110 % of lambda 1.000 is 1.100.
    OutputStage input;
    input.Update(WithCorrection(0, 110), true, 1000, 2500, 10);
    OutputStage lean;
    lean.Update(plain, true, 1100, 2500, 10);
    EXPECT_EQ(input.outputMv(0), lean.outputMv(0));
    EXPECT_EQ(input.outputMv(1), lean.outputMv(1));
}

TEST(SimOutputStage, FilterFollowsWithItsTimeConstant) {
    UnitImage image = FreshUnitImage();
    image[unit_field::kOutFlt] = 10; // 100 ms on output 1
    OutputStage stage;
    stage.Reset(image);
    EXPECT_EQ(stage.outputMv(0), 2500);
    EXPECT_EQ(stage.outputMv(1), 1500);
    stage.Update(image, true, 1000, 2500, 100);
    const int target0 = 2949; // lambda 1.000 on the default AFR curve
    // One 100 ms step against the 100 ms constant lands half way from the reset value 2500 toward
    // the target.
    EXPECT_NEAR(stage.outputMv(0), 2500 + (target0 - 2500) / 2, 2) << "half way after one time constant step";
    EXPECT_EQ(stage.outputMv(1), 334) << "no filter on output 2";
    // A further 100 steps of 10 ms settle output 1 within 1 mV of its target.
    for (int i = 0; i < 100; ++i) stage.Update(image, true, 1000, 2500, 10);
    EXPECT_NEAR(stage.outputMv(0), target0, 1);
}

TEST(SimOutputStage, ClampsToTheOutputRange) {
    UnitImage image = WithCorrection(3, 250);
    OutputStage stage;
    // A correction of 250 % on both outputs at lambda 1.200 drives output 1 past its range, so it
    // is held at kSimOutputMaxMv.
    stage.Update(image, true, 1200, 2500, 10);
    EXPECT_EQ(stage.outputMv(0), kSimOutputMaxMv);
}

} // namespace
} // namespace zavo
