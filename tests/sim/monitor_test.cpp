// The live monitor block of the simulated unit: an engine warming up, then lambda around 1.0, with
// outputs from the unit's own curves and its settings signature.
#include <gtest/gtest.h>

#include "sim/output_curve.h"
#include "sim/sim_unit.h"
#include "sim/unit_image.h"
#include "sim_test_util.h"

namespace zavo {
namespace {

using namespace test;
using namespace sim_command;
using namespace monitor_field;

uint16_t Word(const std::vector<uint8_t>& block, int offset) {
    // Reads the 16-bit word at a byte offset of the block through LoadWord.
    return LoadWord(block.data() + offset);
}

TEST(SimMonitor, WarmsUpThroughTheControllerStatesInOrder) {
    SimUnit unit;
    std::vector<int> states;
    // Indexed by state number, with room for states 0 to 5. Each slot holds the time the state was
    // first seen, or -1 until then.
    std::vector<int> firstSeenMs(6, -1);
    int lastTemperature = 0;
    int hottestBeforeReady = 0;
    // Samples every 100 ms from 0 to 20000, which is 201 readings.
    for (int t = 0; t <= 20000; t += 100) {
        const auto block = ReadMonitor(unit);
        ASSERT_EQ(block.size(), 64u);
        const int state = block[kState];
        // Only a change of state is recorded, so the expected 1 to 5 shows that no state is
        // skipped or revisited.
        if (states.empty() || states.back() != state) states.push_back(state);
        if (firstSeenMs[static_cast<std::size_t>(state)] < 0)
            firstSeenMs[static_cast<std::size_t>(state)] = t;
        lastTemperature = Word(block, kTemperature);
        if (state == kStateWarmingUp) {
            EXPECT_GE(block[kGlow], 99) << "full heater power while warming up, t=" << t;
            EXPECT_EQ(Word(block, kLambda), 0) << "no lambda before the sensor is ready";
            hottestBeforeReady = std::max(hottestBeforeReady, lastTemperature);
        }
        unit.Advance(100);
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(firstSeenMs[1], 0);
    // State 5 must first appear after 2000 ms and before 10000 ms.
    EXPECT_GT(firstSeenMs[5], 2000) << "warming up takes seconds";
    EXPECT_LT(firstSeenMs[5], 10000);
    // The sensor must reach at least 600 while warming up. It then ends within 15 of
    // kSensorWorkingC.
    EXPECT_GE(hottestBeforeReady, 600);
    EXPECT_NEAR(lastTemperature, EngineModel::kSensorWorkingC, 15) << "regulated to the working temperature";
}

TEST(SimMonitor, RunningValuesStayInTheirRanges) {
    SimUnit unit;
    WarmUp(unit, 12000);
    int lambdaMin = 100000, lambdaMax = 0;
    for (int i = 0; i < 200; ++i) {
        unit.Advance(50);
        const auto block = ReadMonitor(unit);
        ASSERT_EQ(block.size(), 64u);
        ASSERT_EQ(block[kState], kStateRunning);
        const int lambda = Word(block, kLambda);
        lambdaMin = std::min(lambdaMin, lambda);
        lambdaMax = std::max(lambdaMax, lambda);
        // Integer arithmetic: a lambda of 1000 gives an AFR of 1000 * 1470 / 10000 = 147.
        EXPECT_EQ(Word(block, kAfr), lambda * 1470 / 10000) << "AFR = lambda x stoichiometric ratio";
        EXPECT_GT(block[kGlow], 5);
        EXPECT_LT(block[kGlow], 90);
        EXPECT_NEAR(Word(block, kBattery), 13800, 100);
        EXPECT_NEAR(Word(block, kPotentiometer), 2500, 10);
        EXPECT_EQ(block[kCorrection], 100) << "the default correction table is flat";
        EXPECT_EQ(Word(block, kAfrRatio), 1470);
        EXPECT_EQ(block[kCjIdent] & 0xF8, 0x60) << "a genuine sensor chip";
        EXPECT_EQ(block[kCjDiag], kSimCjDiagNoFailure);
        EXPECT_EQ(Word(block, kO2), OxygenFromLambda(lambda));
    }
    EXPECT_GT(lambdaMin, 900);
    EXPECT_LT(lambdaMax, 1100);
    // Lambda stays between 900 and 1100 over the 200 samples, but its span must exceed 30.
    EXPECT_GT(lambdaMax - lambdaMin, 30) << "lambda moves with the engine";
}

TEST(SimMonitor, IdentifiesItsFirmwareAndKey) {
    SimUnit unit;
    const auto block = ReadMonitor(unit);
    ASSERT_EQ(block.size(), 64u);
    EXPECT_EQ(Word(block, kKey), 1001);
    EXPECT_NE(block[kFirmware], 0) << "byte 2 zero would read as an unknown firmware";
    // The fourth firmware byte must be 'S'.
    EXPECT_EQ(block[kFirmware + 3], 'S');
}

TEST(SimMonitor, OutputsHoldTheirInitialVoltageUntilTheSensorMeasures) {
    SimUnit unit;
    const auto cold = ReadMonitor(unit);
    EXPECT_EQ(Word(cold, kOut1), 2 * 2500); // OutInit in units of 0.5 mV
    EXPECT_EQ(Word(cold, kOut2), 2 * 1500);
    WarmUp(unit);
    const auto warm = ReadMonitor(unit);
    const int lambda = Word(warm, kLambda);
    // Output 1 follows an AFR curve, output 2 a lambda curve (the defaults).
    const int afrAxis[] = {100, 116, 132, 148, 164, 180};
    const int afrVolts[] = {30, 1024, 2018, 3012, 4006, 5000};
    const int lambdaAxis[] = {650, 840, 920, 1010, 1180, 2100};
    const int lambdaVolts[] = {968, 961, 895, 263, 66, 30};
    // The outputs are twice the curve value. If AfrTimes10 gives 148, the AFR curve yields 3012
    // and kOut1 holds 6024.
    EXPECT_EQ(Word(warm, kOut1), 2 * InterpolateCurve(afrAxis, afrVolts, 6, AfrTimes10(lambda, 1470)));
    EXPECT_EQ(Word(warm, kOut2), 2 * InterpolateCurve(lambdaAxis, lambdaVolts, 6, lambda));
}

TEST(SimMonitor, ReportsTheSignatureOfItsMemory) {
    SimUnit unit;
    const auto before = ReadMonitor(unit);
    // The signature is computed over the unit's RAM image.
    EXPECT_EQ(Word(before, kSignature), UnitSettingsSignature(unit.memory().ram()));
    Ask(unit, Request(kWriteParams, unit_field::kAfrCoef, {0x10, 0x04}));
    const auto after = ReadMonitor(unit);
    EXPECT_EQ(Word(after, kSignature), UnitSettingsSignature(unit.memory().ram()));
    EXPECT_NE(Word(after, kSignature), Word(before, kSignature));
    // The bytes 0x10 then 0x04 read back as 0x0410, low byte first, and the monitor shows this
    // ratio at once.
    EXPECT_EQ(Word(after, kAfrRatio), 0x0410) << "the new ratio is in use at once";
}

TEST(SimMonitor, PartialRangeAnswersThoseBytes) {
    SimUnit unit;
    WarmUp(unit);
    const auto whole = ReadMonitor(unit);
    // Reads 12 bytes from offset 52. The answer echoes 52 as its value, and payload offset 4
    // matches the word at block offset 56.
    const auto frames = Ask(unit, Request(kReadMonitor, 52, CountPayload(12)));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].value, 52);
    ASSERT_EQ(frames[0].payload.size(), 12u);
    EXPECT_EQ(frames[0].payload[0], whole[52]);                  // state
    EXPECT_EQ(LoadWord(&frames[0].payload[4]), Word(whole, 56)); // programming counter
}

TEST(SimMonitor, SameSeedRepeatsDifferentSeedDiffers) {
    SimConfig other;
    other.seed = 99;
    // a and b share the default seed, and c uses seed 99.
    SimUnit a, b, c(other);
    for (SimUnit* u : {&a, &b, &c}) WarmUp(*u);
    EXPECT_EQ(a.Monitor(), b.Monitor());
    EXPECT_NE(a.Monitor(), c.Monitor());
}

TEST(SimMonitor, CalibratesInAirOnItsOwnOnceReady) {
    SimUnit unit;
    const uint16_t factory = unit.memory().Word(unit_field::kAirCalib);
    const uint16_t signature = UnitSettingsSignature(unit.memory().ram());
    // If the factory value already differs from 256, the seed loop is skipped.
    bool changedSomewhere = factory != 256;
    // Tries seeds 1 to 5 until one warm-up moves the air calibration off 256. Each result must
    // stay within 8 of 256, with flash equal to RAM afterwards.
    for (uint32_t seed = 1; seed <= 5 && !changedSomewhere; ++seed) {
        SimConfig config;
        config.seed = seed;
        SimUnit u(config);
        WarmUp(u);
        changedSomewhere = u.memory().Word(unit_field::kAirCalib) != 256;
        EXPECT_NEAR(u.memory().Word(unit_field::kAirCalib), 256, 8);
        EXPECT_EQ(u.memory().flash(), u.memory().ram()) << "kept in flash by the unit itself";
    }
    EXPECT_TRUE(changedSomewhere);
    WarmUp(unit);
    // Warming up the first unit leaves the settings signature unchanged, so the calibration word
    // is not covered by it.
    EXPECT_EQ(UnitSettingsSignature(unit.memory().ram()), signature) << "not a setting";
}

TEST(SimMonitor, CountersInTheTestWords) {
    SimUnit unit;
    for (int i = 0; i < 3; ++i) Ask(unit, Request(kIdentify, 0));
    const auto block = ReadMonitor(unit);
    // After three identify requests, this read is the fourth request seen, while three answers
    // have been sent so far.
    EXPECT_EQ(Word(block, kTestWords), 4) << "requests seen, this one included";
    EXPECT_EQ(Word(block, kTestWords + 2), 3) << "answers sent before this one";
}

} // namespace
} // namespace zavo
