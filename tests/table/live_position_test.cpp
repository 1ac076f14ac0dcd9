// Live position: label picks the quantity, nearest breakpoint with half-way up, interval lookup for the
// sensor temperature, and the marker state.
#include <gtest/gtest.h>

#include "program_sheets.h"
#include "table/live_position.h"

namespace zavo {
namespace {

using testing::AddProgramSheet;
using testing::ProgramTable;

TEST(FindLivePosition, AfrAxisOfOutputTable) {
    SheetBook book;
    const CSheet& s = book.At(AddProgramSheet(book, ProgramTable::OutputAfr)); // 10.0 .. 18.0 AFR
    struct Case {
        double afr;
        int bits;
        int expected;
    };
    const Case cases[] = {
        {10.8, 0, 1},                   // exactly half-way between 10.0 and 11.6: the upper breakpoint
        {10.7, 0, 0},                   // nearer to 10.0
        {9.0, 0, 0},                    // below the first breakpoint
        {30.0, 0, 5},                   // above every midpoint
        {14.8, 0, 3},                   // on a breakpoint
        {14.8, kLiveNoData, -2},        // no live data
        {14.8, kLiveLambdaInvalid, -2}, // the sensor warms up: its AFR is no measurement
    };
    for (const Case& c : cases) {
        LiveValues live;
        live.liveAfr = c.afr;
        live.bits = c.bits;
        EXPECT_EQ(FindLivePosition(live, s.flags, s.y), c.expected) << c.afr;
    }
}

TEST(FindLivePosition, LabelsAndSpecialRules) {
    CAxe a(AxisKind::X);
    a.count = 4;
    for (int i = 0; i < 4; ++i) a.SetValue(i, 1000 * (i + 1)); // 1000 2000 3000 4000
    struct Case {
        const char* label;
        int flags;
        LiveValues live;
        int expected;
    };
    auto live = [](int rpm, int tps, int tst, int bits) {
        LiveValues v;
        v.liveRpm = rpm;
        v.liveTps = tps;
        v.liveTst = tst;
        v.bits = bits;
        return v;
    };
    const Case cases[] = {
        {"RPM", 0, live(2600, 0, 0, 0), 2},
        {"RPM", 0, live(500, 0, 0, 0), 0},
        {"RPM", SF_MARKER_CLAMP_1, live(500, 0, 0, 0), -1},
        {"TPS", 0, live(0, 2400, 0, 0), 1},
        {"TPS", 0, live(0, 2400, 0, kLiveTpsInvalid), -2},
        {"Tst", 0, live(0, 0, 2900, 0), 1}, // the interval 2000..3000, not the nearest 3000
        {"Tst", 0, live(0, 0, 9000, 0), 3},
        {"Tst", 0, live(0, 0, 100, 0), 0},
        {"rpm", 0, live(2600, 0, 0, 0), -2}, // labels are case-sensitive
        {"", 0, live(2600, 0, 0, 0), -2},
    };
    for (const Case& c : cases) {
        a.label = c.label;
        EXPECT_EQ(FindLivePosition(c.live, c.flags, a), c.expected) << c.label;
    }
}

TEST(UpdateLivePosition, CollapsedAxisAndStates) {
    SheetBook book;
    CSheet& s = book.At(AddProgramSheet(book, ProgramTable::Correction));
    LiveValues live;
    live.liveU = 2.4;
    EXPECT_TRUE(UpdateLivePosition(s, live));
    EXPECT_EQ(s.liveColumn, 0); // the collapsed X axis gives its fixed point
    EXPECT_EQ(s.liveRow, 2);
    EXPECT_EQ(s.liveState, 1);
    EXPECT_FALSE(UpdateLivePosition(s, live)); // nothing changed
    live.bits = kLiveLambdaInvalid;            // a warming sensor leaves the potentiometer's marker alone
    EXPECT_FALSE(UpdateLivePosition(s, live));
    EXPECT_EQ(s.liveState, 1);
    live.bits = kLiveNoData;
    EXPECT_TRUE(UpdateLivePosition(s, live));
    EXPECT_EQ(s.liveState, 0);
    s.flags &= ~SF_TRACK_LIVE;
    live.bits = 0;
    UpdateLivePosition(s, live);
    EXPECT_EQ(s.liveState, 0);
    EXPECT_EQ(s.liveColumn, kNoLivePosition);
    EXPECT_EQ(s.liveRow, kNoLivePosition);
}

} // namespace
} // namespace zavo
