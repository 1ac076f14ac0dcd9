// zavo-cli export, run in-process: the default curves and an ethanol set as CSV and as the two rows
// for tuning programs, the CSV opened with Python's csv module as a spreadsheet program would read it,
// and every way the command line or the file can be wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "file_command_fixture.h"
#include "params/ign_writer.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"

namespace zavo {
namespace {

using testing_support::FileCommandFixture;
using testing_support::ReadAll;
using testing_support::RunCli;
using testing_support::RunResult;
using testing_support::WriteAll;

// Splits the text at each newline with getline, so a trailing newline adds no empty last entry:
// the 52 lines below are the header and 51 rows, not 51 rows plus a blank.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each test starts with two text parameter files in the fixture's directory: the defaults, and a
// copy whose fuel type field is 0 and whose ratio field is 900, which the warnings show as 9.00.
class ExportCommandTest : public FileCommandFixture {
  protected:
    ExportCommandTest() {
        WriteAll(dir / "default.ign", FormatIgnText(DefaultImage(), BuildIgnVersions("not connected")));
        ParamImage ethanol = DefaultImage();
        SetFieldValue(ethanol, FieldId::FuelType, 0, 0);
        SetFieldValue(ethanol, FieldId::AfrCoef, 0, 900);
        WriteAll(dir / "ethanol.ign", FormatIgnText(ethanol, BuildIgnVersions("not connected")));
    }
};

TEST_F(ExportCommandTest, HelpListsTheCommand) {
    const RunResult r = RunCli({"--help"});
    EXPECT_NE(r.out.find("export FILE.ign|IMAGE.bin --output 1|2 [--afr]"), std::string::npos);
}

// Without --step the table samples every 0.1 V from 0.0 to 5.0, so row k sits at lines[k + 1]:
// lines[26] is row 25, 2.5 V, and lines[51] is the last row, 5.0 V.
TEST_F(ExportCommandTest, DefaultOutput1AsCsv) {
    const RunResult r = RunCli({"export", P("default.ign"), "--output", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, ""); // petrol, rising over 4.97 V: nothing to warn of
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[0], "volts,lambda");
    EXPECT_EQ(lines[1], "0.0,0.680");
    EXPECT_EQ(lines[26], "2.5,0.951");
    EXPECT_EQ(lines[51], "5.0,1.224");
}

// With --points only the six curve points are printed, volts on the first line and, with --afr,
// lambda times the ratio on the second: the default lambdas 2.100, 1.180, 1.010, 0.920, 0.840 and
// 0.650 times 9 give 18.90, 10.62, 9.09, 8.28, 7.56 and 5.85. The volts run from 0.030 to 0.968,
// which is 0.938 V apart.
TEST_F(ExportCommandTest, EthanolAfrAtThePointsAsText) {
    const RunResult r =
        RunCli({"export", P("ethanol.ign"), "--output", "2", "--afr", "--points", "--format", "text"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "0.030\t0.066\t0.263\t0.895\t0.961\t0.968\n18.90\t10.62\t9.09\t8.28\t7.56\t5.85\n");
    // The narrow output is warned of, on the error stream only.
    EXPECT_NE(r.err.find("warning: output 2: The curve spans only 0.938 V"), std::string::npos) << r.err;
}

TEST_F(ExportCommandTest, AfrOutputOnEthanolIsWarnedOf) {
    // A 0.5 V step gives 11 rows from 0.0 to 5.0 under the header, so lines[6] is row 5, at 2.5 V.
    const RunResult r = RunCli({"export", P("ethanol.ign"), "--output", "1", "--step", "0.5"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Works in AFR at the ratio 9.00"), std::string::npos) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[6], "2.5,1.553"); // 13.975855 AFR / 9.00
}

// The CSV as a spreadsheet program reads it: Python's csv module, with the numbers as floats.
TEST_F(ExportCommandTest, CsvOpensInPythonsCsvModule) {
    const char* python = "/usr/bin/python3";
    // Where no python3 is at that path, the test is skipped rather than failed.
    if (::access(python, X_OK) != 0) GTEST_SKIP() << "no " << python;
    const RunResult r = RunCli({"export", P("ethanol.ign"), "--output", "2", "--afr"});
    ASSERT_EQ(r.code, 0) << r.err;
    WriteAll(dir / "out2.csv", r.out);
    // The script matches rows by their float value rather than by text, and prints the row count
    // and the header keys before the four looked-up values.
    WriteAll(dir / "read.py", "import csv, sys\n"
                              "with open(sys.argv[1], newline='') as f:\n"
                              "    rows = list(csv.DictReader(f))\n"
                              "print(len(rows), ','.join(rows[0].keys()))\n"
                              "for v in ('0.0', '0.1', '0.5', '5.0'):\n"
                              "    row = next(r for r in rows if float(r['volts']) == float(v))\n"
                              "    print(v, '%.4f' % float(row['afr']))\n");
    // Both of Python's streams go to py.txt, so a traceback shows up in the failure message of the
    // assertion below.
    const std::string command =
        std::string(python) + " " + P("read.py") + " " + P("out2.csv") + " >" + P("py.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, which WIFEXITED and WEXITSTATUS decode; a script that
    // crashed or exited nonzero fails here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(dir / "py.txt");
    // Output 2 at ethanol's 9.00: 2.100 x 9 below the curve; 1.150660 x 9 = 10.3559; 0.97625 x 9 =
    // 8.7863 (8.79 in the file); 0.650 x 9 above it.
    EXPECT_EQ(ReadAll(dir / "py.txt"), "51 volts,afr\n0.0 18.9000\n0.1 10.3600\n0.5 8.7900\n5.0 5.8500\n");
}

// The six points of output 1 rise through 500, 2000 and 3500, then fall to 3000 at the fourth
// point. The curve therefore neither rises nor falls throughout, and the message names point 4,
// counting from one. No table is printed, and the exit code is 1.
TEST_F(ExportCommandTest, CurveThatTurnsGetsNoTable) {
    ParamImage image = DefaultImage();
    const uint16_t volts[] = {500, 2000, 3500, 3000, 4000, 4500};
    for (int j = 0; j < 6; ++j) SetFieldValue(image, FieldId::OutVolt0, j, volts[j]);
    WriteAll(dir / "turning.ign", FormatIgnText(image, BuildIgnVersions("not connected")));
    const RunResult r = RunCli({"export", P("turning.ign"), "--output", "1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("no voltage table for output 1: The voltage does not rise or fall throughout the "
                         "curve (it turns or stays level at point 4)"),
              std::string::npos)
        << r.err;
    // The other output of the same file is fine.
    EXPECT_EQ(RunCli({"export", P("turning.ign"), "--output", "2"}).code, 0);
}

TEST_F(ExportCommandTest, RawImageAsItStands) {
    ParamImage image = DefaultImage();
    // The image bytes are written as they stand, kImageSize of them, so the command reads a raw
    // image instead of a parameter file.
    std::string bytes(reinterpret_cast<const char*>(image.data()), kImageSize);
    WriteAll(dir / "unit.bin", bytes);
    const RunResult ok = RunCli({"export", P("unit.bin"), "--output", "2", "--points", "--format", "text"});
    ASSERT_EQ(ok.code, 0) << ok.err;
    // The second line holds the lambdas of output 2's points; they are printed as lambda because
    // --afr is not given.
    EXPECT_EQ(Lines(ok.out)[1], "2.100\t1.180\t1.010\t0.920\t0.840\t0.650");
    // A raw image with no ratio cannot tell lambda from AFR.
    SetFieldValue(image, FieldId::AfrCoef, 0, 0);
    WriteAll(dir / "zero.bin", std::string(reinterpret_cast<const char*>(image.data()), kImageSize));
    const RunResult zero = RunCli({"export", P("zero.bin"), "--output", "1"});
    EXPECT_EQ(zero.code, 1);
    EXPECT_NE(zero.err.find("the stoichiometric ratio 0.00 lies outside 2.00 to 30.00"), std::string::npos)
        << zero.err;
}

// Each case gives an argument list, its exit code and a piece of the error text. Command-line
// mistakes exit with 2, and a file that cannot be opened or read exits with 1. In every case
// nothing reaches standard output.
TEST_F(ExportCommandTest, HostileCommandLines) {
    const std::string f = P("default.ign");
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"export"}, 2, "a parameter file or image is needed"},
        {{"export", f}, 2, "--output 1 or --output 2 is needed"},
        {{"export", f, "--output"}, 2, "option --output needs a value"},
        {{"export", f, "--output", "3"}, 2, "--output takes the output's number, 1 or 2, not '3'"},
        {{"export", f, "--output", "out.csv"}, 2, "the table goes to standard output"},
        {{"export", f, "--output", "1", "--step", "0"}, 2, "--step takes volts from 0.01 to 5"},
        {{"export", f, "--output", "1", "--step", "0,1"}, 2, "not '0,1'"},
        {{"export", f, "--output", "1", "--step", "1e9"}, 2, "--step takes volts"},
        {{"export", f, "--output", "1", "--format", "xlsx"}, 2, "--format takes csv or text, not 'xlsx'"},
        {{"export", f, "--output", "1", "--points", "--step", "0.2"}, 2, "exclude each other"},
        {{"export", f, f, "--output", "1"}, 2, "one file only"},
        {{"export", f, "--output", "1", "-x"}, 2, "unknown option '-x'"},
        {{"export", P("missing.ign"), "--output", "1"}, 1, "Open file error!"},
        {{"export", P("empty.bin"), "--output", "1"}, 1, "empty.bin"},
    };
    // empty.bin is created only here, after the table that names it but before any case runs.
    WriteAll(dir / "empty.bin", "");
    for (const auto& c : cases) {
        const RunResult r = RunCli(c.args);
        std::string line;
        // The arguments, joined with spaces, label each failure with the case that caused it.
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(r.code, c.code) << line << r.err;
        EXPECT_EQ(r.out, "") << line;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "\n" << r.err;
    }
}

} // namespace
} // namespace zavo
