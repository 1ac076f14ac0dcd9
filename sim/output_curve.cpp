/*
 * Computes the two analogue output voltages and the potentiometer correction from the parameter
 * memory. Update looks up the correction, applies it to lambda or to the outputs that CorMode
 * selects, and maps lambda or AFR through each output's curve. It then clamps the result to
 * 0..5000 mV and low-pass filters it into filtered_. Reset seeds the filters so that the first
 * Update starts from the initial voltages.
 */
#include "sim/output_curve.h"

#include <algorithm>

namespace zavo {

namespace {

using namespace unit_field;

// Uses of the correction potentiometer (CorMode).
constexpr int kCorrectInput = 0;
constexpr int kCorrectOutput1 = 1;
constexpr int kCorrectOutput2 = 2;
constexpr int kCorrectBoth = 3;
constexpr int kFilterUnitMs = 10; // OutFlt counts tens of milliseconds
constexpr int kModeAfr = 1;

void ReadCurve(const UnitImage& memory, int axisOffset, int valueOffset, bool byteValues, int* axis,
               int* values) {
    for (int j = 0; j < kCurvePoints; ++j) {
        axis[j] = ImageWord(memory, axisOffset + 2 * j);
        // Correction values are single bytes and output voltages are words. Axes are always words.
        values[j] = byteValues ? memory[static_cast<std::size_t>(valueOffset + j)]
                               : ImageWord(memory, valueOffset + 2 * j);
    }
}

} // namespace

int CorrectionPercent(const UnitImage& memory, int potentiometerMv) {
    int axis[kCurvePoints];
    int values[kCurvePoints];
    ReadCurve(memory, kSimCorU, kSimCorCor, true, axis, values);
    return InterpolateCurve(axis, values, kCurvePoints, potentiometerMv);
}

void OutputStage::Reset(const UnitImage& memory) {
    for (int i = 0; i < kSimOutputs; ++i)
        filtered_[static_cast<std::size_t>(i)] = ImageWord(memory, kOutInit + 2 * i);
}

void OutputStage::Update(const UnitImage& memory, bool measuring, int lambda1000, int potentiometerMv,
                         uint32_t elapsedMs) {
    correctionPercent_ = CorrectionPercent(memory, potentiometerMv);
    const int corMode = memory[kCorMode];
    // With CorMode 0 the correction scales lambda before any curve, e.g. lambda 1200 at 90 %
    // becomes 1080. Otherwise lambda passes unchanged and the outputs are scaled further down.
    const int lambdaIn = corMode == kCorrectInput ? lambda1000 * correctionPercent_ / 100 : lambda1000;
    for (int i = 0; i < kSimOutputs; ++i) {
        int target = ImageWord(memory, kOutInit + 2 * i);
        if (measuring) {
            int axis[kCurvePoints];
            int values[kCurvePoints];
            // The second output's axis and voltage tables lie 12 bytes (six words) after the first
            // output's.
            ReadCurve(memory, kOutAxis + 12 * i, kOutVolt + 12 * i, false, axis, values);
            const bool afr = memory[static_cast<std::size_t>(kOutMode + i)] == kModeAfr;
            const int x = afr ? AfrTimes10(lambdaIn, ImageWord(memory, kAfrCoef)) : lambdaIn;
            target = InterpolateCurve(axis, values, kCurvePoints, x);
            const bool corrected = corMode == kCorrectBoth || (i == 0 && corMode == kCorrectOutput1) ||
                                   (i == 1 && corMode == kCorrectOutput2);
            if (corrected) target = target * correctionPercent_ / 100;
        }
        target = std::clamp(target, 0, kSimOutputMaxMv);
        auto& y = filtered_[static_cast<std::size_t>(i)];
        const double tau = memory[static_cast<std::size_t>(kOutFlt + i)] * kFilterUnitMs;
        const double dt = elapsedMs;
        // First-order lag: with OutFlt 10 (tau 100 ms) and 10 ms elapsed, the output moves 10/110
        // of the way toward the target. An OutFlt of 0 jumps straight to the target.
        if (tau <= 0 || dt + tau <= 0)
            y = target;
        else
            y += (target - y) * dt / (tau + dt);
    }
}

} // namespace zavo
