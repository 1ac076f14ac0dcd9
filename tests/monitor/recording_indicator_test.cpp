// The status bar's recording indicator: it follows the recording once a second, not every block.
#include <gtest/gtest.h>

#include "monitor/recording_indicator.h"

namespace zavo {
namespace {

using std::chrono::milliseconds;

TEST(RecordingIndicator, ChangesWhenARecordingStartsOrStopsAndWhenANewSecondBegins) {
    struct Step {
        bool recording;
        int elapsedMs;
        int64_t rows;
        bool changed;
        bool shown;
        int64_t seconds;
        int64_t shownRows;
    } const steps[] = {
        {false, 0, 0, true, false, 0, 0},      // the first tick: hidden
        {false, 0, 0, false, false, 0, 0},     // still nothing to show
        {true, 0, 0, true, true, 0, 0},        // started
        {true, 100, 1, false, true, 0, 0},     // a block: rows wait for the next second
        {true, 950, 9, false, true, 0, 0},     //
        {true, 1000, 10, true, true, 1, 10},   // a new second takes the rows as they stand
        {true, 1050, 10, false, true, 1, 10},  //
        {true, 1999, 19, false, true, 1, 10},  // the rows of the second's start
        {true, 2040, 20, true, true, 2, 20},   //
        {true, 4100, 41, true, true, 4, 41},   // a late tick skips a second
        {false, 4150, 41, true, false, 0, 0},  // stopped (or ended by itself): hidden
        {false, 4200, 41, false, false, 0, 0}, //
        {true, 0, 0, true, true, 0, 0},        // the next recording
    };
    RecordingIndicator indicator;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(indicator.Update(s.recording, milliseconds(s.elapsedMs), s.rows), s.changed);
        EXPECT_EQ(indicator.shown(), s.shown);
        EXPECT_EQ(indicator.seconds(), s.seconds);
        EXPECT_EQ(indicator.rows(), s.shownRows);
    }
}

TEST(RecordingIndicator, AMinuteOfTicksAndBlocksChangesItOncePerSecond) {
    RecordingIndicator indicator;
    int changes = 0;
    int64_t rows = 0;
    // The window ticks every 50 ms; a block arrives every second tick.
    for (int ms = 0; ms < 60000; ms += 50) {
        if (ms % 100 == 0) ++rows;
        if (indicator.Update(true, milliseconds(ms), rows)) {
            ++changes;
            EXPECT_EQ(indicator.seconds(), ms / 1000);
            EXPECT_EQ(indicator.rows(), rows);
        }
    }
    EXPECT_EQ(changes, 60);
}

TEST(RecordingIndicator, InvalidateShowsTheSameSecondAgain) {
    RecordingIndicator indicator;
    ASSERT_TRUE(indicator.Update(true, milliseconds(3200), 32));
    EXPECT_FALSE(indicator.Update(true, milliseconds(3300), 33));
    indicator.Invalidate(); // a new language: the text is made again
    EXPECT_TRUE(indicator.Update(true, milliseconds(3400), 34));
    EXPECT_EQ(indicator.rows(), 34);
    // A recording started again within the second the last one was at.
    indicator.Invalidate();
    EXPECT_TRUE(indicator.Update(true, milliseconds(3450), 0));
    EXPECT_EQ(indicator.rows(), 0);
    indicator.Invalidate();
    EXPECT_TRUE(indicator.Update(false, milliseconds(0), 0));
    EXPECT_FALSE(indicator.shown());
}

TEST(RecordingIndicator, ElapsedText) {
    struct Case {
        int64_t seconds;
        const char* text;
    } const cases[] = {{0, "0:00:00"},      {18, "0:00:18"},   {59, "0:00:59"},
                       {60, "0:01:00"},     {3599, "0:59:59"}, {3600, "1:00:00"},
                       {36061, "10:01:01"}, {-5, "0:00:00"},   {360000, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(RecordingElapsedText(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace zavo
