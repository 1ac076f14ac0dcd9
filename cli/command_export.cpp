// zavo-cli export: an output's curve read backwards, as CSV or as the two rows tuning programs take.
#include "cli/command_export.h"

#include <ostream>

#include "cli/cli_texts.h"
#include "cli/file_command_support.h"
#include "params/ign_file.h"
#include "params/normalise.h"
#include "params/output_table_texts.h"
#include "params/voltage_table_format.h"

namespace zavo::cli {

namespace {

// Printed after the first argument error that ParseExportArgs reports.
constexpr const char* kUsageLine =
    "zavo-cli export FILE.ign|IMAGE.bin --output 1|2 [--afr] [--step VOLTS | --points] [--format csv|text]";

// Parsed export arguments; when `error` is non-empty the other fields are not to be used.
struct ExportArgs {
    std::string input;
    // -1 means --output was not given; "1" and "2" become 0 and 1.
    int output = -1; // 0 or 1
    TableValue value = TableValue::Lambda;
    TableFormat format = TableFormat::Csv;
    int stepMv = kDefaultTableStepMv;
    // Records an explicit --step so that --points can be refused with it even when the step given
    // equals the default.
    bool stepGiven = false;
    bool points = false;
    std::string error;
};

ExportArgs ParseExportArgs(const std::vector<std::string>& args) {
    ExportArgs a;
    // Keeps only the first error; the loop stops as soon as one is set.
    const auto fail = [&a](std::string text) {
        if (a.error.empty()) a.error = std::move(text);
    };
    for (std::size_t i = 0; i < args.size() && a.error.empty(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--afr") {
            a.value = TableValue::Afr;
        } else if (arg == "--points") {
            a.points = true;
        } else if (arg == "--output" || arg == "--step" || arg == "--format") {
            if (!hasValue) {
                fail(Tr(CliText::NamedOptionNeedsValue, {arg}));
                break;
            }
            // The pre-increment consumes the value, so in "--output 2 a.ign" the "2" is not taken
            // as the input.
            const std::string& v = args[++i];
            if (arg == "--output") {
                if (v != "1" && v != "2")
                    fail(Tr(CliText::ExportOutputSyntax, {v}));
                else
                    a.output = v == "1" ? 0 : 1;
            } else if (arg == "--step") {
                // A negative result means the text could not be read as a step; stepGiven is set
                // all the same.
                a.stepMv = ParseStepVolts(v);
                a.stepGiven = true;
                if (a.stepMv < 0) fail(Tr(CliText::ExportStepSyntax, {v}));
            } else if (v == "csv" || v == "text") {
                a.format = v == "csv" ? TableFormat::Csv : TableFormat::Text;
            } else {
                fail(Tr(CliText::ExportFormatSyntax, {v}));
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            fail(Tr(CliText::UnknownOption, {arg}));
        } else if (!a.input.empty()) {
            fail(Tr(CliText::ExportOneFile, {a.input, arg}));
        } else {
            a.input = arg;
        }
    }
    // Checked in this order, so only the first missing piece is reported.
    if (a.error.empty() && a.input.empty()) fail(Tr(CliText::ExportNeedsInput));
    if (a.error.empty() && a.output < 0) fail(Tr(CliText::ExportNeedsOutput));
    if (a.error.empty() && a.points && a.stepGiven) fail(Tr(CliText::ExportPointsAndStep));
    return a;
}

} // namespace

// Loads a raw image or parameter file into `image`; `name` is the command word used in error and
// warning lines; false after the reason has been written to `err`.
bool LoadUnitImage(const std::string& path, ParamImage& image, const char* name, std::ostream& err) {
    if (LooksLikeRawImage(path)) {
        const ImageRead raw = ReadRawImage(path);
        if (!raw.image) {
            err << "zavo-cli " << name << ": " << raw.error << "\n";
            return false;
        }
        image = *raw.image;
        return true;
    }
    const IgnLoadResult loaded = LoadIgnFile(path, image);
    if (loaded.error) {
        err << "zavo-cli " << name << ": " << IgnErrorMessage(loaded.error, CliLanguage()) << "\n";
        return false;
    }
    if (!loaded.accepted()) {
        err << "zavo-cli " << name << ": " << Tr(CliText::NotParameterFile, {path}) << "\n";
        return false;
    }
    for (const IgnValueIssue& issue : loaded.issues)
        err << "zavo-cli " << name << ": " << Tr(CliText::Warning, {IssueText(issue)}) << "\n";
    // Only images from parameter files are normalised; raw images are returned exactly as read.
    Normalise(image);
    return true;
}

// Parses the arguments, loads the image, builds the output's inverse table and writes it to `out`;
// warnings go to `err`, and nothing reaches `out` unless a table was built.
int CommandExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ExportArgs a = ParseExportArgs(args);
    if (!a.error.empty()) {
        err << "zavo-cli export: " << a.error << "\n" << Tr(CliText::Usage, {kUsageLine}) << "\n";
        return kExitUsage;
    }
    ParamImage image;
    if (!LoadUnitImage(a.input, image, "export", err)) return kExitFailure;
    const OutputCurvePoints curve = OutputCurveOf(image, a.output);
    // --points tabulates the curve's own break points; otherwise the table is stepped every stepMv
    // millivolts.
    const VoltageTable table = a.points ? BreakPointTable(curve) : SteppedVoltageTable(curve, a.stepMv);
    // When no inverse table can be built, the command fails and the output is named by its 1-based
    // number, as the user typed it.
    if (table.error != InverseError::None) {
        err << "zavo-cli export: "
            << Tr(CliText::ExportNoTable,
                  {std::to_string(a.output + 1), InverseErrorText(table.error, curve, CliLanguage())})
            << "\n";
        return kExitFailure;
    }
    // What the page warns of is said here too (the table is written all the same).
    for (const OutputWarning& w : OutputWarningsOf(image, a.output))
        err << "zavo-cli export: "
            << Tr(CliText::ExportOutputWarning,
                  {std::to_string(a.output + 1), OutputWarningText(w, CliLanguage())})
            << "\n";
    // --afr only changes which value each row shows; the format decides between CSV and the
    // two-row text form.
    out << FormatVoltageTable(table, a.value, a.format);
    return kExitOk;
}

} // namespace zavo::cli
