/*
 * Writes and reads the text of a recording. RecordingRow formats one monitor block as a CSV line
 * in the column order of kHeader. ParseRecording requires that exact header first, then splits
 * each later line with SplitCsvLine and has ParseRow convert its 16 fields. CsvField quotes text
 * the way SplitCsvLine unquotes it, and numbers go through std::to_chars and std::from_chars, so
 * the decimal point never depends on the locale.
 */
#include "monitor/recording_csv.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "monitor/measuring.h"

namespace zavo {

namespace {

// ParseRecording compares the first line with this text byte for byte, so changing it makes
// earlier recordings unreadable. Its 16 columns must stay in step with RecordingRow and ParseRow.
constexpr std::string_view kHeader =
    "time [s],wall clock [ISO 8601],lambda [-],AFR [-],sensor temperature [°C],heater [%],Out1 [V],Out2 [V],"
    "battery [V],potentiometer [V],correction [%],O2 [%],controller state,state text,"
    "settings identical [yes/no],mark";

void AppendFixed(std::string& out, double value, int decimals) {
    char buf[48];
    // Fixed notation with `decimals` digits after the point, so 18.25 with 3 gives 18.250.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    out.append(buf, r.ptr);
}

void AppendInt(std::string& out, long long value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

// Splits one CSV line into fields (quotes as CsvField writes them); false for a damaged line.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t i = 0;
    while (true) {
        std::string field;
        // A quoted field ends at a lone quote, and a doubled quote stands for one quote. The
        // closing quote must be followed by a comma or the line end. The line a,"b""c", splits
        // into a, b"c and an empty last field, because a trailing comma starts one more field.
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size()) return false; // quote never closed
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',') return false;
        } else {
            const std::size_t end = line.find(',', i);
            field.assign(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) return true;
        ++i; // the comma
    }
}

bool Number(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // Fixed format together with the check that all the text was used rejects exponents and
    // trailing text, so 1e3 or "0.5 " fails.
    const auto r = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == end;
}

bool OptionalNumber(const std::string& text, std::optional<double>& out) {
    if (text.empty()) {
        out.reset();
        return true;
    }
    double value = 0;
    if (!Number(text, value)) return false;
    out = value;
    return true;
}

bool ParseRow(const std::vector<std::string>& f, RecordedRow& row) {
    // A row needs exactly 16 fields. The wall-clock, state-text and mark fields are taken as text
    // without checks.
    if (f.size() != kRecordingColumnCount) return false;
    double state = 0;
    bool ok = Number(f[0], row.time) && OptionalNumber(f[2], row.lambda) && OptionalNumber(f[3], row.afr) &&
              Number(f[4], row.temperature) && Number(f[5], row.heater) && Number(f[6], row.out1) &&
              Number(f[7], row.out2) && Number(f[8], row.battery) && Number(f[9], row.potentiometer) &&
              Number(f[10], row.correction) && OptionalNumber(f[11], row.o2) && Number(f[12], state);
    // The state is read as a number and later truncated to an int, and only 0 to 255 pass. The
    // settings column must be exactly yes or no.
    if (!ok || state < 0 || state > 255 || (f[14] != "yes" && f[14] != "no")) return false;
    row.wallClock = f[1];
    row.state = static_cast<int>(state);
    row.stateText = f[13];
    row.settingsIdentical = f[14] == "yes";
    row.mark = f[15];
    return true;
}

} // namespace

std::string_view RecordingHeader() {
    return kHeader;
}

std::string CsvField(std::string_view text) {
    // Text with no comma, quote or line end is written bare. Otherwise quotes are doubled and line
    // ends become spaces, so say "hi" becomes "say ""hi""" and stays on one line.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += "\"\"";
        else if (c == '\r' || c == '\n')
            out += ' '; // one row stays one line
        else
            out += c;
    }
    return out + "\"";
}

std::string IsoLocalTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    long long seconds = ms / 1000;
    long long millis = ms % 1000;
    // Integer division truncates towards zero, so times before the epoch are floored by hand: -1
    // ms becomes second -1 with 999 ms.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, so -16200 gives an offset of -270 minutes and the
    // suffix -04:30.
    const long offset = local.tm_gmtoff / 60; // minutes east of UTC
    const long absOffset = offset < 0 ? -offset : offset;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lld%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis,
                  offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
    return buf;
}

std::string RecordingRow(const MonitorValues& v, const RecordingRowContext& c) {
    std::string row;
    row.reserve(160);
    AppendFixed(row, static_cast<double>(c.sinceStart.count()) / 1000.0, 3);
    row += ',';
    row += IsoLocalTime(c.wall);
    row += ',';
    // Lambda, AFR and O2 stay empty while the sensor does not measure. Their commas are still
    // written, so every row keeps 16 columns.
    const bool measured = SensorMeasuring(v);
    if (measured) AppendFixed(row, v.lambda * 0.001, 3);
    row += ',';
    if (measured) AppendFixed(row, v.afr * 0.1, 1);
    row += ',';
    AppendInt(row, v.temp);
    row += ',';
    AppendInt(row, v.glow);
    row += ',';
    AppendFixed(row, v.out1 * kOutputVoltsPerCount, 4);
    row += ',';
    AppendFixed(row, v.out2 * kOutputVoltsPerCount, 4);
    row += ',';
    // Battery and potentiometer voltages arrive in millivolts, so 12450 is written as 12.450.
    AppendFixed(row, v.ubat * 0.001, 3);
    row += ',';
    AppendFixed(row, v.upot * 0.001, 3);
    row += ',';
    AppendInt(row, v.corL);
    row += ',';
    if (measured) AppendFixed(row, v.o2 * 0.0025, 4);
    row += ',';
    AppendInt(row, v.state);
    row += ',';
    row += CsvField(c.stateText);
    row += ',';
    row += c.settingsIdentical ? "yes" : "no";
    row += ',';
    row += CsvField(c.mark);
    return row;
}

Recording ParseRecording(std::string_view text, std::size_t maxRows) {
    Recording out;
    std::vector<std::string> fields;
    bool headerSeen = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool complete = end != std::string_view::npos;
        if (!complete) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = complete ? end + 1 : end;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headerSeen) {
            // A byte-order mark written by a spreadsheet program that saved the file again.
            if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
            // Only the first line is compared with the header. Anything but an exact match ends
            // reading with an error and no rows.
            if (line != kHeader) {
                out.error = "not a ZAVO recording (the first line is not the recording header)";
                return out;
            }
            headerSeen = true;
            continue;
        }
        // Blank lines after the header are ignored and not counted as skipped.
        if (line.empty()) continue;
        RecordedRow row;
        // The last line without its line end was cut off while it was being written.
        if (!complete || !SplitCsvLine(line, fields) || !ParseRow(fields, row)) {
            ++out.skippedLines;
            continue;
        }
        // Reading stops at the first good row beyond maxRows, so the lines after it are neither
        // read nor counted.
        if (out.rows.size() >= maxRows) break;
        out.rows.push_back(std::move(row));
    }
    // This is reached only for a text with no line at all, because a first line that is not the
    // header returns earlier.
    if (!headerSeen) out.error = "not a ZAVO recording (the file is empty)";
    return out;
}

} // namespace zavo
