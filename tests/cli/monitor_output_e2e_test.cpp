// zavo-cli monitor against zavo-sim with its standard output on a full disk: the command does not go on
// reading blocks it cannot write (without --count it would run until stopped), and ends with exit 1.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "cli_sim_fixture.h"

namespace zavo {
namespace {

using test::CliAgainstSim;
using test::Quote;
using test::Slurp;

TEST_F(CliAgainstSim, MonitorEndsWhenItsRowsCannotBeWritten) {
    StartSim({});
    // /dev/full refuses every write as a full disk does; `timeout` ends a monitor that went on (124).
    const std::string command = "timeout 20 " + Quote(std::string(ZAVO_BIN_DIR) + "/zavo-cli") +
                                " --config-dir " + Quote(Path("cfg")) + " --port COM40=" + Quote(sim.path()) +
                                " --com 40 monitor --csv >/dev/full 2>" + Quote(Path("err")) + " </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(Slurp(Path("err")).find("standard output cannot be written"), std::string::npos)
        << Slurp(Path("err"));
}

} // namespace
} // namespace zavo
