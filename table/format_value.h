#pragma once
// Raw values as the user reads them: raw x scale with as many decimals as the scale needs, the integer
// part grouped in threes by single spaces, trailing zeros dropped, optionally followed by the unit.
#include <string>
#include <string_view>

namespace zavo {

// Decimals shown for a scale: trunc(0.99 - log10(scale)) below 1.0 (0.1 -> 1, 0.001 -> 3, 0.5 -> 1),
// else 0. At most kMaxDecimals, and 0 for a scale that is not positive.
inline constexpr int kMaxDecimals = 15;
int DecimalsForScale(double scale);

// withUnit appends " " and the unit, so an empty unit still appends a space.
std::string FormatValue(int raw, double scale, std::string_view unit, bool withUnit);

// Czech (language index 3) writes decimal commas: every '.' of a copied text becomes ','.
void ApplyDecimalComma(std::string& text, int language);

} // namespace zavo
