#pragma once
// The version texts of the status bar: the program's own version (panel 2) and the unit's firmware
// (panel 4), which follows every decoded monitor answer.
#include <span>
#include <string>
#include <string_view>

#include "link/link_protocol.h"

namespace zavo {

// Firmware panel mode.
inline constexpr int kFirmwareNotConnected = 0;
inline constexpr int kFirmwareMismatch = 1;
inline constexpr int kFirmwareMatching = 2;

// "%i_%02i_%02i" from a date "YYYY-MM-DD" (the build date); "0_00_00" for a date that does not parse.
std::string BuildDateText(std::string_view isoDate);
// "ZAVO   RSKEY=1001   COMPILE=<build date text>".
std::string ProgramVersionText(std::string_view isoDate);
// The same with the date of this build.
std::string ProgramVersionText();

// MonKey: the word at monitor addresses 0-1, the unit's parameter-set version.
int MonKey(std::span<const uint8_t, kMonitorRecordSize> record);
// 2 when MonKey is ours, else 1 (set with every monitor answer).
int FirmwarePanelMode(std::span<const uint8_t, kMonitorRecordSize> record);
// By mode: 0 "not connected"; 1 "<TextVersionError>  PC-1001, ZAVO-<MonKey>"; 2 the firmware name from
// monitor bytes 4, 3, 2 and 5 ("%02i%02i%02i%c_"), or "unknown HEX name" when byte 2 is 0.
std::string FirmwareText(int mode, std::span<const uint8_t, kMonitorRecordSize> record,
                         std::string_view textVersionError);

} // namespace zavo
