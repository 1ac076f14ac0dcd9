#pragma once
// The records of a .ign parameter file, in the order the writer emits them: a keyword, then the image
// elements of its key line and of its continuation lines. The reader takes the same elements in the same
// order after the keyword.
#include <array>
#include <span>
#include <string_view>

#include "params/param_fields.h"

namespace zavo {

inline constexpr std::string_view kIgnKeyKeyword = "MARVOLAN_KEY";
inline constexpr std::string_view kIgnHwKeyword = "MARVOLAN_HW";
inline constexpr std::string_view kIgnVersionsKeyword = "VERSIONS";
inline constexpr int kIgnVersion = 1001;
inline constexpr int kIgnOlderVersion = 1000; // stored lambda-mode output axes as lambda x 100
inline constexpr int kIgnOlderAxisFactor = 10;

// A run of elements of one field on one line.
struct IgnRun {
    FieldId field;
    int first;
    int count;
};

// One line of a record: the key line (index 0) or a continuation line. A line with no runs is an empty
// continuation line.
struct IgnLine {
    std::array<IgnRun, 2> runs;
    int runCount;
    std::span<const IgnRun> Runs() const {
        return std::span<const IgnRun>(runs).first(static_cast<std::size_t>(runCount));
    }
};

struct IgnRecord {
    std::string_view keyword;
    std::array<IgnLine, 3> lines;
    int lineCount;
    bool read;  // false: written but never read back (MARVOLAN_HW)
    int output; // the output whose axis the version-1000 rule scales, or -1
    std::span<const IgnLine> Lines() const {
        return std::span<const IgnLine>(lines).first(static_cast<std::size_t>(lineCount));
    }
};

// Every record between MARVOLAN_KEY and VERSIONS, in file order.
std::span<const IgnRecord> IgnRecords();
// The record of a keyword that the reader takes values for; nullptr for any other token.
const IgnRecord* FindReadableIgnRecord(std::string_view token);

} // namespace zavo
