// The parameter page without widgets: fuel and coefficient, an output switched between lambda and AFR,
// the CAN controls, the filters' "OFF", Vdd/Vref while unknown, the page change, and the read-back of
// what the controls hold.
#include <gtest/gtest.h>

#include "params/axis_conversion.h"
#include "params/editor_text.h"
#include "params/normalise.h"
#include "params/param_page.h"

namespace zavo {
namespace {

// The axis output 2 is expected to hold after buffers.New(), in thousandths of lambda, so 650 is
// lambda 0.65.
constexpr std::array<int, 6> kOutput2Lambda = {650, 840, 920, 1010, 1180, 2100};

// Each test gets a new buffer set already shown on a fresh page, so it starts from the same
// controls.
class PageTest : public ::testing::Test {
  protected:
    PageTest() {
        buffers.New();
        // Without this Refresh the controls would not hold the new image, and the first ReadBack
        // of a test would write unshown values back.
        page.Refresh(buffers);
    }
    // The user picks a list item or a button, and the selection handler runs; then the commit reads
    // the page back, normalises and shows it again, as the window's commit does.
    void Commit() {
        // ReadBack must come first because Normalise works on the image, not on the controls. The
        // closing Refresh shows the normalised result: a typed CAN filter of 15 ms comes back as
        // 10.
        page.ReadBack(buffers);
        Normalise(buffers.image);
        page.Refresh(buffers);
    }
    std::string CoefficientText() const {
        // The coefficient editor's position is formatted by its setup, so the stored 1450 reads as
        // "14.5".
        return EditorText(EditorSetup(PageEditor::AfrCoef), page.values().Editor(PageEditor::AfrCoef));
    }

    ParamBuffers buffers;
    ParamPage page;
};

// Index 0 ("Option") and indices outside the list give no ratio, so selecting them leaves the
// stored coefficient alone. The other indices give the ratio in hundredths, for example 1470 for
// 14.70.
TEST(FuelCoefficient, EachFuelSetsItsTruncatedRatio) {
    const std::pair<int, std::optional<uint16_t>> cases[] = {
        {0, std::nullopt}, {1, 1470}, {2, 1550}, {3, 640}, {4, 1450}, {5, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [fuel, coefficient] : cases) EXPECT_EQ(FuelCoefficient(fuel), coefficient) << fuel;
}

// Diesel writes 1450 and locks the editor. "Option" then unlocks it but writes nothing, because
// FuelCoefficient(0) is empty, so 1450 stays. Only after that does a typed 1234 survive a commit.
TEST_F(PageTest, DieselSetsItsRatioAndLocksTheCoefficientOptionUnlocksAndKeepsIt) {
    ASSERT_TRUE(page.look().coefficientEnabled == false); // the default fuel is petrol
    page.values().fuelIndex = 4;                          // "Diesel"
    ASSERT_TRUE(page.FuelSelected(buffers));
    Commit();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::FuelType), 4);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::AfrCoef), 1450);
    EXPECT_EQ(CoefficientText(), "14.5");
    EXPECT_FALSE(page.look().coefficientEnabled);

    page.values().fuelIndex = 0; // "Option"
    ASSERT_TRUE(page.FuelSelected(buffers));
    Commit();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::AfrCoef), 1450);
    EXPECT_EQ(CoefficientText(), "14.5");
    EXPECT_TRUE(page.look().coefficientEnabled);

    // Now the user's own ratio is kept by a commit.
    page.values().Editor(PageEditor::AfrCoef) = 1234;
    Commit();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::AfrCoef), 1234);
}

// Each lambda point is converted at the default ratio 14.70 into AFR tenths. For example, 650 ×
// 1470 / 10000 = 95.55, whose ceiling is 96.
TEST_F(PageTest, Output2SwitchedToAfrAndBackConvertsItsAxis) {
    ASSERT_EQ(page.values().Table(PageCurve::Output2).rows, kOutput2Lambda);
    ASSERT_EQ(page.look().outputAxisMode[1], OutputAxisMode::Lambda);

    // Index 1 is output 2. Output 1 is index 0.
    page.values().outputMode[1] = kOutModeAfr;
    ASSERT_TRUE(page.OutputModeSelected(buffers, 1));
    Commit();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::OutMode, 1), kOutModeAfr);
    EXPECT_EQ(page.look().outputAxisMode[1], OutputAxisMode::Afr);
    // 9.6, 12.4, 13.6, 14.9, 17.4, 30.9: the ceilings of 95.55, 123.48, 135.24, 148.47, 173.46, 308.7.
    EXPECT_EQ(page.values().Table(PageCurve::Output2).rows,
              (std::array<int, 6>{96, 124, 136, 149, 174, 309}));
    // The voltages stay.
    EXPECT_EQ(page.values().Table(PageCurve::Output2).cells,
              (std::array<int, 6>{968, 961, 895, 263, 66, 30}));

    page.values().outputMode[1] = kOutModeLambda;
    ASSERT_TRUE(page.OutputModeSelected(buffers, 1));
    Commit();
    EXPECT_EQ(page.look().outputAxisMode[1], OutputAxisMode::Lambda);
    // The round trip does not return to the start. 96 (9.6 AFR) at 14.70 is 0.65306, which
    // truncates to 653, so each point drifts up by 2 or 3 thousandths.
    EXPECT_EQ(page.values().Table(PageCurve::Output2).rows,
              (std::array<int, 6>{653, 843, 925, 1013, 1183, 2102}));
    // Output 1 was never touched.
    EXPECT_EQ(page.values().Table(PageCurve::Output1).rows,
              (std::array<int, 6>{100, 116, 132, 148, 164, 180}));
}

TEST_F(PageTest, ChoosingTheModeAnOutputAlreadyHasConvertsNothing) {
    page.values().outputMode[0] = kOutModeAfr; // output 1 is in AFR by default
    ASSERT_TRUE(page.OutputModeSelected(buffers, 0));
    EXPECT_EQ(page.values().Table(PageCurve::Output1).rows,
              (std::array<int, 6>{100, 116, 132, 148, 164, 180}));
}

// The expected values follow two rules. AFR tenths is the ceiling of lambda thousandths × ratio
// hundredths / 10000. Lambda is the truncation of AFR tenths × 10000 / ratio. For example, 650 ×
// 1450 / 10000 = 94.25 → 95, and 95 × 10000 / 1450 = 655.17 → 655.
TEST(AxisConversion, PointsConvertWithCeilingAndTruncation) {
    struct Case {
        bool toAfr;
        uint16_t value;
        uint16_t coefficient;
        uint16_t expected;
    };
    const Case cases[] = {
        {true, 1000, 1470, 147},   // 14.7 exactly: no ceiling above it
        {false, 147, 1470, 1000},  // and back
        {true, 650, 1450, 95},     // 94.25 -> 95 (diesel)
        {false, 95, 1450, 655},    // 0.6551... -> 655
        {true, 3200, 3000, 960},   // the top of the lambda range at the largest ratio
        {false, 1000, 200, 50000}, // 100 AFR at 2.00
        {false, 1000, 0, 0xFFFF},  // a zero ratio divides by 0.001: held at the word's end
        {true, 0, 1470, 0},
    };
    // On a failure the message names the direction, the input point and the ratio.
    for (const Case& c : cases) {
        const uint16_t got =
            c.toAfr ? LambdaPointToAfr(c.value, c.coefficient) : AfrPointToLambda(c.value, c.coefficient);
        EXPECT_EQ(got, c.expected) << (c.toAfr ? "to AFR " : "to lambda ") << c.value << " at "
                                   << c.coefficient;
    }
}

// The page's warnings follow the fuel and the outputs' modes: LPG makes output 1 (AFR) warn, switching
// it to lambda ends that; output 2 stays narrow (0.030..0.968 V) throughout.
TEST_F(PageTest, OutputWarningsFollowFuelAndMode) {
    using Kind = OutputWarningKind;
    // 938 is the span of output 2's voltages in millivolts: 968 − 30.
    const std::vector<OutputWarning> narrow{{Kind::NarrowSpan, 938}};
    EXPECT_TRUE(page.look().outputWarnings[0].empty());
    EXPECT_EQ(page.look().outputWarnings[1], narrow);
    page.values().fuelIndex = 2; // LPG
    ASSERT_TRUE(page.FuelSelected(buffers));
    Commit();
    // The warning carries the ratio LPG wrote, 1550.
    EXPECT_EQ(page.look().outputWarnings[0], (std::vector<OutputWarning>{{Kind::AfrOnOtherFuel, 1550}}));
    page.values().outputMode[0] = kOutModeLambda;
    ASSERT_TRUE(page.OutputModeSelected(buffers, 0));
    Commit();
    EXPECT_TRUE(page.look().outputWarnings[0].empty());
    EXPECT_EQ(page.look().outputWarnings[1], narrow);
}

// Type 1 shows the ID and speed controls, type 2 the ECU and speed, type 3 speed alone, and 0
// none. Type 7 lies beyond the four buttons, so it shows nothing and reads as kNoItem.
TEST_F(PageTest, ACanTypeShowsOnlyItsControls) {
    struct Case {
        int canType;
        bool id, ecu, speed;
    };
    const Case cases[] = {{0, false, false, false},
                          {1, true, false, true},
                          {2, false, true, true},
                          {3, false, false, true},
                          {7, false, false, false}};
    for (const Case& c : cases) {
        // The field is written straight into the image and then only refreshed, so the visibility
        // here comes from Refresh alone.
        SetFieldValue(buffers.image, FieldId::CanType, 0, static_cast<uint16_t>(c.canType));
        page.Refresh(buffers);
        EXPECT_EQ(page.look().canIdVisible, c.id) << c.canType;
        EXPECT_EQ(page.look().canEcuVisible, c.ecu) << c.canType;
        EXPECT_EQ(page.look().canSpeedVisible, c.speed) << c.canType;
        EXPECT_EQ(page.values().canType, c.canType < 4 ? c.canType : kNoItem);
    }
}

// A checked button is committed as its type. With no button checked, kNoItem is stored as 0.
TEST_F(PageTest, ClickingACanButtonCommitsItsType) {
    page.values().canType = 2;
    Commit();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::CanType), 2);
    EXPECT_TRUE(page.look().canEcuVisible);
    page.values().canType = kNoItem; // no button checked counts as "None"
    Commit();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::CanType), 0);
}

// The identifier is written in upper-case hexadecimal without padding, for example 802 = 0x322 and
// 0xABCD kept at four digits.
TEST(CanIdLabel, ShowsTheIdentifierInUpperCaseHexadecimal) {
    EXPECT_EQ(CanIdLabel(802), "CAN ID = 0x322");
    EXPECT_EQ(CanIdLabel(2047), "CAN ID = 0x7FF");
    EXPECT_EQ(CanIdLabel(0xABCD), "CAN ID = 0xABCD");
    EXPECT_EQ(CanIdLabel(0), "CAN ID = 0x0");
}

// Filter 2 (OutFlt index 1) holds 7 tens of milliseconds and so shows "70". Filter 1, untouched
// since New(), is expected to show "OFF".
TEST_F(PageTest, FiltersShowOffForZeroAndATypedZeroTurnsIntoOff) {
    SetFieldValue(buffers.image, FieldId::OutFlt, 1, 7);
    page.Refresh(buffers);
    const PageEditorSetup& filter1 = EditorSetup(PageEditor::OutFlt1);
    const PageEditorSetup& filter2 = EditorSetup(PageEditor::OutFlt2);
    EXPECT_EQ(EditorText(filter1, page.values().Editor(PageEditor::OutFlt1)), "OFF");
    EXPECT_EQ(EditorText(filter2, page.values().Editor(PageEditor::OutFlt2)), "70");

    // Only the exact text "0" applies, on any of the three filters and no other editor.
    for (const std::string_view text : {"00", "0 ", "", "OFF", "AUS", "VYP", "70"})
        EXPECT_FALSE(page.FilterOffRule(PageEditor::OutFlt2, text, buffers)) << text;
    // CanId is not a filter, so its "0" is refused and filter 2's field keeps 7.
    EXPECT_FALSE(page.FilterOffRule(PageEditor::CanId, "0", buffers));
    EXPECT_EQ(FieldValue(buffers.image, FieldId::OutFlt, 1), 7);
    // The rule writes both the field and the editor at once, without a commit.
    EXPECT_TRUE(page.FilterOffRule(PageEditor::OutFlt2, "0", buffers));
    EXPECT_EQ(FieldValue(buffers.image, FieldId::OutFlt, 1), 0);
    EXPECT_EQ(page.values().Editor(PageEditor::OutFlt2), 0);
    EXPECT_EQ(EditorText(filter2, 0), "OFF");
    // The third argument picks the language for the "OFF" word. A number reads the same in every
    // language.
    EXPECT_EQ(EditorText(filter2, 0, 1), "AUS"); // German
    EXPECT_EQ(EditorText(filter2, 0, 3), "VYP"); // Czech
    EXPECT_EQ(EditorText(filter2, 70, 3), "70");

    // CanFlt is the third filter and takes the same rule.
    SetFieldValue(buffers.image, FieldId::CanFlt, 0, 3);
    EXPECT_TRUE(page.FilterOffRule(PageEditor::CanFlt, "0", buffers));
    EXPECT_EQ(FieldValue(buffers.image, FieldId::CanFlt), 0);
}

// Editors hold milliseconds and the image holds tens of milliseconds. 1990 stores 199, and 15
// stores 1, which Refresh then shows as 10. A stored 255 (2550 ms) is shown held at 2000 and is
// stored back as 200.
TEST_F(PageTest, FiltersReadMillisecondsAndStoreTensOfMilliseconds) {
    page.values().Editor(PageEditor::OutFlt1) = 1990;
    page.values().Editor(PageEditor::CanFlt) = 15; // typed: 1 unit of 10 ms
    Commit();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::OutFlt, 0), 199);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::CanFlt), 1);
    EXPECT_EQ(page.values().Editor(PageEditor::CanFlt), 10);
    // A stored filter beyond the editor's 2000 ms is shown held, and stored held by the next commit.
    SetFieldValue(buffers.image, FieldId::OutFlt, 0, 255);
    page.Refresh(buffers);
    EXPECT_EQ(page.values().Editor(PageEditor::OutFlt1), 2000);
    Commit();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::OutFlt, 0), 200);
}

// Writing the words into the image does not make them known, so the typed 5100 and 2600 are
// dropped on commit.
TEST_F(PageTest, VddAndVrefAreUntouchedWhileUnknown) {
    buffers.image.SetWord(kVddOffset, 4990);
    buffers.image.SetWord(kVrefOffset, 2450);
    page.Refresh(buffers);
    EXPECT_FALSE(page.look().vddVrefKnown);
    page.values().Editor(PageEditor::Vdd) = 5100;
    page.values().Editor(PageEditor::Vref) = 2600;
    Commit();
    EXPECT_EQ(buffers.image.Word(kVddOffset), 4990);
    EXPECT_EQ(buffers.image.Word(kVrefOffset), 2450);
}

TEST_F(PageTest, KnownVddAndVrefAreWrittenOnlyWhenTheUserChangesThem) {
    // The unit reported values beyond the editors' ranges: shown held, but never stored held.
    buffers.transfer = buffers.image;
    buffers.transfer.SetWord(kVddOffset, 0x1000); // 4096 mV, below 4500
    buffers.transfer.SetWord(kVrefOffset, 3300);
    buffers.FinishRead();
    page.Refresh(buffers);
    EXPECT_TRUE(page.look().vddVrefKnown);
    // 4096 is held at the editor's 4500 and 3300 at its 3000, but only for showing.
    EXPECT_EQ(page.values().Editor(PageEditor::Vdd), 4500);
    EXPECT_EQ(page.values().Editor(PageEditor::Vref), 3000);
    Commit();
    // An untouched editor writes nothing, so the reported out-of-range words survive the commit.
    EXPECT_EQ(buffers.image.Word(kVddOffset), 0x1000);
    EXPECT_EQ(buffers.image.Word(kVrefOffset), 3300);
    // In test mode the user sets them.
    page.values().Editor(PageEditor::Vdd) = 5005;
    Commit();
    // Only the changed Vdd is written. Vref keeps the reported 3300.
    EXPECT_EQ(buffers.image.Word(kVddOffset), 5005);
    EXPECT_EQ(buffers.image.Word(kVrefOffset), 3300);
}

// The second argument of PageLookOf is test mode, which alone decides whether the two editors are
// visible.
TEST(PageLook, VddAndVrefAreShownOnlyInTestMode) {
    ParamBuffers buffers;
    buffers.New();
    EXPECT_FALSE(PageLookOf(buffers, false).vddVrefVisible);
    EXPECT_TRUE(PageLookOf(buffers, true).vddVrefVisible);
}

// While page 1 is active, ReadBack leaves CanId at 802 despite the editor's 100, and Refresh
// leaves the editor alone. Returning to the parameter page refreshes it, showing 555 and its label
// 0x22B.
TEST_F(PageTest, AnotherActivePageLeavesThePageControlsAlone) {
    page.values().Editor(PageEditor::CanId) = 100;
    page.PageChanged(1, buffers);
    page.ReadBack(buffers);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::CanId), 802);
    SetFieldValue(buffers.image, FieldId::CanId, 0, 555);
    page.Refresh(buffers);
    EXPECT_EQ(page.values().Editor(PageEditor::CanId), 100);
    page.PageChanged(kParamPageIndex, buffers);
    EXPECT_EQ(page.values().Editor(PageEditor::CanId), 555);
    EXPECT_EQ(page.look().canIdLabel, "CAN ID = 0x22B");
}

TEST_F(PageTest, NoReadBackWhileARefreshIsShown) {
    page.values().Editor(PageEditor::CanId) = 100;
    {
        // For the scope's lifetime ReadBack writes nothing and both selection handlers return
        // false. So after the scope CanId is still 802, not the editor's 100.
        ParamPage::RefreshScope refreshing(page);
        page.ReadBack(buffers);
        EXPECT_FALSE(page.FuelSelected(buffers));
        EXPECT_FALSE(page.OutputModeSelected(buffers, 0));
    }
    EXPECT_EQ(FieldValue(buffers.image, FieldId::CanId), 802);
}

// A selection writes its own field straight into the image (AFR coefficient 1550) without a
// commit. Edits not yet committed stay in their controls.
TEST_F(PageTest, ASelectionKeepsATableEditNotYetCommitted) {
    // A voltage changed in output 1's table, still gathered by the table when the fuel is changed.
    page.values().Table(PageCurve::Output1).cells[2] = 2500;
    page.values().Editor(PageEditor::OutInit2) = 1234; // typed, not yet committed
    page.values().fuelIndex = 2;
    ASSERT_TRUE(page.FuelSelected(buffers));
    EXPECT_EQ(page.values().Table(PageCurve::Output1).cells[2], 2500);
    EXPECT_EQ(page.values().Editor(PageEditor::OutInit2), 1234);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::AfrCoef), 1550);

    page.values().Table(PageCurve::Output2).rows[0] = 700;
    page.values().outputMode[1] = kOutModeAfr;
    // The converted point uses the table's uncommitted 700, not the stored axis, and the new ratio
    // 1550.
    ASSERT_TRUE(page.OutputModeSelected(buffers, 1));
    // 0.700 lambda at 15.50 = 10.85 AFR -> 10.9.
    EXPECT_EQ(page.values().Table(PageCurve::Output2).rows[0], 109);
}

// Each stored value has no matching item: fuel 9, speed 200, correction mode 4 and output mode 7.
// Each reads as kNoItem, and the commit leaves that field as stored. An output mode with no button
// falls back to a lambda axis.
TEST_F(PageTest, ListsAndGroupsWithoutAnItemKeepTheirField) {
    SetFieldValue(buffers.image, FieldId::FuelType, 0, 9);
    SetFieldValue(buffers.image, FieldId::CanSpeed, 0, 200);
    SetFieldValue(buffers.image, FieldId::CorMode, 0, 4);
    SetFieldValue(buffers.image, FieldId::OutMode, 0, 7);
    page.Refresh(buffers);
    EXPECT_EQ(page.values().outputMode[0], kNoItem); // neither button checked
    EXPECT_EQ(page.look().outputAxisMode[0], OutputAxisMode::Lambda);
    EXPECT_EQ(page.values().fuelIndex, kNoItem);
    EXPECT_EQ(page.values().canSpeed, kNoItem);
    EXPECT_EQ(page.values().corMode, kNoItem);
    EXPECT_FALSE(page.look().coefficientEnabled);
    Commit();
    EXPECT_EQ(FieldValue(buffers.image, FieldId::FuelType), 9);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::CanSpeed), 200);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::CorMode), 4);
    EXPECT_EQ(FieldValue(buffers.image, FieldId::OutMode, 0), 7);
}

// Values are set inside every range, shown, and written by WritePageValues into an empty image.
// Each coded field is then compared with the original, skipping the five named after the loop
// starts.
TEST_F(PageTest, EveryPageFieldGoesThroughTheControlsUnchanged) {
    // A set of values inside every range, different from the defaults.
    ParamImage& image = buffers.image;
    SetFieldValue(image, FieldId::FuelType, 0, 0);
    SetFieldValue(image, FieldId::AfrCoef, 0, 1234);
    SetFieldValue(image, FieldId::OutMode, 0, 0);
    SetFieldValue(image, FieldId::OutMode, 1, 1);
    for (int j = 0; j < 6; ++j) {
        // Each axis rises through its six points, for example OutAxis0 from 500 to 2000 in steps
        // of 300.
        SetFieldValue(image, FieldId::OutAxis0, j, static_cast<uint16_t>(500 + 300 * j));
        SetFieldValue(image, FieldId::OutAxis1, j, static_cast<uint16_t>(90 + 20 * j));
        SetFieldValue(image, FieldId::OutVolt0, j, static_cast<uint16_t>(100 * j + 50));
        SetFieldValue(image, FieldId::OutVolt1, j, static_cast<uint16_t>(4000 - 500 * j));
        SetFieldValue(image, FieldId::CorU, j, static_cast<uint16_t>(200 + 900 * j));
        SetFieldValue(image, FieldId::CorCor, j, static_cast<uint16_t>(80 + 10 * j));
    }
    SetFieldValue(image, FieldId::OutInit, 0, 4321);
    SetFieldValue(image, FieldId::OutInit, 1, 0);
    SetFieldValue(image, FieldId::OutFlt, 0, 12);
    SetFieldValue(image, FieldId::OutFlt, 1, 200);
    SetFieldValue(image, FieldId::CanId, 0, 2047);
    SetFieldValue(image, FieldId::CanType, 0, 3);
    SetFieldValue(image, FieldId::CanEcu, 0, 255);
    SetFieldValue(image, FieldId::CanSpeed, 0, 4);
    SetFieldValue(image, FieldId::VlMode, 0, 1);
    SetFieldValue(image, FieldId::CorMode, 0, 3);
    SetFieldValue(image, FieldId::CanFlt, 0, 9);
    const ParamImage before = image;
    page.Refresh(buffers);
    ParamImage zero;
    // Vdd and Vref are copied in first, because the page leaves them as the target holds them
    // while they are unknown.
    zero.SetWord(kVddOffset, before.Word(kVddOffset));
    zero.SetWord(kVrefOffset, before.Word(kVrefOffset));
    WritePageValues(page.values(), zero);
    for (const ParamField& field : ParamFields()) {
        if (!field.hasCode() || field.id == FieldId::HwCode || field.id == FieldId::NoReading ||
            field.id == FieldId::AirCalib || field.id == FieldId::LindSet || field.id == FieldId::AindSet)
            continue;
        for (int j = 0; j < field.count; ++j)
            EXPECT_EQ(FieldValue(zero, field.id, j), FieldValue(before, field.id, j))
                << field.name << "[" << j << "]";
    }
}

} // namespace
} // namespace zavo
