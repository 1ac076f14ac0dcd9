// zavo-cli record against zavo-sim: the CSV recording, its ends (count, duration, Ctrl+C, SIGTERM) and
// a recording killed without warning.
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "cli_sim_fixture.h"
#include "monitor/recording_csv.h"

// Declared here so that posix_spawn can hand the test's own environment to the child unchanged.
extern char** environ;

namespace zavo {
namespace {

using test::CliAgainstSim;
using test::CliResult;
using test::Slurp;
using namespace std::chrono_literals;

// Adds a background launch and row polling for tests that must signal or kill a recording while it
// runs; the fixture's Cli() gives back only the result of a finished run.
class RecordAgainstSim : public CliAgainstSim {
  protected:
    // zavo-cli record in the background; its pid.
    pid_t Spawn(const std::vector<std::string>& args) {
        // Every spawned run gets the same global options: its own config directory, COM40 mapped
        // onto the simulator's device path, and --com 40 to pick that port.
        std::vector<std::string> all = {std::string(ZAVO_BIN_DIR) + "/zavo-cli",
                                        "--config-dir",
                                        (dir / "cfg").string(),
                                        "--port",
                                        "COM40=" + sim.path(),
                                        "--com",
                                        "40"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The argv entries point into the strings of `all`, so `all` must outlive the spawn call;
        // argv ends with the null entry that execve requires.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's stdout and stderr go to the files "out" and "err", truncated on each spawn,
        // so after waitpid they hold only the latest run's output.
        posix_spawn_file_actions_addopen(&actions, 1, Path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, Path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = -1;
        // argv[0] is a full path, so plain posix_spawn needs no PATH search. A failed spawn
        // returns -1, which callers reject with ASSERT_GT.
        const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    // Waits until the recording holds at least `rows` rows (up to 20 s).
    bool WaitForRows(const std::string& file, std::size_t rows) {
        // 200 polls 100 ms apart make the 20 s bound. The whole file is parsed on every poll, so a
        // half-written last line does not count as a row.
        for (int i = 0; i < 200; ++i) {
            if (ParseRecording(Slurp(file)).rows.size() >= rows) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
};

TEST_F(RecordAgainstSim, CountAndDurationEndARecordingThatParses) {
    StartSim({});
    struct Case {
        std::vector<std::string> args;
        std::size_t minRows, maxRows;
        double maxSeconds;
    } const cases[] = {
        {{"--count", "7"}, 7, 7, 30.0},
        {{"--duration", "2"}, 5, 40, 2.6},
    };
    for (const auto& c : cases) {
        const std::string file = Path("rec.csv");
        std::vector<std::string> args = {"record", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = Cli(args);
        ASSERT_EQ(r.exit, 0) << c.args[0] << "\n" << r.err;
        const std::string text = Slurp(file);
        // rfind with position 0 only matches at the start, so this checks that the file opens with
        // the header line.
        EXPECT_EQ(text.rfind(std::string(RecordingHeader()) + "\n", 0), 0u);
        const Recording rec = ParseRecording(text);
        ASSERT_TRUE(rec.error.empty()) << rec.error;
        EXPECT_EQ(rec.skippedLines, 0) << c.args[0];
        EXPECT_GE(rec.rows.size(), c.minRows) << c.args[0];
        EXPECT_LE(rec.rows.size(), c.maxRows) << c.args[0];
        // Row times must rise strictly; two rows with equal times fail.
        for (std::size_t i = 1; i < rec.rows.size(); ++i) EXPECT_GT(rec.rows[i].time, rec.rows[i - 1].time);
        // The first row is taken after the connect; the duration counts from there.
        EXPECT_LE(rec.rows.back().time - rec.rows.front().time, c.maxSeconds) << c.args[0];
        // The stdout summary names the file and the parsed row count between tabs, so its count
        // must equal what the file really holds.
        EXPECT_NE(r.out.find(file + "\t" + std::to_string(rec.rows.size()) + " rows\t"), std::string::npos)
            << r.out;
    }
}

TEST_F(RecordAgainstSim, InterruptAndTerminateLeaveACompleteFile) {
    StartSim({});
    // Each signal writes its own file, so rows from the SIGINT run cannot count for the SIGTERM
    // run.
    for (int signal : {SIGINT, SIGTERM}) {
        const std::string file = Path("signal-" + std::to_string(signal) + ".csv");
        const pid_t pid = Spawn({"record", file});
        ASSERT_GT(pid, 0);
        // Three rows show the recording is under way, so the signal cannot land during the
        // connect.
        ASSERT_TRUE(WaitForRows(file, 3)) << Slurp(Path("err"));
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // This fails if the process died of the signal, so the CLI must catch SIGINT and SIGTERM
        // and end normally.
        ASSERT_TRUE(WIFEXITED(status)) << signal;
        EXPECT_EQ(WEXITSTATUS(status), 0) << signal << "\n" << Slurp(Path("err"));
        const std::string text = Slurp(file);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << signal; // no row cut in half
        const Recording rec = ParseRecording(text);
        EXPECT_EQ(rec.skippedLines, 0) << signal;
        EXPECT_GE(rec.rows.size(), 3u) << signal;
        // Everything taken was written: the rows reported on stdout are all in the file.
        EXPECT_NE(Slurp(Path("out")).find("\t" + std::to_string(rec.rows.size()) + " rows"),
                  std::string::npos)
            << Slurp(Path("out"));
    }
}

TEST_F(RecordAgainstSim, AKilledRecordingLosesAtMostOneSecond) {
    StartSim({});
    const std::string file = Path("killed.csv");
    const pid_t pid = Spawn({"record", file});
    ASSERT_GT(pid, 0);
    // WaitForRows polls every 100 ms, so the first row may be up to about 0.1 s older than
    // firstSeen; the measured run time can only come out short, which keeps the bound below
    // lenient.
    ASSERT_TRUE(WaitForRows(file, 1)) << Slurp(Path("err"));
    // The first row was taken no later than now.
    const auto firstSeen = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(3s);
    const auto killedAt = std::chrono::steady_clock::now();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const Recording rec = ParseRecording(Slurp(file));
    ASSERT_TRUE(rec.error.empty()) << rec.error;
    ASSERT_FALSE(rec.rows.empty());
    // A single skipped line is allowed: the kill may cut the last row mid-write.
    EXPECT_LE(rec.skippedLines, 1);
    const double ran = std::chrono::duration<double>(killedAt - firstSeen).count();
    const double kept = rec.rows.back().time - rec.rows.front().time;
    // At most one second of rows lost, plus one block period (0.1 s) and a little scheduling slack.
    EXPECT_GE(kept, ran - 1.0 - 0.1 - 0.2) << "ran " << ran << " s, the file holds " << kept << " s";
}

TEST_F(RecordAgainstSim, FilesThatCannotBeWrittenAndBadArguments) {
    StartSim({});
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* said;
    } const cases[] = {
        {{"record"}, 2, "usage: zavo-cli [global options] record FILE"},
        {{"record", Path("a.csv"), "--count", "0"}, 2, "usage:"},
        {{"record", Path("a.csv"), "--duration", "-1"}, 2, "usage:"},
        {{"record", Path("a.csv"), Path("b.csv")}, 2, "usage:"},
        {{"record", Path("no/such/folder/a.csv"), "--count", "1"}, 1, "No such file or directory"},
        {{"record", "/dev/full", "--count", "3"}, 1, "No space left on device"},
        {{"record", dir.string(), "--count", "1"}, 1, "Is a directory"},
    };
    for (const auto& c : cases) {
        const CliResult r = Cli(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args.back() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args.back() << "\n" << r.err;
    }
}

TEST_F(CliAgainstSim, RecordWithoutAUnitLeavesNoFile) {
    StartSim({"--echo"}); // a loop-back plug: no unit
    const std::string file = Path("none.csv");
    // --timeout 1 bounds the search for a unit; exit 2 and no file show that the file is only
    // created once a unit answers.
    const CliResult r = Cli({"record", file, "--timeout", "1"});
    EXPECT_EQ(r.exit, 2) << r.err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace zavo
