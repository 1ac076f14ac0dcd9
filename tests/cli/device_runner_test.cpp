// The command runner of zavo-cli with the simulated unit in-process and the link thread running: it
// moves on when the link reports, and its UI ticks keep counting 50 ms of the monotonic clock even
// while it only wakes for the unit's blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "cli/device_runner.h"

namespace zavo::cli {
namespace {

GlobalOptions DemoOptions(const std::filesystem::path& configDir) {
    GlobalOptions o;
    o.configDir = configDir;
    o.demo = true;
    o.verbosity = Verbosity::Verbose;
    return o;
}

class DeviceRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zavo-runner-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(DeviceRunnerTest, TheConnectionIsShownWhenTheWaitEndsAndTicksKeepTheClockWhileWaitingForBlocks) {
    std::ostringstream err;
    DeviceRunner runner(DemoOptions(dir), err);
    ASSERT_TRUE(runner.ok()) << runner.error();
    ASSERT_EQ(runner.WaitForUnit(std::chrono::seconds(10)), kLinkMatching);
    // The connection is on status line 1 (and printed) by the time the wait returns.
    EXPECT_NE(err.str().find("[1] ZAVO connected"), std::string::npos) << err.str();

    Session& s = runner.session();
    const uint64_t blocks = s.monitorRevision();
    const auto waitStart = std::chrono::steady_clock::now();
    const int64_t ticksBefore = s.uiTick();
    EXPECT_FALSE(runner.RunUntil([] { return false; }, std::chrono::milliseconds(600),
                                 DeviceRunner::Pace::OnLinkNews));
    const auto waited = std::chrono::steady_clock::now() - waitStart;
    // Blocks came in while waiting, and the 50 ms that passed were counted as ticks: at least those of
    // the 600 ms waited (one may have been due just before the wait began), never more than the clock's.
    EXPECT_GT(s.monitorRevision(), blocks);
    EXPECT_GE(s.uiTick() - ticksBefore, 600 / kCliTick.count() - 1);
    EXPECT_LE(s.uiTick() - ticksBefore, waited / kCliTick + 1);
}

} // namespace
} // namespace zavo::cli
