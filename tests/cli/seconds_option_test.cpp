// The seconds that --timeout (identify, monitor, record) and --duration (record) take: a number that
// is no time at all once counted in the milliseconds the commands wait in is refused as bad usage, not
// taken as a wait of nothing (a search that gives up at once, a recording without rows).
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"
#include "cli/device_runner.h"

namespace zavo {
namespace {

TEST(CliSeconds, ReadsSecondsIntoMilliseconds) {
    struct Case {
        const char* text;
        bool accepted;
        long long ms;
    };
    const Case cases[] = {
        {"10", true, 10000},  {"0.5", true, 500}, {"0.001", true, 1},   {"86400", true, 86400000},
        {"0", false, 0},      {"-1", false, 0},   {"1e-300", false, 0}, {"0.0004", false, 0},
        {"0.0009", false, 0}, {"nan", false, 0},  {"inf", false, 0},    {"86401", false, 0},
        {"", false, 0},       {"1s", false, 0},   {"1e308", false, 0},
    };
    for (const Case& c : cases) {
        std::chrono::milliseconds out{-7};
        EXPECT_EQ(cli::ParseSeconds(c.text, out), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(out.count(), c.ms) << c.text;
        }
    }
}

TEST(CliSeconds, ATimeOfNothingIsBadUsageBeforeAnyPort) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--com", "offline", "identify", "--timeout", "1e-300"},
          std::vector<std::string>{"--com", "offline", "monitor", "--timeout", "0.0001"},
          std::vector<std::string>{"--com", "offline", "record", "r.csv", "--duration", "1e-300"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(cli::Run(args, out, err), 2) << args[2];
        EXPECT_NE(err.str().find("usage"), std::string::npos) << err.str();
        // Refused for the number, not for the port choice.
        EXPECT_EQ(err.str().find("offline"), std::string::npos) << err.str();
    }
}

} // namespace
} // namespace zavo
