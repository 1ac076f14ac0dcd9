/*
 * Clamps and orders the image's output axes, output voltages, correction points and bar-graph
 * marks in place. Each rule reads elements back after its own earlier writes, so the order of its
 * passes decides the result.
 */
#include "params/normalise.h"

#include "params/param_fields.h"

namespace zavo {

namespace {

int64_t Get(const ParamImage& image, uint32_t code, int index) {
    return ReadElement(image, ParamAddress{code, index}).value;
}

void Set(ParamImage& image, uint32_t code, int index, int64_t value) {
    WriteElement(image, ParamAddress{code, index}, value);
}

} // namespace

void ConstrainTable(ParamImage& image, uint32_t code, int count, int minimum, int maximum, int step) {
    for (int j = 0; j < count; ++j) {
        const int64_t low = minimum + static_cast<int64_t>(j) * step;
        if (Get(image, code, j) < low) Set(image, code, j, low);
    }
    for (int j = 0; j < count; ++j) {
        const int64_t high = maximum - static_cast<int64_t>(count - 1 - j) * step;
        if (Get(image, code, j) > high) Set(image, code, j, high);
    }
    // Pass 3 reads each predecessor after that predecessor may itself have been lifted, so [5,5,3]
    // with step 1 becomes [5,6,7]. When maximum - minimum is at least (count-1)*step, pass 3 never
    // goes past the pass-2 bound, because bound j is bound j-1 plus step.
    if (step <= 0) return;
    for (int j = 1; j < count; ++j) {
        const int64_t previous = Get(image, code, j - 1);
        if (Get(image, code, j) <= previous) Set(image, code, j, previous + step);
    }
}

void ConstrainBarGraph(ParamImage& image, uint32_t code) {
    const int64_t first = Get(image, code, 0);
    for (int k = 1; k <= 3; ++k)
        if (Get(image, code, k) < first) Set(image, code, k, first);
    const int64_t last = Get(image, code, 3);
    for (int k = 0; k <= 2; ++k)
        if (Get(image, code, k) > last) Set(image, code, k, last);
    // Mark 1 is read only after both loops. For example, [10,60,30,40] becomes [10,40,30,40] in
    // the second loop, and then mark 2 is raised to 40.
    const int64_t second = Get(image, code, 1);
    if (Get(image, code, 2) < second) Set(image, code, 2, second);
}

void Normalise(ParamImage& image) {
    for (int i = 0; i < kOutputs; ++i) {
        // Only mode 1 is AFR; any other mode byte keeps the wider lambda range.
        const int maximum =
            FieldValue(image, FieldId::OutMode, i) == kOutModeAfr ? kAxisMaxAfr : kAxisMaxLambda;
        ConstrainTable(image, Field(OutAxisField(i)).code, kOutputPoints, 0, maximum, 1);
    }
    // The voltages use step 0, so they are only clamped and may still fall or turn along the
    // curve.
    for (int i = 0; i < kOutputs; ++i)
        ConstrainTable(image, Field(OutVoltField(i)).code, kOutputPoints, 0, kVoltMax, 0);
    ConstrainTable(image, Field(FieldId::CorU).code, kCorrectionPoints, 0, kVoltMax, 1);
    ConstrainTable(image, Field(FieldId::CorCor).code, kCorrectionPoints, 0, kCorCorMax, 0);
    ConstrainBarGraph(image, Field(FieldId::LindSet).code);
    ConstrainBarGraph(image, Field(FieldId::AindSet).code);
}

} // namespace zavo
