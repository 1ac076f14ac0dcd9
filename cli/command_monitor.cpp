// zavo-cli monitor [--count N] [--csv] [--json] [--timeout S]: one line per decoded monitor block.
#include <cstdio>
#include <ostream>

#include "cli/device_commands.h"
#include "cli/device_runner.h"
#include "cli/file_command_support.h"
#include "cli/json_text.h"
#include "cli/port_check.h"
#include "settings/text_markup.h"

namespace zavo::cli {

namespace {

enum class Format { Text, Csv, Json };

std::string Fixed(double value, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

std::string LineText(Session& s, int line) {
    const StatusLine& l = s.statusLines().Line(line);
    return l.visible ? StatusDisplayText(l.text, 0) : std::string();
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

struct Column {
    const char* name;
    std::string value;
    bool text; // JSON string rather than number
};

std::vector<Column> Columns(Session& s, std::chrono::milliseconds elapsed) {
    const MonitorValues& v = s.monitor().values;
    return {
        {"ms", std::to_string(elapsed.count()), false},
        {"lambda", Fixed(v.lambda * 0.001, 3), false},
        {"afr", Fixed(v.afr * 0.1, 1), false},
        {"temperature_c", std::to_string(v.temp), false},
        {"heater_pct", std::to_string(v.glow), false},
        {"out1_v", Fixed(v.out1 * 0.0005, 3), false},
        {"out2_v", Fixed(v.out2 * 0.0005, 3), false},
        {"upot_v", Fixed(v.upot * 0.001, 3), false},
        {"ubat_v", Fixed(v.ubat * 0.001, 3), false},
        {"correction_pct", std::to_string(v.corL), false},
        {"o2_pct", Fixed(v.o2 * 0.0025, 2), false},
        {"ratio", Fixed(v.afrRatio * 0.01, 2), false},
        {"programmings", std::to_string(v.progCount), false},
        {"state", std::to_string(v.state), false},
        {"state_text", LineText(s, kLineState), true},
        {"comparison_text", LineText(s, kLineCongruence), true},
    };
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
    const auto columns = Columns(s, elapsed);
    std::string line;
    if (format == Format::Csv) {
        for (const auto& c : columns) line += (line.empty() ? "" : ",") + CsvField(c.value);
    } else {
        for (const auto& c : columns)
            line += std::string(line.empty() ? "{" : ",") + "\"" + c.name +
                    "\":" + (c.text ? JsonString(c.value) : c.value);
        line += "}";
    }
    out << line << "\n" << std::flush;
}

} // namespace

int CommandMonitor(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
    long count = -1;
    Format format = Format::Text;
    std::chrono::milliseconds timeout = kDefaultConnectTimeout;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--csv") {
            format = Format::Csv;
        } else if (a == "--json") {
            format = Format::Json;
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
    if (format == Format::Csv) {
        std::string header;
        for (const auto& c : Columns(s, {})) header += (header.empty() ? "" : ",") + std::string(c.name);
        out << header << "\n";
    }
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
