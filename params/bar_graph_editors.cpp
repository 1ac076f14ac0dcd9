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

DecimalEditorModel MakeBarGraphEditor(const BarGraphEditorSpec& spec) {
    return DecimalEditorModel(spec.minimum, spec.maximum, spec.divisor);
}

void ShowBarGraphValue(const ParamImage& image, const BarGraphEditorSpec& spec, DecimalEditorModel& editor) {
    editor.Show(FieldValue(image, spec.field, spec.index));
}

void ReadBarGraphValue(ParamImage& image, const BarGraphEditorSpec& spec, int position) {
    SetFieldValue(image, spec.field, spec.index, static_cast<uint16_t>(position));
}

} // namespace zavo
