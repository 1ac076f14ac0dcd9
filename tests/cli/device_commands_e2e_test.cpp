// zavo-cli against zavo-sim over real pseudo-terminals: the built programs, the real port layer, the
// link thread and the simulated unit in each of its roles and faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_sim_fixture.h"

namespace zavo {
namespace {

using test::CliAgainstSim;
using test::CliResult;
using test::Slurp;
namespace fs = std::filesystem;

TEST_F(CliAgainstSim, IdentifyAtBothLineSpeeds) {
    // Each speed gets a fresh simulated unit that is swapped into the fixture's sim for the run
    // and swapped back before the next speed.
    for (const char* baud : {"57600", "115200"}) {
        test::SimProcess unit;
        ASSERT_TRUE(unit.Start({"--baud", baud})) << unit.ErrorText();
        std::swap(sim, unit);
        const CliResult r = Cli({"identify"});
        EXPECT_EQ(r.exit, 0) << baud << "\n" << r.err;
        // The answer is one tab-separated line: the unit's name, its hardware and release fields,
        // and the port it was found on.
        EXPECT_EQ(r.out, "ZAVO-SIM\tHW:24578\tRS:1001\tCOM40\n") << baud;
        EXPECT_NE(r.err.find("[1] ZAVO connected"), std::string::npos) << r.err;
        std::swap(sim, unit);
    }
}

TEST_F(CliAgainstSim, IdentifyTellsAVersionMismatchAndPeersThatAreNoUnit) {
    // A unit reporting version 1000 is found but does not match, so the command exits with 3 and
    // says so in the JSON.
    StartSim({"--version", "1000"});
    CliResult r = Cli({"identify", "--json"});
    EXPECT_EQ(r.exit, 3) << r.err;
    EXPECT_NE(r.out.find("\"version\":1000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"matching\":false"), std::string::npos) << r.out;

    struct Case {
        std::vector<std::string> simArgs;
        const char* what;
        const char* said; // what zavo-cli says was found instead of a unit
    };
    // Each peer answers in a way no unit does. The command exits with 2, prints nothing on
    // standard output, and says on the error stream what was found instead.
    const Case peers[] = {
        {{"--echo"}, "a loop-back plug", "no unit: COM40 hands every byte back"},
        {{"--foreign", "OTHER-BOX"}, "a foreign unit", "another product answered on COM40 (OTHER-BOX HW:"},
        {{"--legacy", "3100"}, "an older fixed-block unit", "an older fixed-block unit answered on COM40"}};
    for (const auto& c : peers) {
        test::SimProcess peer;
        ASSERT_TRUE(peer.Start(c.simArgs)) << peer.ErrorText();
        std::swap(sim, peer);
        r = Cli({"identify", "--timeout", "2"});
        EXPECT_EQ(r.exit, 2) << c.what << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << c.what;
        EXPECT_NE(r.err.find(std::string("zavo-cli identify: ") + "no "), std::string::npos) << c.what;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << "\n" << r.err;
        std::swap(sim, peer);
    }
}

TEST_F(CliAgainstSim, MonitorPrintsCsvBlocks) {
    StartSim({});
    const CliResult r = Cli({"monitor", "--count", "3", "--csv"});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header, line;
    std::getline(lines, header);
    EXPECT_EQ(header.rfind("time,seconds,lambda,afr,", 0), 0u) << header;
    // Every row must have as many commas as the header, so no column is missing or split.
    const auto columns = std::count(header.begin(), header.end(), ',');
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), columns) << line;
    }
    EXPECT_EQ(rows, 3);
}

TEST_F(CliAgainstSim, ReadWritesTheFileOnlyOnSuccess) {
    StartSim({});
    CliResult r = Cli({"read", "-o", Path("unit.ign"), "--image", Path("unit.bin")});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("[2] Read: OK"), std::string::npos) << r.err;
    // Both files are written after a successful read: the image holds 192 bytes and the text file
    // carries the key name.
    EXPECT_EQ(fs::file_size(Path("unit.bin")), 192u);
    EXPECT_NE(Slurp(Path("unit.ign")).find("MARVOLAN_KEY"), std::string::npos);

    test::SimProcess locked;
    ASSERT_TRUE(locked.Start({"--locked"})) << locked.ErrorText();
    std::swap(sim, locked);
    // A locked unit fails the read with exit code 4, and the output file is not created at all.
    r = Cli({"read", "-o", Path("locked.ign")});
    EXPECT_EQ(r.exit, 4) << r.err;
    EXPECT_FALSE(fs::exists(Path("locked.ign")));
    std::swap(sim, locked);
}

TEST_F(CliAgainstSim, ProgramIsVerifiedAndVerifyCompares) {
    StartSim({});
    ASSERT_EQ(Cli({"new", "-o", Path("set.ign")}).exit, 0);
    // --read-first reads the unit before writing, and --verbose makes the programming and the
    // verify after it show on the error stream.
    CliResult r = Cli({"--verbose", "program", Path("set.ign"), "--read-first"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("[2] Program device: OK"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[2] Verify:"), std::string::npos) << r.err;
    r = Cli({"verify", Path("set.ign")});
    EXPECT_EQ(r.exit, 0) << r.err;
    // A file with another stoichiometric ratio differs from the unit.
    std::string text = Slurp(Path("set.ign"));
    // Changing the first 1470 in the file to 1480 gives another stoichiometric ratio, so verify
    // finds a difference and exits with 5.
    const auto at = text.find("1470");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 4, "1480");
    std::ofstream(Path("other.ign"), std::ios::binary) << text;
    r = Cli({"verify", Path("other.ign")});
    EXPECT_EQ(r.exit, 5) << r.err;
    EXPECT_NE(r.err.find("[2] Verify error!"), std::string::npos) << r.err;
}

TEST_F(CliAgainstSim, FaultsOfTheUnit) {
    struct Case {
        std::string fault;
        int exit;
        const char* what;
    };
    // Each fault is given to the simulated unit, and programming the same default set must end
    // with the listed exit code.
    const Case cases[] = {
        {"bad-store:30", 5, "a byte stored wrongly: two writes, then the mismatch"},
        {"drop:4", 0, "lost answers are carried by the re-sends"},
        {"ack", 1, "acknowledges instead of replies never complete a write"},
        {"silent-after:6", 1, "a unit that falls silent drops the link and fails the programming"},
    };
    ASSERT_EQ(Cli({"new", "-o", Path("set.ign")}).exit, 0);
    for (const auto& c : cases) {
        test::SimProcess unit;
        ASSERT_TRUE(unit.Start({"--fault", c.fault})) << unit.ErrorText();
        std::swap(sim, unit);
        const CliResult r = Cli({"program", Path("set.ign")});
        EXPECT_EQ(r.exit, c.exit) << c.what << "\n" << r.err;
        if (c.exit != 0) {
            // Whatever showed on the way, the last result line is no success.
            const auto last = r.err.rfind("[2] ");
            const std::string lastLine =
                last == std::string::npos ? std::string() : r.err.substr(last, r.err.find('\n', last) - last);
            EXPECT_NE(lastLine, "[2] Program device: OK") << c.what;
        }
        std::swap(sim, unit);
    }
}

TEST_F(CliAgainstSim, ResetShowsTheRestartText) {
    StartSim({});
    // Reset must show the restart text, and 'error' must appear nowhere on the error stream.
    const CliResult r = Cli({"reset"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("[2] Restart"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;
}

TEST_F(CliAgainstSim, BadOptionsAreRefusedBeforeAnythingHappens) {
    StartSim({});
    struct Case {
        std::vector<std::string> args;
    };
    // All of these are usage errors with exit code 2 and some error text: bad port names, a bad
    // port mapping, a negative count, a non-numeric timeout, a missing or extra file, and an
    // unknown option.
    const Case cases[] = {{{"--com", "COM0", "identify"}},
                          {{"--com", "300", "identify"}},
                          {{"--port", "LPT1=/dev/x", "identify"}},
                          {{"monitor", "--count", "-3"}},
                          {{"identify", "--timeout", "abc"}},
                          {{"program"}},
                          {{"verify", "a", "b"}},
                          {{"read", "--bogus"}}};
    for (const auto& c : cases) {
        const CliResult r = Cli(c.args);
        EXPECT_EQ(r.exit, 2) << c.args[0] << " " << c.args[1];
        EXPECT_FALSE(r.err.empty());
    }
}

} // namespace
} // namespace zavo
