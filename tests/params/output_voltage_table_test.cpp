// An output's curve read backwards, from the voltage to lambda and AFR: the default curves at their
// points and between them, in both output modes, for petrol and for ethanol (a free ratio of 9.00);
// curves that cannot be read backwards; the forward rule of the unit taken there and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "params/output_voltage_table.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"

namespace zavo {
namespace {

constexpr int kEthanolCoef = 900; // "Option" with the ratio of ethanol

ParamImage WithRatio(int afrCoef) {
    ParamImage image = DefaultImage();
    if (afrCoef != kPetrolAfrCoef) SetFieldValue(image, FieldId::FuelType, 0, 0); // "Option"
    SetFieldValue(image, FieldId::AfrCoef, 0, static_cast<uint16_t>(afrCoef));
    return image;
}

OutputCurvePoints CurveWithVolts(std::array<int, 6> millivolts) {
    OutputCurvePoints c = OutputCurveOf(DefaultImage(), 1);
    c.millivolts = millivolts;
    return c;
}

struct ReadingCase {
    int output;
    int afrCoef;
    double millivolts;
    double lambda;
    double afr;
    ReadingLimit limit;
};

// Worked by hand from the default curves. Output 1 works in AFR: 10.0..18.0 AFR over 0.030..5.000 V
// in five equal steps of 1.6 AFR per 0.994 V. Output 2 works in lambda and falls: 0.650, 0.840, 0.920,
// 1.010, 1.180, 2.100 at 0.968, 0.961, 0.895, 0.263, 0.066, 0.030 V.
constexpr double kAfrAt2500 = 13.2 + 482.0 * 1.6 / 994;      // 13.975855
constexpr double kLambdaAt100 = 1.010 + 163.0 / 197 * 0.170; // 1.150660
constexpr double kLambdaAt900 = 0.840 + 61.0 / 66 * 0.080;   // 0.913939

TEST(OutputVoltageTable, ReadsTheDefaultCurvesBackwards) {
    const ReadingCase cases[] = {
        // Output 1 (AFR) at its points: lambda = AFR / 14.70.
        {0, kPetrolAfrCoef, 30, 10.0 / 14.7, 10.0, ReadingLimit::AtFirstPoint},
        {0, kPetrolAfrCoef, 1024, 11.6 / 14.7, 11.6, ReadingLimit::Inside},
        {0, kPetrolAfrCoef, 3012, 14.8 / 14.7, 14.8, ReadingLimit::Inside},
        {0, kPetrolAfrCoef, 5000, 18.0 / 14.7, 18.0, ReadingLimit::AtLastPoint},
        // Between them: 0.527 V is half-way from 0.030 to 1.024 V, so 10.8 AFR.
        {0, kPetrolAfrCoef, 527, 10.8 / 14.7, 10.8, ReadingLimit::Inside},
        // 2.5 V: 13.2 + (2500 - 2018) x 1.6 / 994 = 13.975855 AFR, lambda 0.950738.
        {0, kPetrolAfrCoef, 2500, kAfrAt2500 / 14.7, kAfrAt2500, ReadingLimit::Inside},
        // Outside the curve the unit holds the ends.
        {0, kPetrolAfrCoef, 0, 10.0 / 14.7, 10.0, ReadingLimit::AtFirstPoint},
        // Ethanol: the same AFR axis means other lambdas (14.8 / 9.00 = 1.644444).
        {0, kEthanolCoef, 3012, 14.8 / 9.0, 14.8, ReadingLimit::Inside},
        {0, kEthanolCoef, 2500, kAfrAt2500 / 9.0, kAfrAt2500, ReadingLimit::Inside},
        // Output 2 (lambda, falling) at its points: AFR = lambda x 14.70.
        {1, kPetrolAfrCoef, 895, 0.920, 0.920 * 14.7, ReadingLimit::Inside},
        {1, kPetrolAfrCoef, 263, 1.010, 1.010 * 14.7, ReadingLimit::Inside},
        // Half-way from 0.895 to 0.263 V (0.579 V): half-way from 0.920 to 1.010.
        {1, kPetrolAfrCoef, 579, 0.965, 0.965 * 14.7, ReadingLimit::Inside},
        // 0.5 V: 0.920 + (895 - 500) / 632 x 0.090 = 0.97625.
        {1, kPetrolAfrCoef, 500, 0.97625, 14.350875, ReadingLimit::Inside},
        {1, kEthanolCoef, 500, 0.97625, 8.78625, ReadingLimit::Inside},
        // 0.1 V: 1.010 + (263 - 100) / 197 x 0.170 = 1.150660.
        {1, kPetrolAfrCoef, 100, kLambdaAt100, kLambdaAt100 * 14.7, ReadingLimit::Inside},
        // 0.9 V: 0.840 + (961 - 900) / 66 x 0.080 = 0.913939.
        {1, kPetrolAfrCoef, 900, kLambdaAt900, kLambdaAt900 * 14.7, ReadingLimit::Inside},
        // The falling curve's ends: its highest voltage is its first point, its lowest its last.
        {1, kPetrolAfrCoef, 1000, 0.650, 0.650 * 14.7, ReadingLimit::AtFirstPoint},
        {1, kPetrolAfrCoef, 0, 2.100, 2.100 * 14.7, ReadingLimit::AtLastPoint},
        {1, kEthanolCoef, 0, 2.100, 2.100 * 9.0, ReadingLimit::AtLastPoint},
    };
    for (const ReadingCase& c : cases) {
        const OutputReading r = ReadOutput(OutputCurveOf(WithRatio(c.afrCoef), c.output), c.millivolts);
        const std::string name = "output " + std::to_string(c.output + 1) + " ratio " +
                                 std::to_string(c.afrCoef) + " at " + std::to_string(c.millivolts) + " mV";
        ASSERT_EQ(r.error, InverseError::None) << name;
        EXPECT_NEAR(r.lambda, c.lambda, 1e-9) << name;
        EXPECT_NEAR(r.afr, c.afr, 1e-9) << name;
        EXPECT_EQ(r.limit, c.limit) << name;
    }
}

// What the unit puts out for a lambda, read back, is that lambda, within what one millivolt and the
// unit's 0.1-AFR steps can tell apart on each segment.
TEST(OutputVoltageTable, UndoesTheUnitsOwnRule) {
    for (const int output : {0, 1}) {
        for (const int coef : {kPetrolAfrCoef, kEthanolCoef}) {
            const OutputCurvePoints curve = OutputCurveOf(WithRatio(coef), output);
            const double firstLambda = ReadOutput(curve, curve.millivolts[0]).lambda;
            const double lastLambda = ReadOutput(curve, curve.millivolts[5]).lambda;
            for (int lambda = static_cast<int>(firstLambda * 1000) + 1; lambda < lastLambda * 1000;
                 lambda += 7) {
                const int mv = OutputMillivoltsAt(curve, lambda);
                const OutputReading r = ReadOutput(curve, mv);
                // The slope of the segment the reading lies on, in lambda per millivolt.
                double slope = 0;
                for (int j = 1; j < 6; ++j) {
                    const double l0 = ReadOutput(curve, curve.millivolts[j - 1]).lambda;
                    const double l1 = ReadOutput(curve, curve.millivolts[j]).lambda;
                    if (r.lambda >= std::min(l0, l1) && r.lambda <= std::max(l0, l1))
                        slope = std::max(
                            slope, std::abs((l1 - l0) / (curve.millivolts[j] - curve.millivolts[j - 1])));
                }
                const double afrStep = curve.afrAxis ? 0.1 / (coef * 0.01) : 0.0;
                EXPECT_NEAR(r.lambda, lambda * 0.001, slope * 1.0 + afrStep + 1e-9)
                    << "output " << output + 1 << " ratio " << coef << " lambda " << lambda << " -> " << mv;
            }
        }
    }
}

TEST(OutputVoltageTable, SteppedTableCoversZeroToFiveVolts) {
    const VoltageTable t = SteppedVoltageTable(OutputCurveOf(DefaultImage(), 0), kDefaultTableStepMv);
    ASSERT_EQ(t.error, InverseError::None);
    ASSERT_EQ(t.rows.size(), 51u);
    EXPECT_EQ(t.rows.front().millivolts, 0);
    EXPECT_EQ(t.rows[25].millivolts, 2500);
    EXPECT_NEAR(t.rows[25].lambda, kAfrAt2500 / 14.7, 1e-9);
    EXPECT_NEAR(t.rows[25].afr, kAfrAt2500, 1e-9);
    EXPECT_EQ(t.rows.back().millivolts, 5000);
    EXPECT_NEAR(t.rows.back().afr, 18.0, 1e-9);
    // A step that does not divide 5 V ends at the last whole step.
    const VoltageTable odd = SteppedVoltageTable(OutputCurveOf(DefaultImage(), 0), 300);
    ASSERT_EQ(odd.rows.size(), 17u);
    EXPECT_EQ(odd.rows.back().millivolts, 4800);
}

TEST(OutputVoltageTable, BreakPointsRiseInVoltage) {
    const VoltageTable t = BreakPointTable(OutputCurveOf(DefaultImage(), 1)); // a falling curve
    ASSERT_EQ(t.error, InverseError::None);
    const int volts[] = {30, 66, 263, 895, 961, 968};
    const double lambdas[] = {2.100, 1.180, 1.010, 0.920, 0.840, 0.650};
    ASSERT_EQ(t.rows.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(t.rows[k].millivolts, volts[k]);
        EXPECT_NEAR(t.rows[k].lambda, lambdas[k], 1e-12);
        EXPECT_NEAR(t.rows[k].afr, lambdas[k] * 14.7, 1e-9);
    }
}

TEST(OutputVoltageTable, ShapeOfACurve) {
    struct Case {
        std::array<int, 6> millivolts;
        CurveDirection direction;
        int turnPoint;
        int spanMv;
    };
    const Case cases[] = {
        {{30, 1024, 2018, 3012, 4006, 5000}, CurveDirection::Rising, -1, 4970},
        {{968, 961, 895, 263, 66, 30}, CurveDirection::Falling, -1, 938},
        {{500, 2000, 3500, 3000, 4000, 4500}, CurveDirection::Turning, 3, 4000}, // falls after rising
        {{4500, 4000, 3000, 3500, 2000, 500}, CurveDirection::Turning, 3, 4000}, // rises after falling
        {{500, 2000, 2000, 3000, 4000, 4500}, CurveDirection::Turning, 2, 4000}, // level between 2 and 3
        {{2500, 2500, 2500, 2500, 2500, 2500}, CurveDirection::Turning, 1, 0},
    };
    for (const Case& c : cases) {
        const CurveShape s = ShapeOf(CurveWithVolts(c.millivolts));
        EXPECT_EQ(s.direction, c.direction) << c.millivolts[3];
        EXPECT_EQ(s.turnPoint, c.turnPoint) << c.millivolts[3];
        EXPECT_EQ(s.spanMv(), c.spanMv) << c.millivolts[3];
    }
}

// A voltage of a curve that turns stands for several lambdas: no reading and no table, not a guess.
TEST(OutputVoltageTable, RefusesWhatCannotBeReadBackwards) {
    const OutputCurvePoints turning = CurveWithVolts({500, 2000, 3500, 3000, 4000, 4500});
    EXPECT_EQ(ReadOutput(turning, 3200).error, InverseError::NotMonotonic);
    EXPECT_EQ(SteppedVoltageTable(turning, 100).error, InverseError::NotMonotonic);
    EXPECT_TRUE(SteppedVoltageTable(turning, 100).rows.empty());
    EXPECT_EQ(BreakPointTable(turning).error, InverseError::NotMonotonic);
    EXPECT_EQ(BreakPointTable(CurveWithVolts({500, 2000, 2000, 3000, 4000, 4500})).error,
              InverseError::NotMonotonic);

    // Raw images may hold what the page never lets through.
    OutputCurvePoints axis = OutputCurveOf(DefaultImage(), 0);
    axis.axis = {100, 116, 116, 148, 164, 180};
    EXPECT_EQ(SteppedVoltageTable(axis, 100).error, InverseError::AxisNotIncreasing);
    for (const int coef : {0, 199, 3001, 65535}) {
        OutputCurvePoints ratio = OutputCurveOf(DefaultImage(), 0);
        ratio.afrCoef = coef;
        EXPECT_EQ(ReadOutput(ratio, 2500).error, InverseError::RatioOutOfRange) << coef;
        EXPECT_EQ(BreakPointTable(ratio).error, InverseError::RatioOutOfRange) << coef;
    }
    for (const int step : {-100, 0, 9, 5001}) {
        EXPECT_EQ(SteppedVoltageTable(OutputCurveOf(DefaultImage(), 0), step).error,
                  InverseError::StepOutOfRange)
            << step;
    }
    EXPECT_EQ(SteppedVoltageTable(OutputCurveOf(DefaultImage(), 0), 5000).rows.size(), 2u);
}

// A curve that spans less than 1 V still has a table (the page warns); every voltage outside its
// 0.2 V lies at an end.
TEST(OutputVoltageTable, NarrowCurveStillHasATable) {
    const OutputCurvePoints narrow = CurveWithVolts({2000, 2040, 2080, 2120, 2160, 2200});
    const VoltageTable t = SteppedVoltageTable(narrow, 100);
    ASSERT_EQ(t.error, InverseError::None);
    EXPECT_NEAR(t.rows[19].lambda, 0.650, 1e-12);               // 1.9 V: below the curve, its first point
    EXPECT_NEAR(t.rows[21].lambda, 0.920 + 0.5 * 0.090, 1e-12); // 2.1 V: half-way from point 3 to 4
    EXPECT_NEAR(t.rows[23].lambda, 2.100, 1e-12);
}

} // namespace
} // namespace zavo
