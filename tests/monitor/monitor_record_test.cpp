/*
 * Tests DecodeMonitorValues, which reads a MonitorRecord into MonitorValues from fixed offsets,
 * with words low byte first. It also tests LiveValuesOf, which scales those values for the table
 * markers and flags whether they are live and measured. The two meet in the lambda value: it is
 * scaled at decode time by the unit's key, then divided again for the markers.
 */
#include "monitor/monitor_record.h"

#include <gtest/gtest.h>

#include "monitor/live_values.h"
#include "monitor/measuring.h"
#include "monitor_test_block.h"

namespace zavo {
namespace {

TEST(MonitorRecord, TakesEveryFieldFromItsOffset) {
    MonitorRecord r{};
    // Byte i holds i + 1, so each expected value names its own offsets: 0x0201 is bytes 0 and 1
    // read low first.
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<uint8_t>(i + 1);
    const MonitorValues v = DecodeMonitorValues(r);
    EXPECT_EQ(v.key, 0x0201);
    EXPECT_EQ(v.firmwareName, (std::array<uint8_t, 4>{3, 4, 5, 6}));
    EXPECT_EQ(v.signature, 0x0807);
    EXPECT_EQ(v.testWords[0], 0x0A09);
    EXPECT_EQ(v.testWords[5], 0x1413);
    EXPECT_EQ(v.bitWords[0], 0x1615);
    EXPECT_EQ(v.bitWords[1], 0x1817);
    EXPECT_EQ(v.wordsUZ[0], 0x1A19);
    EXPECT_EQ(v.wordsUZ[5], 0x2423);
    EXPECT_EQ(v.lambda, 0x2625);
    EXPECT_EQ(v.afr, 0x2827);
    EXPECT_EQ(v.temp, 0x2A29);
    EXPECT_EQ(v.out1, 0x2C2B);
    EXPECT_EQ(v.out2, 0x2E2D);
    EXPECT_EQ(v.upot, 0x302F);
    EXPECT_EQ(v.cjIdent, 0x33);
    EXPECT_EQ(v.cjDiag, 0x34);
    EXPECT_EQ(v.state, 0x35);
    EXPECT_EQ(v.glow, 0x36);
    EXPECT_EQ(v.ubat, 0x3837);
    EXPECT_EQ(v.progCount, 0x3A39);
    EXPECT_EQ(v.afrRatio, 0x3C3B);
    EXPECT_EQ(v.corL, 0x3D);
    EXPECT_EQ(v.o2, 0x403F);
}

// Only key 1000 multiplies the raw lambda by ten. Because the result is an int, 65535 becomes
// 655350 without wrapping. Keys 1001, 999 and 0 pass the raw value through.
TEST(MonitorRecord, OlderUnitsLambdaIsScaledToThousandths) {
    struct Case {
        uint16_t key;
        uint16_t raw;
        int lambda;
    } const cases[] = {
        {1001, 147, 147}, {1000, 147, 1470}, {1000, 65535, 655350}, {999, 147, 147}, {0, 1000, 1000},
    };
    for (const Case& c : cases) {
        test::Block b;
        b.Word(kMonKey, c.key).Word(kMonLambda, c.raw);
        EXPECT_EQ(DecodeMonitorValues(b.bytes).lambda, c.lambda) << c.key << " " << c.raw;
    }
}

TEST(MonitorRecord, RatioStartsAtTheStoichiometricPetrolValue) {
    // A record that was never decoded keeps a ratio of 1470 in hundredths.
    EXPECT_EQ(MonitorValues{}.afrRatio, 1470);
}

// Lambda in thousandths and AFR in tenths become plain numbers, and upot in millivolts becomes u
// in volts. noLiveData is the opposite of the connection flag. lambdaMeasured holds for state 0
// but not while the controller warms up.
TEST(LiveValues, ScaledForTheTableMarkers) {
    MonitorValues v;
    v.lambda = 1470;
    v.afr = 147;
    v.upot = 2500;
    const MonitorLiveValues connected = LiveValuesOf(v, true);
    EXPECT_DOUBLE_EQ(connected.lambda, 1.47);
    EXPECT_DOUBLE_EQ(connected.afr, 14.7);
    EXPECT_DOUBLE_EQ(connected.u, 2.5);
    EXPECT_FALSE(connected.noLiveData);
    EXPECT_TRUE(LiveValuesOf(v, false).noLiveData);
    EXPECT_TRUE(connected.lambdaMeasured); // state 0: a unit that reports no state
    v.state = kControllerWarmingUp;
    EXPECT_FALSE(LiveValuesOf(v, true).lambdaMeasured);
}

} // namespace
} // namespace zavo
