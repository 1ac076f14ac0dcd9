#pragma once
// The up/down button of a value editor as a model: a position held within minimum..maximum and the
// step of one click. Every position that reaches it, from the image, a click or typed text, is held
// within the range, so the editor never reports a value the field cannot take.
#include <cstdint>

namespace zavo {

enum class StepDirection { Down = -1, Up = 1 };

class UpDownModel {
  public:
    UpDownModel() = default;
    UpDownModel(int minimum, int maximum, int increment);

    // A reversed range is taken in order; an increment below 1 counts as 1.
    void SetRange(int minimum, int maximum);
    void SetIncrement(int increment);
    // The position, held within the range (any 64-bit value is safe).
    void SetPosition(int64_t position);

    int64_t Clamp(int64_t value) const;
    // Where one click in `direction` leads (held within the range).
    int StepTarget(StepDirection direction) const;

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int increment() const { return increment_; }
    int position() const { return position_; }

  private:
    int minimum_ = 0;
    int maximum_ = 100;
    int increment_ = 1;
    int position_ = 0;
};

} // namespace zavo
