// zavo-cli against hostile paths and signals: a pipe or a folder where the verification log or the
// trace should be, outputs that name one file twice, and SIGTERM/SIGINT in the middle of a command.
// Every run is bounded by `timeout`, so a command that hangs fails the test instead of stalling it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "cli_sim_fixture.h"

namespace zavo {
namespace {

using test::CliAgainstSim;
using test::CliResult;
using test::Quote;
using test::Slurp;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class HostilePaths : public CliAgainstSim {
  protected:
    // zavo-cli with `args`, ended by SIGKILL if it runs longer than `limitSeconds`.
    CliResult Bounded(const std::vector<std::string>& args, int limitSeconds = 60) {
        std::string command = "timeout -s KILL " + std::to_string(limitSeconds) + " " +
                              Quote(std::string(ZAVO_BIN_DIR) + "/zavo-cli") + " --config-dir " +
                              Quote((dir / "cfg").string());
        if (!sim.path().empty()) command += " --port COM40=" + Quote(sim.path()) + " --com 40";
        for (const auto& a : args) command += " " + Quote(a);
        command += " >" + Quote(Path("out")) + " 2>" + Quote(Path("err")) + " </dev/null";
        const int status = std::system(command.c_str());
        CliResult r;
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir / "out");
        r.err = Slurp(dir / "err");
        return r;
    }
};

TEST_F(HostilePaths, AVerificationLogThatCannotBeWrittenIsSaidOnceAndProgrammingGoesOn) {
    StartSim({});
    ASSERT_EQ(Bounded({"new", "-o", Path("set.ign")}).exit, 0);
    const auto log = dir / "cfg" / "ttt.log";
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&);
        const char* reason;
    };
    const Case cases[] = {
        {"a pipe without a reader", [](const auto& p) { ::mkfifo(p.c_str(), 0600); },
         "No such device or address"},
        {"a folder", [](const auto& p) { std::filesystem::create_directories(p / "x"); }, "Is a directory"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(log);
        std::filesystem::create_directories(log.parent_path());
        c.make(log);
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(log))) << c.what;
        const CliResult r = Bounded({"program", Path("set.ign")});
        EXPECT_EQ(r.exit, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(
            Count(r.err, "[3] Verification log cannot be written: " + log.string() + " (" + c.reason + ")"),
            1)
            << c.what << "\n"
            << r.err;
        EXPECT_NE(r.err.find("[2] Program device: OK"), std::string::npos) << c.what;
        EXPECT_FALSE(std::filesystem::is_regular_file(log)) << c.what << ": left as it was";
    }
}

TEST_F(HostilePaths, ATraceThatIsNoFileIsRefusedWithoutWaiting) {
    ::mkfifo(Path("fifo").c_str(), 0600);
    for (const std::string& trace : {Path("fifo"), dir.string()}) {
        // /dev/null is present but is no serial port: no unit, after the second.
        const CliResult r = Bounded(
            {"--port", "COM250=/dev/null", "--com", "250", "--trace", trace, "identify", "--timeout", "1"},
            30);
        EXPECT_EQ(r.exit, 2) << trace << "\n" << r.err;
        EXPECT_NE(r.err.find("cannot write the trace file " + trace + " ("), std::string::npos) << r.err;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(Path("fifo")));
}

TEST_F(HostilePaths, SigtermAndSigintEndACommandPromptly) {
    for (const char* signal : {"TERM", "INT"}) {
        // identify would wait a minute for a unit on a port that is no serial port; the signal comes after
        // half a second.
        const std::string command =
            Quote(std::string(ZAVO_BIN_DIR) + "/zavo-cli") + " --config-dir " + Quote(Path("cfg")) +
            " --port COM250=/dev/null --com 250 identify --timeout 60 2>" + Quote(Path("err")) +
            " & p=$!; sleep 0.5; kill -" + signal + " $p; wait $p; echo $? >" + Quote(Path("code"));
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(std::system(("timeout -s KILL 30 sh -c " + Quote(command)).c_str()), 0) << signal;
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
                .count();
        EXPECT_LT(seconds, 10) << signal << ": the command went on after the signal";
        EXPECT_NE(Slurp(Path("code")), "0\n") << signal;
    }
}

TEST_F(HostilePaths, ReadRefusesOutputsThatAreNoFileBeforeAskingTheUnit) {
    StartSim({});
    ::mkfifo(Path("fifo").c_str(), 0600);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"read", "-o", Path("fifo")},
                                                 {"read", "--image", Path("fifo")},
                                                 {"read", "-o", dir.string()}}) {
        const CliResult r = Bounded(args, 30);
        EXPECT_EQ(r.exit, 1) << args[1] << "\n" << r.err;
        EXPECT_NE(r.err.find("not a regular file; it was left as it is"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("[2] Read:"), std::string::npos) << "the unit was not read";
    }
    EXPECT_TRUE(std::filesystem::is_fifo(Path("fifo")));
}

TEST_F(HostilePaths, ReadRefusesToWriteOneFileTwice) {
    StartSim({});
    const CliResult r = Bounded({"read", "-o", Path("x"), "--image", dir.string() + "/./x"});
    EXPECT_EQ(r.exit, 2) << r.err;
    EXPECT_NE(r.err.find("-o and --image name the same file"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Path("x")));
}

// A port another program holds is named as such, not as "no unit answered".
TEST_F(HostilePaths, APortInUseIsToldApartFromASilentOne) {
    StartSim({});
    const std::string holder = Quote(std::string(ZAVO_BIN_DIR) + "/zavo-cli") + " --config-dir " +
                               Quote(Path("holder")) + " --port COM40=" + Quote(sim.path()) +
                               " --com 40 monitor --count 100000 >/dev/null 2>&1 & echo $! >" +
                               Quote(Path("holder.pid"));
    ASSERT_EQ(std::system(holder.c_str()), 0);
    // The holder has the port once it shows live values; give it the time a connection takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const CliResult r = Bounded({"identify", "--timeout", "2"});
    const pid_t pid = static_cast<pid_t>(std::stol("0" + Slurp(Path("holder.pid"))));
    if (pid > 0) ::kill(pid, SIGTERM);
    EXPECT_EQ(r.exit, 2) << r.err;
    EXPECT_NE(r.err.find("zavo-cli identify: COM40 cannot be used: in use"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no unit answered"), std::string::npos) << r.err;
}

} // namespace
} // namespace zavo
