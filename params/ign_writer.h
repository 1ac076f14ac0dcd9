#pragma once
// The text of a .ign parameter file, byte for byte as the unit's tools have always written it: CR LF
// line breaks, keywords padded so that values start in column 16, every value as "%5i ".
#include <string>
#include <string_view>

#include "params/ign_versions.h"
#include "params/param_image.h"

namespace zavo {

inline constexpr int kIgnValueColumn = 15;   // characters before the first value of a line
inline constexpr int kIgnValuesPerLine = 15; // a longer array goes on on a continuation line
inline constexpr std::string_view kIgnLineBreak = "\r\n";

// Writes the records of the image as they stand (the caller normalises first).
std::string FormatIgnText(const ParamImage& image, const IgnVersions& versions);

// Width of the keyword column for a keyword of length n: ((n - 2) / 6 + 1) * 6 + 3, at least 15.
int IgnKeyColumn(std::size_t keywordLength);

} // namespace zavo
