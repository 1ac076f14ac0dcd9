// The command line of zavo-sim, good and hostile.
#include <gtest/gtest.h>

#include "sim/sim_options.h"

namespace zavo {
namespace {

TEST(SimOptions, DefaultsWithoutArguments) {
    const auto r = ParseSimOptions({});
    ASSERT_EQ(r.error, SimOptionError::None);
    EXPECT_EQ(r.options.unit.role, SimRole::Unit);
    EXPECT_EQ(r.options.unit.name, "ZAVO-SIM");
    EXPECT_EQ(r.options.unit.version, 1001);
    // baud stays 0 when none is given, while UsualBaud of the default unit is 57600.
    EXPECT_EQ(r.options.baud, 0);
    EXPECT_EQ(UsualBaud(r.options.unit), 57600);
}

TEST(SimOptions, AcceptedLines) {
    struct Case {
        std::vector<std::string> args;
        void (*check)(const SimOptions&);
    };
    // Each case pairs an argument list with a checker. Captureless lambdas convert to the function
    // pointer.
    const Case cases[] = {
        {{"--name", "ZAVO-2", "--version", "1000", "--hw", "3", "--word1", "9"},
         [](const SimOptions& o) {
             EXPECT_EQ(o.unit.name, "ZAVO-2");
             EXPECT_EQ(o.unit.version, 1000);
             EXPECT_EQ(o.unit.hardware, 3);
             EXPECT_EQ(o.unit.word1, 9);
         }},
        {{"--baud=115200", "--link=/tmp/x", "--image", "m.bin"},
         [](const SimOptions& o) {
             EXPECT_EQ(o.baud, 115200);
             EXPECT_EQ(o.linkPath, "/tmp/x");
             EXPECT_EQ(o.imagePath, "m.bin");
         }},
        {{"--legacy", "3300"},
         [](const SimOptions& o) {
             EXPECT_EQ(o.unit.role, SimRole::Legacy);
             EXPECT_EQ(o.unit.legacyKind, 3300);
             EXPECT_EQ(o.unit.legacyCode, 300);
             EXPECT_EQ(UsualBaud(o.unit), 115200);
         }},
        {{"--legacy", "3100:7"},
         [](const SimOptions& o) {
             EXPECT_EQ(o.unit.legacyCode, 7);
             EXPECT_EQ(UsualBaud(o.unit), 57600);
         }},
        {{"--legacy", "3300:65535"}, [](const SimOptions& o) { EXPECT_EQ(o.unit.legacyCode, 65535); }},
        {{"--foreign", "OTHER"},
         [](const SimOptions& o) {
             EXPECT_EQ(o.unit.role, SimRole::Foreign);
             EXPECT_EQ(o.unit.name, "OTHER");
         }},
        {{"--echo", "--locked", "--seed", "4294967295"},
         [](const SimOptions& o) {
             EXPECT_EQ(o.unit.role, SimRole::Echo);
             EXPECT_TRUE(o.unit.locked);
             EXPECT_EQ(o.unit.seed, 4294967295u);
         }},
        {{"--fault", "drop:3", "--fault", "ack", "--fault", "bad-store:191", "--fault", "silent-after:0",
          "--fault", "corrupt:5"},
         [](const SimOptions& o) {
             EXPECT_EQ(o.unit.faults.dropEvery, 3);
             EXPECT_TRUE(o.unit.faults.acknowledge);
             EXPECT_EQ(o.unit.faults.badStoreAddress, 191);
             EXPECT_EQ(o.unit.faults.silentAfter, 0);
             EXPECT_EQ(o.unit.faults.corruptEvery, 5);
         }},
        {{"--fault", "gone-after-restart", "--memory-out", "/tmp/report"},
         [](const SimOptions& o) {
             EXPECT_TRUE(o.unit.faults.goneAfterRestart);
             EXPECT_EQ(o.memoryOutPath, "/tmp/report");
         }},
        {{"-h"}, [](const SimOptions& o) { EXPECT_TRUE(o.help); }},
    };
    for (const auto& c : cases) {
        const auto r = ParseSimOptions(c.args);
        // On failure the error text is printed with the first argument.
        ASSERT_EQ(r.error, SimOptionError::None) << c.args[0] << ": " << SimOptionErrorText(r);
        c.check(r.options);
    }
}

TEST(SimOptions, RefusedLinesNameTheCulprit) {
    struct Case {
        std::vector<std::string> args;
        SimOptionError error;
        std::string culprit;
    };
    // Refused inputs include: version 65536 (one past 16 bits), -1, trailing letters or an empty
    // value; a seed over 32 bits; baud 12345 or 0; legacy kind 3200 or 1, code 256 for 3100, or an
    // empty code; fault counts of 0, a missing count, bad-store:192, or a value on ack; a second
    // role; and names that are empty, 64 long or hold a newline.
    const Case cases[] = {
        {{"--bogus"}, SimOptionError::UnknownOption, "--bogus"},
        {{"extra"}, SimOptionError::UnknownOption, "extra"},
        {{"--echo=1"}, SimOptionError::UnknownOption, "--echo=1"},
        {{"--name"}, SimOptionError::MissingValue, "--name"},
        {{"--image="}, SimOptionError::MissingValue, "--image"},
        {{"--version", "65536"}, SimOptionError::BadNumber, "65536"},
        {{"--version", "-1"}, SimOptionError::BadNumber, "-1"},
        {{"--version", "12abc"}, SimOptionError::BadNumber, "12abc"},
        {{"--version", ""}, SimOptionError::BadNumber, ""},
        {{"--seed", "99999999999"}, SimOptionError::BadNumber, "99999999999"},
        {{"--baud", "12345"}, SimOptionError::BadBaud, "12345"},
        {{"--baud", "0"}, SimOptionError::BadBaud, "0"},
        {{"--legacy", "3200"}, SimOptionError::BadLegacy, "3200"},
        {{"--legacy", "3100:256"}, SimOptionError::BadLegacy, "3100:256"},
        {{"--legacy", "3300:"}, SimOptionError::BadLegacy, "3300:"},
        {{"--legacy", "1"}, SimOptionError::BadLegacy, "1"},
        {{"--fault", "drop:0"}, SimOptionError::BadFault, "drop:0"},
        {{"--fault", "drop"}, SimOptionError::BadFault, "drop"},
        {{"--fault", "bad-store:192"}, SimOptionError::BadFault, "bad-store:192"},
        {{"--fault", "corrupt:x"}, SimOptionError::BadFault, "corrupt:x"},
        {{"--fault", "ack:1"}, SimOptionError::BadFault, "ack:1"},
        {{"--fault", "melt:1"}, SimOptionError::BadFault, "melt:1"},
        {{"--echo", "--legacy", "3100"}, SimOptionError::RoleConflict, "--legacy"},
        {{"--foreign", "X", "--echo"}, SimOptionError::RoleConflict, "--echo"},
        {{"--name", ""}, SimOptionError::BadName, ""},
        {{"--name", std::string(64, 'N')}, SimOptionError::BadName, std::string(64, 'N')},
        {{"--name", "ZAVO\n"}, SimOptionError::BadName, "ZAVO\n"},
        {{"--foreign", ""}, SimOptionError::BadName, ""},
    };
    for (const auto& c : cases) {
        const auto r = ParseSimOptions(c.args);
        EXPECT_EQ(r.error, c.error) << c.args[0];
        // For "--image=" the culprit is the option name without the "=". For a role conflict it is
        // the later role option.
        EXPECT_EQ(r.argument, c.culprit) << c.args[0];
        EXPECT_FALSE(SimOptionErrorText(r).empty()) << c.args[0];
    }
}

TEST(SimOptions, UsageNamesEveryOption) {
    const std::string usage = SimUsageText();
    // Each option and each fault form listed here must appear in the usage text.
    for (const char* option : {"--link", "--baud", "--image", "--name", "--version", "--hw", "--word1",
                               "--seed", "--locked", "--legacy", "--foreign", "--echo", "drop:N", "ack",
                               "bad-store:ADDR", "silent-after:N", "corrupt:N"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
} // namespace zavo
