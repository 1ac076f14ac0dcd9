#pragma once
// The unit's memory written out when the simulator ends, so that a test or a script can check what a
// run of the tool left in the unit: one line per copy, its name and the 192 bytes in hexadecimal,
//   flash        what survives a restart
//   ram          the working copy
//   sound-flash  the flash copy of the same unit with every cell storing right
//   sound-ram    its working copy
#include <optional>
#include <string>
#include <string_view>

#include "sim/unit_memory.h"

namespace zavo {

struct MemoryReport {
    UnitImage flash{};
    UnitImage ram{};
    UnitImage soundFlash{};
    UnitImage soundRam{};
};

MemoryReport ReportOf(const UnitMemory& memory);
std::string FormatMemoryReport(const MemoryReport& report);
// Nullopt unless all four lines are there with 192 bytes each.
std::optional<MemoryReport> ParseMemoryReport(std::string_view text);

// Writes the report to `path` (replacing it); false with the system's reason in `error`.
bool WriteMemoryReport(const std::string& path, const MemoryReport& report, std::string& error);

} // namespace zavo
