/*
 * Holds a position with a range and a step. Every setter and the step target pass through Clamp,
 * so the position never leaves minimum..maximum.
 */
#include "params/up_down_model.h"

#include <algorithm>
#include <utility>

namespace zavo {

UpDownModel::UpDownModel(int minimum, int maximum, int increment) {
    SetRange(minimum, maximum);
    SetIncrement(increment);
    // The position starts at the ordered minimum: (10, 0, 1) starts at 0.
    SetPosition(minimum_);
}

void UpDownModel::SetRange(int minimum, int maximum) {
    if (minimum > maximum) std::swap(minimum, maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    position_ = static_cast<int>(Clamp(position_));
}

void UpDownModel::SetIncrement(int increment) {
    increment_ = std::max(1, increment);
}

void UpDownModel::SetPosition(int64_t position) {
    position_ = static_cast<int>(Clamp(position));
}

int64_t UpDownModel::Clamp(int64_t value) const {
    return std::clamp<int64_t>(value, minimum_, maximum_);
}

int UpDownModel::StepTarget(StepDirection direction) const {
    const int64_t step = direction == StepDirection::Up ? increment_ : -int64_t{increment_};
    // Adding in 64 bits keeps position + step from overflowing int before the clamp.
    return static_cast<int>(Clamp(int64_t{position_} + step));
}

} // namespace zavo
