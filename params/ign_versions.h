#pragma once
// The texts of the VERSIONS block at the end of a .ign file: the firmware identification of the unit
// last seen and the program's build date and time. They are written for people and never read back.
#include <string>
#include <string_view>

namespace zavo {

inline constexpr std::string_view kHexNotConnected = "not connected";

struct IgnVersions {
    std::string hex{kHexNotConnected}; // firmware identification text of the unit last seen
    std::string exeDate;               // "Mmm dd yyyy"
    std::string exeTime;               // "hh:mm:ss"
};

// The versions block of this program's build with the given firmware text.
IgnVersions BuildIgnVersions(std::string_view hexText = kHexNotConnected);

// "2024-03-05" -> "Mar 05 2024": English month abbreviation, day and year separated by single spaces.
// A text that is not such a date is returned unchanged.
std::string ExeDateText(std::string_view isoDate);

// The firmware text comes from the unit: anything but printable ASCII becomes '?', so that the text
// stays on its own line of the file.
std::string PrintableAscii(std::string_view text);

} // namespace zavo
