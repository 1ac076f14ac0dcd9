/*
 * Runs the export of one output: it reads the curve from the image, builds the chosen table and
 * writes its text in the format picked by the path's suffix. Any failure comes back as a message
 * in the page's language.
 */
#include "params/output_table_export.h"

#include "params/replace_file.h"

namespace zavo {

namespace {

// Puts `value` in place of "%1".
std::string WithArgument(std::string_view text, const std::string& value) {
    std::string out(text);
    // Only the first "%1" is replaced, and text without one is returned unchanged.
    if (const auto at = out.find("%1"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

} // namespace

VoltageTable TableForChoice(const OutputCurvePoints& curve, ExportChoice choice) {
    const bool points = choice == ExportChoice::LambdaPoints || choice == ExportChoice::AfrPoints;
    // The steps choices always use the 0.1 V default step. Their only possible errors are
    // therefore the curve's own, which are the same ones BreakPointTable reports.
    return points ? BreakPointTable(curve) : SteppedVoltageTable(curve, kDefaultTableStepMv);
}

TableValue ValueOfChoice(ExportChoice choice) {
    return choice == ExportChoice::AfrSteps || choice == ExportChoice::AfrPoints ? TableValue::Afr
                                                                                 : TableValue::Lambda;
}

std::string NoTableMessage(const ParamImage& image, int output, int language) {
    const OutputCurvePoints curve = OutputCurveOf(image, output);
    const VoltageTable table = BreakPointTable(curve);
    if (table.error == InverseError::None) return {};
    // The output number is shown counting from 1, followed by the reason from InverseErrorText.
    return WithArgument(GetVoltageExportTexts(language).noTable, std::to_string(output + 1)) + " " +
           InverseErrorText(table.error, curve, language);
}

ExportOutcome ExportOutputTable(const ParamImage& image, int output, ExportChoice choice,
                                const std::filesystem::path& path, int language) {
    const OutputCurvePoints curve = OutputCurveOf(image, output);
    const VoltageTable table = TableForChoice(curve, choice);
    // NoTableMessage rebuilds the break-point table for the message, and that table fails for the
    // same curve errors.
    if (table.error != InverseError::None) return {false, NoTableMessage(image, output, language)};
    const ReplaceFileResult written =
        ReplaceFileContents(path, FormatVoltageTable(table, ValueOfChoice(choice), TableFormatForPath(path)));
    if (!written.ok) {
        std::string message = WithArgument(GetVoltageExportTexts(language).writeError, path.string());
        if (!written.detail.empty()) message += " (" + written.detail + ")";
        return {false, message};
    }
    return {true, {}};
}

} // namespace zavo
