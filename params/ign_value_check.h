#pragma once
// Reading a parameter file stays lenient (old files load), but what it says beyond the page's ranges,
// and what it does not say, is named: the field, the value as written and the range allowed, or the
// values missing. The values beyond the ranges are brought into them, so that no setting a user could
// not have made (CAN_ID -5 becoming 65531, FUEL_TYPE -1 becoming 255) reaches the image.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "params/ign_reader.h"
#include "params/param_fields.h"
#include "params/param_image.h"

namespace zavo {

struct IgnValueIssue {
    enum class Kind {
        OutOfRange, // `value` (as written) lies outside minimum..maximum (in the file's units)
        Unreadable, // a number too large to read: the element kept its default
        Missing,    // the file gives `missing` of the record's `total` values not: defaults are used
    };
    Kind kind = Kind::OutOfRange;
    std::string_view keyword; // the record in the file, e.g. "CAN_ID"
    FieldId field = FieldId::Count;
    int index = 0;       // element within the field
    int position = 0;    // value number within the record (0-based)
    int64_t value = 0;   // OutOfRange: as written
    int64_t minimum = 0; // OutOfRange: the range in the file's units
    int64_t maximum = 0;
    int missing = 0;      // Missing: values not given
    int total = 0;        // Missing: values of the record
    int firstMissing = 0; // Missing: the first value number not given (0-based)
};

// Checks what a loaded file said against the editors' ranges and brings the values outside them into
// the ranges in `image` (as a file value held at the range's end would have been stored). Lists every
// value outside a range, every unreadable one, and every record whose values are not all there, in
// the file's record order.
std::vector<IgnValueIssue> CheckIgnValues(const IgnValuesRead& read, int version, ParamImage& image);

// One line for the user, e.g. "CAN_ID: -5 is outside 1..2047 (CanId; held at 1)" or "CAN_FLT: missing
// (the default is used)".
std::string DescribeIgnValueIssue(const IgnValueIssue& issue);

// The message of an opened file's issues: `heading`, then one line per issue.
std::string IgnIssuesMessage(std::string_view heading, const std::vector<IgnValueIssue>& issues);

} // namespace zavo
