/*
 * Writes a voltage table as CSV or tab-separated text and reads a typed step in volts. Numbers go
 * through to_chars, so they never take the locale's decimal comma.
 */
#include "params/voltage_table_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zavo {

namespace {

constexpr int kLambdaDecimals = 3;
constexpr int kAfrDecimals = 2;

// to_chars does not look at the locale.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

int VoltDecimals(const VoltageTable& table) {
    int decimals = 1;
    for (const VoltageRow& row : table.rows) {
        // Any row off a 10 mV grid needs all three decimals at once. Otherwise one row off 100 mV
        // makes it 2: rows of 500 and 1250 mV give "0.50" and "1.25".
        if (row.millivolts % 10 != 0) return 3;
        if (row.millivolts % 100 != 0) decimals = 2;
    }
    return decimals;
}

std::string Volts(int millivolts, int decimals) {
    return Fixed(millivolts / 1000.0, decimals);
}

std::string Value(const VoltageRow& row, TableValue value) {
    return value == TableValue::Lambda ? Fixed(row.lambda, kLambdaDecimals) : Fixed(row.afr, kAfrDecimals);
}

} // namespace

std::string FormatVoltageTable(const VoltageTable& table, TableValue value, TableFormat format) {
    if (table.rows.empty()) return {};
    const int voltDecimals = VoltDecimals(table);
    std::string out;
    if (format == TableFormat::Csv) {
        out = value == TableValue::Lambda ? "volts,lambda\n" : "volts,afr\n";
        for (const VoltageRow& row : table.rows)
            out += Volts(row.millivolts, voltDecimals) + "," + Value(row, value) + "\n";
        return out;
    }
    std::string volts, values;
    for (const VoltageRow& row : table.rows) {
        // The separator goes before each entry but the first, so no row ends in a tab.
        if (!volts.empty()) {
            volts += '\t';
            values += '\t';
        }
        volts += Volts(row.millivolts, voltDecimals);
        values += Value(row, value);
    }
    return volts + "\n" + values + "\n";
}

TableFormat TableFormatForPath(const std::filesystem::path& path) {
    std::string suffix = path.extension().string();
    // Lowercasing the extension makes ".CSV" pick CSV; a name without an extension gives Text.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix == ".csv" ? TableFormat::Csv : TableFormat::Text;
}

int ParseStepVolts(const std::string& text) {
    // Digits, at most one point, at most three decimals: read as whole millivolts without rounding.
    int whole = 0, fraction = 0, fractionDigits = 0;
    bool point = false, digits = false;
    for (const char c : text) {
        // A second point falls through to the last branch, which rejects the text.
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                if (++fractionDigits > 3) return -1;
                fraction = fraction * 10 + (c - '0');
            } else {
                // Checked before the multiply. Once whole passes the largest step in millivolts,
                // the result must be out of range, so whole never grows past about ten times that
                // limit.
                if (whole > kMaxTableStepMv) return -1; // long digit strings stop here
                whole = whole * 10 + (c - '0');
            }
        } else {
            return -1;
        }
    }
    if (!digits) return -1;
    // Pads the fraction to millivolts: "0.1" gives fraction 1, padded to 100, so 100 mV; ".5"
    // gives 500 and "5." gives 5000.
    for (int d = fractionDigits; d < 3; ++d) fraction *= 10;
    const long long mv = static_cast<long long>(whole) * 1000 + fraction;
    return mv >= kMinTableStepMv && mv <= kMaxTableStepMv ? static_cast<int>(mv) : -1;
}

} // namespace zavo
