/*
 * Builds the texts of the VERSIONS block. ExeDateText turns an ISO-shaped date into month-name
 * form, or returns the input unchanged when it does not match. BuildIgnVersions joins the
 * sanitised firmware text with the build's date and time.
 */
#include "params/ign_versions.h"

#include <array>

#include "build_info.h"

namespace zavo {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool AllDigits(std::string_view s) {
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    // An empty part fails, so "2024--5-01" is returned unchanged.
    return !s.empty();
}

} // namespace

std::string ExeDateText(std::string_view isoDate) {
    // Only the shape and the month's value are checked; the day is not, so "2024-03-99" gives "Mar
    // 99 2024".
    if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-') return std::string(isoDate);
    const std::string_view year = isoDate.substr(0, 4);
    const std::string_view month = isoDate.substr(5, 2);
    const std::string_view day = isoDate.substr(8, 2);
    if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return std::string(isoDate);
    const int m = (month[0] - '0') * 10 + (month[1] - '0');
    if (m < 1 || m > 12) return std::string(isoDate);
    std::string text(kMonths[static_cast<std::size_t>(m - 1)]);
    text += ' ';
    text += day;
    text += ' ';
    text += year;
    return text;
}

std::string PrintableAscii(std::string_view text) {
    std::string out(text);
    // Where char is signed, bytes from 0x80 up are negative and fall below 0x20; where it is
    // unsigned they exceed 0x7E. Either way they become '?'.
    for (char& c : out)
        if (c < 0x20 || c > 0x7E) c = '?';
    return out;
}

IgnVersions BuildIgnVersions(std::string_view hexText) {
    IgnVersions v;
    v.hex = PrintableAscii(hexText);
    v.exeDate = ExeDateText(build::kDate);
    // The time is taken as it stands; the writer passes it through PrintableAscii.
    v.exeTime = build::kTime;
    return v;
}

} // namespace zavo
