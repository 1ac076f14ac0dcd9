// The protocol trace: off by default, each line with the local time in brackets, the engine's lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine_fake_unit.h"
#include "link/frame.h"
#include "link/link_protocol.h"

namespace zavo::test {
namespace {

namespace fs = std::filesystem;

// Each test writes under its own directory, named from the process id and the test name. TearDown
// removes the directory.
class EngineTrace : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zavo_trace_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        path = (dir / "trace.txt").string();
        unit = rig.AddUnit(1);
        // Monitor byte i holds i, which makes the traced monitor words predictable.
        for (int i = 0; i < 64; ++i) unit->monitor[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> Lines() {
        // Closes the trace first so that every line written reaches the file before it is read.
        rig.trace.Close();
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The line without its time prefix; checks the prefix on the way.
    static std::string Body(const std::string& line) {
        // Matches a ctime-style stamp with milliseconds added after the seconds, in brackets and
        // followed by one space.
        static const std::regex prefix(
            R"(^\[(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} [ 1-3][0-9] \d\d:\d\d:\d\d\.\d{3} \d{4}\] )");
        std::smatch m;
        // A line without a prefix is kept but marked, so comparisons against expected bodies fail
        // visibly.
        if (!std::regex_search(line, m, prefix)) return "<no time prefix> " + line;
        return m.suffix();
    }

    fs::path dir;
    std::string path;
    EngineRig rig;
    std::shared_ptr<FakeUnit> unit;
};

TEST_F(EngineTrace, NothingIsWrittenUntilATraceIsOpened) {
    rig.ConnectTo(1);
    rig.Tick(50);
    EXPECT_FALSE(rig.trace.IsOpen());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(EngineTrace, AReadIsTracedRequestByRequest) {
    rig.ConnectTo(1);
    ASSERT_TRUE(rig.trace.Open(path));
    ASSERT_TRUE(rig.engine.StartRead(0, 100));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 20));
    std::vector<std::string> bodies;
    for (const auto& line : Lines()) bodies.push_back(Body(line));
    // Reading 0..100 takes two chunks. "ASK RS" shows the start and the end one past the last
    // address (64, then 101). "RS in" shows the start and the byte count, so 37 is 101 - 64.
    EXPECT_EQ(bodies, (std::vector<std::string>{"ASK RS:\t0\t64", "RS in:\t0\t64", "ASK RS:\t64\t101",
                                                "RS in:\t64\t37", "transfer done:\t101\t101"}));
}

TEST_F(EngineTrace, MonitorAnswersAndOddAnswersAreTraced) {
    rig.ConnectTo(1);
    ASSERT_TRUE(rig.trace.Open(path));
    const std::vector<uint8_t> monitor(unit->monitor.begin(), unit->monitor.end());
    // Writes are acknowledged and followed by a monitor answer nobody asked for; monitor requests are
    // answered and followed by a parameter answer nobody asked for.
    unit->custom = [monitor](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
        if (r.command == kCmdWriteParams)
            return std::vector<std::vector<uint8_t>>{UnitFrame(kBuildAcknowledge | kCmdWriteParams, 77, {}),
                                                     UnitFrame(kBuildReply | kCmdReadMonitor, 0, monitor)};
        if (r.command == kCmdReadMonitor)
            return std::vector<std::vector<uint8_t>>{UnitFrame(kBuildReply | kCmdReadMonitor, 0, monitor),
                                                     UnitFrame(kBuildReply | kCmdReadParams, 0, {1})};
        return std::nullopt;
    };
    ImageBytes image{};
    // Resets the new-monitor flag, so the wait further down only ends on a monitor answer that
    // arrives after this point.
    rig.engine.TakeNewMonitor(); // the answer that came in while connecting
    ASSERT_TRUE(rig.engine.StartWrite(0, 10, image));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 40));
    // Every write attempt is acknowledged, so the write runs out of re-sends and fails.
    EXPECT_EQ(rig.engine.TakeResult(), kResultFailure);
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.TakeNewMonitor(); }, 40));
    std::vector<std::string> bodies;
    for (const auto& line : Lines()) bodies.push_back(Body(line));
    auto has = [&](const std::string& text) {
        return std::find(bodies.begin(), bodies.end(), text) != bodies.end();
    };
    // Monitor byte i holds i, so 2312 is 8 + 9 * 256. The line lists little-endian words starting
    // at byte 8.
    EXPECT_TRUE(has("MON in:\t2312\t2826\t3340\t3854\t4368\t4882")) << ::testing::PrintToString(bodies);
    EXPECT_TRUE(has("ASK MON: 0\t64"));
    EXPECT_TRUE(has("unexpected RS:\t0"));
    // The range 0..10 is 11 bytes, sent as one chunk.
    EXPECT_TRUE(has("SEND RS:\t0\t11"));
    // The acknowledge line shows the value carried by the acknowledge frame (77), not the chunk's
    // address.
    EXPECT_TRUE(has("WR ack:\t77"));
    EXPECT_TRUE(has("unexpected MON:\t11"));
    EXPECT_TRUE(has("transfer failed after every re-send"));
    for (const auto& b : bodies) EXPECT_EQ(b.find("<no time prefix>"), std::string::npos) << b;
}

TEST_F(EngineTrace, CommandsAreTraced) {
    rig.ConnectTo(1);
    ASSERT_TRUE(rig.trace.Open(path));
    ASSERT_TRUE(rig.engine.StartCommand(kCmdFlash, 0, 800));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 20));
    rig.engine.TakeResult();
    ASSERT_TRUE(rig.engine.StartCommand(kCmdRestart, 0, 100));
    ASSERT_TRUE(rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, 100));
    std::vector<std::string> bodies;
    for (const auto& line : Lines()) bodies.push_back(Body(line));
    ASSERT_GE(bodies.size(), 3u);
    EXPECT_EQ(bodies[0], "CMD:\t28672\t0");
    EXPECT_EQ(bodies[1], "end of command: 28672");
    EXPECT_EQ(bodies[2], "CMD:\t61440\t0");
    EXPECT_EQ(bodies.back(), "error of command: 61440");
}

// ctime's text for time 0 is taken without its line feed. Milliseconds are inserted before the
// last space, in front of the year, so 7 ms becomes ".007".
TEST(TraceFile, TimePrefixIsTheCtimeFormWithMillisecondsAndWithoutItsLineFeed) {
    const std::time_t when = 0;
    std::string ctimeText(ctime(&when));
    ctimeText.pop_back();
    for (int ms : {0, 7, 42, 999}) {
        const auto point = std::chrono::system_clock::from_time_t(when) + std::chrono::milliseconds(ms);
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03d", ms);
        std::string expected = ctimeText;
        expected.insert(expected.rfind(' '), fraction);
        EXPECT_EQ(TraceTime(point), expected) << ms;
        EXPECT_EQ(TraceTime(point).find('\n'), std::string::npos);
    }
}

// Writing a line to a trace that failed to open must be harmless.
TEST(TraceFile, AFileThatCannotBeOpenedLeavesTheTraceOff) {
    TraceFile trace;
    EXPECT_FALSE(trace.Open("/nonexistent-dir/zavo/trace.txt"));
    EXPECT_FALSE(trace.IsOpen());
    trace.Line("nothing %i\n", 1); // no crash, nothing written
}

// A fixed clock gives both lines the same prefix, with 250 ms shown as ".250". The second Open on
// the same path appends rather than truncating, so "one" survives.
TEST_F(EngineTrace, OpeningAgainAppends) {
    TraceFile trace;
    const auto when = std::chrono::system_clock::from_time_t(86400 * 365) + std::chrono::milliseconds(250);
    trace.SetClock([when] { return when; });
    ASSERT_TRUE(trace.Open(path));
    trace.Line("one\n");
    ASSERT_TRUE(trace.Open(path));
    trace.Line("two %s\n", "x");
    trace.Close();
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    const std::string t = "[" + TraceTime(when) + "] ";
    EXPECT_NE(t.find(".250 "), std::string::npos) << t;
    EXPECT_EQ(all.str(), t + "one\n" + t + "two x\n");
}

// A pipe (with or without a reader) or a folder at the trace's path is refused at once: the open
// does not wait for a reader, and nothing but a regular file is written.
TEST_F(EngineTrace, OnlyARegularFileBecomesTheTrace) {
    // A pipe with no reader at the path is refused without blocking, and lastError explains why.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TraceFile trace;
    EXPECT_FALSE(trace.Open(fifo)); // no reader: would block a plain open for ever
    EXPECT_FALSE(trace.IsOpen());
    EXPECT_FALSE(trace.lastError().empty());

    // Opening the pipe's read end without blocking gives it a reader. The trace still refuses the
    // pipe with the error "not a regular file".
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(trace.Open(fifo)); // a reader is there, but it still is no file
    EXPECT_EQ(trace.lastError(), "not a regular file");
    ::close(reader);

    // A directory at the path is refused as well. A later Open of a regular file succeeds and
    // clears lastError.
    EXPECT_FALSE(trace.Open(dir.string()));
    EXPECT_FALSE(trace.IsOpen());
    ASSERT_TRUE(trace.Open(path));
    EXPECT_TRUE(trace.lastError().empty());
}

} // namespace
} // namespace zavo::test
