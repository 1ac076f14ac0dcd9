/*
 * Holds the integer curve rules the unit follows, in one place for the model and the tool.
 */
#include "params/unit_curve_rule.h"

namespace zavo {

int InterpolateCurve(const int* axis, const int* values, int count, int x) {
    if (count <= 0) return 0;
    if (x <= axis[0]) return values[0];
    for (int j = 1; j < count; ++j) {
        if (x > axis[j]) continue;
        const int span = axis[j] - axis[j - 1];
        if (span <= 0) return values[j];
        // With axis {0, 100}, values {50, 0} and x 30, the rise is -1500 / 100 = -15, giving 35.
        const long long rise = static_cast<long long>(values[j] - values[j - 1]) * (x - axis[j - 1]);
        return values[j - 1] + static_cast<int>(rise / span);
    }
    return values[count - 1];
}

int AfrTimes10(int lambda1000, int afrCoef100) {
    return static_cast<int>(static_cast<long long>(lambda1000) * afrCoef100 / 10000);
}

} // namespace zavo
