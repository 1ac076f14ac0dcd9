/*
 * Checks the dial drawing that ComputeDial builds from a size, a DialInput and a background flag.
 * The result is a DialPicture: a list of primitives, each tagged with the part it draws, along
 * with the radii, line width, tick budget and tick factor g it used. The helpers below pick
 * primitives out by part and keep drawing order, so the i-th tick pairs with the i-th number. The
 * tick budget and factor, the angle of a scale fraction, number texts and offsets, and TruncToInt
 * are each checked on their own. DialLooksTheSame and DialScaleLooksTheSame decide whether a new
 * input needs a repaint, and MoveDialNeedle updates only the needle of a picture already computed.
 */
#include "monitor/dial_geometry.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "monitor/dial_scale.h"

namespace zavo {
namespace {

// Returns pointers into p.primitives in drawing order; they stay valid only while p lives
// unchanged.
std::vector<const DialPrimitive*> Parts(const DialPicture& p, DialPart part) {
    std::vector<const DialPrimitive*> out;
    for (const DialPrimitive& q : p.primitives)
        if (q.part == part) out.push_back(&q);
    return out;
}

std::vector<double> TickValues(const DialPicture& p) {
    std::vector<double> out;
    for (const DialPrimitive* q : Parts(p, DialPart::Tick)) out.push_back(q->value);
    return out;
}

std::vector<std::string> NumberTexts(const DialPicture& p) {
    std::vector<std::string> out;
    for (const DialPrimitive* q : Parts(p, DialPart::Number)) out.push_back(q->text);
    return out;
}

// Leaves the ranges and face at their defaults, which draw no range ring, as NoRangesNoRing
// checks.
DialInput Scale(double minimum, double maximum, double value = 0.0, bool active = true) {
    DialInput in;
    in.minimum = minimum;
    in.maximum = maximum;
    in.value = value;
    in.active = active;
    return in;
}

// The same approximate metrics feed ComputeDial and the checks of text boxes, so the measured
// sizes match exactly.
const ApproxTextMetrics kMetrics;

// The budget grows with the dial's size, is zero for a zero size and never exceeds 20.
TEST(DialTickBudget, FollowsTheSizeAndStopsAtTwenty) {
    struct Case {
        int w, h, n;
    } const cases[] = {
        {300, 300, 20}, {20, 20, 13}, {10, 10, 8}, {12, 12, 9}, {0, 0, 0}, {50, 30, 20}, {5, 5, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(DialTickBudget(c.w, c.h), c.n) << c.w << "x" << c.h;
}

// g is the number of tick steps per scale unit, so ticks land every 1 / g: 5 gives 0.2, 0.1 gives
// 10 and 0.005 gives 200.
TEST(DialTickFactor, ChoosesTheStepForTheSpan) {
    struct Case {
        double span;
        int budget;
        double g;
    } const cases[] = {
        {1.5, 20, 5.0},                        // 0.5 .. 2.0: ticks every 0.2
        {10.0, 20, 1.0},                       // 10 .. 20: every whole number
        {8.0, 20, 1.0},                        // AFR 10 .. 18
        {100.0, 20, 0.1},                      // every 10
        {0.1, 20, 100.0}, {1000.0, 13, 0.005}, // every 200 {1.0, 20, 10.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(DialTickFactor(c.span, c.budget), c.g) << c.span;
}

// A span that is not positive, not finite or too small to divide by (denorm_min) gives 0, meaning
// no ticks.
TEST(DialTickFactor, RefusesSpansThatGiveNoStep) {
    const double bad[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()};
    for (double span : bad) EXPECT_EQ(DialTickFactor(span, 20), 0.0) << span;
}

// Angles are in radians, counterclockwise from 3 o'clock: 225 degrees minus 270 times the
// fraction, so the scale runs clockwise over the top.
TEST(DialAngle, RunsClockwiseFromLowerLeftOverTheTop) {
    EXPECT_NEAR(DialAngle(0.0) * 180 / M_PI, 225.0, 1e-9);
    EXPECT_NEAR(DialAngle(0.5) * 180 / M_PI, 90.0, 1e-9);
    EXPECT_NEAR(DialAngle(1.0) * 180 / M_PI, -45.0, 1e-9);
}

TEST(DialTicks, LambdaScaleHalfToTwo) {
    // At g = 5 the ticks are the multiples of 0.2 inside the scale. 0.5 is not one, so the first
    // tick is 0.6, each number has one decimal and, at 300 pixels, font size 12.
    const DialPicture p = ComputeDial(300, 300, Scale(0.5, 2.0, 1.0), false, kMetrics);
    EXPECT_EQ(p.budget, 20);
    EXPECT_DOUBLE_EQ(p.g, 5.0);
    const std::vector<double> ticks = TickValues(p);
    const std::vector<double> expected = {0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0};
    ASSERT_EQ(ticks.size(), expected.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], expected[i], 1e-12);
    EXPECT_EQ(NumberTexts(p),
              (std::vector<std::string>{"0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0"}));
    for (const DialPrimitive* n : Parts(p, DialPart::Number)) EXPECT_EQ(n->fontSize, 12);
}

TEST(DialTicks, AfrScaleTenToTwenty) {
    // At g = 1 the ticks are the whole numbers 10 to 20, and their numbers carry no decimals.
    const DialPicture p = ComputeDial(300, 300, Scale(10.0, 20.0, 14.0), false, kMetrics);
    EXPECT_DOUBLE_EQ(p.g, 1.0);
    std::vector<double> expected;
    std::vector<std::string> texts;
    for (int v = 10; v <= 20; ++v) {
        expected.push_back(v);
        texts.push_back(std::to_string(v));
    }
    EXPECT_EQ(TickValues(p), expected);
    EXPECT_EQ(NumberTexts(p), texts);
}

TEST(DialTicks, FinerStepsCarryMoreDecimals) {
    // 0.5 .. 0.7: g = 50, ticks every 0.02, two decimals.
    const DialPicture p = ComputeDial(300, 300, Scale(0.5, 0.7, 0.6), false, kMetrics);
    EXPECT_DOUBLE_EQ(p.g, 50.0);
    const std::vector<std::string> texts = NumberTexts(p);
    // 0.50 to 0.70 in steps of 0.02 gives 11 ticks.
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts.front(), "0.50");
    EXPECT_EQ(texts[1], "0.52");
    EXPECT_EQ(texts.back(), "0.70");
}

TEST(DialTicks, SmallBudgetWidensTheStep) {
    // 10 x 10 pixels: a budget of 8 ticks, so 0 .. 100 is marked only every 100.
    const DialPicture p = ComputeDial(10, 10, Scale(0.0, 100.0, 50.0), false, kMetrics);
    EXPECT_EQ(p.budget, 8);
    // A g of 0.01 is a step of 100, so only 0 and 100 are marked.
    EXPECT_DOUBLE_EQ(p.g, 0.01);
    const std::vector<double> ticks = TickValues(p);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], 0.0, 1e-9);
    EXPECT_NEAR(ticks[1], 100.0, 1e-9);
}

TEST(DialTicks, TickEndsFollowTheAngleAndRadii) {
    const DialPicture p = ComputeDial(300, 300, Scale(10.0, 20.0, 14.0), false, kMetrics);
    // On a 300-pixel square the centre is 150, the line width 6 and both radii 145.
    EXPECT_EQ(p.lineWidth, 6);
    EXPECT_EQ(p.rx, 145);
    EXPECT_EQ(p.ry, 145);
    const auto ticks = Parts(p, DialPart::Tick);
    ASSERT_EQ(ticks.size(), 11u);
    // 10 at 225 degrees: outer radius 145, inner 0.9 x 145 = 130.5.
    EXPECT_EQ(ticks[0]->x1, 150 - 102);
    EXPECT_EQ(ticks[0]->y1, 150 + 102);
    EXPECT_EQ(ticks[0]->x2, 150 - 92);
    EXPECT_EQ(ticks[0]->y2, 150 + 92);
    EXPECT_EQ(ticks[0]->penWidth, 6);
    // 15 at the top.
    EXPECT_EQ(ticks[5]->x1, 150);
    EXPECT_EQ(ticks[5]->y1, 150 - 145);
    // The inner end at 130.5 is truncated to 130.
    EXPECT_EQ(ticks[5]->y2, 150 - 130);
    // 20 at -45 degrees.
    EXPECT_EQ(ticks[10]->x1, 150 + 102);
    EXPECT_EQ(ticks[10]->y1, 150 + 102);
}

TEST(DialTicks, NumbersSitInsideTheirTicks) {
    const DialPicture p = ComputeDial(300, 300, Scale(10.0, 20.0, 14.0), false, kMetrics);
    const auto ticks = Parts(p, DialPart::Tick);
    const auto numbers = Parts(p, DialPart::Number);
    ASSERT_EQ(numbers.size(), ticks.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const TextSize size = kMetrics.Measure(numbers[i]->text, numbers[i]->fontSize);
        // A number's x1 and y1 are the top-left of its text box, so adding half the box gives its
        // centre.
        const double textX = numbers[i]->x1 + size.width / 2.0;
        const double textY = numbers[i]->y1 + size.height / 2.0;
        // The text's centre is nearer the middle of the dial than the tick's inner end.
        const double tickR = std::hypot(ticks[i]->x2 - 150, ticks[i]->y2 - 150);
        const double textR = std::hypot(textX - 150, textY - 150);
        EXPECT_LT(textR, tickR) << numbers[i]->text;
    }
    // The number at the top lies straight below its tick, centred.
    const TextSize top = kMetrics.Measure("15", 12);
    EXPECT_EQ(numbers[5]->x1, 150 - top.width / 2);
    // The text's centre sits half its height plus 2 below the tick's inner end at y 20, and y1 is
    // that centre less half the height.
    EXPECT_EQ(numbers[5]->y1, 150 - 130 + top.height / 2 + 2 - top.height / 2);
}

TEST(DialTicks, SmallDialsRaiseOnlyFirstLastAndMiddleNumbers) {
    // 100 x 100: font 4, so only the first, the last and the middle tick carry numbers, at size 8.
    const DialPicture p = ComputeDial(100, 100, Scale(10.0, 20.0, 14.0), false, kMetrics);
    EXPECT_EQ(TickValues(p).size(), 11u);
    EXPECT_EQ(NumberTexts(p), (std::vector<std::string>{"10", "15", "20"}));
    for (const DialPrimitive* n : Parts(p, DialPart::Number)) EXPECT_EQ(n->fontSize, 8);
}

TEST(DialTicks, TinyDialsCarryNoNumbers) {
    // At 40 by 40, ticks are still drawn but no number is placed.
    const DialPicture p = ComputeDial(40, 40, Scale(10.0, 20.0, 14.0), false, kMetrics);
    EXPECT_FALSE(TickValues(p).empty());
    EXPECT_TRUE(NumberTexts(p).empty());
}

TEST(DialTicks, ValuesOutsideTheScaleAreSkipped) {
    // 0.62 .. 2.0: the first candidate (0.6) lies below the minimum.
    const DialPicture p = ComputeDial(300, 300, Scale(0.62, 2.0, 1.0), false, kMetrics);
    const std::vector<double> ticks = TickValues(p);
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.front(), 0.8, 1e-12);
    for (double t : ticks) {
        EXPECT_GE(t, 0.62);
        EXPECT_LE(t, 2.0);
    }
}

// The needle's fraction is (value - minimum) / span, held to -0.05 to 1.05. 9.6 gives -0.04, and
// 21 and 1e300 stop at 1.05. NaN and minus infinity go to the low stop.
TEST(DialNeedle, IsClampedFivePercentBeyondTheScale) {
    struct Case {
        double value;
        double fraction;
    } const cases[] = {
        {10.0, 0.0},
        {15.0, 0.5},
        {20.0, 1.0},
        {9.6, -0.04},
        {9.0, -0.05},
        {-1000.0, -0.05},
        {20.4, 1.04},
        {21.0, 1.05},
        {1e300, 1.05},
        {-std::numeric_limits<double>::infinity(), -0.05},
        {std::numeric_limits<double>::quiet_NaN(), -0.05},
    };
    for (const Case& c : cases) {
        const DialPicture p = ComputeDial(300, 300, Scale(10.0, 20.0, c.value), false, kMetrics);
        EXPECT_NEAR(p.needleFraction, c.fraction, 1e-9) << c.value;
        const auto tip = Parts(p, DialPart::NeedleTip);
        ASSERT_EQ(tip.size(), 1u);
        const double a = DialAngle(c.fraction);
        // The needle reaches 0.85 of the radius, 123.25 pixels, and its tip end is truncated the
        // same way as the ticks.
        const double l = 0.85 * 145;
        EXPECT_EQ(tip[0]->x2, 150 + TruncToInt(std::cos(a) * l)) << c.value;
        EXPECT_EQ(tip[0]->y2, 150 - TruncToInt(std::sin(a) * l)) << c.value;
    }
}

TEST(DialNeedle, HasTailTipCapAndHub) {
    // 15 is the middle of 10 to 20, so the needle points straight up.
    const DialPicture p = ComputeDial(300, 300, Scale(10.0, 20.0, 15.0), false, kMetrics);
    const auto tail = Parts(p, DialPart::NeedleTail);
    const auto tip = Parts(p, DialPart::NeedleTip);
    const auto cap = Parts(p, DialPart::NeedleCap);
    const auto hub = Parts(p, DialPart::Hub);
    ASSERT_EQ(tail.size(), 1u);
    ASSERT_EQ(tip.size(), 1u);
    ASSERT_EQ(cap.size(), 1u);
    ASSERT_EQ(hub.size(), 1u);
    // Straight up: the tail starts 2e = 50 below the centre, the middle point at l / 2 above it.
    EXPECT_EQ(tail[0]->x1, 150);
    EXPECT_EQ(tail[0]->y1, 200);
    EXPECT_EQ(tail[0]->y2, 150 - TruncToInt(0.85 * 145 / 2));
    // The tail uses a pen of 25 and the tip a pen of 12, and the tip begins where the tail ends.
    EXPECT_EQ(tail[0]->penWidth, 25);
    EXPECT_EQ(tip[0]->x1, tail[0]->x2);
    EXPECT_EQ(tip[0]->y1, tail[0]->y2);
    EXPECT_EQ(tip[0]->penWidth, 12);
    // The cap in the face colour round the tail point, the hub of radius 25 / 3 round the centre.
    EXPECT_EQ(cap[0]->x1, 150 - 25);
    EXPECT_EQ(cap[0]->y2, 200 + 25);
    EXPECT_EQ(cap[0]->brush, kWhite);
    // 25 / 3 is 8.33, truncated to a hub radius of 8.
    EXPECT_EQ(hub[0]->x1, 150 - 8);
    EXPECT_EQ(hub[0]->x2, 150 + 8);
    EXPECT_TRUE(hub[0]->filled);
}

TEST(DialRanges, DrawnAsRingWithStartNudged) {
    DialInput in = Scale(10.0, 20.0, 14.0);
    in.rangeCount = 3;
    in.ranges[0] = {0.0, 0.5, kBlue};
    in.ranges[1] = {0.5, 0.5, kDarkGreen}; // empty: not drawn
    in.ranges[2] = {0.5, 1.0, kFuchsia};
    const DialPicture p = ComputeDial(300, 300, in, false, kMetrics);
    const auto pies = Parts(p, DialPart::Range);
    ASSERT_EQ(pies.size(), 2u);
    // Ring radius 0.97 x 145 = 140.
    EXPECT_EQ(pies[0]->x1, 150 - 140);
    EXPECT_EQ(pies[0]->x2, 150 + 140);
    EXPECT_EQ(pies[0]->brush, kBlue);
    EXPECT_EQ(pies[0]->pen, kBlue);
    EXPECT_EQ(pies[0]->penWidth, 6);                // the rim's pen width stays in force
    EXPECT_NEAR(pies[0]->startDegrees, 90.0, 1e-9); // from the end at the top ...
    EXPECT_NEAR(pies[0]->spanDegrees, 135.0, 1e-9); // ... back to the start at lower left
    EXPECT_EQ(pies[1]->brush, kFuchsia);
    // The fuchsia band starting at 0.5 is drawn from 0.505, a span of 0.495 times 270 degrees; the
    // blue band from 0 is not moved, so its span stays 135.
    EXPECT_NEAR(pies[1]->startDegrees, -45.0, 1e-9);
    EXPECT_NEAR(pies[1]->spanDegrees, (1.0 - 0.505) * 270.0, 1e-9);
    // A face-coloured disc of radius 126 over the pies' centres leaves only a ring of each band
    // visible.
    const auto cover = Parts(p, DialPart::RangeCover);
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_EQ(cover[0]->x1, 150 - 126); // 0.87 x 145
    EXPECT_EQ(cover[0]->brush, kWhite);
    EXPECT_EQ(cover[0]->pen, kWhite);
    EXPECT_EQ(cover[0]->penWidth, 6);
}

TEST(DialRanges, NarrowBandsStayNarrowAndReversedOnesAreDropped) {
    DialInput in = Scale(10.0, 20.0, 14.0);
    in.rangeCount = 3;
    in.ranges[0] = {0.995, 1.0, kFuchsia};  // the nudge would pass the end
    in.ranges[1] = {0.8, 0.2, kBlue};       // reversed
    in.ranges[2] = {-0.5, 1.5, kDarkGreen}; // beyond the scale: held on it
    const DialPicture p = ComputeDial(300, 300, in, false, kMetrics);
    const auto pies = Parts(p, DialPart::Range);
    // The 0.995 band keeps its full 1.35 degrees rather than losing them to the nudge. The
    // reversed band is not drawn, and -0.5 to 1.5 is held to the full 270 degrees.
    ASSERT_EQ(pies.size(), 2u);
    EXPECT_EQ(pies[0]->brush, kFuchsia);
    EXPECT_NEAR(pies[0]->spanDegrees, 0.005 * 270.0, 1e-9);
    EXPECT_EQ(pies[1]->brush, kDarkGreen);
    EXPECT_NEAR(pies[1]->spanDegrees, 270.0, 1e-9);
    for (const DialPrimitive* q : pies) {
        EXPECT_GT(q->spanDegrees, 0.0);
        EXPECT_LE(q->spanDegrees, 270.0);
    }
}

TEST(DialRanges, NoRangesNoRing) {
    const DialPicture p = ComputeDial(300, 300, Scale(10.0, 20.0, 14.0), false, kMetrics);
    EXPECT_TRUE(Parts(p, DialPart::Range).empty());
    EXPECT_TRUE(Parts(p, DialPart::RangeCover).empty());
}

// Inactive, the face outline, ticks, numbers and hub turn silver and the needle light grey; range
// colours and the rim's grey and white stay.
TEST(DialColours, InactiveDialIsGreyButKeepsRangeColours) {
    for (bool active : {true, false}) {
        DialInput in = Scale(10.0, 20.0, 14.0, active);
        in.rangeCount = 1;
        in.ranges[0] = {0.0, 0.5, kBlue};
        const DialPicture p = ComputeDial(300, 300, in, false, kMetrics);
        const Colour ink = active ? kBlack : kSilver;
        EXPECT_EQ(Parts(p, DialPart::Face).at(0)->pen, ink);
        for (const DialPrimitive* q : Parts(p, DialPart::Tick)) EXPECT_EQ(q->pen, ink);
        for (const DialPrimitive* q : Parts(p, DialPart::Number)) EXPECT_EQ(q->pen, ink);
        EXPECT_EQ(Parts(p, DialPart::NeedleTail).at(0)->pen, active ? kBlack : kLightGrey);
        EXPECT_EQ(Parts(p, DialPart::NeedleTip).at(0)->pen, active ? kBlack : kLightGrey);
        EXPECT_EQ(Parts(p, DialPart::Hub).at(0)->brush, ink);
        EXPECT_EQ(Parts(p, DialPart::Range).at(0)->brush, kBlue);
        EXPECT_EQ(Parts(p, DialPart::RimShadow).at(0)->pen, kGrey);
        EXPECT_EQ(Parts(p, DialPart::RimLight).at(0)->pen, kWhite);
    }
}

TEST(DialOrder, BackgroundRimFaceRangesTicksNeedle) {
    DialInput in = Scale(0.5, 2.0, 1.0);
    in.rangeCount = 1;
    in.ranges[0] = {0.0, 0.4, kBlue};
    in.face = Colour{0x00E0E0};
    // The background flag is set here, which adds a button-face fill across the whole 300-pixel
    // width as the first primitive.
    const DialPicture p = ComputeDial(300, 300, in, true, kMetrics);
    std::vector<DialPart> order;
    // Runs of the same part collapse to one entry, leaving the order of the groups.
    for (const DialPrimitive& q : p.primitives)
        if (order.empty() || order.back() != q.part) order.push_back(q.part);
    // The ticks, the needle, then the numbers above the needle (it never hides one).
    const std::vector<DialPart> expected = {DialPart::Background, DialPart::RimShadow,  DialPart::RimLight,
                                            DialPart::Face,       DialPart::Range,      DialPart::RangeCover,
                                            DialPart::Tick,       DialPart::NeedleTail, DialPart::NeedleTip,
                                            DialPart::NeedleCap,  DialPart::Hub,        DialPart::Number};
    EXPECT_EQ(order, expected);
    // Eight ticks, 0.6 to 2.0, each with its number.
    EXPECT_EQ(Parts(p, DialPart::Tick).size(), 8u);
    EXPECT_EQ(Parts(p, DialPart::Number).size(), 8u);
    // Each number lies on a plate of its box in the face colour.
    for (const DialPrimitive* n : Parts(p, DialPart::Number)) {
        EXPECT_TRUE(n->filled);
        EXPECT_EQ(n->brush, Colour{0x00E0E0});
        EXPECT_EQ(n->x2 - n->x1, kMetrics.Measure(n->text, n->fontSize).width);
        EXPECT_EQ(n->y2 - n->y1, kMetrics.Measure(n->text, n->fontSize).height);
    }
    EXPECT_EQ(p.primitives.front().brush, kButtonFace);
    EXPECT_EQ(p.primitives.front().x2, 300);
    EXPECT_EQ(Parts(p, DialPart::Face).at(0)->brush, Colour{0x00E0E0});
    EXPECT_EQ(Parts(p, DialPart::NeedleCap).at(0)->brush, Colour{0x00E0E0});
    // Without the flag there is no background fill.
    EXPECT_TRUE(Parts(ComputeDial(300, 300, in, false, kMetrics), DialPart::Background).empty());
}

TEST(DialGeometry, OvalDialsScaleVertically) {
    // At 300 by 150 the line width is 3 and the oval's radii are 146 and 71 round a centre at y
    // 75, so the top tick and the face both start at y 4.
    const DialPicture p = ComputeDial(300, 150, Scale(10.0, 20.0, 15.0), false, kMetrics);
    EXPECT_EQ(p.lineWidth, 3);
    EXPECT_EQ(p.rx, 146);
    EXPECT_EQ(p.ry, 71);
    const auto ticks = Parts(p, DialPart::Tick);
    ASSERT_EQ(ticks.size(), 11u);
    EXPECT_EQ(ticks[5]->y1, 75 - 71); // the top tick reaches the top of the oval
    EXPECT_EQ(Parts(p, DialPart::Face).at(0)->y1, 75 - 71);
}

// Sizes of zero, negative, 4 pixels or beyond kDialMaxSide give no face; reversed, empty, NaN,
// infinite or huge scales still draw one.
TEST(DialGeometry, DegenerateSizesAndScalesDrawSafely) {
    struct Case {
        int w, h;
        double minimum, maximum;
        bool face;
    } const cases[] = {
        {0, 0, 10, 20, false},
        {-5, 300, 10, 20, false},
        {4, 4, 10, 20, false},
        {kDialMaxSide + 1, 300, 10, 20, false},
        {300, 300, 20, 10, true},
        {300, 300, 10, 10, true},
        {300, 300, std::numeric_limits<double>::quiet_NaN(), 20, true},
        {300, 300, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), true},
        {300, 300, -1e308, 1e308, true},
        {300, 300, 1e300, 1e300 * 1.0000001, true},
    };
    for (const Case& c : cases) {
        const DialPicture p = ComputeDial(c.w, c.h, Scale(c.minimum, c.maximum, 1.0), false, kMetrics);
        EXPECT_EQ(!Parts(p, DialPart::Face).empty(), c.face) << c.w << " " << c.minimum;
        // No case gives more than 20 ticks, and every x1 stays between -w and twice the width, so
        // no coordinate runs away.
        EXPECT_LE(TickValues(p).size(), 20u);
        for (const DialPrimitive& q : p.primitives) {
            EXPECT_GE(q.x1, -c.w);
            EXPECT_LE(q.x1, 2 * std::max(c.w, 1));
        }
    }
    // An empty scale has no ticks.
    EXPECT_TRUE(TickValues(ComputeDial(300, 300, Scale(10, 10, 10), false, kMetrics)).empty());
}

TEST(DialNumberOffset, PushesTextInwardsAlongTheTick) {
    // At the top the text hangs below the tick's end by half its height plus 2.
    DialTextOffset top = DialNumberOffset(M_PI / 2, 20, 16);
    EXPECT_EQ(top.ox, 0);
    EXPECT_EQ(top.oy, -10);
    // At 3 o'clock it stands left of the end by half its width plus 2.
    DialTextOffset right = DialNumberOffset(0.0, 20, 16);
    // Half the width 20, plus 2, gives -12.
    EXPECT_EQ(right.ox, -12);
    EXPECT_EQ(right.oy, 0);
    // Lower left (225 degrees): A = 14, B = 14; C = 9, E = 9: the top edge touches first.
    DialTextOffset lowerLeft = DialNumberOffset(DialAngle(0.0), 20, 16);
    EXPECT_EQ(lowerLeft.ox, 9);
    EXPECT_EQ(lowerLeft.oy, 9);
    // A wide text at 60 degrees: A = -29, B = -50; C = -9, E = -5: the bottom edge is met first.
    DialTextOffset wide = DialNumberOffset(M_PI / 3, 50, 16);
    EXPECT_EQ(wide.ox, -5);
    EXPECT_EQ(wide.oy, -9);
}

// Decimals follow g: 1 and 0.1 give none, 5 gives one and 20 gives two, and a huge value still
// gives a short text.
TEST(DialNumberText, DecimalsFollowTheStep) {
    EXPECT_EQ(DialNumberText(14.0, 1.0), "14");
    EXPECT_EQ(DialNumberText(0.6, 5.0), "0.6");
    EXPECT_EQ(DialNumberText(0.95, 20.0), "0.95");
    EXPECT_EQ(DialNumberText(200.0, 0.1), "200");
    EXPECT_LT(DialNumberText(1e300, 1.0).size(), 48u);
}

// Truncates toward zero, maps NaN to 0 and holds values beyond int's range at its limits.
TEST(TruncToInt, NeverUndefined) {
    EXPECT_EQ(TruncToInt(-2.9), -2);
    EXPECT_EQ(TruncToInt(2.9), 2);
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncToInt(-1e30), std::numeric_limits<int>::min());
}

// A pixel of needle travel is taken as the span 1.5 over the arc, radius 150 times 4.712 (about
// 3π/2 radians for 270 degrees). Moves under a pixel count as the same picture; 1.1 pixels, or any
// change other than the value, do not.
TEST(DialLooksTheSame, OnlyAValueMovingTheNeedleAPixelOrAnythingElseCostsARepaint) {
    DialInput shown;
    shown.minimum = 0.5;
    shown.maximum = 2.0;
    shown.value = 1.0;
    shown.active = true;
    shown.rangeCount = 1;
    shown.ranges[0] = DialRange{0.1, 0.4, Colour{0x0000FF}};
    struct Case {
        const char* what;
        std::function<void(DialInput&)> change;
        bool same;
    };
    const Case cases[] = {
        {"nothing", [](DialInput&) {}, true},
        {"a creep of a tenth of a pixel", [](DialInput& d) { d.value += 1.5 * 0.1 / (150 * 4.712); }, true},
        {"nine tenths of a pixel", [](DialInput& d) { d.value += 1.5 * 0.9 / (150 * 4.712); }, true},
        {"a pixel and a tenth", [](DialInput& d) { d.value -= 1.5 * 1.1 / (150 * 4.712); }, false},
        {"one per cent of the scale (7 px)", [](DialInput& d) { d.value += 0.015; }, false},
        {"beyond the end, where the needle stays clamped", [](DialInput& d) { d.value = 5.0; }, false},
        {"inactive", [](DialInput& d) { d.active = false; }, false},
        {"another maximum", [](DialInput& d) { d.maximum = 2.1; }, false},
        {"a range's colour", [](DialInput& d) { d.ranges[0].colour = Colour{0x00FF00}; }, false},
        {"another face", [](DialInput& d) { d.face = Colour{0x00FFFF}; }, false},
    };
    for (const Case& c : cases) {
        DialInput next = shown;
        c.change(next);
        EXPECT_EQ(DialLooksTheSame(shown, next, 300, 300), c.same) << c.what;
    }
    // Clamped at the end: moving further beyond it changes nothing on screen.
    DialInput beyond = shown;
    beyond.value = 5.0;
    DialInput further = beyond;
    // Both values clamp to 1.05, so the needle is drawn in the same place.
    further.value = 9.0;
    EXPECT_TRUE(DialLooksTheSame(beyond, further, 300, 300));
}

TEST(DialScaleLooksTheSame, EverythingButTheValue) {
    DialInput a = Scale(0.5, 2.0, 1.0);
    a.rangeCount = 2;
    a.ranges[1] = DialRange{0.3, 0.6, Colour{0x00FF00}};
    DialInput b = a;
    b.value = 1.9;
    // Only the value differs between a and b, so the scale counts as the same; each change below
    // alters one other field and must be seen.
    EXPECT_TRUE(DialScaleLooksTheSame(a, b));
    const std::function<void(DialInput&)> changes[] = {
        [](DialInput& d) { d.minimum = 0.6; },       [](DialInput& d) { d.maximum = 1.9; },
        [](DialInput& d) { d.active = false; },      [](DialInput& d) { d.face = Colour{0x00FFFF}; },
        [](DialInput& d) { d.rangeCount = 3; },      [](DialInput& d) { d.ranges[1].start = 0.31; },
        [](DialInput& d) { d.ranges[1].end = 0.7; }, [](DialInput& d) { d.ranges[1].colour = kBlue; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        DialInput c = a;
        changes[i](c);
        EXPECT_FALSE(DialScaleLooksTheSame(a, c)) << "change " << i;
    }
}

// Moving the needle of a computed picture gives exactly the picture computed whole for the new value.
TEST(MoveDialNeedle, GivesThePictureComputedWhole) {
    struct Case {
        const char* what;
        int width;
        int height;
        DialInput from;
        double to;
    };
    DialInput ranged = Scale(10.0, 20.0, 14.0);
    ranged.rangeCount = 3;
    ranged.ranges[0] = DialRange{0.0, 0.3, kBlue};
    ranged.ranges[1] = DialRange{0.3, 0.7, kDarkGreen};
    ranged.ranges[2] = DialRange{0.7, 1.0, kFuchsia};
    const Case cases[] = {
        {"lambda scale, up", 300, 300, Scale(0.5, 2.0, 0.8), 1.3},
        {"AFR scale with ranges, down", 300, 300, ranged, 11.2},
        {"greyed dial", 300, 300, Scale(0.5, 2.0, 1.0, false), 1.7},
        {"below the scale (parked)", 300, 300, Scale(0.5, 2.0, 1.0), 0.1},
        {"beyond the scale", 300, 300, Scale(0.5, 2.0, 1.0), 9.0},
        {"not a number", 300, 300, Scale(0.5, 2.0, 1.0), std::numeric_limits<double>::quiet_NaN()},
        {"oval", 400, 250, Scale(0.5, 2.0, 0.9), 1.9},
        {"small", 120, 120, Scale(0.5, 2.0, 0.9), 1.1},
    };
    for (const Case& c : cases) {
        DialPicture moved = ComputeDial(c.width, c.height, c.from, false, kMetrics);
        DialInput next = c.from;
        next.value = c.to;
        // MoveDialNeedle reports true whenever the picture has a needle, even for a clamped,
        // parked or NaN value, an oval or a small dial.
        ASSERT_TRUE(MoveDialNeedle(next, moved)) << c.what;
        EXPECT_EQ(moved, ComputeDial(c.width, c.height, next, false, kMetrics)) << c.what;
    }
}

TEST(MoveDialNeedle, LeavesAPictureWithoutANeedleAlone) {
    const DialInput input = Scale(0.5, 2.0, 1.0);
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{4, 4}, std::pair{kDialMaxSide + 1, 300}}) {
        // At 0 by 0, 4 by 4 or beyond kDialMaxSide the picture carries no needle, so
        // MoveDialNeedle returns false and leaves it unchanged.
        DialPicture picture = ComputeDial(width, height, input, true, kMetrics);
        const DialPicture before = picture;
        EXPECT_FALSE(MoveDialNeedle(input, picture)) << width << "x" << height;
        EXPECT_EQ(picture, before);
    }
}

} // namespace
} // namespace zavo
