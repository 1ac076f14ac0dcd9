/*
 * Tests the CSV recorder of monitor blocks and the warm-up timeline. Each recorder test builds a
 * MonitorRecorder with hand-driven clocks, feeds it blocks through Add, Mark, Tick and Stop, then
 * reads the file back with Slurp and ParseRecording to check the header, the rows, the flushing
 * and how the recording ends when writing fails. The Running helper gives every test one decoded
 * block, so only the controller state, lambda and AFR vary between rows. A forked child with the
 * real clocks checks what survives a SIGKILL. A parser test feeds damaged text straight to
 * ParseRecording.
 */
#include "monitor/monitor_recorder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "monitor/recording_csv.h"
#include "monitor/warmup_timeline.h"
#include "monitor_test_block.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Reads the whole file as bytes; a missing file gives an empty string, because streaming an
// unopened buffer writes nothing.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A clock the test moves by hand.
struct FakeClock {
    // Starts at 1000 s so that offsets added by the tests never go below the clock's epoch; only
    // this value moves, and the wall clock stays fixed.
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
    // The lambda captures this, so the FakeClock must outlive any recorder built from these
    // clocks; every row of one recording therefore carries the same wall-clock text.
    RecorderClocks Clocks() {
        return {[this] { return now; },
                [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)); }};
    }
};

class RecorderTest : public ::testing::Test {
  protected:
    // Each process gets its own folder, emptied first so that files left by an earlier run cannot
    // be read back; TZ=UTC fixes the +00:00 offset in the wall-clock column.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zavo-recorder-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    FakeClock clock;
};

// Fixes every field except lambda and AFR, so that row differences come only from those two values
// and from any state a test sets afterwards.
MonitorValues Running(int lambda, uint16_t afr) {
    test::Block b;
    b.Word(kMonLambda, static_cast<uint16_t>(lambda))
        .Word(kMonAfr, afr)
        .Word(kMonTemp, 781)
        .Byte(kMonGlow, 37)
        .Word(kMonOut1, 5000)
        .Word(kMonOut2, 7)
        .Word(kMonUbat, 13812)
        .Word(kMonUpot, 2503)
        .Byte(kMonCorL, 3)
        .Word(kMonO2, 123)
        .Byte(kMonState, 5)
        .Byte(kMonCjIdent, 0x63)
        .Byte(kMonCjDiag, 0xFF);
    return DecodeMonitorValues(b.bytes);
}

TEST_F(RecorderTest, HeaderNamesEveryColumnWithItsUnitAndRowsCarryTheBlockValues) {
    // Without a flush interval or sink factory the recorder writes a real file, so Stop is what
    // makes both rows appear in it.
    MonitorRecorder recorder(clock.Clocks());
    const fs::path file = dir / "r.csv";
    ASSERT_TRUE(recorder.Start(file)) << recorder.statusText();
    MonitorValues warming = Running(0, 0);
    // State 2 with lambda 0 is a block that is not measuring yet.
    warming.state = 2;
    recorder.Add(warming, false, "Warming up");
    clock.now += milliseconds(100);
    recorder.Add(Running(1013, 149), true, "CJ125.3 no failure");
    recorder.Stop();

    // Shows the raw scaling: Out1 5000 becomes 2.5000 V, Out2 7 becomes 0.0035, battery 13812
    // becomes 13.812, AFR 149 becomes 14.9 and O2 123 becomes 0.3075, while heater, temperature
    // and correction are written as they are.
    EXPECT_EQ(Slurp(file),
              "time [s],wall clock [ISO 8601],lambda [-],AFR [-],sensor temperature [°C],heater [%],Out1 [V],"
              "Out2 [V],battery [V],potentiometer [V],correction [%],O2 [%],controller state,state text,"
              "settings identical [yes/no],mark\n"
              // Not measuring yet: lambda, AFR and O2 stay empty rather than 0.
              "0.000,2027-01-15T08:00:00.000+00:00,,,781,37,2.5000,0.0035,13.812,2.503,3,,2,Warming up,no,\n"
              "0.100,2027-01-15T08:00:00.000+00:00,1.013,14.9,781,37,2.5000,0.0035,13.812,2.503,3,0.3075,5,"
              "CJ125.3 no failure,yes,\n");
}

TEST_F(RecorderTest, RowsReadBackAsWritten) {
    MonitorRecorder recorder(clock.Clocks());
    const fs::path file = dir / "r.csv";
    ASSERT_TRUE(recorder.Start(file));
    // Only state 5 counts as measuring; lambda 10000 is included to check that the upper value
    // still reads back as 10.0.
    struct Case {
        uint8_t state;
        int lambda;
        bool measured;
    } const cases[] = {{0, 1000, true}, {1, 0, false},  {2, 0, false},   {3, 0, false},
                       {4, 0, false},   {5, 876, true}, {5, 10000, true}};
    for (const auto& c : cases) {
        MonitorValues v = Running(c.lambda, 131);
        v.state = c.state;
        // The state text holds a comma and quotes, so the writer has to quote and escape it for
        // the parser to return it unchanged.
        recorder.Add(v, c.state == 5, "text, with \"comma\"");
        clock.now += milliseconds(100);
    }
    recorder.Stop();
    const Recording r = ParseRecording(Slurp(file));
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.skippedLines, 0);
    ASSERT_EQ(r.rows.size(), std::size(cases));
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const RecordedRow& row = r.rows[i];
        const Case& c = cases[i];
        // Each block is taken 100 ms after the one before, so row i must read back as 0.1·i
        // seconds from the first block.
        EXPECT_DOUBLE_EQ(row.time, 0.1 * static_cast<double>(i));
        EXPECT_EQ(row.state, c.state);
        EXPECT_EQ(row.lambda.has_value(), c.measured) << i;
        EXPECT_EQ(row.o2.has_value(), c.measured) << i;
        if (c.measured) {
            EXPECT_DOUBLE_EQ(*row.lambda, c.lambda / 1000.0);
            EXPECT_DOUBLE_EQ(*row.afr, 13.1);
        }
        EXPECT_EQ(row.stateText, "text, with \"comma\"");
        EXPECT_EQ(row.settingsIdentical, c.state == 5);
        EXPECT_DOUBLE_EQ(row.temperature, 781);
        EXPECT_DOUBLE_EQ(row.battery, 13.812);
    }
}

TEST_F(RecorderTest, RowsReachTheFileWithinTheFlushInterval) {
    // With a one-second interval, rows are held in memory until a second has passed since the last
    // flush.
    MonitorRecorder recorder(clock.Clocks(), std::chrono::seconds(1));
    const fs::path file = dir / "r.csv";
    ASSERT_TRUE(recorder.Start(file));
    auto rowsInFile = [&] { return ParseRecording(Slurp(file)).rows.size(); };
    EXPECT_EQ(rowsInFile(), 0u); // the header is there at once
    for (int i = 0; i < 9; ++i) {
        recorder.Add(Running(1000, 147), true, "");
        clock.now += milliseconds(100);
    }
    // The nine Adds ran from 0 to 0.8 s, and the clock stands at 0.9 s, so no flush has been due
    // yet.
    EXPECT_EQ(rowsInFile(), 0u); // collected for less than a second
    clock.now += milliseconds(100);
    // Tick checks only the clock: at 1.0 s it writes the nine collected rows even though no block
    // came.
    recorder.Tick(); // no new block, but a second has passed
    EXPECT_EQ(rowsInFile(), 9u);
    recorder.Add(Running(1000, 147), true, "");
    recorder.Stop();
    // Stop writes out the tenth row, which had not been flushed yet.
    EXPECT_EQ(rowsInFile(), 10u);
}

// A sink that takes `capacity` bytes and then fails like a full disk.
class SmallDisk final : public RecordSink {
  public:
    SmallDisk(std::string* into, std::size_t capacity) : into_(into), capacity_(capacity) {}
    // Returns false whenever the bytes go past capacity, even after storing the prefix that fits,
    // so a row can be cut in the middle.
    bool Write(std::string_view bytes) override {
        if (into_->size() + bytes.size() > capacity_) {
            // A full disk takes the part that fits.
            into_->append(bytes.substr(0, capacity_ - into_->size()));
            return false;
        }
        into_->append(bytes);
        return true;
    }
    // Always reports the file as present, so only the failed Write can end this recording.
    bool StillThere() override { return true; }
    std::string error() const override { return "No space left on device"; }

  private:
    std::string* into_;
    std::size_t capacity_;
};

TEST_F(RecorderTest, AFullDiskStopsTheRecordingWithItsReasonAndKeepsTheWrittenRows) {
    std::string disk;
    // The factory replaces the file, so the path given to Start is never opened and appears only
    // in the status text.
    MonitorRecorder recorder(clock.Clocks(), std::chrono::seconds(1), [&](const fs::path&, std::string&) {
        return std::make_unique<SmallDisk>(&disk, 1500);
    });
    ASSERT_TRUE(recorder.Start("/media/stick/r.csv"));
    // Rows come every 250 ms and flushes every second, so roughly four rows go in each write until
    // the 1500 bytes run out and recording() turns false.
    for (int i = 0; i < 100 && recorder.recording(); ++i) {
        recorder.Add(Running(1000, 147), true, "CJ125.3 no failure");
        clock.now += milliseconds(250);
    }
    EXPECT_FALSE(recorder.recording());
    EXPECT_NE(recorder.statusText().find("Recording stopped: /media/stick/r.csv: No space left on device"),
              std::string::npos)
        << recorder.statusText();
    const Recording r = ParseRecording(disk);
    ASSERT_TRUE(r.error.empty());
    // Every row flushed before stays; the failed flush may still have put a few whole rows in.
    EXPECT_GT(recorder.rowsWritten(), 0);
    // rowsWritten counts rows from successful flushes; the partial last write can add a few more
    // whole rows, so the file may hold more than that count.
    EXPECT_GE(static_cast<int64_t>(r.rows.size()), recorder.rowsWritten());
    // rows counts every row added, including those lost in the failed flush.
    EXPECT_LT(static_cast<int64_t>(r.rows.size()), recorder.rows());
    EXPECT_LE(r.skippedLines, 1); // at most the row cut by the full disk
    // Further blocks and marks are ignored once stopped.
    recorder.Add(Running(1000, 147), true, "");
    // Mark returns 0 once the recorder has stopped, the same value it gives before Start.
    EXPECT_EQ(recorder.Mark(), 0);
}

// Uses real paths: /dev/full fails on the first write and a missing folder fails to open, so
// neither starts; a folder deleted during recording is found at the next flush.
TEST_F(RecorderTest, RealFailures) {
    struct Case {
        const char* what;
        std::function<fs::path()> prepare;           // the path to record into
        std::function<void(const fs::path&)> during; // done while recording
        const char* said;
        bool starts;
    } const cases[] = {
        {"a device that is always full",
         [] { return fs::path("/dev/full"); },
         {},
         "No space left on device",
         false},
        {"a folder that does not exist",
         [&] { return dir / "missing" / "r.csv"; },
         {},
         "No such file or directory",
         false},
        {"the folder removed while recording",
         [&] {
             fs::create_directories(dir / "gone");
             return dir / "gone" / "r.csv";
         },
         [&](const fs::path&) { fs::remove_all(dir / "gone"); }, "the file was deleted", true},
    };
    for (const auto& c : cases) {
        MonitorRecorder recorder(clock.Clocks());
        const fs::path path = c.prepare();
        const bool started = recorder.Start(path);
        EXPECT_EQ(started, c.starts) << c.what;
        if (started) {
            recorder.Add(Running(1000, 147), true, "");
            c.during(path);
            // Moving two seconds ahead makes the following Add flush, and that is where the
            // deleted file is noticed.
            clock.now += std::chrono::seconds(2);
            recorder.Add(Running(1000, 147), true, "");
            EXPECT_FALSE(recorder.recording()) << c.what;
        }
        EXPECT_NE(recorder.statusText().find(c.said), std::string::npos)
            << c.what << ": " << recorder.statusText();
        // Whichever way it failed, the status text names the path that was given.
        EXPECT_NE(recorder.statusText().find(path.string()), std::string::npos) << c.what;
    }
}

TEST_F(RecorderTest, MarksAreNumberedAndGoIntoTheNextRow) {
    MonitorRecorder recorder(clock.Clocks());
    const fs::path file = dir / "r.csv";
    // Returns 0 before Start: there is no recording to hold the mark.
    EXPECT_EQ(recorder.Mark(), 0); // not recording
    ASSERT_TRUE(recorder.Start(file));
    recorder.Add(Running(1000, 147), true, "");
    EXPECT_EQ(recorder.Mark(), 1);
    recorder.Add(Running(1000, 147), true, "");
    recorder.Add(Running(1000, 147), true, "");
    EXPECT_EQ(recorder.Mark(), 2);
    EXPECT_EQ(recorder.Mark("Main cycle starts 4.3 s after connect"), 3);
    recorder.Add(Running(1000, 147), true, "");
    recorder.Stop();
    const Recording r = ParseRecording(Slurp(file));
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].mark, "");
    EXPECT_EQ(r.rows[1].mark, "1");
    EXPECT_EQ(r.rows[2].mark, "");
    // Marks 2 and 3 were made with no row between them, so both go into the next row, joined by ";
    // ", and a mark's text follows its number after a space.
    EXPECT_EQ(r.rows[3].mark, "2; 3 Main cycle starts 4.3 s after connect");
    EXPECT_EQ(recorder.marks(),
              (std::vector<std::string>{"1", "2", "3 Main cycle starts 4.3 s after connect"}));
    // A new recording numbers its marks from 1 again.
    ASSERT_TRUE(recorder.Start(dir / "second.csv"));
    // Start resets the mark counter; the marks of the first recording stay listed only until then.
    EXPECT_EQ(recorder.Mark(), 1);
}

// Each case gives the text, the rows expected, the lines skipped and whether the text counts as a
// recording at all; an empty text or a wrong header is rejected as a whole, while bad rows are
// only skipped.
TEST(RecordingParse, HostileAndDamagedText) {
    const std::string header(RecordingHeader());
    const std::string good =
        "1.000,2027-01-15T08:00:00.000+00:00,1.000,14.7,780,40,2.5,2.5,13.8,2.5,0,0.0000,5,x,yes,\n";
    // The cases cover a leading UTF-8 byte-order mark, CRLF line ends, a row cut short, too few
    // columns, a field that is not a number, a quote left open, an invalid yes/no value, a state
    // out of range, a line of 10000 commas, a blank line and trailing NUL bytes.
    struct Case {
        std::string text;
        std::size_t rows;
        int skipped;
        bool recording;
    } const cases[] = {
        {"", 0, 0, false},
        {"lambda,afr\n" + good, 0, 0, false},
        {"\xEF\xBB\xBF" + header + "\n" + good, 1, 0, true},
        {header + "\r\n" + good.substr(0, good.size() - 1) + "\r\n", 1, 0, true},
        {header + "\n" + good + good.substr(0, 30), 1, 1, true}, // cut off by a crash
        {header + "\n" + good + "1,2,3\n" + good, 2, 1, true},   // too few columns
        {header + "\n" + "x" + good + good, 1, 1, true},         // not a number
        {header + "\n" + "1.0,\"open quote" + good, 0, 1, true}, // quote never closed
        {header + "\n" + std::string(good).replace(good.find("yes"), 3, "maybe"), 0, 1, true},
        {header + "\n" + std::string(good).replace(good.find(",5,"), 3, ",999,"), 0, 1, true},
        {header + "\n" + std::string(10000, ',') + "\n" + good, 1, 1, true},
        {header + "\n\n" + good + std::string(3, '\0'), 1, 1, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Recording r = ParseRecording(c.text);
        EXPECT_EQ(r.error.empty(), c.recording) << i << ": " << r.error;
        EXPECT_EQ(r.rows.size(), c.rows) << i;
        EXPECT_EQ(r.skippedLines, c.skipped) << i;
    }
}

// The recorder in a child process that is killed without warning: the file parses and holds every
// row up to at most one second before the last block the child took.
TEST_F(RecorderTest, AKilledRecordingLosesAtMostOneSecond) {
    // The shared anonymous mapping stays shared after fork, so the parent can read the last value
    // the child wrote before it was killed.
    const fs::path file = dir / "killed.csv";
    // The child publishes the time of the last block it took.
    auto* lastTaken = static_cast<volatile long long*>(
        ::mmap(nullptr, sizeof(long long), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(lastTaken, MAP_FAILED);
    *lastTaken = -1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Real clocks and the default flush interval, so the test exercises the periodic flush to
        // an actual file.
        MonitorRecorder recorder; // the real clocks and the real file
        // Exit code 3 lets the parent tell a failed Start from the kill, because WIFSIGNALED is
        // false for it.
        if (!recorder.Start(file)) ::_exit(3);
        const auto start = std::chrono::steady_clock::now();
        while (true) {
            recorder.Add(Running(1000, 147), true, "");
            *lastTaken =
                std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start).count();
            std::this_thread::sleep_for(milliseconds(20));
        }
    }
    // About 2.6 s gives the child at least two flush intervals before SIGKILL, which allows no
    // cleanup and no Stop.
    std::this_thread::sleep_for(milliseconds(2600));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
    // Read before munmap; -1 would mean the child never took a block.
    const long long last = *lastTaken;
    ::munmap(const_cast<long long*>(lastTaken), sizeof(long long));
    // The kill can cut the last line short, so at most one line is allowed to be skipped.
    const Recording r = ParseRecording(Slurp(file));
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.rows.empty());
    EXPECT_LE(r.skippedLines, 1);
    // The row's time is taken a moment before the child publishes it: allow the length of one pass.
    EXPECT_LE(static_cast<double>(last) / 1000.0 - r.rows.back().time, 1.0 + 0.05)
        << "last block taken at " << last << " ms, last row in the file at " << r.rows.back().time << " s";
}

// Each step feeds a block at an offset from t0 and gives the one event text expected, if any: the
// main cycle is reported once on entering state 4, and a diagnostic byte other than 0xFF is
// reported only when it changes from 0xFF, so holding the same fault adds nothing.
TEST(WarmupTimeline, TimesTheWarmUpAndReportsEachNewFault) {
    using TP = std::chrono::steady_clock::time_point;
    const TP t0{std::chrono::seconds(50)};
    struct Step {
        int ms;
        uint8_t state;
        uint8_t diag;
        const char* event; // expected text, or nullptr
    } const steps[] = {
        {0, 1, 0xFF, nullptr},
        {600, 2, 0xFF, nullptr},
        {3200, 3, 0xFF, nullptr},
        {3600, 4, 0xFF, "Main cycle starts 3.6 s after connect"},
        {4100, 5, 0xFF, nullptr},
        {5000, 5, 0x7F, "CJ125.3 Heater open load 5.0 s after connect"},
        {5100, 5, 0x7F, nullptr},
        {5200, 5, 0xFF, nullptr},
        {6000, 5, 0x7F, "CJ125.3 Heater open load 6.0 s after connect"},
        // The controller restarts: a new warm-up, whose main cycle is reported even when its state 4
        // falls between two blocks.
        {7000, 2, 0xFF, nullptr},
        {9000, 5, 0xFF, "Main cycle starts 9.0 s after connect"},
    };
    WarmupTimeline timeline;
    // The link going up at t0 is the zero from which the "s after connect" seconds are counted.
    timeline.LinkChanged(true, t0);
    for (const auto& s : steps) {
        MonitorValues v = Running(1000, 147);
        v.state = s.state;
        v.cjDiag = s.diag;
        const auto event = timeline.Feed(v, t0 + milliseconds(s.ms));
        EXPECT_EQ(event.has_value(), s.event != nullptr) << s.ms;
        if (event && s.event) {
            EXPECT_EQ(event->text, s.event) << s.ms;
        }
    }
    // A unit that was measuring already when it connected has no warm-up to time.
    WarmupTimeline late;
    late.LinkChanged(true, t0);
    // The first block is already in state 5, so no main-cycle event is made.
    EXPECT_FALSE(late.Feed(Running(1000, 147), t0 + milliseconds(100)));
    // No unit, no timeline.
    WarmupTimeline none;
    MonitorValues v = Running(1000, 147);
    v.state = 4;
    // No LinkChanged call came, so even state 4 gives no event.
    EXPECT_FALSE(none.Feed(v, t0));
}

} // namespace
} // namespace zavo
