#pragma once
// The monitor's texts, in text markup: a phrase between two 0x01 bytes is a key of text table 1 and is
// shown in the current language when the text is displayed (ExpandText). Everything else is literal.
// Formats that end in a single percent sign print the value, a space and a percent sign.
#include <cstdint>
#include <string>

namespace zavo {

std::string LambdaText(int lambda); // lambda x 1000; from kAirThreshold on the free-air text
std::string AfrText(int afr);       // AFR x 10; from kAirThreshold on the free-air text
std::string TemperatureText(int celsius);
std::string HeaterText(int percent);
std::string Out1Text(int halfMillivolts);
std::string Out2Text(int halfMillivolts);
std::string UpotText(int millivolts);
std::string UbatText(int millivolts);
std::string CorrectionText(int percent);
std::string ProgrammingsText(int count);
std::string RatioText(int ratioTimes100);
std::string OxygenText(int units); // units of 0.0025 %

// What lambda, AFR and oxygen show while the sensor does not measure (SensorMeasuring): a dash, never
// the unit's placeholder numbers.
inline constexpr const char* kLambdaNoValueText = "Lambda=\u2014";
inline constexpr const char* kAfrNoValueText = "AFR=\u2014";
inline constexpr const char* kOxygenNoValueText = "O2=\u2014";

// Diagnostic texts of test mode: "TestC= %d" .. "TestH= %d" (index 0..5), the bits of a bit word
// from 15 down to 0 in groups of four, "U= 0x%04x" .. "Z= 0x%04x" (index 0..5).
std::string TestWordText(int index, int value);
std::string BitWordText(uint16_t word);
std::string WordUZText(int index, uint16_t value);

} // namespace zavo
