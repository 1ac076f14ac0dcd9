// The settings of a raw parameter image outside the page's ranges are named; what the unit writes into
// its own words (and its read lock, reserved bytes, block B) is never called bad.
#include <gtest/gtest.h>

#include "params/field_listing.h"
#include "params/image_value_check.h"
#include "params/param_defaults.h"

namespace zavo {
namespace {

// One raw value to write into the default image before the check: the field, the element index
// within it, and the 16-bit value.
struct Cell {
    FieldId field;
    int index;
    uint16_t value;
};

// what is printed when a case fails; named lists the expected issues in the same text form that
// the test builds from each issue.
struct ImageCase {
    const char* what;
    std::vector<Cell> cells;
    std::vector<std::string> named; // "Field value min..max", in field order
};

class ImageValueCheckTest : public ::testing::TestWithParam<ImageCase> {};

// Each case starts from the defaults, so every issue reported comes from the cells it writes; the
// empty "defaults" case shows that the defaults themselves pass.
TEST_P(ImageValueCheckTest, NamesTheSettingsNoUserCouldHaveMade) {
    const ImageCase& c = GetParam();
    ParamImage image = DefaultImage();
    for (const Cell& cell : c.cells) SetFieldValue(image, cell.field, cell.index, cell.value);
    std::vector<std::string> named;
    // Each issue becomes "Name value min..max" through RawFieldName, so one vector comparison
    // checks the field, index, value, range and the order of the issues together.
    for (const ImageValueIssue& issue : CheckImageValues(image))
        named.push_back(RawFieldName(issue.field, issue.index) + " " + std::to_string(issue.value) + " " +
                        std::to_string(issue.range.minimum) + ".." + std::to_string(issue.range.maximum));
    EXPECT_EQ(named, c.named) << c.what;
}

// In the second case, extreme values in the fields the unit writes produce no issue at all. In the
// last case, OutMode 1 on output 0 limits its axis to 0..1000, so 1500 is named there, while
// OutMode 0 on output 1 allows up to 3200, so the same 1500 on that axis passes.
INSTANTIATE_TEST_SUITE_P(Images, ImageValueCheckTest,
                         ::testing::Values(ImageCase{"the defaults", {}, {}},
                                           ImageCase{"the unit's own words and bytes hold anything",
                                                     {{FieldId::UnitWord, 0, 0xEEFF},
                                                      {FieldId::AirCalib, 0, 0xFFFF},
                                                      {FieldId::Vdd, 0, 0xFFFF},
                                                      {FieldId::Vref, 0, 0},
                                                      {FieldId::NoReading, 0, 0xFF},
                                                      {FieldId::Reserved6, 0, 0xAB},
                                                      {FieldId::CheckA, 0, 0x1234},
                                                      {FieldId::CheckB, 0, 0xFFFF}},
                                                     {}},
                                           ImageCase{"settings beyond the page",
                                                     {{FieldId::FuelType, 0, 200},
                                                      {FieldId::OutVolt0, 3, 6000},
                                                      {FieldId::CanId, 0, 0xFFFF},
                                                      {FieldId::CanSpeed, 0, 5}},
                                                     {"FuelType 200 0..4", "OutVolt[0][3] 6000 30..5000",
                                                      "CanId 65535 1..2047", "CanSpeed 5 0..4"}},
                                           ImageCase{"an axis is judged by its own output's mode",
                                                     {{FieldId::OutMode, 0, 1}, // AFR x 10: 0..1000
                                                      {FieldId::OutAxis0, 5, 1500},
                                                      {FieldId::OutMode, 1, 0}, // lambda x 1000: 0..3200
                                                      {FieldId::OutAxis1, 5, 1500}},
                                                     {"OutAxis[0][5] 1500 0..1000"}}));

} // namespace
} // namespace zavo
