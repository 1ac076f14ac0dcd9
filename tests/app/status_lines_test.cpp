// Priorities, expiry and colours of the five status lines.
#include <gtest/gtest.h>

#include "app/status_lines.h"

namespace zavo {
namespace {

// Each test gets a fresh StatusLines whose labels are already bound; a StatusLines without
// BindLabels ignores every ShowStatus, as the first test shows.
class StatusLinesTest : public ::testing::Test {
  protected:
    StatusLinesTest() { lines.BindLabels(); }
    StatusLines lines;
};

// Valid line numbers run from 1 to kStatusLineCount, so 0, 6 and -1 are dropped even with priority
// 100 and leave all five lines hidden.
TEST_F(StatusLinesTest, CallsBeforeTheLabelsExistOrForOtherLinesAreIgnored) {
    StatusLines unbound;
    unbound.ShowStatus(1, "x", -1, kColourBlack, kColourRed, 5, 1);
    EXPECT_FALSE(unbound.Line(1).visible);
    for (int bad : {0, 6, -1}) lines.ShowStatus(bad, "x", -1, kNoColour, kNoColour, 100, 1);
    for (int l = 1; l <= kStatusLineCount; ++l) EXPECT_FALSE(lines.Line(l).visible);
}

// A text shown with priority 100 blocks one with priority 5 until a clear at priority 100 (text
// nullopt, duration 0) drops the stored priority to 0.
TEST_F(StatusLinesTest, ConnectedTextOutranksNoConnectionUntilDisconnectLowersIt) {
    lines.ShowStatus(1,
                     "ZAVO \x01"
                     "connected\x01",
                     -1, kColourBlack, kColourLime, 100, 10);
    lines.ShowStatus(1, "\x01No connection\x01...", -1, kColourBlack, kColourRed, 5, 11);
    EXPECT_EQ(lines.Line(1).text, "ZAVO \x01"
                                  "connected\x01");
    EXPECT_EQ(lines.Line(1).backColour, kColourLime);
    // Disconnect: the priority drops to 0 first, then the no-connection text is shown.
    lines.ShowStatus(1, std::nullopt, 0, kNoColour, kNoColour, 100, 12);
    lines.ShowStatus(1, "\x01No connection\x01...", -1, kColourBlack, kColourRed, 5, 12);
    EXPECT_TRUE(lines.Line(1).visible);
    EXPECT_EQ(lines.Line(1).text, "\x01No connection\x01...");
    EXPECT_EQ(lines.Line(1).backColour, kColourRed);
}

// Durations are milliseconds turned into 50 ms UI ticks: 3000 ms from tick 100 gives expiry 160.
// Expire returns true when it hides the text, and then zeroes the expiry and lets a priority-1
// text in.
TEST_F(StatusLinesTest, ATimedTextIsHiddenAfterItsDurationAndThenAcceptsAnyPriority) {
    const int64_t t = 100;
    lines.ShowStatus(2, "\x01Read\x01: OK", 3000, kColourBlack, kColourLime, 10, t);
    EXPECT_EQ(lines.Line(2).expiry, t + 60);
    for (int64_t tick = t + 1; tick <= t + 60; ++tick) {
        lines.Expire(tick);
        ASSERT_TRUE(lines.Line(2).visible) << tick;
    }
    EXPECT_TRUE(lines.Expire(t + 61));
    EXPECT_FALSE(lines.Line(2).visible);
    EXPECT_EQ(lines.Line(2).expiry, 0);
    lines.ShowStatus(2, "low", -1, kNoColour, kNoColour, 1, t + 62);
    EXPECT_TRUE(lines.Line(2).visible);
    EXPECT_EQ(lines.Line(2).text, "low");
}

// Duration 0 keeps the earlier expiry (10000 ms from tick 50 is 50 + 200), and kNoColour keeps the
// earlier colour. A negative duration stores -1, which Expire never hides.
TEST_F(StatusLinesTest, DurationZeroKeepsTheExpiryInForce) {
    lines.ShowStatus(2, "first", 10000, kColourBlack, kColourYellow, 10, 50);
    lines.ShowStatus(2, "second", 0, kNoColour, kNoColour, 10, 60);
    EXPECT_EQ(lines.Line(2).expiry, 50 + 200);
    EXPECT_EQ(lines.Line(2).text, "second");
    EXPECT_EQ(lines.Line(2).backColour, kColourYellow); // no colour: unchanged
    lines.ShowStatus(2, "third", -5, kColourWhite, kColourRed, 10, 70);
    EXPECT_EQ(lines.Line(2).expiry, -1);
    EXPECT_FALSE(lines.Expire(1000000));
    EXPECT_TRUE(lines.Line(2).visible);
}

// A clear only takes effect at a priority at least as high as the one shown: priority 10 leaves
// the priority-100 text on, priority 100 hides it and drops hasText.
TEST_F(StatusLinesTest, ClearingWithLowerPriorityLeavesTheTextVisible) {
    lines.ShowStatus(1, "connected", -1, kColourBlack, kColourLime, 100, 1);
    lines.ShowStatus(1, std::nullopt, 0, kNoColour, kNoColour, 10, 2);
    EXPECT_TRUE(lines.Line(1).visible);
    lines.ShowStatus(1, std::nullopt, 0, kNoColour, kNoColour, 100, 3);
    EXPECT_FALSE(lines.Line(1).visible);
    EXPECT_FALSE(lines.Line(1).hasText);
}

// ResetPriority lowers the line only when the given priority matches the stored one; 10 against
// 100 changes nothing.
TEST_F(StatusLinesTest, ResetPriorityLetsALowerTextThrough) {
    lines.ShowStatus(1, "connected", -1, kColourBlack, kColourLime, 100, 1);
    lines.ResetPriority(1, 10); // another priority: nothing changes
    lines.ShowStatus(1, "\x01No connection\x01...", -1, kColourBlack, kColourRed, 5, 2);
    EXPECT_EQ(lines.Line(1).text, "connected");
    lines.ResetPriority(1, 100);
    lines.ShowStatus(1, "\x01No connection\x01...", -1, kColourBlack, kColourRed, 5, 3);
    EXPECT_EQ(lines.Line(1).text, "\x01No connection\x01...");
}

// A clear leaves the countdown running: 1000 ms shown at tick 0 still expires at tick 20 after the
// text is gone.
TEST_F(StatusLinesTest, ClearingKeepsThePendingExpiry) {
    lines.ShowStatus(2, "a", 1000, kColourBlack, kColourLime, 10, 0);
    lines.ShowStatus(2, std::nullopt, 0, kNoColour, kNoColour, 10, 1);
    EXPECT_EQ(lines.Line(2).expiry, 20);
}

// revision rises only on a change that is accepted; the priority-1 text is refused by the
// priority-10 one and leaves it as it was.
TEST_F(StatusLinesTest, RevisionCountsVisibleChanges) {
    const auto r0 = lines.revision();
    lines.ShowStatus(4, "state", -1, kColourBlack, kColourYellow, 10, 1);
    EXPECT_GT(lines.revision(), r0);
    const auto r1 = lines.revision();
    lines.ShowStatus(4, "ignored", -1, kColourBlack, kColourYellow, 1, 2);
    EXPECT_EQ(lines.revision(), r1);
}

} // namespace
} // namespace zavo

namespace zavo {
namespace {

// Texts starting with ### hold one variant per language, separated by ##, picked by index, and
// language 3 still gives "Restart"; the \x01 markers are dropped from what is shown.
TEST(StatusDisplayText, ThreeLanguageTextsAndMarkupAsShown) {
    struct Case {
        const char* text;
        int language;
        const char* shown;
    };
    const Case cases[] = {
        {"###Restart##Neustart##Restart", 0, "Restart"},
        {"###Restart##Neustart##Restart", 1, "Neustart"},
        {"###Restart##Neustart##Restart", 3, "Restart"},
        {"ZAVO \x01"
         "connected\x01",
         0, "ZAVO connected"},
        {"\x01Read\x01: OK", 0, "Read: OK"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusDisplayText(c.text, c.language), c.shown) << c.text;
}

} // namespace
} // namespace zavo
