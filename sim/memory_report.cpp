/*
 * Snapshots a unit's four memory copies, prints them as text and parses such text back.
 * FormatMemoryReport and ParseMemoryReport both walk the kLines table, so names and order match.
 * WriteMemoryReport formats the report and stores it in a file, reporting any failure through a
 * string.
 */
#include "sim/memory_report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace zavo {

namespace {

struct Line {
    const char* name;
    // Pointer to the MemoryReport member that this line prints or fills, so one loop serves all
    // four copies.
    UnitImage MemoryReport::*copy;
};
constexpr Line kLines[] = {{"flash", &MemoryReport::flash},
                           {"ram", &MemoryReport::ram},
                           {"sound-flash", &MemoryReport::soundFlash},
                           {"sound-ram", &MemoryReport::soundRam}};

} // namespace

MemoryReport ReportOf(const UnitMemory& memory) {
    return MemoryReport{memory.flash(), memory.ram(), memory.soundFlash(), memory.soundRam()};
}

std::string FormatMemoryReport(const MemoryReport& report) {
    std::string text;
    for (const Line& line : kLines) {
        text += line.name;
        // Holds a space, two hex digits and the terminator, which is enough because a byte never
        // exceeds ff.
        char cell[4];
        for (const uint8_t byte : report.*line.copy) {
            std::snprintf(cell, sizeof cell, " %02x", byte);
            text += cell;
        }
        text += '\n';
    }
    return text;
}

std::optional<MemoryReport> ParseMemoryReport(std::string_view text) {
    MemoryReport report;
    bool seen[std::size(kLines)] = {};
    std::istringstream in{std::string(text)};
    for (std::string row; std::getline(in, row);) {
        std::istringstream words(row);
        std::string name;
        words >> name;
        for (std::size_t i = 0; i < std::size(kLines); ++i) {
            // Lines with an unknown name are skipped. A repeated name is parsed again and
            // overwrites the earlier bytes.
            if (name != kLines[i].name) continue;
            UnitImage& copy = report.*kLines[i].copy;
            std::size_t n = 0;
            // Stops at the copy's size, at the first word that is not hex, or at a value above
            // 0xFF. Words after the last byte are ignored.
            for (unsigned value = 0; n < copy.size() && words >> std::hex >> value && value <= 0xFF; ++n)
                copy[n] = static_cast<uint8_t>(value);
            if (n != copy.size()) return std::nullopt;
            seen[i] = true;
        }
    }
    for (const bool s : seen)
        if (!s) return std::nullopt;
    return report;
}

bool WriteMemoryReport(const std::string& path, const MemoryReport& report, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const std::string text = FormatMemoryReport(report);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose can report an error that fwrite left buffered, so its errno is captured at once. A
    // short fwrite followed by a clean close is reported as EIO.
    const int closeError = std::fclose(file) == 0 ? 0 : errno;
    if (!written || closeError != 0) {
        error = std::strerror(closeError != 0 ? closeError : EIO);
        return false;
    }
    return true;
}

} // namespace zavo
