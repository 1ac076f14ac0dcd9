// zavo-cli monitor [--count N] [--csv] [--json] [--timeout S] [--outputs-as-lambda] [--curves FILE]:
// one line per decoded monitor block; with the wiring check, each output's voltage also taken back
// through its curve to lambda, beside the measured lambda.
#include <array>
#include <cstdio>
#include <optional>
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/command_export.h"
#include "cli/device_commands.h"
#include "cli/device_runner.h"
#include "cli/file_command_support.h"
#include "cli/monitor_row.h"
#include "cli/port_check.h"
#include "monitor/output_wiring_check.h"
#include "params/output_table_texts.h"
#include "settings/language.h"
#include "settings/text_markup.h"

namespace zavo::cli {

namespace {

enum class Format { Text, Csv, Json };

std::string LineText(Session& s, int line, int language) {
    const StatusLine& l = s.statusLines().Line(line);
    return l.visible ? StatusDisplayText(l.text, language) : std::string();
}

// The two outputs' curves of the wiring check (none: no check).
using OutputCurves = std::optional<std::array<OutputCurvePoints, kOutputs>>;

std::string Fixed(double value, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

const char* EndName(ReadingLimit limit) {
    return limit == ReadingLimit::AtFirstPoint ? "first" : limit == ReadingLimit::AtLastPoint ? "last" : "";
}

// The wiring check's cells after the row's own: null (CSV: empty) where the curve gives no value or
// there is nothing to compare with.
void AddWiringCells(std::vector<MonitorCell>& row, const MonitorValues& v, const OutputCurves& curves) {
    if (!curves) return;
    static const char* const kNames[kOutputs][3] = {{"out1_lambda", "out1_lambda_diff", "out1_at_end"},
                                                    {"out2_lambda", "out2_lambda_diff", "out2_at_end"}};
    for (int i = 0; i < kOutputs; ++i) {
        const OutputLambda o = OutputAsLambda((*curves)[static_cast<std::size_t>(i)], v, i);
        std::optional<std::string> value, difference;
        if (o.error == InverseError::None) value = Fixed(o.lambda, 3);
        if (o.compared) difference = Fixed(o.difference, 3);
        row.push_back({kNames[i][0], value, false});
        row.push_back({kNames[i][1], difference, false});
        row.push_back({kNames[i][2], std::string(EndName(o.limit)), true});
    }
}

void PrintBlock(Session& s, Format format, std::chrono::milliseconds elapsed, const OutputCurves& curves,
                std::ostream& out) {
    if (format == Format::Text) {
        const MonitorDisplay& d = s.monitor();
        std::string line;
        for (const std::string* t : {&d.lambda, &d.afr, &d.temperature, &d.heater, &d.out1, &d.out2, &d.upot,
                                     &d.ubat, &d.correction, &d.oxygen, &d.ratio, &d.programmings}) {
            if (!line.empty()) line += "  ";
            line += ExpandText(*t, CliLanguage());
            const int output = t == &d.out1 ? 0 : t == &d.out2 ? 1 : -1;
            if (curves && output >= 0)
                line += " -> " + OutputLambdaText(OutputAsLambda((*curves)[static_cast<std::size_t>(output)],
                                                                 d.values, output));
        }
        for (int l : {kLineState, kLineCongruence}) {
            const std::string text = LineText(s, l, CliLanguage());
            if (!text.empty()) line += "  | " + text;
        }
        out << line << "\n" << std::flush;
        return;
    }
    MonitorRowInput input;
    input.now = std::chrono::system_clock::now();
    input.sinceStart = elapsed;
    // The CSV and JSON rows are the same in every language.
    input.stateText = LineText(s, kLineState, kLanguageEnglish);
    input.comparisonText = LineText(s, kLineCongruence, kLanguageEnglish);
    std::vector<MonitorCell> row = MonitorRow(s.monitor().values, input);
    AddWiringCells(row, s.monitor().values, curves);
    out << (format == Format::Csv ? MonitorCsvLine(row) : MonitorJsonLine(row)) << "\n" << std::flush;
}

// The curves of an image; a curve that cannot be read backwards is said once (its cells stay empty).
OutputCurves CurvesOf(const ParamImage& image, std::ostream& err) {
    std::array<OutputCurvePoints, kOutputs> c;
    for (int i = 0; i < kOutputs; ++i) {
        c[static_cast<std::size_t>(i)] = OutputCurveOf(image, i);
        const VoltageTable check = BreakPointTable(c[static_cast<std::size_t>(i)]);
        if (check.error != InverseError::None)
            err << "zavo-cli monitor: "
                << Tr(CliText::OutputNotInvertible,
                      {std::to_string(i + 1),
                       InverseErrorText(check.error, c[static_cast<std::size_t>(i)], CliLanguage())})
                << "\n";
    }
    return c;
}

// The wiring check needs the curves the unit holds: its memory is read once before the blocks are
// shown. The exit code when that fails, else -1.
int ReadUnitCurves(DeviceRunner& runner, OutputCurves& curves, std::ostream& err) {
    constexpr std::chrono::seconds kReadTimeout{60};
    Session& s = runner.session();
    if (s.LinkState() != kLinkMatching) {
        err << "zavo-cli monitor: " << Tr(CliText::CurvesVersionMismatch) << "\n";
        return kExitVersionMismatch;
    }
    if (!runner.WaitReady(kDefaultConnectTimeout) ||
        !runner.RunCommand([&] { return s.Read(); }, kReadTimeout)) {
        err << "zavo-cli monitor: " << Tr(CliText::CurvesNotRead) << "\n";
        return kExitLinkFailed;
    }
    if (s.sequencer().outcome() == Sequencer::Outcome::ReadLocked) {
        err << "zavo-cli monitor: " << Tr(CliText::CurvesReadLocked) << "\n";
        return kExitLocked;
    }
    if (s.sequencer().outcome() != Sequencer::Outcome::ReadOk) {
        err << "zavo-cli monitor: " << Tr(CliText::CurvesNotRead) << "\n";
        return kExitLinkFailed;
    }
    curves = CurvesOf(s.buffers().image, err);
    return -1;
}

} // namespace

int CommandMonitor(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
    long count = -1;
    Format format = Format::Text;
    std::chrono::milliseconds timeout = kDefaultConnectTimeout;
    bool outputsAsLambda = false;
    std::string curvesPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--csv" || a == "--json") {
            const Format asked = a == "--csv" ? Format::Csv : Format::Json;
            if (format != Format::Text && format != asked) {
                err << "zavo-cli monitor: " << Tr(CliText::CsvAndJson) << "\n";
                return kExitUsage;
            }
            format = asked;
        } else if (a == "--count" && i + 1 < args.size()) {
            try {
                std::size_t used = 0;
                count = std::stol(args[i + 1], &used);
                if (used != args[i + 1].size() || count < 1) throw std::invalid_argument("count");
            } catch (...) {
                err << "zavo-cli monitor: " << Tr(CliText::CountSyntax, {args[i + 1]}) << "\n";
                return kExitUsage;
            }
            ++i;
        } else if (a == "--timeout" && i + 1 < args.size() && ParseSeconds(args[i + 1], timeout)) {
            ++i;
        } else if (a == "--outputs-as-lambda") {
            outputsAsLambda = true;
        } else if (a == "--curves" && i + 1 < args.size() && !args[i + 1].empty()) {
            outputsAsLambda = true;
            curvesPath = args[++i];
        } else {
            err << "zavo-cli monitor: "
                << Tr(CliText::Usage,
                      {"zavo-cli [global options] monitor [--count N] [--csv|--json] "
                       "[--timeout SECONDS] [--outputs-as-lambda] [--curves FILE.ign|IMAGE.bin]"})
                << "\n";
            return kExitUsage;
        }
    }
    // Curves from a file are read before any port is opened: a wrong file ends the command at once.
    OutputCurves curves;
    if (!curvesPath.empty()) {
        ParamImage image;
        if (!LoadUnitImage(curvesPath, image, "monitor", err)) return kExitFailure;
        curves = CurvesOf(image, err);
    }
    if (const int code = CheckPortChoice(options, "monitor", err); code >= 0) return code;
    DeviceRunner runner(options, err);
    if (runner.WaitForUnit(timeout) == kLinkNone) {
        err << "zavo-cli monitor: " << runner.NoUnitText(timeout) << "\n";
        return kExitNoUnit;
    }
    Session& s = runner.session();
    if (outputsAsLambda && !curves) {
        if (const int code = ReadUnitCurves(runner, curves, err); code >= 0) return code;
    }
    if (format == Format::Csv) {
        std::vector<MonitorCell> header = MonitorRow(MonitorValues{}, {});
        AddWiringCells(header, MonitorValues{}, curves);
        std::string names;
        for (const MonitorCell& c : header) names += (names.empty() ? "" : ",") + std::string(c.name);
        out << names << "\n";
    }
    uint64_t seen = s.monitorRevision();
    long printed = 0;
    // A unit sends a block every 20 link ticks; a gap of ten seconds means the link is gone.
    constexpr std::chrono::seconds kBlockGap{10};
    while (count < 0 || printed < count) {
        if (!runner.RunUntil([&] { return s.monitorRevision() != seen || s.LinkState() == kLinkNone; },
                             kBlockGap, DeviceRunner::Pace::OnLinkNews)) {
            if (runner.interrupted()) break;
            err << "zavo-cli monitor: " << Tr(CliText::NoMonitorData, {std::to_string(kBlockGap.count())})
                << "\n";
            return kExitLinkFailed;
        }
        if (s.LinkState() == kLinkNone) {
            err << "zavo-cli monitor: " << Tr(CliText::UnitLost) << "\n";
            return kExitLinkFailed;
        }
        seen = s.monitorRevision();
        PrintBlock(s, format, runner.Elapsed(), curves, out);
        // Rows that cannot be written (a full disk, a closed pipe) are not read on for ever: the
        // caller reports the stream (exit 1).
        if (!out) break;
        ++printed;
    }
    return kExitOk;
}

} // namespace zavo::cli
