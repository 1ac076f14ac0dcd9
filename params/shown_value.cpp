/*
 * Turns a stored integer into the text the user sees. DecimalText writes value / divisor exactly,
 * and ShownValueText picks the divisor or factor from the field's ShownScale. ShownUnit names the
 * unit, and for an output axis both ask the same output's OutMode, so number and unit agree.
 */
#include "params/shown_value.h"

namespace zavo {

std::string DecimalText(int64_t value, int divisor) {
    if (divisor <= 1) return std::to_string(value);
    const bool negative = value < 0;
    // The magnitude is taken in unsigned arithmetic so that the most negative int64 still has one:
    // 0 minus 2^63 wraps to 2^63.
    const uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const auto d = static_cast<uint64_t>(divisor);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / d);
    uint64_t rest = magnitude % d;
    if (rest == 0) return text;
    text += '.';
    // Digits of the fraction, one per power of ten in the divisor, then trailing zeros dropped.
    for (uint64_t place = d / 10; place > 0; place /= 10) {
        // For (30, 1000), rest 30 gives '0' at place 100, '3' at 10 and '0' at 1, so "0.030",
        // which the loop below trims to "0.03".
        text += static_cast<char>('0' + rest / place);
        rest %= place;
    }
    while (text.back() == '0') text.pop_back();
    return text;
}

namespace {

bool AxisInAfr(const ParamImage& image, const ParamField& field) {
    // Only OutAxis1 reads output 1's OutMode; OutAxis0 and any other field read output 0's.
    const int output = field.id == FieldId::OutAxis1 ? 1 : 0;
    return FieldValue(image, FieldId::OutMode, output) == kOutModeAfr;
}

} // namespace

std::string ShownValueText(const ParamImage& image, const ParamField& field, int index) {
    const int64_t stored = FieldValue(image, field.id, index);
    switch (field.shown) {
    case ShownScale::Plain:
        return std::to_string(stored);
    case ShownScale::Div10:
        return DecimalText(stored, 10);
    case ShownScale::Div100:
        return DecimalText(stored, 100);
    case ShownScale::Div1000:
        return DecimalText(stored, 1000);
    case ShownScale::Times10:
        return std::to_string(stored * 10);
    case ShownScale::AxisByMode:
        return DecimalText(stored, AxisInAfr(image, field) ? 10 : 1000);
    }
    // Reached only for a ShownScale outside the cases above, which shows the stored value
    // unscaled.
    return std::to_string(stored);
}

std::string ShownUnit(const ParamImage& image, const ParamField& field) {
    switch (field.id) {
    case FieldId::OutAxis0:
    case FieldId::OutAxis1:
        return AxisInAfr(image, field) ? "AFR" : "lambda";
    case FieldId::LindSet:
        return "lambda";
    case FieldId::AindSet:
    case FieldId::AfrCoef:
        return "AFR";
    default:
        return std::string(field.unit);
    }
}

} // namespace zavo
