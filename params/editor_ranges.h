#pragma once
// The values the parameter page lets the user set, field by field, in stored units: the value editors'
// up/down ranges, the items of the lists and button groups, the axes of the three tables, the
// bar-graph editors. A value from outside (a file) that lies beyond these is one no user could have
// set here.
#include <cstdint>
#include <optional>

#include "params/param_fields.h"

namespace zavo {

struct ValueRange {
    int64_t minimum = 0;
    int64_t maximum = 0;
    bool Holds(int64_t value) const { return value >= minimum && value <= maximum; }
    int64_t Clamp(int64_t value) const {
        return value < minimum ? minimum : value > maximum ? maximum : value;
    }
    friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

// The range of element `index` of `field` in stored units; an output axis depends on its output's
// mode (`outMode`, 1 AFR, else lambda). Nullopt for fields the page does not edit (HwCode, the
// reserved bytes, the check words); AirCalib, which only files carry, gets its word's range.
std::optional<ValueRange> EditorRange(FieldId field, int index, uint8_t outMode = 0);

} // namespace zavo
