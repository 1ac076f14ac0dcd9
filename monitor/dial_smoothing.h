#pragma once
// The dial's needle follows the live value through a small filter, so that it moves smoothly between
// the monitor blocks (which arrive a few times a second) while the dial is redrawn every tick.
namespace zavo {

inline constexpr double kDialSmoothingWeight = 8.0; // a step is followed by 1/8 per call

class DialSmoothing {
  public:
    // Feeds one raw value and returns the smoothed one. The first non-zero value is taken at once.
    double Step(double raw);
    double State() const { return state_; }

  private:
    double state_ = 0.0;
};

} // namespace zavo
