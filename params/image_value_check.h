#pragma once
// A raw 192-byte parameter image is written to the unit byte for byte: a setting in it that no user
// could have made on the page (a fuel type 200, a CAN identifier 65535) would reach the unit unseen.
// This names every such value: the field (RawFieldName names it), the value as stored and the range
// the page allows. The words the unit keeps as its own (UnitWord, AirCalib, Vdd, Vref), the reserved
// bytes and the check words may hold anything the unit wrote and are not judged; nor is the read lock,
// which any value but zero sets.
#include <cstdint>
#include <string>
#include <vector>

#include "params/editor_ranges.h"
#include "params/param_fields.h"
#include "params/param_image.h"

namespace zavo {

struct ImageValueIssue {
    FieldId field = FieldId::Count;
    int index = 0;     // element within the field
    int64_t value = 0; // as stored
    ValueRange range;  // in stored units
};

// The settings of `image` outside the page's ranges, in field order (an output's axis by its own mode).
std::vector<ImageValueIssue> CheckImageValues(const ParamImage& image);

} // namespace zavo
