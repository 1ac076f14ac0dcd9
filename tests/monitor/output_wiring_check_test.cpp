// The wiring check: the outputs' voltages of a monitor block taken back through the default curves to
// lambda, beside the measured lambda.
#include <gtest/gtest.h>

#include "monitor/measuring.h"
#include "monitor/output_wiring_check.h"
#include "params/param_defaults.h"

namespace zavo {
namespace {

MonitorValues Block(int lambda1000, int out1HalfMv, int out2HalfMv, uint8_t state = kControllerNoState) {
    MonitorValues v;
    v.lambda = lambda1000;
    v.out1 = static_cast<uint16_t>(out1HalfMv);
    v.out2 = static_cast<uint16_t>(out2HalfMv);
    v.state = state;
    return v;
}

TEST(OutputWiringCheck, OutputsBackToLambdaBesideTheMeasurement) {
    const ParamImage image = DefaultImage();
    const OutputCurvePoints out1 = OutputCurveOf(image, 0);
    const OutputCurvePoints out2 = OutputCurveOf(image, 1);
    const struct {
        const OutputCurvePoints* curve;
        int output;
        MonitorValues block;
        const char* text;
    } cases[] = {
        // 2.5 V on output 1: 13.975855 AFR / 14.70 = 0.950738, measured 0.940.
        {&out1, 0, Block(940, 5000, 0), "Lambda 0.951 (+0.011)"},
        // 0.5 V on output 2: 0.97625, measured 0.990.
        {&out2, 1, Block(990, 0, 1000), "Lambda 0.976 (-0.014)"},
        // At the curves' ends the reading is a bound.
        {&out1, 0, Block(600, 60, 0), "Lambda <=0.680 (+0.080)"},
        {&out2, 1, Block(2500, 0, 0), "Lambda >=2.100 (-0.400)"},
        // Warming up (a placeholder lambda) and air: nothing to compare with.
        {&out1, 0, Block(0, 5000, 0, kControllerWarmingUp), "Lambda 0.951"},
        {&out1, 0, Block(10000, 10000, 0), "Lambda >=1.224"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputLambdaText(OutputAsLambda(*c.curve, c.block, c.output)), c.text) << c.text;
    const OutputLambda r = OutputAsLambda(out2, Block(990, 0, 1000), 1);
    EXPECT_TRUE(r.compared);
    EXPECT_NEAR(r.lambda, 0.97625, 1e-9);
    EXPECT_NEAR(r.difference, 0.97625 - 0.990, 1e-9);
}

TEST(OutputWiringCheck, CurveThatTurnsGivesNoLambda) {
    OutputCurvePoints curve = OutputCurveOf(DefaultImage(), 0);
    curve.millivolts = {500, 2000, 3500, 3000, 4000, 4500};
    const OutputLambda r = OutputAsLambda(curve, Block(1000, 6400, 0), 0);
    EXPECT_EQ(r.error, InverseError::NotMonotonic);
    EXPECT_FALSE(r.compared);
    EXPECT_EQ(OutputLambdaText(r), "Lambda ?");
}

} // namespace
} // namespace zavo
