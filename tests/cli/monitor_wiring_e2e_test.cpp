// zavo-cli monitor --outputs-as-lambda against the simulated unit: the unit's own curves are read
// first and each output's voltage is taken back through them to lambda, which matches the lambda the
// unit measures once the sensor is warm; a locked unit needs the curves from a file.
#include <algorithm>
#include <map>

#include "cli_sim_fixture.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"

namespace zavo::test {
namespace {

// Rows of a CSV text by the names of its header.
std::vector<std::map<std::string, std::string>> CsvRows(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    std::istringstream header(line);
    for (std::string name; std::getline(header, name, ',');) names.push_back(name);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        std::map<std::string, std::string> row;
        std::istringstream fields(line + ",");
        for (const std::string& name : names) std::getline(fields, row[name], ',');
        rows.push_back(row);
    }
    return rows;
}

// Output 2 of the unit: a steep straight line, lambda 0.600..1.400 over 0..5 V (6.25 mV per 0.001),
// so that a reading from the unit cannot be mistaken for the default curve.
ParamImage UnitImage() {
    ParamImage image = DefaultImage();
    const uint16_t axis[] = {600, 760, 920, 1080, 1240, 1400};
    const uint16_t volts[] = {0, 1000, 2000, 3000, 4000, 5000};
    for (int j = 0; j < 6; ++j) {
        SetFieldValue(image, FieldId::OutAxis1, j, axis[j]);
        SetFieldValue(image, FieldId::OutVolt1, j, volts[j]);
    }
    return image;
}

void WriteImage(const std::string& path, const ParamImage& image) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), kImageSize);
}

TEST_F(CliAgainstSim, WiringCheckTakesTheOutputsBackToTheMeasuredLambda) {
    WriteImage(Path("unit.bin"), UnitImage());
    StartSim({"--image", Path("unit.bin")});
    // About ten blocks a second: the sensor is warm after some ten seconds, then it measures.
    const CliResult r = Cli({"monitor", "--count", "180", "--csv", "--outputs-as-lambda"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const auto rows = CsvRows(r.out);
    ASSERT_EQ(rows.size(), 180u);
    int measured = 0;
    for (const auto& row : rows) {
        if (row.at("out2_lambda_diff").empty()) continue; // warming up: nothing to compare
        ++measured;
        const double lambda = std::stod(row.at("lambda"));
        const double out2 = std::stod(row.at("out2_lambda"));
        // One millivolt is 0.00016 lambda on this curve; the value is rounded to 0.001.
        EXPECT_NEAR(out2, lambda, 0.0015) << row.at("seconds");
        EXPECT_NEAR(std::stod(row.at("out2_lambda_diff")), out2 - lambda, 0.0011) << row.at("seconds");
        // Output 1 works in AFR: the unit truncates to 0.1 AFR (0.0068 lambda at 14.70).
        if (row.at("out1_at_end").empty()) {
            EXPECT_NEAR(std::stod(row.at("out1_lambda")), lambda, 0.008) << row.at("seconds");
        }
    }
    EXPECT_GE(measured, 10) << r.err;
    // Before it measures, output 2 holds its initial 1.5 V: 0.600 + 1500 / 6250 = 0.840.
    EXPECT_EQ(rows.front().at("out2_lambda"), "0.840");
    EXPECT_EQ(rows.front().at("out2_lambda_diff"), "");
}

TEST_F(CliAgainstSim, WiringCheckOfALockedUnitNeedsTheCurvesFromAFile) {
    WriteImage(Path("unit.bin"), UnitImage());
    StartSim({"--locked"});
    CliResult r = Cli({"monitor", "--count", "1", "--outputs-as-lambda"});
    EXPECT_EQ(r.exit, 4) << r.err;
    EXPECT_NE(r.err.find("read lock is set, so its output curves cannot be read; give them with --curves"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
    r = Cli({"monitor", "--count", "2", "--curves", Path("unit.bin")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find("Out2=1.50 V -> Lambda 0.840"), std::string::npos) << r.out;
}

TEST_F(CliAgainstSim, WiringCheckWithAFileThatCannotBeReadAsksNoPort) {
    const CliResult r = Cli({"monitor", "--curves", Path("missing.ign")});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("zavo-cli monitor: Open file error!"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no unit"), std::string::npos) << r.err;
}

} // namespace
} // namespace zavo::test
