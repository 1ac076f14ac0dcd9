#include "monitor/dial_smoothing.h"

namespace zavo {

double DialSmoothing::Step(double raw) {
    // The state holds seven eighths of a running value; a state of 0 means "nothing seen yet" and is
    // primed so that the first value comes out unchanged.
    if (state_ == 0.0) state_ = (kDialSmoothingWeight - 1.0) * raw;
    state_ += raw;
    const double out = state_ / kDialSmoothingWeight;
    state_ -= out;
    return out;
}

} // namespace zavo
