#include "params/c_int_text.h"

#include <limits>

namespace zavo {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

} // namespace

CIntParse ParseCInt(std::string_view text) {
    CIntParse result;
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int base = 10;
    if (at < text.size() && text[at] == '0') {
        base = 8;
        // "0x" counts as a hexadecimal prefix only when a hexadecimal digit follows; otherwise the
        // number is the 0 alone and the x belongs to what follows.
        if (at + 2 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
            DigitValue(text[at + 2]) < 16) {
            base = 16;
            at += 2;
        }
    }
    // Magnitudes beyond the int range only need to be recognised as too large, so the sum is held just
    // above the limit instead of growing further.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    std::size_t digits = 0;
    while (at < text.size() && DigitValue(text[at]) < base) {
        magnitude = magnitude * base + DigitValue(text[at]);
        if (magnitude > kLimit) magnitude = kLimit + 1;
        ++digits;
        ++at;
    }
    if (digits == 0) return result;
    result.used = at;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
        result.status = CIntParse::Status::OutOfRange;
        return result;
    }
    result.status = CIntParse::Status::Number;
    result.value = value;
    return result;
}

} // namespace zavo
