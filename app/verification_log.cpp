#include "app/verification_log.h"

#include <cstdio>

namespace zavo {

std::string VerificationLog::FormatLine(std::string_view prefix, std::span<const uint8_t> bytes) {
    std::string line(prefix);
    line.reserve(prefix.size() + bytes.size() * 3 + 1);
    char cell[8];
    for (uint8_t b : bytes) {
        std::snprintf(cell, sizeof cell, "%02x\t", b);
        line += cell;
    }
    line += '\n';
    return line;
}

bool VerificationLog::AppendMatch(std::span<const uint8_t> image) {
    return Append(FormatLine("OK:\t", image));
}

bool VerificationLog::AppendMismatch(std::size_t firstDifference, std::span<const uint8_t> image,
                                     std::span<const uint8_t> readBack) {
    const std::string prefix = "BAD[" + std::to_string(firstDifference) + "]:\t";
    return Append(FormatLine(prefix, image) + FormatLine("BRBUF:\t", readBack));
}

bool VerificationLog::Append(const std::string& text) {
    if (path_.empty()) return false;
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (!file) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

} // namespace zavo
