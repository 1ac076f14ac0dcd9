// The decimal and integer editors without widgets: typing, clicking, ranges, the up/down's clamping,
// the buddy read of the integer editor and the filters' "OFF".
#include <gtest/gtest.h>

#include "params/bar_graph_editors.h"
#include "params/param_defaults.h"
#include "params/value_editor_models.h"

namespace zavo {
namespace {

// The model takes a minimum, a maximum and a divisor. 2500 / 1000 is shown as "2.5", and a comma
// is read as the decimal point. Unreadable text returns false and keeps position 1500, while the
// edit keeps the typed text.
TEST(DecimalEditor, TypingAVoltageWithACommaSetsThePosition) {
    DecimalEditorModel initial(0, 5000, 1000); // OutInit: 0..5000 mV shown in volts
    initial.Show(2500);
    EXPECT_EQ(initial.text(), "2.5");
    EXPECT_TRUE(initial.TextChanged("1,5"));
    EXPECT_EQ(initial.position(), 1500);
    EXPECT_EQ(initial.text(), "1,5"); // the edit keeps what was typed
    EXPECT_FALSE(initial.TextChanged("abc"));
    EXPECT_EQ(initial.position(), 1500);
    EXPECT_EQ(initial.text(), "abc");
}

// 2.0049 × 100 = 200.49 gives 200. 9900 is held at 3000 and -400 at 200. 1e300 is held at 3000 as
// well.
TEST(DecimalEditor, TypedValuesAreHeldWithinTheRange) {
    DecimalEditorModel coefficient(200, 3000, 100);
    coefficient.TextChanged("2.0049");
    EXPECT_EQ(coefficient.position(), 200);
    coefficient.TextChanged("99");
    EXPECT_EQ(coefficient.position(), 3000);
    coefficient.TextChanged("-4");
    EXPECT_EQ(coefficient.position(), 200);
    coefficient.TextChanged("1e300");
    EXPECT_EQ(coefficient.position(), 3000);
}

// A click moves one unit of the divisor: 398 goes to 399, shown "3.99". Clicks stop at the ends,
// 400 ("4") and 25 ("0.25").
TEST(DecimalEditor, ClicksStepByTheIncrementAndStopAtTheEnds) {
    DecimalEditorModel mark(25, 400, 100);
    mark.Show(398);
    mark.Step(StepDirection::Up);
    EXPECT_EQ(mark.position(), 399);
    EXPECT_EQ(mark.text(), "3.99");
    mark.Step(StepDirection::Up);
    mark.Step(StepDirection::Up);
    EXPECT_EQ(mark.position(), 400);
    EXPECT_EQ(mark.text(), "4");
    mark.Show(26);
    mark.Step(StepDirection::Down);
    mark.Step(StepDirection::Down);
    EXPECT_EQ(mark.position(), 25);
    EXPECT_EQ(mark.text(), "0.25");
}

// A word from the image beyond the maximum is shown held at 400.
TEST(DecimalEditor, AValueOutsideTheRangeFromTheImageIsShownHeld) {
    DecimalEditorModel mark(25, 400, 100);
    mark.Show(0xFFFF);
    EXPECT_EQ(mark.position(), 400);
    EXPECT_EQ(mark.text(), "4");
}

// A click first reads the typed text. 35 + 10 gives 45, and 1995 + 10 would be 2005, which is held
// at 2000.
TEST(IntegerEditor, ClicksReadTheTypedTextFirst) {
    IntegerEditorModel filter(0, 2000, 10);
    filter.Show(0);
    filter.TextChanged("35");
    filter.Step(StepDirection::Up);
    EXPECT_EQ(filter.Position(), 45);
    EXPECT_EQ(filter.text(), "45");
    filter.TextChanged("1995");
    filter.Step(StepDirection::Up);
    EXPECT_EQ(filter.text(), "2000");
}

// Unreadable text keeps the last value, 300. 99999 is held at 2047, and 0 at the minimum 1.
TEST(IntegerEditor, PositionReadsTheEditAndKeepsTheLastValueForText) {
    IntegerEditorModel canId(1, 2047, 1);
    canId.Show(100);
    canId.TextChanged("300");
    EXPECT_EQ(canId.Position(), 300);
    canId.TextChanged("zz");
    EXPECT_EQ(canId.Position(), 300);
    canId.TextChanged("99999");
    EXPECT_EQ(canId.Position(), 2047);
    canId.TextChanged("0");
    EXPECT_EQ(canId.Position(), 1);
}

// Only the exact text "0" turns into "OFF" with position 0. Once the text is "OFF" the rule no
// longer applies, and "00" is refused. From OFF a click up gives 10.
TEST(IntegerEditor, ZeroBecomesOffAndOffStepsUpFromZero) {
    IntegerEditorModel filter(0, 2000, 10);
    filter.Show(120);
    EXPECT_FALSE(filter.ApplyOffRule());
    filter.TextChanged("0");
    EXPECT_TRUE(filter.ApplyOffRule());
    EXPECT_EQ(filter.text(), "OFF");
    EXPECT_EQ(filter.Position(), 0);
    EXPECT_FALSE(filter.ApplyOffRule()); // only the exact text "0"
    filter.TextChanged("00");
    EXPECT_FALSE(filter.ApplyOffRule());
    filter.ShowOff();
    filter.Step(StepDirection::Up);
    EXPECT_EQ(filter.text(), "10");
}

// The first four editors are LindSet indices 0..3, ranging 25..400 in hundredths. The last four
// are AindSet 0..3, ranging 20..300 in tenths.
TEST(BarGraphEditors, EightEditorsWithTheirRangesInColumnOrder) {
    const auto specs = BarGraphEditorSpecs();
    for (int i = 0; i < kBarGraphEditorCount; ++i) {
        const auto& setup = specs[static_cast<std::size_t>(i)];
        EXPECT_EQ(setup.field, i < 4 ? FieldId::LindSet : FieldId::AindSet);
        EXPECT_EQ(setup.index, i % 4);
        EXPECT_EQ(setup.minimum, i < 4 ? 25 : 20);
        EXPECT_EQ(setup.maximum, i < 4 ? 400 : 300);
        EXPECT_EQ(setup.divisor, i < 4 ? 100 : 10);
    }
}

// LindSet[1] = 90 shows "0.9", and specs[7] (AindSet[3] = 180) shows "18". Reading back "1,05"
// writes 105 to LindSet[1] alone and leaves AindSet[3] at 180.
TEST(BarGraphEditors, ShowAndReadBackTheDefaults) {
    ParamImage image;
    SetFieldValue(image, FieldId::LindSet, 1, 90);
    SetFieldValue(image, FieldId::AindSet, 3, 180);
    const auto specs = BarGraphEditorSpecs();
    DecimalEditorModel lambda = MakeBarGraphEditor(specs[1]);
    ShowBarGraphValue(image, specs[1], lambda);
    EXPECT_EQ(lambda.text(), "0.9");
    DecimalEditorModel afr = MakeBarGraphEditor(specs[7]);
    ShowBarGraphValue(image, specs[7], afr);
    EXPECT_EQ(afr.text(), "18");
    lambda.TextChanged("1,05");
    ReadBarGraphValue(image, specs[1], lambda.position());
    EXPECT_EQ(FieldValue(image, FieldId::LindSet, 1), 105);
    EXPECT_EQ(FieldValue(image, FieldId::AindSet, 3), 180);
}

} // namespace
} // namespace zavo
