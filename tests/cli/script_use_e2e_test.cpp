// zavo-cli as scripts and workshops use it: failures told before any port is opened, how much goes to
// stderr (--quiet, default, --verbose), and the fields verify names when the unit differs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_sim_fixture.h"

namespace zavo {
namespace {

using test::CliAgainstSim;
using test::CliResult;
using test::Slurp;

// `what` names the case and labels failures; `args` may hold the placeholders @set, @missing and
// @rec; `exit` and `said` are the expected exit code and a stderr substring.
struct EarlyCase {
    const char* what;
    std::vector<std::string> args;
    int exit;
    const char* said;
};

// Parameterised over the EarlyCase values below; the fixture supplies Path and Cli, and no
// simulator is started.
class EarlyFailures : public CliAgainstSim, public ::testing::WithParamInterface<EarlyCase> {};

// No unit is needed to tell these; none of them opens a port, so no status line is shown.
TEST_P(EarlyFailures, EndAtOnceWithTheReason) {
    const EarlyCase& c = GetParam();
    // A valid set.ign is made for every case so that "@set" names a readable file.
    ASSERT_EQ(Cli({"new", "-o", Path("set.ign")}).exit, 0);
    std::vector<std::string> args;
    // Placeholders become paths in the test's own directory; "@missing" names a file that is never
    // created.
    for (const std::string& a : c.args)
        args.push_back(a == "@set"       ? Path("set.ign")
                       : a == "@missing" ? Path("no.ign")
                       : a == "@rec"     ? Path("rec.csv")
                                         : a);
    const CliResult r = Cli(args);
    EXPECT_EQ(r.exit, c.exit) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_EQ(r.err.find("[1]"), std::string::npos) << c.what << "\n" << r.err;
    // Nothing reaches stdout when a command ends this early.
    EXPECT_TRUE(r.out.empty()) << c.what;
}

// Port and option problems exit 2; a parameter file that cannot be opened exits 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EarlyFailures,
    ::testing::Values(
        EarlyCase{"absent port",
                  {"--com", "250", "identify"},
                  2,
                  "zavo-cli identify: COM250: no such port; present: "},
        EarlyCase{"absent port, monitor",
                  {"--com", "COM250", "monitor"},
                  2,
                  "zavo-cli monitor: COM250: no such port"},
        EarlyCase{
            "an entry naming no device",
            {"--port", "COM250=/nonexistent", "--com", "250", "identify"},
            2,
            "zavo-cli identify: COM250: no such port: --port COM250=/nonexistent names no device; present: "},
        EarlyCase{"offline", {"--com", "offline", "read"}, 2, "zavo-cli read: --com offline chooses no port"},
        EarlyCase{"offline, reset",
                  {"--com", "offline", "reset"},
                  2,
                  "zavo-cli reset: --com offline chooses no port"},
        // The file is read first: its fault is told although the port is absent too.
        EarlyCase{"missing file, verify", {"--com", "250", "verify", "@missing"}, 1, "Open file error!"},
        EarlyCase{"missing file, program", {"--com", "250", "program", "@missing"}, 1, "Open file error!"},
        EarlyCase{
            "a good file, then the port", {"--com", "250", "verify", "@set"}, 2, "COM250: no such port"},
        EarlyCase{"absent port, record",
                  {"--com", "250", "record", "@rec"},
                  2,
                  "zavo-cli record: COM250: no such port"},
        EarlyCase{
            "csv and json", {"monitor", "--csv", "--json"}, 2, "--csv and --json cannot be used together"}),
    [](const ::testing::TestParamInfo<EarlyCase>& param) {
        // Test names may only hold letters, digits and underscores, so every other character
        // becomes '_', e.g. "absent port, monitor" gives "absent_port__monitor".
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(CliAgainstSim, OfflineChosenInTheSettingsIsToldAtOnce) {
    std::filesystem::create_directories(Path("cfg"));
    // A settings file whose ComPort=-2 the CLI reports as offline, as the expected message shows.
    std::ofstream(Path("cfg/ZAVO_v24578_1001.ini")) << "[BASIC]\nComPort=-2\n";
    CliResult r = Cli({"identify"});
    EXPECT_EQ(r.exit, 2) << r.err;
    EXPECT_EQ(r.err,
              "zavo-cli identify: the settings file chooses no port (offline); --com auto searches every "
              "port, --com N takes port N\n");
    // --com overrides the settings' choice.
    r = Cli({"--com", "250", "identify"});
    // COM250 does not exist, so the run now fails on that port rather than on the offline choice.
    EXPECT_NE(r.err.find("COM250: no such port"), std::string::npos) << r.err;
}

TEST_F(CliAgainstSim, AnAbsentPortNamesThePresentOnes) {
    StartSim({});
    const CliResult r = Cli({"--com", "250", "identify"});
    EXPECT_EQ(r.exit, 2) << r.err;
    // substr(5) drops the first five characters of the simulator path; the listing shows COM40
    // with the rest of that path in parentheses.
    EXPECT_NE(r.err.find("COM40 (" + sim.path().substr(5) + ")"), std::string::npos) << r.err;
}

TEST_F(CliAgainstSim, StderrCarriesAsMuchAsAsked) {
    StartSim({});
    ASSERT_EQ(Cli({"new", "-o", Path("set.ign")}).exit, 0);
    // With -q, a successful program run writes nothing at all to stderr.
    CliResult r = Cli({"-q", "program", Path("set.ign")});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // By default: the connection and the result, not the steps, nor "No connection..." before and after.
    r = Cli({"program", Path("set.ign")});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "[1] ZAVO connected\n[2] Program device: OK\n");
    r = Cli({"--verbose", "program", Path("set.ign")});
    EXPECT_EQ(r.exit, 0) << r.err;
    // Verbose output opens and closes with the "No connection..." status line.
    EXPECT_EQ(r.err.rfind("[1] No connection...\n", 0), 0u) << r.err;
    for (const char* step : {"[2] Flashing!\n", "[2] Verify:\n", "[4] ", "[5] "})
        EXPECT_NE(r.err.find(step), std::string::npos) << step << "\n" << r.err;
    // 21 is the length of "[1] No connection...\n" (4 + 16 + 1), so this checks the last line.
    EXPECT_EQ(r.err.substr(r.err.size() - 21), "[1] No connection...\n");
    // Quiet keeps the errors.
    r = Cli({"--quiet", "verify", Path("missing.ign")});
    // Quiet still exits 1 and prints the file error.
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Open file error!"), std::string::npos) << r.err;
}

TEST_F(CliAgainstSim, VerifyNamesTheFieldsThatDiffer) {
    StartSim({});
    ASSERT_EQ(Cli({"new", "-o", Path("set.ign")}).exit, 0);
    // Programming first makes the unit hold exactly set.ign's parameters.
    ASSERT_EQ(Cli({"program", Path("set.ign")}).exit, 0);
    CliResult r = Cli({"verify", Path("set.ign")});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, Path("set.ign") + ": the unit holds the same parameters\n");
    r = Cli({"verify", Path("set.ign"), "--json"});
    EXPECT_EQ(r.out, "{\"file\":\"" + Path("set.ign") + "\",\"match\":true,\"differences\":[]}\n");

    std::string text = Slurp(Path("set.ign"));
    // The first "1470" in the file becomes "1480": the output below shows stored 1470 as 14.7 AFR,
    // so 1480 is read as 14.8 AFR.
    const auto ratio = text.find("1470");
    ASSERT_NE(ratio, std::string::npos);
    text.replace(ratio, 4, "1480");
    // The first '0' after CAN_TYPE becomes '2', which verify reports as CanType 0 → 2, None →
    // J1939.
    const auto can = text.find('0', text.find("CAN_TYPE"));
    ASSERT_NE(can, std::string::npos);
    text[can] = '2';
    std::ofstream(Path("other.ign"), std::ios::binary) << text;
    r = Cli({"verify", Path("other.ign")});
    // A mismatch exits 5, and the differences are listed in field order.
    EXPECT_EQ(r.exit, 5) << r.err;
    EXPECT_EQ(r.out, Path("other.ign") + ": the unit holds other parameters:\n"
                                         "  Stoichiometric ratio: file 14.8 AFR, unit 14.7 AFR\n"
                                         "  CAN protocol: file J1939, unit None\n");
    r = Cli({"verify", Path("other.ign"), "--raw"});
    // --raw names the fields by their stored names and shows the stored numbers.
    EXPECT_NE(r.out.find("  AfrCoef: file 1480, unit 1470\n  CanType: file 2, unit 0\n"), std::string::npos)
        << r.out;
    r = Cli({"verify", Path("other.ign"), "--json"});
    EXPECT_EQ(r.exit, 5);
    EXPECT_EQ(r.out,
              "{\"file\":\"" + Path("other.ign") +
                  "\",\"match\":false,\"differences\":["
                  "{\"field\":\"AfrCoef\",\"name\":\"Stoichiometric ratio\",\"file\":\"14.8 AFR\",\"unit\":"
                  "\"14.7 AFR\",\"file_stored\":1480,\"unit_stored\":1470},"
                  "{\"field\":\"CanType\",\"name\":\"CAN protocol\",\"file\":\"J1939\",\"unit\":\"None\","
                  "\"file_stored\":2,\"unit_stored\":0}]}\n");
}

TEST_F(CliAgainstSim, AProgrammingThatStaysDifferentNamesTheField) {
    // Byte 30 is the low byte of output 1's sixth input point (18.0 AFR, stored 180).
    StartSim({"--fault", "bad-store:30"});
    ASSERT_EQ(Cli({"new", "-o", Path("set.ign")}).exit, 0);
    const CliResult r = Cli({"program", Path("set.ign")});
    EXPECT_EQ(r.exit, 5) << r.err;
    EXPECT_NE(r.err.find("after a second write (see the verification log):\n"
                         "  Output 1 curve point 6 input: written 18 AFR, unit "),
              std::string::npos)
        << r.err;
}

TEST_F(CliAgainstSim, MonitorJsonHasNullsWhileTheSensorWarmsUpAndTimeStamps) {
    // The simulated unit starts with the sensor chip's reset and the warm-up: no measurement yet.
    StartSim({});
    const CliResult r = Cli({"monitor", "--json", "--count", "3"});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::istringstream lines(r.out);
    const std::regex time(
        R"(^\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d","seconds":\d+\.\d{3},)");
    int rows = 0;
    for (std::string line; std::getline(lines, line); ++rows) {
        EXPECT_TRUE(std::regex_search(line, time)) << line;
        EXPECT_NE(line.find("\"lambda\":null,\"afr\":null,"), std::string::npos) << line;
        EXPECT_NE(line.find("\"o2_pct\":null,"), std::string::npos) << line;
        EXPECT_EQ(line.find("\"lambda\":0.000"), std::string::npos) << line;
    }
    EXPECT_EQ(rows, 3);
}

TEST_F(CliAgainstSim, TraceLinesHaveMillisecondsAndAreEnglish) {
    StartSim({});
    ASSERT_EQ(Cli({"--trace", Path("trace.txt"), "read"}).exit, 0);
    const std::string trace = Slurp(Path("trace.txt"));
    // A ctime-style prefix with milliseconds inserted before the year; the day of month is padded
    // with a space.
    const std::regex prefix(R"(^\[[A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] \d\d:\d\d:\d\d\.\d{3} \d{4}\] )");
    std::istringstream lines(trace);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_TRUE(std::regex_search(line, prefix)) << line;
    EXPECT_GT(count, 3);
    // The transfer line reports 192 and 192, separated by tabs.
    EXPECT_NE(trace.find("] transfer done:\t192\t192\n"), std::string::npos) << trace;
    // Every byte is below 0x80, so the trace is plain ASCII.
    for (unsigned char c : trace) EXPECT_LT(c, 0x80u);
}

} // namespace
} // namespace zavo
