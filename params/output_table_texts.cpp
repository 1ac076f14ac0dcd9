/*
 * Holds the English, German and Czech texts for the output warnings, the reasons a curve has no
 * table, and the export menu. Each text is picked with For(language). A "%s" is filled by Filled
 * with a number formatted by Fixed. The "%1" texts are handed out unfilled through
 * GetVoltageExportTexts for the caller to fill. The lambda and AFR of a point follow the curve's
 * mode and its ratio.
 */
#include "params/output_table_texts.h"

#include <charconv>

#include "settings/language_texts.h"

namespace zavo {

namespace {

// Its "%s" takes the fuel ratio as FuelRatioText writes it.
constexpr LocalisedText kAfrOnOtherFuel{
    "Works in AFR at the ratio %s, not petrol's 14.70: an engine computer that expects petrol AFR reads "
    "it wrong. Lambda means the same for every fuel.",
    "Arbeitet in AFR beim Verhältnis %s, nicht dem von Benzin (14.70): ein Steuergerät, das Benzin-AFR "
    "erwartet, liest falsch. Lambda bedeutet für jeden Kraftstoff dasselbe.",
    "Pracuje v AFR při poměru %s, ne benzínovém 14.70: řídicí jednotka, která očekává AFR benzínu, čte "
    "špatně. Lambda znamená pro každé palivo totéž."};
// Its "%s" takes a point number counting from 1.
constexpr LocalisedText kNotMonotonic{
    "The voltage does not rise or fall throughout the curve (it turns or stays level at point %s): one "
    "voltage stands for several lambdas, and no voltage table can be made.",
    "Die Spannung steigt oder fällt nicht über die ganze Kurve (sie kehrt um oder bleibt gleich bei Punkt "
    "%s): eine Spannung steht für mehrere Lambdawerte, und es lässt sich keine Spannungstabelle bilden.",
    "Napětí v celé křivce neroste ani neklesá (v bodě %s se obrací nebo zůstává stejné): jedno napětí "
    "odpovídá více hodnotám lambda a tabulku napětí nelze vytvořit."};
// Its "%s" takes the span in volts with three decimals.
constexpr LocalisedText kNarrowSpan{
    "The curve spans only %s V: over less than 1 V the engine computer cannot resolve lambda finely.",
    "Die Kurve umfasst nur %s V: über weniger als 1 V kann das Steuergerät Lambda nicht fein auflösen.",
    "Křivka pokrývá jen %s V: na méně než 1 V nemůže řídicí jednotka lambda jemně rozlišit."};

// The short texts share 93 pixels under the table with the other unit's range.
constexpr LocalisedText kAfrOnOtherFuelShort{"AFR ≠ petrol", "AFR ≠ Benzin", "AFR ≠ benzín"};
constexpr LocalisedText kNotMonotonicShort{"Not monotonic", "Nicht monoton", "Nemonotónní"};
constexpr LocalisedText kNarrowSpanShort{"Span < 1 V", "Spanne < 1 V", "Rozsah < 1 V"};

// The reasons that start in lower case follow kNoTable's colon in the export's message.
constexpr LocalisedText kAxisNotIncreasing{"its input points do not rise from point to point",
                                           "ihre Eingangspunkte steigen nicht von Punkt zu Punkt",
                                           "její vstupní body nerostou od bodu k bodu"};
constexpr LocalisedText kRatioOutOfRange{"the stoichiometric ratio %s lies outside 2.00 to 30.00",
                                         "das stöchiometrische Verhältnis %s liegt außerhalb 2.00 bis 30.00",
                                         "stechiometrický poměr %s leží mimo 2.00 až 30.00"};
constexpr LocalisedText kStepOutOfRange{"the step must lie between 0.01 and 5 V",
                                        "der Schritt muss zwischen 0.01 und 5 V liegen",
                                        "krok musí ležet mezi 0.01 a 5 V"};

constexpr LocalisedText kPointsHeading{"The curve's points in lambda and AFR at the ratio %s:",
                                       "Die Punkte der Kurve in Lambda und AFR beim Verhältnis %s:",
                                       "Body křivky v lambda a AFR při poměru %s:"};

constexpr LocalisedText kButtonTip{"Export the voltage table for the engine computer",
                                   "Spannungstabelle für das Motorsteuergerät exportieren",
                                   "Exportovat tabulku napětí pro řídicí jednotku motoru"};
constexpr LocalisedText kLambdaSteps{"Lambda over voltage, 0.1 V steps...",
                                     "Lambda über der Spannung, Schritte von 0.1 V...",
                                     "Lambda podle napětí, kroky 0.1 V..."};
constexpr LocalisedText kAfrSteps{"AFR over voltage, 0.1 V steps...",
                                  "AFR über der Spannung, Schritte von 0.1 V...",
                                  "AFR podle napětí, kroky 0.1 V..."};
constexpr LocalisedText kLambdaPoints{"Lambda at the six points...", "Lambda an den sechs Punkten...",
                                      "Lambda v šesti bodech..."};
constexpr LocalisedText kAfrPoints{"AFR at the six points...", "AFR an den sechs Punkten...",
                                   "AFR v šesti bodech..."};
// GetVoltageExportTexts returns the "%1" texts unfilled, and the export's WithArgument fills
// writeError and noTable.
constexpr LocalisedText kDialogTitle{"Export the voltage table of output %1",
                                     "Spannungstabelle von Ausgang %1 exportieren",
                                     "Export tabulky napětí výstupu %1"};
constexpr LocalisedText kCsvFilter{"CSV for spreadsheets (*.csv)", "CSV für Tabellenkalkulationen (*.csv)",
                                   "CSV pro tabulkové procesory (*.csv)"};
constexpr LocalisedText kTextFilter{"Text for tuning programs (*.txt)", "Text für Tuning-Programme (*.txt)",
                                    "Text pro ladicí programy (*.txt)"};
constexpr LocalisedText kWriteError{"The table could not be written to %1.",
                                    "Die Tabelle konnte nicht nach %1 geschrieben werden.",
                                    "Tabulku nelze zapsat do %1."};
constexpr LocalisedText kNoTable{"No voltage table for output %1:", "Keine Spannungstabelle für Ausgang %1:",
                                 "Pro výstup %1 nelze vytvořit tabulku napětí:"};

// Puts `value` in place of the first "%s".
std::string Filled(std::string_view text, const std::string& value) {
    std::string out(text);
    // Only the first "%s" is replaced, and each text here that has one has exactly one.
    if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    // Uses fixed notation with exactly `decimals` digits, whatever the locale: Fixed(14.7, 2)
    // gives "14.70".
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

// Lambda and AFR of a curve point, at the curve's ratio (a ratio of 0 in a raw image gives lambda 0).
void PointValues(const OutputCurvePoints& curve, int j, double& lambda, double& afr) {
    // Example at afrCoef 1470: an AFR axis value of 147 gives AFR 14.7 and lambda 1.0, and a
    // lambda axis value of 1000 gives lambda 1.0 and AFR 14.7.
    const double ratio = curve.afrCoef * 0.01;
    const double x = curve.axis[static_cast<std::size_t>(j)];
    if (curve.afrAxis) {
        afr = x * 0.1;
        // This runs on any curve, not only invertible ones, so a ratio of zero or below is guarded
        // here.
        lambda = ratio > 0 ? afr / ratio : 0.0;
    } else {
        lambda = x * 0.001;
        afr = lambda * ratio;
    }
}

} // namespace

std::string FuelRatioText(int afrCoef) {
    return Fixed(afrCoef * 0.01, 2);
}

std::string OutputWarningText(const OutputWarning& warning, int language) {
    // The meaning of warning.detail depends on the kind. It is the ratio x 100, or a point index
    // shown plus one, or a span in millivolts shown in volts (800 gives "0.800").
    switch (warning.kind) {
    case OutputWarningKind::AfrOnOtherFuel:
        return Filled(kAfrOnOtherFuel.For(language), FuelRatioText(warning.detail));
    case OutputWarningKind::NotMonotonic:
        return Filled(kNotMonotonic.For(language), std::to_string(warning.detail + 1));
    case OutputWarningKind::NarrowSpan:
        return Filled(kNarrowSpan.For(language), Fixed(warning.detail * 0.001, 3));
    }
    // A kind outside the listed cases gives an empty text.
    return {};
}

std::string_view OutputWarningShortText(OutputWarningKind kind, int language) {
    switch (kind) {
    case OutputWarningKind::AfrOnOtherFuel:
        return kAfrOnOtherFuelShort.For(language);
    case OutputWarningKind::NotMonotonic:
        return kNotMonotonicShort.For(language);
    case OutputWarningKind::NarrowSpan:
        return kNarrowSpanShort.For(language);
    }
    return {};
}

std::string InverseErrorText(InverseError error, const OutputCurvePoints& curve, int language) {
    switch (error) {
    case InverseError::None:
        return {};
    case InverseError::AxisNotIncreasing:
        // These reasons take no number and are copied straight from the constant text.
        return std::string(kAxisNotIncreasing.For(language));
    case InverseError::NotMonotonic:
        // The point is recomputed from the curve's shape, and OutputWarningText shows ShapeOf's
        // turnPoint plus one. For example, a level step between the second and third points
        // (turnPoint 2) reads as point 3.
        return OutputWarningText({OutputWarningKind::NotMonotonic, ShapeOf(curve).turnPoint}, language);
    case InverseError::RatioOutOfRange:
        // The ratio is shown as stored in the curve, so 150 appears as "1.50".
        return Filled(kRatioOutOfRange.For(language), FuelRatioText(curve.afrCoef));
    case InverseError::StepOutOfRange:
        return std::string(kStepOutOfRange.For(language));
    }
    return {};
}

std::string OtherUnitRangeText(const OutputCurvePoints& curve) {
    // Uses the first and last points rather than the lowest and highest, so the range reads in
    // axis order.
    double firstLambda = 0, firstAfr = 0, lastLambda = 0, lastAfr = 0;
    PointValues(curve, 0, firstLambda, firstAfr);
    PointValues(curve, kOutputPoints - 1, lastLambda, lastAfr);
    // Example at afrCoef 1470: a lambda axis running from 650 to 2100 gives "AFR 9.6–30.9".
    if (curve.afrAxis) return "λ " + Fixed(firstLambda, 3) + "–" + Fixed(lastLambda, 3);
    return "AFR " + Fixed(firstAfr, 1) + "–" + Fixed(lastAfr, 1);
}

std::string CurvePointsText(const OutputCurvePoints& curve, int language) {
    // The heading names the ratio. Each line then gives the point number counting from 1, lambda
    // to three decimals, AFR to two decimals and the point's voltage.
    std::string text = Filled(kPointsHeading.For(language), FuelRatioText(curve.afrCoef));
    for (int j = 0; j < kOutputPoints; ++j) {
        double lambda = 0, afr = 0;
        PointValues(curve, j, lambda, afr);
        // The voltage is stored in millivolts, so 968 shows as "0.968 V".
        text += "\n" + std::to_string(j + 1) + ": λ " + Fixed(lambda, 3) + " = AFR " + Fixed(afr, 2) + " → " +
                Fixed(curve.millivolts[static_cast<std::size_t>(j)] * 0.001, 3) + " V";
    }
    return text;
}

VoltageExportTexts GetVoltageExportTexts(int language) {
    VoltageExportTexts t;
    t.buttonTip = kButtonTip.For(language);
    // The choices follow ExportChoice's order, so an ExportChoice cast to an index picks its own
    // menu item.
    t.choices = {kLambdaSteps.For(language), kAfrSteps.For(language), kLambdaPoints.For(language),
                 kAfrPoints.For(language)};
    t.dialogTitle = kDialogTitle.For(language);
    t.csvFilter = kCsvFilter.For(language);
    t.textFilter = kTextFilter.For(language);
    t.writeError = kWriteError.For(language);
    t.noTable = kNoTable.For(language);
    return t;
}

} // namespace zavo
