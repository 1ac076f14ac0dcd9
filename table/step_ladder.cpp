#include "table/step_ladder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zavo {

namespace {

constexpr int kRoundTo = 10;    // ladder values are rounded to tens
constexpr int kRoundOffset = 5; // half of that
constexpr int kPercentDivisor = 100;
constexpr int kPercentHalf = 50;

std::array<float, kLadderSize> BuildLadder() {
    std::array<float, kLadderSize> t{};
    double v = kLadderStart;
    for (float& rung : t) {
        rung = static_cast<float>(v);
        v *= kLadderFactor;
    }
    return t;
}

// The change along the ladder, or nothing when the value lies outside the ladder's range.
bool LadderChange(int value, int step, int& change) {
    const auto& t = StepLadder();
    const int64_t d = value < 0 ? -int64_t{value} : int64_t{value};
    const double dd = static_cast<double>(d);
    if (dd < t[0] || dd >= t[kLadderSize - 1]) return false;
    int i = 1;
    while (i < kLadderSize &&
           !(t[static_cast<std::size_t>(i - 1)] <= dd && dd < t[static_cast<std::size_t>(i)]))
        ++i;
    const int s = value >= 0 ? step : -step;
    if (i - 1 + s < 0 || i + s >= kLadderSize) return false;
    const double lo = t[static_cast<std::size_t>(i - 1)], hi = t[static_cast<std::size_t>(i)];
    const double f = (dd - lo) / (hi - lo);
    const double moved =
        (1 - f) * t[static_cast<std::size_t>(i - 1 + s)] + f * t[static_cast<std::size_t>(i + s)];
    const int64_t m =
        static_cast<int64_t>(std::trunc(std::trunc(moved + kRoundOffset) / kRoundTo)) * kRoundTo;
    const int64_t c = value >= 0 ? m - d : d - m;
    change = static_cast<int>(c);
    return true;
}

} // namespace

const std::array<float, kLadderSize>& StepLadder() {
    static const std::array<float, kLadderSize> ladder = BuildLadder();
    return ladder;
}

int StepFor(const CSheet& sheet, int column, int row, int step) {
    if (step == 0) return 0;
    const int value = sheet.Cell(column, row);
    if (sheet.flags & SF_LOG_STEP) {
        int change = 0;
        if (LadderChange(value, step, change)) {
            // Rounding to tens can leave small values where they are, or even move them against the
            // key (101 + 1 % rounds to 100): a step always moves at least one unit the chosen way.
            if (step > 0 && change < 1) change = 1;
            if (step < 0 && change > -1) change = -1;
            return change;
        }
        return step; // outside the ladder: one raw unit
    }
    if ((sheet.flags & SF_PERCENT_OF_BASE) && !sheet.resampledBase.empty() && sheet.showPercent == 0) {
        const int64_t b = sheet.resampledBase[static_cast<std::size_t>(CellIndex(column, row))];
        const int64_t k = ((step < 0) != (b < 0)) ? -kPercentHalf : kPercentHalf;
        int64_t change = (step * b + k) / kPercentDivisor;
        if (change == 0) change = step > 0 ? 1 : -1;
        return static_cast<int>(change);
    }
    return step;
}

} // namespace zavo
