/*
 * Sizes each axis record to its capacity: X and Y get their breakpoints plus the history arrays,
 * the data axis only its grid values and the proportional flag; every point starts at 0 and in
 * use.
 */
#include "table/sheet.h"

namespace zavo {

namespace {
int CapacityOf(AxisKind kind) {
    switch (kind) {
    case AxisKind::X:
        return kMaxColumns;
    case AxisKind::Y:
        return kMaxRows;
    case AxisKind::Data:
        return kCellCount;
    }
    return 0;
}
} // namespace

CAxe::CAxe(AxisKind kind) : axisKind(kind) {
    const int capacity = CapacityOf(kind);
    values.assign(static_cast<std::size_t>(capacity), 0);
    if (kind != AxisKind::Data) {
        previousValues.assign(static_cast<std::size_t>(capacity), 0);
        homeValues.assign(static_cast<std::size_t>(capacity), 0);
        pushed.assign(static_cast<std::size_t>(capacity), 0);
    } else {
        proportional = 1; // data values are always proportional quantities
    }
    maxCount = capacity;
    count = capacity;
}

CSheet::CSheet() = default;

} // namespace zavo
