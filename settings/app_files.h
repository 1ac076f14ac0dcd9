#pragma once
// Names of the files the program keeps between runs. The two numbers that name them are the type and
// version numbers that also head the parameter image and appear in the About box.
#include <string>
#include <string_view>

namespace zavo {

inline constexpr int kProgramTypeNumber = 24578; // 0x6002
inline constexpr int kProgramVersionNumber = 1001;

// "ZAVO_v24578_1001.ini": "ZAVO", "_v", the type number, "_", the version number, ".ini".
std::string SettingsFileName();
// The last-run image file: "_" followed by the settings file name (plain numbers despite the name).
std::string LastRunImageFileName();
inline constexpr std::string_view kVerificationLogName = "ttt.log";
inline constexpr std::string_view kTestModeMarkerName = "test_talvik.txt";

// Section of the settings file that holds the program's values, and the one with "COMn=/path" ports.
inline constexpr std::string_view kSettingsSection = "BASIC";
inline constexpr std::string_view kPortsSection = "Ports";

} // namespace zavo
