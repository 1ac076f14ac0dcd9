// zavo-cli monitor [--count N] [--csv] [--json] [--timeout S]: one line per decoded monitor block.
#include <ostream>

#include "cli/device_commands.h"
#include "cli/device_runner.h"
#include "cli/file_command_support.h"
#include "cli/monitor_row.h"
#include "cli/port_check.h"
#include "settings/text_markup.h"

namespace zavo::cli {

namespace {

enum class Format { Text, Csv, Json };

std::string LineText(Session& s, int line) {
    const StatusLine& l = s.statusLines().Line(line);
    return l.visible ? StatusDisplayText(l.text, 0) : std::string();
}

void PrintBlock(Session& s, Format format, std::chrono::milliseconds elapsed, std::ostream& out) {
    if (format == Format::Text) {
        const MonitorDisplay& d = s.monitor();
        std::string line;
        for (const std::string* t : {&d.lambda, &d.afr, &d.temperature, &d.heater, &d.out1, &d.out2, &d.upot,
                                     &d.ubat, &d.correction, &d.oxygen, &d.ratio, &d.programmings}) {
            if (!line.empty()) line += "  ";
            line += ExpandText(*t, 0);
        }
        for (int l : {kLineState, kLineCongruence}) {
            const std::string text = LineText(s, l);
            if (!text.empty()) line += "  | " + text;
        }
        out << line << "\n" << std::flush;
        return;
    }
    MonitorRowInput input;
    input.now = std::chrono::system_clock::now();
    input.sinceStart = elapsed;
    input.stateText = LineText(s, kLineState);
    input.comparisonText = LineText(s, kLineCongruence);
    const std::vector<MonitorCell> row = MonitorRow(s.monitor().values, input);
    out << (format == Format::Csv ? MonitorCsvLine(row) : MonitorJsonLine(row)) << "\n" << std::flush;
}

} // namespace

int CommandMonitor(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
    long count = -1;
    Format format = Format::Text;
    std::chrono::milliseconds timeout = kDefaultConnectTimeout;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--csv" || a == "--json") {
            const Format asked = a == "--csv" ? Format::Csv : Format::Json;
            if (format != Format::Text && format != asked) {
                err << "zavo-cli monitor: --csv and --json cannot be used together\n";
                return kExitUsage;
            }
            format = asked;
        } else if (a == "--count" && i + 1 < args.size()) {
            try {
                std::size_t used = 0;
                count = std::stol(args[i + 1], &used);
                if (used != args[i + 1].size() || count < 1) throw std::invalid_argument("count");
            } catch (...) {
                err << "zavo-cli monitor: --count takes a positive number, not '" << args[i + 1] << "'\n";
                return kExitUsage;
            }
            ++i;
        } else if (a == "--timeout" && i + 1 < args.size() && ParseSeconds(args[i + 1], timeout)) {
            ++i;
        } else {
            err << "zavo-cli monitor: usage: zavo-cli [global options] monitor [--count N] [--csv|--json] "
                   "[--timeout SECONDS]\n";
            return kExitUsage;
        }
    }
    if (const int code = CheckPortChoice(options, "monitor", err); code >= 0) return code;
    DeviceRunner runner(options, err);
    if (runner.WaitForUnit(timeout) == kLinkNone) {
        err << "zavo-cli monitor: " << runner.NoUnitText(timeout) << "\n";
        return kExitNoUnit;
    }
    Session& s = runner.session();
    if (format == Format::Csv) out << MonitorCsvHeader() << "\n";
    uint64_t seen = s.monitorRevision();
    long printed = 0;
    // A unit sends a block every 20 link ticks; a gap of ten seconds means the link is gone.
    constexpr std::chrono::seconds kBlockGap{10};
    while (count < 0 || printed < count) {
        if (!runner.RunUntil([&] { return s.monitorRevision() != seen || s.LinkState() == kLinkNone; },
                             kBlockGap)) {
            if (runner.interrupted()) break;
            err << "zavo-cli monitor: no monitor data from the unit for " << kBlockGap.count() << " s\n";
            return kExitLinkFailed;
        }
        if (s.LinkState() == kLinkNone) {
            err << "zavo-cli monitor: the unit was lost\n";
            return kExitLinkFailed;
        }
        seen = s.monitorRevision();
        PrintBlock(s, format, runner.Elapsed(), out);
        ++printed;
    }
    return kExitOk;
}

} // namespace zavo::cli
