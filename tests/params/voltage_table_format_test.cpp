// The voltage tables as CSV and as the two rows that tuning programs take, the step as the user types
// it, and the format a file name asks for.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "params/voltage_table_format.h"

namespace zavo {
namespace {

// Splits with std::getline, so a final newline adds no empty line and empty text gives no lines;
// the line counts asserted below depend on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A trailing separator adds no empty field, while an empty field between two separators is kept.
std::vector<std::string> Fields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
    return fields;
}

// Fifty-one rows follow the header, from 0.0 to 5.0 V at 0.1 V a step, so row k holds (k - 1) x
// 0.1 V. Lambda is shown to three decimals and AFR to two.
TEST(VoltageTableFormat, CsvOfTheSteps) {
    const VoltageTable t = SteppedVoltageTable(OutputCurveOf(DefaultImage(), 0), kDefaultTableStepMv);
    const auto lambda = Lines(FormatVoltageTable(t, TableValue::Lambda, TableFormat::Csv));
    ASSERT_EQ(lambda.size(), 52u);
    EXPECT_EQ(lambda[0], "volts,lambda");
    EXPECT_EQ(lambda[1], "0.0,0.680");  // below the curve: its first point, 10.0 AFR / 14.70
    EXPECT_EQ(lambda[26], "2.5,0.951"); // 13.975855 AFR / 14.70 = 0.950738
    EXPECT_EQ(lambda[51], "5.0,1.224"); // 18.0 / 14.70 = 1.224490
    const auto afr = Lines(FormatVoltageTable(t, TableValue::Afr, TableFormat::Csv));
    EXPECT_EQ(afr[0], "volts,afr");
    // 13.975855 rounds to 13.98 at two decimals.
    EXPECT_EQ(afr[26], "2.5,13.98");
    EXPECT_EQ(afr[51], "5.0,18.00");
}

TEST(VoltageTableFormat, TextIsOneRowOfVoltsAndOneOfValues) {
    ParamImage image = DefaultImage();
    SetFieldValue(image, FieldId::FuelType, 0, 0);
    SetFieldValue(image, FieldId::AfrCoef, 0, 900); // ethanol
    // Six columns follow, one per break point of the curve, each at its own voltage.
    const VoltageTable points = BreakPointTable(OutputCurveOf(image, 1));
    const auto lines = Lines(FormatVoltageTable(points, TableValue::Afr, TableFormat::Text));
    ASSERT_EQ(lines.size(), 2u);
    // Millivolts that are not whole tenths are shown in full; 2.100 x 9.00 = 18.90, 1.180 x 9 = 10.62.
    EXPECT_EQ(lines[0], "0.030\t0.066\t0.263\t0.895\t0.961\t0.968");
    EXPECT_EQ(lines[1], "18.90\t10.62\t9.09\t8.28\t7.56\t5.85");

    // A 50 mV step from 0 to 5 V gives 5000 / 50 + 1 = 101 columns, and these voltages take two
    // decimals.
    const VoltageTable steps = SteppedVoltageTable(OutputCurveOf(image, 1), 50);
    const auto stepped = Lines(FormatVoltageTable(steps, TableValue::Lambda, TableFormat::Text));
    ASSERT_EQ(stepped.size(), 2u);
    const auto volts = Fields(stepped[0], '\t');
    const auto values = Fields(stepped[1], '\t');
    ASSERT_EQ(volts.size(), 101u);
    ASSERT_EQ(values.size(), 101u);
    EXPECT_EQ(volts[1], "0.05");
    EXPECT_EQ(volts[10], "0.50");
    // 0.5 V lies between the break points at 0.263 V (9.09 / 9 = 1.010) and 0.895 V (8.28 / 9 =
    // 0.920): 1.010 - 0.237 / 0.632 x 0.090 = 0.97625.
    EXPECT_EQ(values[10], "0.976"); // 0.97625
    // Beyond the break points the end values hold: 18.90 / 9 = 2.100 and 5.85 / 9 = 0.650.
    EXPECT_EQ(values[0], "2.100");
    EXPECT_EQ(values[100], "0.650");
}

// A failed table gives empty text, without even the header line.
TEST(VoltageTableFormat, NoTableNoText) {
    EXPECT_EQ(FormatVoltageTable(VoltageTable{InverseError::NotMonotonic, {}}, TableValue::Lambda,
                                 TableFormat::Csv),
              "");
}

TEST(VoltageTableFormat, StepAsTheUserTypesIt) {
    // ParseStepVolts gives whole millivolts or -1. It takes digits with at most one dot, even a
    // leading one, from 10 to 5000 mV, so "0.009" and "5.001" fall outside; signs, exponents,
    // commas, spaces and newlines are refused.
    const std::pair<std::string, int> cases[] = {
        {"0.1", 100},  {"0.05", 50},  {".5", 500},
        {"5", 5000},   {"5.0", 5000}, {"0.01", 10},
        {"0.015", 15}, {"0.009", -1}, {"0.0001", -1},
        {"5.001", -1}, {"6", -1},     {"", -1},
        {".", -1},     {"abc", -1},   {"1e-1", -1},
        {"-0.1", -1},  {"0.1.2", -1}, {"0,1", -1},
        {" 0.1", -1},  {"0.1 ", -1},  {"99999999999999999999", -1},
        {"0.1\n", -1},
    };
    // The text is quoted in a failure, so stray whitespace shows.
    for (const auto& [text, mv] : cases) EXPECT_EQ(ParseStepVolts(text), mv) << "'" << text << "'";
}

// Only a ".csv" suffix on the file name, in any case, selects CSV; a ".csv" folder or a bare "csv"
// name gives text.
TEST(VoltageTableFormat, FormatBySuffix) {
    const std::pair<const char*, TableFormat> cases[] = {
        {"out1.csv", TableFormat::Csv},
        {"OUT1.CSV", TableFormat::Csv},
        {"dir.csv/out1.txt", TableFormat::Text},
        {"out1.txt", TableFormat::Text},
        {"out1", TableFormat::Text},
        {"csv", TableFormat::Text},
    };
    for (const auto& [path, format] : cases) EXPECT_EQ(TableFormatForPath(path), format) << path;
}

} // namespace
} // namespace zavo
