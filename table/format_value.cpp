/*
 * Turns raw integers into the texts the table shows and copies. The scale fixes the decimals, and
 * snprintf prints raw × scale. The integer digits are then regrouped in threes, and trailing
 * fraction zeros are dropped.
 */
#include "table/format_value.h"

#include <cmath>
#include <cstdio>

#include "settings/language.h"

namespace zavo {

int DecimalsForScale(double scale) {
    if (!(scale > 0.0) || scale >= 1.0) return 0;
    // Using 0.99 rather than 1 keeps an exact power of ten from gaining a decimal: 0.01 gives
    // trunc(2.99) = 2.
    const double d = std::trunc(0.99 - std::log10(scale));
    if (d > kMaxDecimals) return kMaxDecimals;
    return d < 0 ? 0 : static_cast<int>(d);
}

std::string FormatValue(int raw, double scale, std::string_view unit, bool withUnit) {
    const int decimals = DecimalsForScale(scale);
    // The largest int times a huge scale prints up to ~310 digits plus decimals.
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, raw * scale);
    std::string printed(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);

    std::size_t start = (!printed.empty() && printed[0] == '-') ? 1 : 0;
    std::size_t point = printed.find('.');
    std::size_t intEnd = point == std::string::npos ? printed.size() : point;
    std::string out = printed.substr(0, start);
    const std::size_t digits = intEnd - start;
    for (std::size_t i = 0; i < digits; ++i) {
        // A space goes before each digit whose remaining count is a multiple of 3: "12345.60"
        // becomes "12 345.6".
        if (i > 0 && (digits - i) % 3 == 0) out += ' ';
        out += printed[start + i];
    }
    if (point != std::string::npos) {
        std::string fraction = printed.substr(point + 1);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) out += '.' + fraction;
    }
    if (withUnit) {
        out += ' ';
        out += unit;
    }
    return out;
}

void ApplyDecimalComma(std::string& text, int language) {
    if (language != kLanguageCzech) return;
    for (char& c : text)
        if (c == '.') c = ',';
}

} // namespace zavo
