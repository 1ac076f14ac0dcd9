#pragma once
// The texts of the value editors: a decimal editor shows its position divided by a power of ten and
// reads what the user typed (a comma counts as the decimal point); an integer editor shows and reads
// whole numbers; the filter editors show "OFF" for zero. Reading never depends on the process locale.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zavo {

// Only this many leading characters of a typed text are looked at.
inline constexpr std::size_t kEditParseLength = 31;
// What a filter editor shows instead of 0, in English. Only shown: nothing reads it back (it is no
// number, so the editor keeps its position 0) and no file or unit byte holds it.
inline constexpr std::string_view kOffText = "OFF";
// The same in a language of the interface: "OFF", "AUS", "VYP".
std::string_view OffText(int language);

// position / divisor in the general floating format: the shortest form with at most 15 significant
// digits, a point as decimal separator (1470, 100 -> "14.7"; 2500, 1000 -> "2.5"). A divisor below 1
// counts as 1.
std::string DeciText(int64_t position, int divisor);

// The number a decimal editor reads from `text`, as a position: the first 31 characters, the first
// comma turned into a point, leading blanks skipped, then a decimal number (an optional sign, digits,
// a fraction, an exponent; anything after it is ignored, as "%lf" reads). The position is the
// truncation of divisor x number + 0.5, held within the 32-bit range. None when no number stands at
// the start, or for infinities and NaN.
std::optional<int64_t> ParseDeciText(std::string_view text, int divisor);

// A whole number as "%i" writes it.
std::string IntegerText(int64_t value);

// The number an integer editor reads from `text`: blanks around an optional sign and decimal digits,
// nothing else. None for any other text ("OFF", "12a", ""). Values beyond the 32-bit range are held
// at its ends.
std::optional<int64_t> ParseIntegerText(std::string_view text);

} // namespace zavo
