/*
 * Formats each monitor value into a short markup text. The integer from the block is scaled to its
 * unit by a fixed factor and printed with a printf format through Format. Phrases for translation
 * are wrapped in the text-table markers by ZAVO_KEY. Lambda and AFR switch to a free-air text from
 * kAirThreshold on. The test-mode texts name their word by a letter counted from C or U, and bit
 * words are shown as binary digits.
 */
#include "monitor/monitor_texts.h"

#include <cstdarg>
#include <cstdio>

#include "monitor/monitor_record.h"

namespace zavo {
namespace {

constexpr double kLambdaShown = 0.001;
constexpr double kAfrShown = 0.1;
constexpr double kMillivoltShown = 0.001;
constexpr double kRatioShown = 0.01;
constexpr double kOxygenShown = 0.0025;

// Key phrases of text table 1, wrapped in their markers.
#define ZAVO_KEY(k) "\x01" k "\x01"

// The result is written into a 128-byte buffer, so a longer result is cut to 127 characters, and a
// formatting error gives an empty string.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length < 0) return {};
    return std::string(text, static_cast<std::size_t>(length) < sizeof text ? static_cast<std::size_t>(length)
                                                                            : sizeof text - 1);
}

} // namespace

std::string LambdaText(int lambda) {
    if (lambda >= kAirThreshold) return "Lambda ~ " ZAVO_KEY("Air") " (21% O2)";
    // Lambda 850 prints as Lambda=0.850.
    return Format("Lambda=%.03f", lambda * kLambdaShown);
}

std::string AfrText(int afr) {
    if (afr >= kAirThreshold) return "AFR ~ " ZAVO_KEY("Air") " (21% O2)";
    return Format("AFR=%.01f", afr * kAfrShown);
}

std::string TemperatureText(int celsius) {
    return Format("T=%i \u00b0C", celsius);
}
std::string HeaterText(int percent) {
    // The doubled percent sign prints a single one, so 40 gives the Glow key followed by "=40 %".
    return Format(ZAVO_KEY("Glow") "=%i %%", percent);
}
std::string Out1Text(int halfMillivolts) {
    // Counts are half millivolts: 5000 prints Out1=2.50 V.
    return Format("Out1=%.02f V", halfMillivolts * kOutputVoltsPerCount);
}
std::string Out2Text(int halfMillivolts) {
    return Format("Out2=%.02f V", halfMillivolts * kOutputVoltsPerCount);
}
std::string UpotText(int millivolts) {
    return Format("Upot.=%.02f V", millivolts * kMillivoltShown);
}
std::string UbatText(int millivolts) {
    return Format("Ubat.=%.02f V", millivolts * kMillivoltShown);
}
std::string CorrectionText(int percent) {
    return Format("Cor. L.=%i %%", percent);
}
std::string ProgrammingsText(int count) {
    return Format(ZAVO_KEY("Number of programming") ": %i", count);
}
std::string RatioText(int ratioTimes100) {
    return Format(ZAVO_KEY("AFR/Lambda ratio") ": %.02f", ratioTimes100 * kRatioShown);
}
// 400 units print O2=1.00 %.
std::string OxygenText(int units) {
    return Format("O2=%.2f %%", units * kOxygenShown);
}

std::string TestWordText(int index, int value) {
    // Index 0 gives TestC and index 5 gives TestH, and the value prints as a signed decimal.
    return Format("Test%c= %d", static_cast<char>('C' + (index & 7)), value);
}

std::string BitWordText(uint16_t word) {
    std::string text;
    text.reserve(19);
    for (int bit = 15; bit >= 0; --bit) {
        // Bit 15 comes first, with a space after bits 12, 8 and 4: 0x00F1 gives 0000 0000 1111
        // 0001, which is 19 characters.
        text.push_back((word >> bit) & 1u ? '1' : '0');
        if (bit % 4 == 0 && bit != 0) text.push_back(' ');
    }
    return text;
}

std::string WordUZText(int index, uint16_t value) {
    // Index 2 with value 0x2a gives W= 0x002a.
    return Format("%c= 0x%04x", static_cast<char>('U' + (index & 7)), static_cast<unsigned>(value));
}

} // namespace zavo
