/*
 * Holds the eight bar-graph editor specs in a fixed table and makes a decimal editor from each.
 * Show and Read pass the stored element through unchanged, so the position is the stored value and
 * the divisor only affects display.
 */
#include "params/bar_graph_editors.h"

namespace zavo {

namespace {

constexpr std::array<BarGraphEditorSpec, kBarGraphEditorCount> kSpecs{{
    {FieldId::LindSet, 0, kLambdaBarMin, kLambdaBarMax, kLambdaBarDivisor},
    {FieldId::LindSet, 1, kLambdaBarMin, kLambdaBarMax, kLambdaBarDivisor},
    {FieldId::LindSet, 2, kLambdaBarMin, kLambdaBarMax, kLambdaBarDivisor},
    {FieldId::LindSet, 3, kLambdaBarMin, kLambdaBarMax, kLambdaBarDivisor},
    {FieldId::AindSet, 0, kAfrBarMin, kAfrBarMax, kAfrBarDivisor},
    {FieldId::AindSet, 1, kAfrBarMin, kAfrBarMax, kAfrBarDivisor},
    {FieldId::AindSet, 2, kAfrBarMin, kAfrBarMax, kAfrBarDivisor},
    {FieldId::AindSet, 3, kAfrBarMin, kAfrBarMax, kAfrBarDivisor},
}};

} // namespace

std::span<const BarGraphEditorSpec, kBarGraphEditorCount> BarGraphEditorSpecs() {
    return kSpecs;
}

DecimalEditorModel MakeBarGraphEditor(const BarGraphEditorSpec& setup) {
    return DecimalEditorModel(setup.minimum, setup.maximum, setup.divisor);
}

void ShowBarGraphValue(const ParamImage& image, const BarGraphEditorSpec& setup, DecimalEditorModel& editor) {
    editor.Show(FieldValue(image, setup.field, setup.index));
}

void ReadBarGraphValue(ParamImage& image, const BarGraphEditorSpec& setup, int position) {
    // There is no scaling or bias: a lambda mark of 1.00 is stored as 100, and an AFR mark of 14.7
    // as 147.
    SetFieldValue(image, setup.field, setup.index, static_cast<uint16_t>(position));
}

} // namespace zavo
