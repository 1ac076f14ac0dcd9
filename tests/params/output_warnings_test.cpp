// The page's warnings on an output, and their texts in the three languages.
#include <gtest/gtest.h>

#include "params/output_table_texts.h"
#include "params/output_warnings.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "settings/language.h"

namespace zavo {
namespace {

using Kind = OutputWarningKind;

// Builds a default image with the fuel type, the AFR ratio (times 100) and output 0's mode set;
// output 1 keeps its default settings.
ParamImage Image(int fuelType, int afrCoef, int outMode0) {
    ParamImage image = DefaultImage();
    SetFieldValue(image, FieldId::FuelType, 0, static_cast<uint16_t>(fuelType));
    SetFieldValue(image, FieldId::AfrCoef, 0, static_cast<uint16_t>(afrCoef));
    SetFieldValue(image, FieldId::OutMode, 0, static_cast<uint16_t>(outMode0));
    return image;
}

TEST(OutputWarnings, AfrOutputOnAFuelOtherThanPetrol) {
    struct Case {
        int fuelType;
        int afrCoef;
        int outMode;
        bool warned;
    };
    // The warning follows the ratio in use, not the fuel list alone: "Option" at 1470 counts as
    // petrol, petrol at 1500 warns, and lambda mode never warns. The warning's detail carries the
    // ratio.
    const Case cases[] = {
        {1, 1470, kOutModeAfr, false},   // petrol
        {0, 1470, kOutModeAfr, false},   // "Option" at petrol's ratio: petrol to the unit
        {2, 1550, kOutModeAfr, true},    // LPG
        {3, 640, kOutModeAfr, true},     // methanol
        {4, 1450, kOutModeAfr, true},    // diesel
        {0, 900, kOutModeAfr, true},     // ethanol as a free ratio
        {0, 900, kOutModeLambda, false}, // lambda means the same for every fuel
        {1, 1500, kOutModeAfr, true},    // petrol in the list, another ratio in use (from a file)
    };
    for (const Case& c : cases) {
        const auto warnings = OutputWarningsOf(Image(c.fuelType, c.afrCoef, c.outMode), 0);
        // Only the first warning is checked; when AfrOnOtherFuel is present it comes first, as the
        // turning-curve test shows.
        const bool warned = !warnings.empty() && warnings[0].kind == Kind::AfrOnOtherFuel;
        EXPECT_EQ(warned, c.warned) << c.fuelType << " " << c.afrCoef << " " << c.outMode;
        if (warned) {
            EXPECT_EQ(warnings[0].detail, c.afrCoef);
        }
    }
}

// Output 2 spans 938 mV, from 30 to 968, and that span is the NarrowSpan detail.
TEST(OutputWarnings, DefaultsWarnOfTheNarrowSecondOutput) {
    const ParamImage image = DefaultImage();
    EXPECT_TRUE(OutputWarningsOf(image, 0).empty());
    // Output 2 imitates a narrow-band sensor: 0.030..0.968 V.
    EXPECT_EQ(OutputWarningsOf(image, 1), (std::vector<OutputWarning>{{Kind::NarrowSpan, 938}}));
}

// Warnings come in a fixed order: AfrOnOtherFuel, then NotMonotonic with the point where the curve
// turns, then NarrowSpan. The second curve turns at point 2 and spans 400 mV, from 2000 to 2400.
TEST(OutputWarnings, CurveThatTurns) {
    ParamImage image = Image(2, 1550, kOutModeAfr);
    const uint16_t volts[] = {500, 2000, 3500, 3000, 4000, 4500};
    for (int j = 0; j < 6; ++j) SetFieldValue(image, FieldId::OutVolt0, j, volts[j]);
    EXPECT_EQ(OutputWarningsOf(image, 0),
              (std::vector<OutputWarning>{{Kind::AfrOnOtherFuel, 1550}, {Kind::NotMonotonic, 3}}));
    const uint16_t narrowTurning[] = {2000, 2300, 2100, 2200, 2250, 2400};
    for (int j = 0; j < 6; ++j) SetFieldValue(image, FieldId::OutVolt1, j, narrowTurning[j]);
    EXPECT_EQ(OutputWarningsOf(image, 1),
              (std::vector<OutputWarning>{{Kind::NotMonotonic, 2}, {Kind::NarrowSpan, 400}}));
}

// Details appear scaled in the texts: ratio 900 as 9.00, turn point 3 as "point 4" (counted from
// one), and span 938 as 0.938 V.
TEST(OutputWarnings, TextsNameTheNumbers) {
    EXPECT_EQ(OutputWarningText({Kind::AfrOnOtherFuel, 900}, kLanguageEnglish),
              "Works in AFR at the ratio 9.00, not petrol's 14.70: an engine computer that expects petrol "
              "AFR reads it wrong. Lambda means the same for every fuel.");
    EXPECT_NE(OutputWarningText({Kind::NotMonotonic, 3}, kLanguageEnglish).find("point 4"),
              std::string::npos);
    EXPECT_NE(OutputWarningText({Kind::NarrowSpan, 938}, kLanguageGerman).find("0.938 V"), std::string::npos);
    EXPECT_NE(OutputWarningText({Kind::AfrOnOtherFuel, 1550}, kLanguageCzech).find("15.50"),
              std::string::npos);
}

// Every text of the feature exists in German and Czech, not as the English text.
TEST(OutputWarnings, EveryTextInEveryLanguage) {
    std::vector<std::string> english, german, czech;
    // Gathers every text in a fixed order, so index i names the same text in each language; any
    // detail value serves for the warning texts.
    const auto collect = [](int language) {
        std::vector<std::string> texts;
        for (const Kind kind : {Kind::AfrOnOtherFuel, Kind::NotMonotonic, Kind::NarrowSpan}) {
            texts.push_back(OutputWarningText({kind, 1}, language));
            texts.emplace_back(OutputWarningShortText(kind, language));
        }
        const OutputCurvePoints curve = OutputCurveOf(DefaultImage(), 0);
        for (const InverseError e :
             {InverseError::AxisNotIncreasing, InverseError::RatioOutOfRange, InverseError::StepOutOfRange})
            texts.push_back(InverseErrorText(e, curve, language));
        const std::string points = CurvePointsText(curve, language);
        // Only the first line of the points text is compared.
        texts.push_back(points.substr(0, points.find('\n')));
        const VoltageExportTexts t = GetVoltageExportTexts(language);
        for (const std::string_view s :
             {t.buttonTip, t.dialogTitle, t.csvFilter, t.textFilter, t.writeError, t.noTable})
            texts.emplace_back(s);
        for (const std::string_view s : t.choices) texts.emplace_back(s);
        return texts;
    };
    english = collect(kLanguageEnglish);
    german = collect(kLanguageGerman);
    czech = collect(kLanguageCzech);
    // Each text must be non-empty and must differ between all three languages, so a text missing
    // from a translation and falling back to the English shows up.
    ASSERT_EQ(english.size(), german.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_FALSE(english[i].empty()) << i;
        EXPECT_NE(german[i], english[i]) << english[i];
        EXPECT_NE(czech[i], english[i]) << english[i];
        EXPECT_NE(czech[i], german[i]) << english[i];
    }
}

TEST(OutputWarnings, LambdaAndAfrSideBySide) {
    ParamImage image = DefaultImage();
    // Output 1 works in AFR: its other unit is lambda at 14.70 (10.0 / 14.7 = 0.680, 18.0 / 14.7 = 1.224);
    // output 2 in lambda: AFR 0.650 x 14.70 = 9.555 and 2.100 x 14.70 = 30.87.
    EXPECT_EQ(OtherUnitRangeText(OutputCurveOf(image, 0)), "λ 0.680–1.224");
    EXPECT_EQ(OtherUnitRangeText(OutputCurveOf(image, 1)), "AFR 9.6–30.9");
    SetFieldValue(image, FieldId::FuelType, 0, 0);
    SetFieldValue(image, FieldId::AfrCoef, 0, 900);
    EXPECT_EQ(OtherUnitRangeText(OutputCurveOf(image, 0)), "λ 1.111–2.000");
    SetFieldValue(image, FieldId::AfrCoef, 0, 1000);
    EXPECT_EQ(OtherUnitRangeText(OutputCurveOf(image, 1)), "AFR 6.5–21.0"); // 0.650 x 10, 2.100 x 10
    SetFieldValue(image, FieldId::AfrCoef, 0, 900);
    const std::string points = CurvePointsText(OutputCurveOf(image, 1), kLanguageEnglish);
    EXPECT_NE(points.find("at the ratio 9.00:"), std::string::npos);
    // Points are numbered from one: point 4 of output 2 is lambda 1.010 at 0.263 V, and 1.010 x
    // 9.00 gives 9.09 AFR.
    EXPECT_NE(points.find("\n4: λ 1.010 = AFR 9.09 → 0.263 V"), std::string::npos);
}

} // namespace
} // namespace zavo
