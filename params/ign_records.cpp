/*
 * Holds the constant table of .ign records that both the writer and the reader walk, spelled with
 * small constexpr helpers for lines and runs. Table order is file order. FindReadableIgnRecord
 * searches the keywords linearly and skips records that are not read.
 */
#include "params/ign_records.h"

namespace zavo {

namespace {

using enum FieldId;

constexpr IgnRun R(FieldId field, int first, int count) {
    return IgnRun{field, first, count};
}
// A one-run line fills both slots with the same run so the array is fully set; runCount 1 keeps
// the second slot unused.
constexpr IgnLine L(IgnRun a) {
    return IgnLine{{a, a}, 1};
}
constexpr IgnLine L(IgnRun a, IgnRun b) {
    return IgnLine{{a, b}, 2};
}
// Fills unused line slots; lineCount keeps Lines() from reaching them.
constexpr IgnLine kEmptyLine{{}, 0};

constexpr IgnRecord Single(std::string_view keyword, FieldId field, int index = 0) {
    return IgnRecord{keyword, {L(R(field, index, 1)), kEmptyLine, kEmptyLine}, 1, true, -1};
}
constexpr IgnRecord Array(std::string_view keyword, FieldId field, int count) {
    return IgnRecord{keyword, {L(R(field, 0, count)), kEmptyLine, kEmptyLine}, 1, true, -1};
}
// Mode and init sit on the key line, then the axis points and the voltage points on continuation
// lines. Output 0 takes the 0 fields and any other the 1 fields, and `i` becomes the record's
// output for the version-1000 rule.
constexpr IgnRecord Output(std::string_view keyword, int i) {
    return IgnRecord{keyword,
                     {L(R(OutMode, i, 1), R(OutInit, i, 1)),
                      L(R(i == 0 ? OutAxis0 : OutAxis1, 0, kOutputPoints)),
                      L(R(i == 0 ? OutVolt0 : OutVolt1, 0, kOutputPoints))},
                     3,
                     true,
                     i};
}

// MARVOLAN_HW has lineCount 2 with an empty second line, so the writer emits a blank continuation
// line after it.
constexpr IgnRecord kRecords[] = {
    IgnRecord{kIgnHwKeyword, {L(R(HwCode, 0, 1)), kEmptyLine, kEmptyLine}, 2, false, -1},
    IgnRecord{"FUEL_TYPE", {L(R(FuelType, 0, 1), R(AfrCoef, 0, 1)), kEmptyLine, kEmptyLine}, 1, true, -1},
    Output("OUTPUT0", 0),
    Single("OUTPUT0_FLT", OutFlt, 0),
    Output("OUTPUT1", 1),
    Single("OUTPUT1_FLT", OutFlt, 1),
    Single("COR_MODE", CorMode),
    Array("COR_U", CorU, kCorrectionPoints),
    Array("COR_COR", CorCor, kCorrectionPoints),
    Single("CAN_TYPE", CanType),
    Single("CAN_SPEED", CanSpeed),
    Single("CAN_ECU", CanEcu),
    Single("CAN_ID", CanId),
    Single("CAN_FLT", CanFlt),
    Array("LIND_SET", LindSet, kBarGraphMarks),
    Array("AIND_SET", AindSet, kBarGraphMarks),
    Single("VL_MODE", VlMode),
    Single("AIR_CALIB", AirCalib),
    Single("NO_READING", NoReading),
};

} // namespace

std::span<const IgnRecord> IgnRecords() {
    return kRecords;
}

// The comparison is exact, so keywords are case-sensitive, and the first match in table order
// wins.
const IgnRecord* FindReadableIgnRecord(std::string_view token) {
    for (const IgnRecord& r : kRecords)
        if (r.read && r.keyword == token) return &r;
    return nullptr;
}

} // namespace zavo
