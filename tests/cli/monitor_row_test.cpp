// Rows of zavo-cli monitor --csv/--json: no fake lambda while the controller does not measure, and
// time stamps a script can read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "cli/monitor_row.h"
#include "monitor/measuring.h"

namespace zavo {
namespace {

using cli::MonitorRow;
using cli::MonitorRowInput;

// Builds a block where every measured value is non-zero, so a row that shows null or an empty
// field for lambda, AFR or oxygen must have chosen to hide it. The test below expects 1020 to
// appear as 1.020, 150 as 15.0 and 400 as an o2_pct of 1.00.
MonitorValues Measured(uint8_t state, uint8_t cjIdent) {
    MonitorValues v;
    v.state = state;
    v.cjIdent = cjIdent;
    v.cjDiag = 0xFF;
    v.lambda = 1020;
    v.afr = 150;
    v.o2 = 400;
    v.temp = 780;
    return v;
}

// One controller state and chip identity, with whether the row is expected to carry lambda, AFR
// and oxygen.
struct StateCase {
    uint8_t state;
    uint8_t cjIdent;
    bool measuring;
};

class MonitorRowByState : public ::testing::TestWithParam<StateCase> {};

TEST_P(MonitorRowByState, LambdaAfrAndOxygenAreNullUnlessTheSensorMeasures) {
    const StateCase& c = GetParam();
    const auto row = MonitorRow(Measured(c.state, c.cjIdent), MonitorRowInput{});
    const std::string json = cli::MonitorJsonLine(row);
    const std::string csv = cli::MonitorCsvLine(row);
    if (c.measuring) {
        EXPECT_NE(json.find("\"lambda\":1.020,\"afr\":15.0,"), std::string::npos) << json;
        EXPECT_NE(json.find("\"o2_pct\":1.00,"), std::string::npos) << json;
        // With every value measured, the JSON line holds no null at all.
        EXPECT_EQ(json.find("null"), std::string::npos) << json;
    } else {
        EXPECT_NE(json.find("\"lambda\":null,\"afr\":null,"), std::string::npos) << json;
        EXPECT_NE(json.find("\"o2_pct\":null,"), std::string::npos) << json;
        // The temperature is measured by the chip's heater control in every state.
        EXPECT_NE(json.find("\"temperature_c\":780,"), std::string::npos) << json;
        EXPECT_NE(csv.find(",,,780,"), std::string::npos) << csv; // seconds, (lambda), (afr), temperature
    }
    // CSV has the header's columns whatever is empty.
    const std::string header = cli::MonitorCsvHeader();
    // Counting commas compares the column count. An empty lambda or AFR still leaves its comma, so
    // a script that reads by header position stays aligned.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), ','), std::count(header.begin(), header.end(), ','));
}

// Only two cases count as measuring: the diagnosis state with an identified chip, and the no-state
// case. The same diagnosis state with an identity of zero does not measure, while no-state
// measures even with zero.
INSTANTIATE_TEST_SUITE_P(States, MonitorRowByState,
                         ::testing::Values(StateCase{kControllerResetChip, 0x63, false},
                                           StateCase{kControllerWarmingUp, 0x63, false},
                                           StateCase{kControllerInitChip, 0x63, false},
                                           StateCase{kControllerMainStarts, 0x63, false},
                                           StateCase{kControllerDiagnosis, 0x63, true},
                                           StateCase{kControllerDiagnosis, 0x00,
                                                     false}, // chip not identified
                                           StateCase{kControllerNoState, 0x00, true}));

TEST(MonitorRow, HeaderStartsWithTheTimeAndTheSecondsSinceStart) {
    // rfind with position 0 can match only at the start, so this is a prefix test. The JSON
    // seconds come from sinceStart, so 12345 ms gives 12.345.
    EXPECT_EQ(cli::MonitorCsvHeader().rfind("time,seconds,lambda,afr,", 0), 0u) << cli::MonitorCsvHeader();
    MonitorRowInput in;
    in.sinceStart = std::chrono::milliseconds(12345);
    const std::string json = cli::MonitorJsonLine(MonitorRow(Measured(5, 0x63), in));
    EXPECT_NE(json.find(",\"seconds\":12.345,"), std::string::npos) << json;
}

// Each test may change TZ. SetUp keeps the value it found, and TearDown puts it back or unsets it
// when there was none. TearDown then calls tzset so later local-time conversions see the restored
// zone.
class IsoTime : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved = tz;
        hadTz = std::getenv("TZ") != nullptr;
    }
    void TearDown() override {
        if (hadTz)
            ::setenv("TZ", saved.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    static void Zone(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    std::string saved;
    bool hadTz = false;
};

TEST_F(IsoTime, LocalTimeWithMillisecondsAndTheOffset) {
    const auto when = std::chrono::system_clock::from_time_t(1797336001) + std::chrono::milliseconds(42);
    Zone("UTC0");
    EXPECT_EQ(cli::IsoLocalTime(when), "2026-12-15T12:00:01.042+00:00");
    Zone("CET-1");
    EXPECT_EQ(cli::IsoLocalTime(when), "2026-12-15T13:00:01.042+01:00");
    Zone("<-0330>3:30");
    EXPECT_EQ(cli::IsoLocalTime(when), "2026-12-15T08:30:01.042-03:30");
}

} // namespace
} // namespace zavo
