// The version texts of the status bar.
#include <gtest/gtest.h>

#include "build_info.h"
#include "link/version_texts.h"

namespace zavo {
namespace {

// A well-formed date only has its dashes swapped for underscores. Every malformed case here,
// whether it has no dashes, a short month or letters in place of digits, yields the fixed fallback
// text instead of a partial conversion.
TEST(VersionTexts, BuildDateText) {
    EXPECT_EQ(BuildDateText("2024-03-07"), "2024_03_07");
    EXPECT_EQ(BuildDateText("1999-12-31"), "1999_12_31");
    EXPECT_EQ(BuildDateText("garbage"), "0_00_00");
    EXPECT_EQ(BuildDateText("2024-3"), "0_00_00");
    EXPECT_EQ(BuildDateText("2024-aa-01"), "0_00_00");
}

TEST(VersionTexts, ProgramVersionText) {
    EXPECT_EQ(ProgramVersionText("2024-03-07"), "ZAVO   RSKEY=1001   COMPILE=2024_03_07");
    EXPECT_EQ(ProgramVersionText(), ProgramVersionText(build::kDate));
    EXPECT_EQ(ProgramVersionText().find("0_00_00"), std::string::npos); // the build date parses
}

// Stores the key little-endian in bytes 0 and 1 and sets bytes 2 to 5; the rest stay zero. For
// example, 1001 = 0x03E9 gives r[0] = 0xE9 and r[1] = 0x03.
MonitorBytes Record(uint16_t key, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5) {
    MonitorBytes r{};
    r[0] = static_cast<uint8_t>(key & 0xFF);
    r[1] = static_cast<uint8_t>(key >> 8);
    r[2] = b2;
    r[3] = b3;
    r[4] = b4;
    r[5] = b5;
    return r;
}

struct FirmwareCase {
    int mode;
    MonitorBytes record;
    std::string text;
};

class FirmwareTexts : public ::testing::TestWithParam<FirmwareCase> {};

// Each case fixes the mismatch text passed in, so mode 1 can be checked for the two keys appended
// after it.
TEST_P(FirmwareTexts, ByMode) {
    const FirmwareCase& c = GetParam();
    EXPECT_EQ(FirmwareText(c.mode, c.record, "Unmatched version of PC and ZAVO programs!"), c.text);
}

// In mode 2, bytes 4, 3 and 2 are printed two digits each, so 7, 12, 24 gives 241207. Wider values
// are not cut, so 5, 100, 250 gives 25010005. Byte 5 follows as a character, shown as ? for 0 or
// 0x01, and a zero byte 2 gives the unknown-name text.
INSTANTIATE_TEST_SUITE_P(
    Modes, FirmwareTexts,
    ::testing::Values(FirmwareCase{0, Record(1001, 1, 2, 3, 'a'), "not connected"},
                      FirmwareCase{1, Record(1000, 1, 2, 3, 'a'),
                                   "Unmatched version of PC and ZAVO programs!  PC-1001, ZAVO-1000"},
                      FirmwareCase{2, Record(1001, 7, 12, 24, 'b'), "241207b_"},
                      FirmwareCase{2, Record(1001, 0, 12, 24, 'b'), "unknown HEX name"},
                      FirmwareCase{2, Record(1001, 5, 100, 250, 'c'), "25010005c_"},
                      FirmwareCase{2, Record(1001, 1, 1, 1, 0), "010101?_"},
                      FirmwareCase{2, Record(1001, 1, 1, 1, 0x01), "010101?_"}));

// Only key 1001 counts as matching; both 1000 and 0xFFFF are mismatches. MonKey reads bytes 0 and
// 1 back as one word.
TEST(FirmwareTexts, PanelModeFollowsMonKey) {
    EXPECT_EQ(FirmwarePanelMode(Record(1001, 0, 0, 0, 0)), kFirmwareMatching);
    EXPECT_EQ(FirmwarePanelMode(Record(1000, 0, 0, 0, 0)), kFirmwareMismatch);
    EXPECT_EQ(FirmwarePanelMode(Record(0xFFFF, 0, 0, 0, 0)), kFirmwareMismatch);
    EXPECT_EQ(MonKey(Record(0x1234, 0, 0, 0, 0)), 0x1234);
}

} // namespace
} // namespace zavo
