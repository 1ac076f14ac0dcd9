#pragma once
// The texts of the outputs' voltage tables and warnings, in English, German and Czech: the page shows
// them beside each output, the export tells the user why a curve has no table, and zavo-cli prints the
// English ones.
#include <array>
#include <string>
#include <string_view>

#include "params/output_voltage_table.h"
#include "params/output_warnings.h"

namespace zavo {

// The full warning, for the page's tool tip and accessible description.
std::string OutputWarningText(const OutputWarning& warning, int language);
// A few words for the page's warning line.
std::string_view OutputWarningShortText(OutputWarningKind kind, int language);

// Why a curve gives no table (InverseError::None gives "").
std::string InverseErrorText(InverseError error, const OutputCurvePoints& curve, int language);

// The ratio x 100 as the user reads it: 1470 -> "14.70".
std::string FuelRatioText(int afrCoef);

// Lambda and AFR side by side: the range of the unit the output does not work in, e.g. "λ 0.680–1.224"
// for an AFR output, "AFR 9.6–30.9" for a lambda output (at the curve's ratio; AFR to 0.1 as the
// page's AFR axis).
std::string OtherUnitRangeText(const OutputCurvePoints& curve);
// A heading and one line per point: "1: λ 0.650 = AFR 9.56 → 0.968 V".
std::string CurvePointsText(const OutputCurvePoints& curve, int language);

// What the export offers, in the order of the menu.
enum class ExportChoice { LambdaSteps, AfrSteps, LambdaPoints, AfrPoints };
inline constexpr int kExportChoiceCount = 4;

struct VoltageExportTexts {
    std::string_view buttonTip;                               // the export button's tool tip
    std::array<std::string_view, kExportChoiceCount> choices; // menu items, by ExportChoice
    std::string_view dialogTitle;                             // "%1": the output's number
    std::string_view csvFilter;
    std::string_view textFilter;
    std::string_view writeError; // "%1": the file
    std::string_view noTable;    // "%1": the output's number; the reason follows
};
VoltageExportTexts GetVoltageExportTexts(int language);

} // namespace zavo
