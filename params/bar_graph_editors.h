#pragma once
// The eight value editors of the "Setting of Lambda & AFR bar graph" group: the four marks of the
// lambda bar (beginning, 1/3, 2/3, ending; lambda x 100) in the left column and the four of the AFR
// bar (AFR x 10) in the right column, with their ranges and divisors, and how they read from and
// write to the image.
#include <array>
#include <span>

#include "params/param_fields.h"
#include "params/param_image.h"
#include "params/value_editor_models.h"

namespace zavo {

struct BarGraphEditorSpec {
    FieldId field; // LindSet or AindSet
    int index;     // 0 beginning, 1 the 1/3 mark, 2 the 2/3 mark, 3 ending
    int minimum;   // stored units
    int maximum;
    int divisor; // shown = stored / divisor
};

inline constexpr int kBarGraphEditorCount = 8;
inline constexpr int kLambdaBarMin = 25; // 0.25 lambda
inline constexpr int kLambdaBarMax = 400;
inline constexpr int kLambdaBarDivisor = 100;
inline constexpr int kAfrBarMin = 20; // 2.0 AFR
inline constexpr int kAfrBarMax = 300;
inline constexpr int kAfrBarDivisor = 10;

// Left column first (LindSet 0..3), then the right column (AindSet 0..3).
std::span<const BarGraphEditorSpec, kBarGraphEditorCount> BarGraphEditorSpecs();

// A decimal editor set up for `setup`.
DecimalEditorModel MakeBarGraphEditor(const BarGraphEditorSpec& setup);

// Refresh and ReadBack of one editor: the element is the position (scale 1, no bias).
void ShowBarGraphValue(const ParamImage& image, const BarGraphEditorSpec& setup, DecimalEditorModel& editor);
void ReadBarGraphValue(ParamImage& image, const BarGraphEditorSpec& setup, int position);

} // namespace zavo
