// Values of a parameter file outside the page's ranges, unreadable and missing ones: named, and the
// image holds them within the ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/editor_ranges.h"
#include "params/ign_file.h"
#include "params/ign_value_check.h"
#include "params/ign_writer.h"
#include "params/param_defaults.h"
#include "table/page_sheets.h"

namespace zavo {
namespace {

using enum FieldId;

// Reads the text while recording in read which values were present, expects the file to load, and
// returns the checker's findings for those values, the version and the image as read.
std::vector<IgnValueIssue> Load(const std::string& text, ParamImage& image) {
    IgnValuesRead read;
    const IgnReadOutcome outcome = ReadIgnText(text, image, &read);
    EXPECT_EQ(outcome.status, IgnReadStatus::Loaded);
    // The version is passed along so that an older file's values are judged in the units they were
    // written in.
    return CheckIgnValues(read, outcome.version, image);
}

// The default set as a file, with `record`'s line replaced by `line` (or added when absent).
std::string DefaultFileWith(const std::string& record, const std::string& line) {
    // Starts from the defaults formatted as a file, which the next test shows to have no issues,
    // so each case sees only the issue its own line brings.
    std::string text = FormatIgnText(DefaultImage(), BuildIgnVersions("not connected"));
    const auto at = text.find("\r\n" + record + " ");
    if (at == std::string::npos) return text + "\r\n" + line;
    // The replacement starts after the CR LF before the record and ends at the next CR LF; when
    // the record is the last line, find gives npos and replace takes the rest of the text.
    const auto end = text.find("\r\n", at + 2);
    return text.replace(at + 2, end - at - 2, line);
}

TEST(IgnValueCheck, TheDefaultFileHasNoIssues) {
    ParamImage image;
    EXPECT_TRUE(Load(FormatIgnText(DefaultImage(), BuildIgnVersions("x")), image).empty());
}

// One out-of-range value: the record to replace, the line put in, the entry expected to be named,
// its written value and range, what the image holds afterwards, and the description text.
struct RangeCase {
    const char* what;
    std::string record;
    std::string line;
    FieldId field;
    int index;
    int64_t value; // as written
    int64_t minimum;
    int64_t maximum;
    uint16_t stored; // what the image holds afterwards
    std::string text;
};

TEST(IgnValueCheck, ValuesOutsideTheEditorsRangesAreNamedAndHeld) {
    const RangeCase cases[] = {
        {"negative identifier", "CAN_ID", "CAN_ID -5", CanId, 0, -5, 1, 2047, 1,
         "CAN_ID: value 1 (CanId) -5 is outside 1..2047; held at 1"},
        {"coefficient beyond the word", "FUEL_TYPE", "FUEL_TYPE 1 64066", AfrCoef, 0, 64066, 200, 3000, 3000,
         "FUEL_TYPE: value 2 (AfrCoef) 64066 is outside 200..3000; held at 3000"},
        {"fuel before the first item", "FUEL_TYPE", "FUEL_TYPE -1 1470", FuelType, 0, -1, 0, 4, 0,
         "FUEL_TYPE: value 1 (FuelType) -1 is outside 0..4; held at 0"},
        {"correction beyond a byte", "COR_COR", "COR_COR 70000 100 100 100 100 100", CorCor, 0, 70000, 40,
         250, 250, "COR_COR: value 1 (CorCor[0]) 70000 is outside 40..250; held at 250"},
        {"filter in milliseconds", "OUTPUT1_FLT", "OUTPUT1_FLT 2010", OutFlt, 1, 2010, 0, 2000, 200,
         "OUTPUT1_FLT: value 1 (OutFlt[1]) 2010 is outside 0..2000; held at 2000"},
        {"AFR axis beyond 100", "OUTPUT0",
         "OUTPUT0 1 2500 100 116 132 148 164 1500 30 1024 2018 3012 4006 5000", OutAxis0, 5, 1500, 0, 1000,
         1000, "OUTPUT0: value 8 (OutAxis[0][5]) 1500 is outside 0..1000; held at 1000"},
        {"output voltage below the table's", "OUTPUT1",
         "OUTPUT1 0 1500 650 840 920 1010 1180 2100 968 961 895 263 66 0", OutVolt1, 5, 0, 30, 5000, 30,
         "OUTPUT1: value 14 (OutVolt[1][5]) 0 is outside 30..5000; held at 30"},
        {"bar graph", "AIND_SET", "AIND_SET 100 120 140 301", AindSet, 3, 301, 20, 300, 300,
         "AIND_SET: value 4 (AindSet[3]) 301 is outside 20..300; held at 300"},
        {"read lock", "NO_READING", "NO_READING 2", NoReading, 0, 2, 0, 1, 1,
         "NO_READING: value 1 (NoReading) 2 is outside 0..1; held at 1"},
    };
    // Each case loads a fresh image from the default file with one line swapped, and exactly one
    // issue must come out.
    for (const RangeCase& c : cases) {
        ParamImage image;
        const auto issues = Load(DefaultFileWith(c.record, c.line), image);
        ASSERT_EQ(issues.size(), 1u) << c.what;
        const IgnValueIssue& i = issues[0];
        EXPECT_EQ(i.kind, IgnValueIssue::Kind::OutOfRange) << c.what;
        EXPECT_EQ(i.field, c.field) << c.what;
        EXPECT_EQ(i.index, c.index) << c.what;
        EXPECT_EQ(i.value, c.value) << c.what;
        EXPECT_EQ(i.minimum, c.minimum) << c.what;
        EXPECT_EQ(i.maximum, c.maximum) << c.what;
        // Holding clamps to the nearer end of the range and then stores in the image's own units:
        // OUTPUT1_FLT 2010 is held at 2000 ms and stored as 200.
        EXPECT_EQ(FieldValue(image, c.field, c.index), c.stored) << c.what;
        EXPECT_EQ(DescribeIgnValueIssue(i), c.text) << c.what;
    }
}

TEST(IgnValueCheck, AnOlderFilesLambdaAxisIsCheckedInItsOwnUnits) {
    ParamImage image;
    const auto issues =
        Load("MARVOLAN_KEY 1000 OUTPUT1 0 1500 65 84 92 101 118 350 968 961 895 263 66 30", image);
    std::vector<IgnValueIssue> ranges;
    for (const auto& i : issues)
        if (i.kind == IgnValueIssue::Kind::OutOfRange) ranges.push_back(i);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].value, 350);
    EXPECT_EQ(ranges[0].maximum, 320); // lambda x 100
    // 350 is held at 320 in the older file's units and then multiplied by ten like every older
    // lambda-mode axis value, giving 3200; the value before it, 118, was in range and becomes
    // 1180.
    EXPECT_EQ(FieldValue(image, OutAxis1, 5), 3200);
    EXPECT_EQ(FieldValue(image, OutAxis1, 4), 1180);
}

TEST(IgnValueCheck, MissingAndUnreadableValuesAreNamed) {
    const std::string full = FormatIgnText(DefaultImage(), BuildIgnVersions("x"));
    ParamImage image;
    // A file cut after 40 bytes: the key and part of the hardware line.
    auto issues = Load(full.substr(0, 40), image);
    std::vector<std::string> missing;
    for (const auto& i : issues) {
        // Every issue from the cut file is of the missing kind, and the list below fixes both
        // which records are named and their order.
        EXPECT_EQ(i.kind, IgnValueIssue::Kind::Missing);
        missing.push_back(std::string(i.keyword));
    }
    EXPECT_EQ(missing, (std::vector<std::string>{"FUEL_TYPE", "OUTPUT0", "OUTPUT0_FLT", "OUTPUT1",
                                                 "OUTPUT1_FLT", "COR_MODE", "COR_U", "COR_COR", "CAN_TYPE",
                                                 "CAN_SPEED", "CAN_ECU", "CAN_ID", "CAN_FLT", "LIND_SET",
                                                 "AIND_SET", "VL_MODE", "AIR_CALIB", "NO_READING"}));
    EXPECT_EQ(DescribeIgnValueIssue(issues[0]), "FUEL_TYPE: missing; the default is used");

    // Reading stops at abc, so values 3 to 6 count as missing, reported as one issue for the
    // record rather than one per value.
    issues = Load(DefaultFileWith("COR_COR", "COR_COR 100 100 abc"), image);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(DescribeIgnValueIssue(issues[0]),
              "COR_COR: 4 of 6 values missing (from value 3); the defaults are used");

    // Eleven digits do not fit the reader's number range, so the value is unreadable rather than
    // out of range, and CAN_ID keeps its default 802.
    issues = Load(DefaultFileWith("CAN_ID", "CAN_ID 99999999999"), image);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, IgnValueIssue::Kind::Unreadable);
    EXPECT_EQ(DescribeIgnValueIssue(issues[0]),
              "CAN_ID: value 1 (CanId) is no number in range; the default is used");
    EXPECT_EQ(FieldValue(image, CanId), 802);
}

// The ranges are those of the page's own controls: the tables' axes as the table control has them.
TEST(EditorRanges, FollowThePagesTables) {
    SheetBook book;
    // Each output sheet is added in one axis mode, and the limits of its y axis are what
    // EditorRange must return for that mode; the ranges are compared whole, so both ends must
    // match.
    const CSheet& lambda = book.At(AddOutputSheet(book, OutputAxisMode::Lambda));
    const CSheet& afr = book.At(AddOutputSheet(book, OutputAxisMode::Afr));
    EXPECT_EQ(EditorRange(OutAxis0, 0, kOutModeLambda), (ValueRange{lambda.y.minValue, lambda.y.maxValue}));
    EXPECT_EQ(EditorRange(OutAxis1, 3, kOutModeAfr), (ValueRange{afr.y.minValue, afr.y.maxValue}));
    EXPECT_EQ(EditorRange(OutVolt0, 2), (ValueRange{30, 5000}));
    EXPECT_EQ(EditorRange(CorCor, 0), (ValueRange{40, 250}));
    EXPECT_EQ(EditorRange(CanSpeed, 0), (ValueRange{0, 4}));
    EXPECT_EQ(EditorRange(OutFlt, 0), (ValueRange{0, 200})); // 0..2000 ms in tens of them
    // The hardware code and the check words have no range at all.
    EXPECT_FALSE(EditorRange(HwCode, 0).has_value());
    EXPECT_FALSE(EditorRange(CheckA, 0).has_value());
}

} // namespace
} // namespace zavo
