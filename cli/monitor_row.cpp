/*
 * Turns one MonitorValues sample into named cells and writes them as a CSV or JSON line.
 * MonitorRow scales the raw integer fields to units and leaves lambda, AFR and oxygen empty when
 * SensorMeasuring says no. MonitorCsvHeader takes its names from a row built from default values,
 * so the header and the lines share one column order.
 */
#include "cli/monitor_row.h"

#include <cstdio>
#include <ctime>

#include "cli/json_text.h"
#include "monitor/measuring.h"

namespace zavo::cli {

namespace {

// Formats with a set number of decimals, e.g. Fixed(1.0, 3) gives "1.000".
std::string Fixed(double value, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

// Quotes a field only when it holds a comma, quote or newline, doubling each quote inside: a"b
// becomes "a""b".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

std::string IsoLocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  when - std::chrono::system_clock::from_time_t(seconds))
                  .count();
    // Any remainder outside 0..999 falls back to 0.
    if (ms < 0 || ms > 999) ms = 0;
    std::tm local{};
    // If the local time can't be worked out, the time cell is an empty string.
    if (!localtime_r(&seconds, &local)) return "";
    char date[32], zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local); // "+0100"
    std::string offset(zone);
    // A colon after the hours turns %z's "+0100" into ISO's "+01:00"; other lengths stay as they
    // are.
    if (offset.size() == 5) offset.insert(3, ":");
    char text[64];
    std::snprintf(text, sizeof text, "%s.%03d%s", date, static_cast<int>(ms), offset.c_str());
    return text;
}

std::vector<MonitorCell> MonitorRow(const MonitorValues& v, const MonitorRowInput& in) {
    const bool measuring = SensorMeasuring(v);
    // The value is still formatted first, then dropped while the sensor is not measuring.
    auto measured = [measuring](std::string value) -> std::optional<std::string> {
        if (!measuring) return std::nullopt;
        return value;
    };
    return {
        {"time", IsoLocalTime(in.now), true},
        {"seconds", Fixed(static_cast<double>(in.sinceStart.count()) / 1000.0, 3), false},
        {"lambda", measured(Fixed(v.lambda * 0.001, 3)), false},
        {"afr", measured(Fixed(v.afr * 0.1, 1)), false},
        {"temperature_c", std::to_string(v.temp), false},
        {"heater_pct", std::to_string(v.glow), false},
        {"out1_v", Fixed(v.out1 * kOutputVoltsPerCount, 3), false},
        {"out2_v", Fixed(v.out2 * kOutputVoltsPerCount, 3), false},
        {"upot_v", Fixed(v.upot * 0.001, 3), false},
        {"ubat_v", Fixed(v.ubat * 0.001, 3), false},
        {"correction_pct", std::to_string(v.corL), false},
        {"o2_pct", measured(Fixed(v.o2 * 0.0025, 2)), false},
        {"ratio", Fixed(v.afrRatio * 0.01, 2), false},
        {"programmings", std::to_string(v.progCount), false},
        {"state", std::to_string(v.state), false},
        {"state_text", in.stateText, true},
        {"comparison_text", in.comparisonText, true},
    };
}

std::string MonitorCsvHeader() {
    std::string header;
    for (const MonitorCell& c : MonitorRow(MonitorValues{}, {}))
        header += (header.empty() ? "" : ",") + std::string(c.name);
    return header;
}

std::string MonitorCsvLine(const std::vector<MonitorCell>& row) {
    std::string line;
    bool first = true;
    for (const MonitorCell& c : row) {
        if (!first) line += ",";
        first = false;
        // A missing value leaves an empty field, so the later columns stay under their headings.
        if (c.value) line += CsvField(*c.value);
    }
    return line;
}

std::string MonitorJsonLine(const std::vector<MonitorCell>& row) {
    std::string line = "{";
    bool first = true;
    for (const MonitorCell& c : row) {
        if (!first) line += ",";
        first = false;
        line += "\"" + std::string(c.name) + "\":";
        if (!c.value)
            line += "null";
        else
            line += c.text ? JsonString(*c.value) : *c.value;
    }
    return line + "}";
}

} // namespace zavo::cli
