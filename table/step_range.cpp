/*
 * Holds an axis's grid-step records: StoreStepRanges fills stepRanges and stepRangeCount, and
 * SelectStepRange reads them to set currentStepRange for the span a graph draws.
 */
#include "table/step_range.h"

namespace zavo {

void StoreStepRanges(CAxe& axis, std::span<const StepRange> records) {
    int stored = 0;
    for (const StepRange& record : records) {
        if (record.steps[1] == 0.0) break;
        // Past five records the slot stays at four, so each later record replaces the fifth.
        const int slot = stored < kMaxStepRanges ? stored : kMaxStepRanges - 1;
        axis.stepRanges[static_cast<std::size_t>(slot)] = record;
        if (stored < kMaxStepRanges) ++stored;
    }
    axis.stepRangeCount = stored;
}

void SelectStepRange(CAxe& axis, double span) {
    if (!axis.proportional || axis.stepRangeCount <= 0) {
        axis.currentStepRange = StepRange{};
        return;
    }
    const int n = axis.stepRangeCount < kMaxStepRanges ? axis.stepRangeCount : kMaxStepRanges;
    for (int i = 0; i < n; ++i) {
        // With thresholds 10, 50 and 200, a span of 60 picks the third record.
        if (axis.stepRanges[static_cast<std::size_t>(i)].threshold >= span) {
            axis.currentStepRange = axis.stepRanges[static_cast<std::size_t>(i)];
            return;
        }
    }
    axis.currentStepRange = axis.stepRanges[static_cast<std::size_t>(n - 1)];
}

} // namespace zavo
