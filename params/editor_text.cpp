/*
 * Formats and parses the editor texts with to_chars, from_chars and a hand-written digit loop,
 * none of which consult the locale. Decimal texts pass through a double scaled by the divisor;
 * integer texts pass through an int64 accumulator held at the 32-bit ends.
 */
#include "params/editor_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "settings/language_texts.h"

namespace zavo {

std::string_view OffText(int language) {
    // The English entry is kOffText itself, so the shown English text and the constant cannot
    // differ.
    static constexpr LocalisedText kOff{kOffText, "AUS", "VYP"};
    return kOff.For(language);
}

namespace {

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

} // namespace

std::string DeciText(int64_t position, int divisor) {
    const double value = static_cast<double>(position) / static_cast<double>(std::max(1, divisor));
    // "%.15g" through to_chars: the same digits, and always a point whatever the locale.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    std::string text(buffer.data(), result.ptr);
    if (text == "-0") text = "0";
    return text;
}

std::optional<int64_t> ParseDeciText(std::string_view text, int divisor) {
    std::string head(text.substr(0, kEditParseLength));
    // Only the first comma becomes a point: "1,5" reads as 1.5, and "1,5,0" also reads as 1.5
    // because from_chars stops at the second comma.
    if (const auto comma = head.find(','); comma != std::string::npos) head[comma] = '.';
    std::string_view rest = SkipBlanks(head);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Only plain decimal numbers: from_chars would also take "inf" and "nan", which are no values.
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '.'))
        return std::nullopt;
    double number = 0.0;
    const auto result =
        std::from_chars(rest.data(), rest.data() + rest.size(), number, std::chars_format::general);
    if (result.ec != std::errc{} || !std::isfinite(number)) return std::nullopt;
    // The sign is stripped before from_chars, which does not take a leading plus, and applied
    // again here.
    if (negative) number = -number;
    // Adding 0.5 and then truncating rounds positive values half up: "14,75" with divisor 10 gives
    // 147.5 + 0.5, which becomes 148. Negative values truncate toward zero, so "-1.26" with
    // divisor 100 gives -125.5, which becomes -125.
    const double scaled = static_cast<double>(std::max(1, divisor)) * number + 0.5;
    if (!std::isfinite(scaled)) return std::nullopt;
    return static_cast<int64_t>(
        std::clamp(std::trunc(scaled), static_cast<double>(kIntMin), static_cast<double>(kIntMax)));
}

std::string IntegerText(int64_t value) {
    return std::to_string(value);
}

std::optional<int64_t> ParseIntegerText(std::string_view text) {
    std::string_view rest = SkipBlanks(text);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::size_t digits = 0;
    int64_t value = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) {
        // Held beyond the int range, so no digit string can overflow.
        value = std::min<int64_t>(value * 10 + (rest[digits] - '0'), kIntMax + 1);
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    // Trailing blanks are allowed, but any other trailing character rejects the whole text, so
    // "12a" gives none.
    if (!SkipBlanks(rest.substr(digits)).empty()) return std::nullopt;
    // The magnitude is held at 2^31, so "-99999999999" clamps to the int minimum and a large
    // positive text clamps to the maximum.
    return std::clamp<int64_t>(negative ? -value : value, kIntMin, kIntMax);
}

} // namespace zavo
