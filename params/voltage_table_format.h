#pragma once
// An output's voltage table as a file: CSV for spreadsheets and importers ("volts,lambda" or
// "volts,afr" and one row per voltage), or the plain text that tuning programs take from the clipboard
// (one row of volts, one row of values, separated by tabs). Numbers always with a decimal point,
// whatever the desktop's language: the file goes to other programs.
#include <cstdint>
#include <filesystem>
#include <string>

#include "params/output_voltage_table.h"

namespace zavo {

enum class TableValue : uint8_t { Lambda, Afr };
enum class TableFormat : uint8_t { Csv, Text };

// Lambda with 3 decimals, AFR with 2; volts with the fewest decimals (1 to 3) that show every row's
// millivolts exactly. An empty table gives an empty text.
std::string FormatVoltageTable(const VoltageTable& table, TableValue value, TableFormat format);

// The format a file name asks for: ".csv" (any case) CSV, anything else text.
TableFormat TableFormatForPath(const std::filesystem::path& path);

// "0.1" -> 100: volts with at most three decimals, within 0.01..5 V; -1 for anything else.
int ParseStepVolts(const std::string& text);

} // namespace zavo
