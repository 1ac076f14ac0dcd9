#include "params/image_value_check.h"

namespace zavo {

namespace {

// Words the unit maintains itself, or that only a read from the unit fills: any value is the unit's.
// The read lock means "locked" with any value but zero.
bool NotJudged(FieldId field) {
    return field == FieldId::AirCalib || field == FieldId::Vdd || field == FieldId::Vref ||
           field == FieldId::NoReading;
}

uint8_t ModeOfAxis(const ParamImage& image, FieldId field) {
    if (field == FieldId::OutAxis0) return static_cast<uint8_t>(FieldValue(image, FieldId::OutMode, 0));
    if (field == FieldId::OutAxis1) return static_cast<uint8_t>(FieldValue(image, FieldId::OutMode, 1));
    return 0;
}

} // namespace

std::vector<ImageValueIssue> CheckImageValues(const ParamImage& image) {
    std::vector<ImageValueIssue> issues;
    for (int f = 0; f < static_cast<int>(FieldId::Count); ++f) {
        const auto field = static_cast<FieldId>(f);
        if (NotJudged(field)) continue;
        const uint8_t mode = ModeOfAxis(image, field);
        for (int j = 0; j < Field(field).count; ++j) {
            const auto range = EditorRange(field, j, mode);
            if (!range) continue;
            const int64_t value = FieldValue(image, field, j);
            if (!range->Holds(value)) issues.push_back({field, j, value, *range});
        }
    }
    return issues;
}

} // namespace zavo
