// Rotation by dragging, wheel and key handling, presets and hints of the 3D graph.
#include <gtest/gtest.h>

#include "table/graph3d_input.h"
#include "table/table_texts.h"

namespace zavo {
namespace {

// WrapAngle keeps an angle in -35..36, a turn of 72 steps: 37 becomes 37 - 72 = -35, -36 becomes
// 36, and -180 needs three turns to become 36.
TEST(Graph3DInput, WrapAngleIntoOneTurn) {
    struct Case {
        int in, out;
    };
    for (const Case& tc : {Case{0, 0}, Case{36, 36}, Case{37, -35}, Case{-35, -35}, Case{-36, 36},
                           Case{108, 36}, Case{109, -35}, Case{-107, -35}, Case{-180, 36}}) {
        EXPECT_EQ(WrapAngle(tc.in), tc.out) << tc.in;
    }
}

// A fresh Graph3D starts at angleX -5 and angleXY 24. Horizontal movement turns XY and vertical
// movement tilts X, with the pixel distance divided by ten and truncated toward zero.
TEST(Graph3DInput, DragRotatesOneStepPerTenPixels) {
    struct Case {
        int dx, dy;
        int angleX, angleXY;
        // This is what RotateTo3D returns, true only when at least one whole step was taken.
        bool changed;
    };
    const Case cases[] = {
        {10, 0, -5, 25, true},   // 10 pixels right: XY one step
        {9, 0, -5, 24, false},   // 9 pixels: nothing
        {-9, 9, -5, 24, false},  // cut toward zero both ways
        {-10, 0, -5, 23, true},  // left turns back
        {0, 25, -7, 24, true},   // down tilts X by two steps
        {0, -40, -1, 24, true},  // up
        {130, 0, -5, -35, true}, // 24 + 13 = 37 wraps to -35
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.dx << "," << tc.dy);
        Graph3D g;
        // The press at (300, 200) is the reference point. Each case measures its offsets from
        // here.
        ASSERT_TRUE(LeftDown3D(g, 300, 200));
        EXPECT_EQ(RotateTo3D(g, 300 + tc.dx, 200 + tc.dy), tc.changed);
        EXPECT_EQ(g.angleX, tc.angleX);
        EXPECT_EQ(g.angleXY, tc.angleXY);
        // The rotate hint bit is expected clear in every case, including the 9-pixel moves that
        // change no angle.
        EXPECT_EQ(g.hintFlags & kHintRotate, 0); // a rotating move ends the pop-up hint
        LeftUp3D(g);
        // Once the button is released, a move reports no change, however far it goes.
        EXPECT_FALSE(RotateTo3D(g, 900, 900));
    }
}

TEST(Graph3DInput, PressOverLegendIsNotTaken) {
    Graph3D g;
    // The legend panel includes the column x == panelWidth. Only from panelWidth + 1 does a press
    // start a drag.
    EXPECT_FALSE(LeftDown3D(g, g.panelWidth, 200));
    EXPECT_EQ(g.dragging, 0);
    EXPECT_TRUE(LeftDown3D(g, g.panelWidth + 1, 200));
}

// Ctrl + wheel steps colourMode within 0..5 and Shift + wheel steps valueLabels within 0..3, both
// clamped and answered with Repaint. A plain wheel turns angleXYZ with wrapping (36 + 1 gives -35)
// and answers Relayout. Over the legend the wheel changes none of the three values.
TEST(Graph3DInput, WheelByModifiersAndLimits) {
    struct Case {
        int colourMode, valueLabels, angleXYZ;
        int x, notch;
        bool ctrl, shift;
        Wheel3DResult result;
        int expectColour, expectLabels, expectXYZ;
    };
    const Case cases[] = {
        {4, 0, 0, 300, 1, true, false, Wheel3DResult::Repaint, 5, 0, 0},
        {5, 0, 0, 300, 1, true, false, Wheel3DResult::Repaint, 5, 0, 0},  // stays at the top
        {0, 0, 0, 300, -1, true, false, Wheel3DResult::Repaint, 0, 0, 0}, // and at the bottom
        {4, 3, 0, 300, 1, false, true, Wheel3DResult::Repaint, 4, 3, 0},  // labels stay at 3
        {4, 0, 0, 300, -1, false, true, Wheel3DResult::Repaint, 4, 0, 0}, // and at 0
        {4, 1, 0, 300, 1, false, true, Wheel3DResult::Repaint, 4, 2, 0},
        {4, 0, 36, 300, 1, false, false, Wheel3DResult::Relayout, 4, 0, -35},
        {4, 0, 0, 300, -1, false, false, Wheel3DResult::Relayout, 4, 0, -1},
        {4, 0, 0, 100, 1, true, false, Wheel3DResult::IncrementLiveValue, 4, 0, 0}, // over the legend
    };
    for (const Case& tc : cases) {
        Graph3D g;
        g.colourMode = tc.colourMode;
        g.valueLabels = tc.valueLabels;
        g.angleXYZ = tc.angleXYZ;
        EXPECT_EQ(Wheel3D(g, tc.x, tc.notch, tc.ctrl, tc.shift), tc.result);
        EXPECT_EQ(g.colourMode, tc.expectColour);
        EXPECT_EQ(g.valueLabels, tc.expectLabels);
        EXPECT_EQ(g.angleXYZ, tc.expectXYZ);
        // The legend wheel ends the set-value hint; any other wheel the rotation hint.
        const bool overLegend = tc.result == Wheel3DResult::IncrementLiveValue;
        // Both hint bits start set, so exactly one of them is cleared by each wheel.
        EXPECT_EQ((g.hintFlags & kHintSetValue) == 0, overLegend);
        EXPECT_EQ((g.hintFlags & kHintRotate) == 0, !overLegend);
    }
}

TEST(Graph3DInput, SpaceCyclesValueLabels) {
    Graph3D g;
    // Space steps through the label modes 0..3 and wraps from 3 back to 0.
    const int expected[] = {1, 2, 3, 0, 1};
    for (int e : expected) {
        EXPECT_TRUE(Key3D(g, ' '));
        EXPECT_EQ(g.valueLabels, e);
    }
    // Any other key is rejected and leaves the mode unchanged.
    EXPECT_FALSE(Key3D(g, 'a'));
    EXPECT_EQ(g.valueLabels, 1);
}

TEST(Graph3DInput, PresetsAndPressedButtons) {
    Graph3D g; // starts at ISO2
    // PresetPressed holds only while all three angles equal the preset's exactly.
    EXPECT_TRUE(PresetPressed(g, kCommandPresetIso2));
    EXPECT_FALSE(PresetPressed(g, kCommandPresetTop));
    EXPECT_TRUE(ApplyPreset3D(g, kCommandPresetTop));
    EXPECT_EQ(AnglesOf(g), (Angles3D{-18, 0, 0}));
    EXPECT_TRUE(PresetPressed(g, kCommandPresetTop));
    EXPECT_TRUE(ApplyPreset3D(g, kCommandPresetIso1));
    EXPECT_EQ(AnglesOf(g), (Angles3D{-5, 4, 0}));
    g.angleXYZ = 1; // any rotation releases the button
    EXPECT_FALSE(PresetPressed(g, kCommandPresetIso1));
    // An unknown command is refused and keeps the current angles.
    EXPECT_FALSE(ApplyPreset3D(g, 19));
    EXPECT_EQ(AnglesOf(g), (Angles3D{-5, 4, 1}));
}

TEST(Graph3DInput, HintTexts) {
    const GraphArea area{10, 25, 27, 27, 600, 400};
    const std::string rotate = TableText("Rotate: drag mouse (X, XY) and wheel (XYZ)   \nGraph quality: "
                                         "CTRL+mouse wheel   \nView values: SHIFT + mouse wheel",
                                         0);
    const std::string setValue = TableText("Set actual value - mouse wheel", 0);
    ASSERT_NE(rotate, "?STR not found?");
    ASSERT_NE(setValue, "?STR not found?");
    Graph3D g;
    // The result is split at "|". The part before the bar is filled only while the area's hint bit
    // is set, and the part after it always is. An empty string means a spot that has no hint.
    EXPECT_EQ(HintText3D(g, area, 300, 60, 0), std::string()); // beside the preset buttons
    EXPECT_EQ(HintText3D(g, area, 50, 200, 0), setValue);
    EXPECT_EQ(HintText3D(g, area, 300, 200, 0), rotate + "|" + rotate);
    // The column at x == panelWidth is the gap between panel and graph, which gives no result at
    // all.
    EXPECT_EQ(HintText3D(g, area, g.panelWidth, 200, 0), std::nullopt); // between panel and graph
    g.hintFlags = 0;
    EXPECT_EQ(HintText3D(g, area, 50, 200, 0), "|" + setValue);
    EXPECT_EQ(HintText3D(g, area, 300, 200, 0), "|" + rotate);
    // In Czech.
    EXPECT_EQ(HintText3D(g, area, 50, 200, 3), "|" + TableText("Set actual value - mouse wheel", 3));
}

} // namespace
} // namespace zavo
