/*
 * Tests DialModel, which starts with fixed default input (range 10 to 20, value 14, inactive,
 * white face, no ranges) and paints nothing until Attach gives it an image size. Paint then fills
 * a DialPicture of that size. Only the first paint after each Attach puts a Background primitive
 * first, and Release stops painting again.
 */
#include "monitor/dial_model.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

// An empty picture counts as having no background, so front() is never read on it.
bool HasBackground(const DialPicture& p) {
    return !p.primitives.empty() && p.primitives.front().part == DialPart::Background;
}

TEST(DialModel, StartsWithTheDefaultsAndNoImage) {
    DialModel dial;
    EXPECT_DOUBLE_EQ(dial.input.minimum, 10.0);
    EXPECT_DOUBLE_EQ(dial.input.maximum, 20.0);
    EXPECT_DOUBLE_EQ(dial.input.value, 14.0);
    EXPECT_FALSE(dial.input.active);
    EXPECT_EQ(dial.input.face, kWhite);
    EXPECT_EQ(dial.input.rangeCount, 0);
    DialPicture p;
    EXPECT_FALSE(dial.Paint(ApproxTextMetrics{}, p));
    EXPECT_TRUE(p.primitives.empty());
}

TEST(DialModel, OnlyTheFirstPaintAfterAttachClearsTheBackground) {
    DialModel dial;
    const ApproxTextMetrics metrics;
    DialPicture p;
    dial.Attach(300, 300);
    ASSERT_TRUE(dial.Paint(metrics, p));
    EXPECT_TRUE(HasBackground(p));
    EXPECT_EQ(p.width, 300);
    ASSERT_TRUE(dial.Paint(metrics, p));
    // The second paint on the same image draws over the earlier one, so nothing clears it first.
    EXPECT_FALSE(HasBackground(p));
    // Attaching again (a new image) clears once more.
    dial.Attach(200, 100);
    ASSERT_TRUE(dial.Paint(metrics, p));
    EXPECT_TRUE(HasBackground(p));
    EXPECT_EQ(p.height, 100);
    dial.Release();
    EXPECT_FALSE(dial.attached());
    // After Release, Paint returns false just as it did before any Attach.
    EXPECT_FALSE(dial.Paint(metrics, p));
}

} // namespace
} // namespace zavo
