/*
 * Builds the status-bar version strings. A YYYY-MM-DD string is parsed into a date text, which is
 * joined with the unit name prefix and the parameter-set version to form the program's version
 * line. The firmware panel text is chosen by a mode that FirmwarePanelMode derives from the word
 * LoadWord reads at the start of a monitor record. Each function formats into a fixed stack buffer
 * with snprintf, so a longer result is cut off rather than overrunning, and returns it as a
 * std::string.
 */
#include "link/version_texts.h"

#include <algorithm>
#include <cstdio>

#include "build_info.h"
#include "link/frame.h"

namespace zavo {

namespace {

// Accepts only one to four decimal digits, so the result stays within 0..9999 and cannot overflow
// an int; a sign, a space or an empty part fails. On failure value may hold a partial number,
// which BuildDateText overwrites.
bool ParseNumber(std::string_view text, int& value) {
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    return true;
}

} // namespace

std::string BuildDateText(std::string_view isoDate) {
    int year = 0, month = 0, day = 0;
    const auto dash1 = isoDate.find('-');
    // The second dash is searched for only after the first; if either is missing, dash2 is npos
    // and the whole date falls back to zeros.
    const auto dash2 = dash1 == std::string_view::npos ? dash1 : isoDate.find('-', dash1 + 1);
    // Everything after the second dash goes to the day, so a trailing character fails the parse.
    // Values are not range-checked, and a five-digit year such as "12345-1-1" fails.
    if (dash2 == std::string_view::npos || !ParseNumber(isoDate.substr(0, dash1), year) ||
        !ParseNumber(isoDate.substr(dash1 + 1, dash2 - dash1 - 1), month) ||
        !ParseNumber(isoDate.substr(dash2 + 1), day)) {
        // A partial parse must not leak into the text, so all three parts are zeroed together and
        // the result reads 0_00_00.
        year = month = day = 0;
    }
    char text[48]; // room for three full ints
    // Only month and day are padded to two digits, so "1234-5-6" gives 1234_05_06.
    std::snprintf(text, sizeof text, "%i_%02i_%02i", year, month, day);
    return text;
}

std::string ProgramVersionText(std::string_view isoDate) {
    char text[96];
    // A text longer than the 95 characters the buffer can hold is cut off by snprintf.
    std::snprintf(text, sizeof text, "%s   RSKEY=%i   COMPILE=%s", kUnitNamePrefix, kParamSetVersion,
                  BuildDateText(isoDate).c_str());
    return text;
}

std::string ProgramVersionText() {
    return ProgramVersionText(build::kDate);
}

int MonKey(std::span<const uint8_t, kMonitorRecordSize> record) {
    return LoadWord(record.data());
}

int FirmwarePanelMode(std::span<const uint8_t, kMonitorRecordSize> record) {
    // Only an exact match counts; any other value, zero included, is a mismatch, so this function
    // never yields kFirmwareNotConnected.
    return MonKey(record) == kParamSetVersion ? kFirmwareMatching : kFirmwareMismatch;
}

std::string FirmwareText(int mode, std::span<const uint8_t, kMonitorRecordSize> record,
                         std::string_view textVersionError) {
    char text[192];
    switch (mode) {
    case kFirmwareMismatch:
        // %.*s caps the error text at 120 characters and needs no terminator in the string_view;
        // this leaves room in the buffer for both numbers.
        std::snprintf(text, sizeof text, "%.*s  PC-%d, ZAVO-%d",
                      static_cast<int>(std::min<std::size_t>(textVersionError.size(), 120)),
                      textVersionError.data(), kParamSetVersion, MonKey(record));
        return text;
    case kFirmwareMatching: {
        if (record[2] == 0) return "unknown HEX name";
        // Byte 5 is a letter; anything unprintable would end or garble the text.
        const uint8_t letter = record[5];
        const char shown = (letter < 0x20 || letter >= 0x7F) ? '?' : static_cast<char>(letter);
        // Bytes 4, 3 and 2 print in that order, each padded to at least two digits, followed by
        // the letter and an underscore: bytes 4=1, 3=12, 2=5 and 5='A' give 011205A_.
        std::snprintf(text, sizeof text, "%02i%02i%02i%c_", record[4], record[3], record[2], shown);
        return text;
    }
    default:
        // Any mode other than 1 or 2 shows as not connected, kFirmwareNotConnected included.
        return "not connected";
    }
}

} // namespace zavo
