#pragma once
// Integers as the C "%i" conversion reads them: an optional sign, then 0x and hexadecimal digits, a
// leading 0 and octal digits, or decimal digits. Reading stops at the first character that does not
// belong to the number; the caller decides what to do with the rest.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zavo {

struct CIntParse {
    enum class Status {
        NoNumber,   // no digit at the start (nothing used)
        Number,     // value holds the number
        OutOfRange, // digits were there, but the number lies outside the 32-bit int range
    };
    Status status = Status::NoNumber;
    int64_t value = 0;
    std::size_t used = 0; // characters that belong to the number
};

CIntParse ParseCInt(std::string_view text);

} // namespace zavo
