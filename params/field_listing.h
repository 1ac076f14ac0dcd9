#pragma once
// Every field of the parameter image that a user reads, as the user reads it: a readable name in the
// chosen language ("Output 1 curve point 4 voltage"), the value in the units the page shows
// ("3.012 V", "14.8 AFR", "Benzin", "OFF") and the internal name ("OutVolt[0][3]") for scripts. The
// listing comes in the order of the page (fuel, output 1, output 2, correction, CAN, lambda range, bar
// graphs, read lock), then the words the unit keeps as its own. Bytes nobody edits (UnitWord, the
// reserved bytes, the check words) are left out.
//
// FieldDifferences compares two images field by field, so that a diff, a verification report or a
// dialog can name what differs with both values.
#include <cstdint>
#include <string>
#include <vector>

#include "params/param_fields.h"
#include "params/param_image.h"

namespace zavo {

struct ListedField {
    FieldId field;
    int index = 0;          // element of an array field, 0 for single values
    std::string name;       // "Output 1 curve point 4 voltage" in the chosen language
    std::string point;      // "Output 1 curve point 4" for both halves of a table point, else empty
    std::string rawName;    // "OutVolt[0][3]", "LindSet[0]", "FuelType" (the same in every language)
    std::string number;     // the shown number ("3.012", "14.8"; an enumeration's stored index)
    std::string unit;       // "V", "AFR", "λ", "%", "ms", "mV" or empty
    std::string value;      // what the user reads: "3.012 V", "Benzin", "OFF", "802 (0x322)"
    uint16_t stored = 0;    // the element as stored in the image
    bool unitOwned = false; // Vdd, Vref, AirCalib, HwCode, FormatKey: the unit's, not the file's
};

// The user-facing fields of `image` in `language` (0 English, 1 German, 3 Czech; any other gives
// English).
std::vector<ListedField> ListFields(const ParamImage& image, int language);

struct FieldDifference {
    ListedField left;  // the field as the first image holds it
    ListedField right; // the same field in the second image
};

// The fields whose stored element or shown value differs between `left` and `right`, in listing
// order. An output axis whose stored number is the same but whose unit (OutMode) differs counts as
// different: the unit reads another value there.
std::vector<FieldDifference> FieldDifferences(const ParamImage& left, const ParamImage& right, int language);

// The listing's internal name of an element ("OutAxis[1][5]", "CorCor[2]", "CanId").
std::string RawFieldName(FieldId field, int index);

} // namespace zavo
