#pragma once
// The two value editors of the parameter controls without their widgets, so that what they do is
// decided (and tested) here and the widgets only mirror it.
//
// A decimal editor (TDeciEdit + TDeciUpDown) holds an integer position in stored units and shows it
// divided by its divisor. An integer editor (an edit with an up/down button as its buddy) shows its
// position as a whole number in the edit itself and reads the edit whenever its position is asked
// for, as such a buddy does.
#include <cstdint>
#include <string>
#include <string_view>

#include "params/up_down_model.h"

namespace zavo {

class DecimalEditorModel {
  public:
    DecimalEditorModel(int minimum, int maximum, int divisor, int increment = 1);

    // Set operation (image -> control): the position, held within the range, and its text.
    void Show(int64_t position);
    // The up/down is about to move to `newValue` (a click or a key): held within the range, the
    // position and the edit text follow.
    void UpDownChanging(int64_t newValue);
    // One click of the up/down in `direction`.
    void Step(StepDirection direction);
    // The user changed the edit text: it is kept as typed, and when it reads as a number the position
    // becomes that number (held within the range). Text that does not read changes no position.
    // Returns whether the position changed.
    bool TextChanged(std::string_view text);

    int position() const { return upDown_.position(); }
    const std::string& text() const { return text_; }
    int divisor() const { return divisor_; }
    const UpDownModel& upDown() const { return upDown_; }

  private:
    UpDownModel upDown_;
    int divisor_ = 1;
    std::string text_;
};

class IntegerEditorModel {
  public:
    IntegerEditorModel(int minimum, int maximum, int increment);

    // Set operation: the position (held within the range) and its text "%i".
    void Show(int64_t position);
    // The edit shows "OFF" (a filter whose value is 0); the position is left as it is.
    void ShowOff();
    // The user changed the edit text (kept as typed; the position follows when the buddy is read).
    void TextChanged(std::string_view text) { text_ = std::string(text); }
    // One click: the buddy's text is read first, then the position moves by the increment and the
    // edit shows it.
    void Step(StepDirection direction);
    // The position as the up/down reports it: the edit's text when it reads as a number (held within
    // the range), else the last position.
    int Position();
    // The filter rule of every timer tick: an edit text of exactly "0" becomes "OFF" with position 0.
    // Returns true when it applied (the image byte is then set to 0).
    bool ApplyOffRule();

    const std::string& text() const { return text_; }
    const UpDownModel& upDown() const { return upDown_; }

  private:
    void SyncFromText();

    UpDownModel upDown_;
    std::string text_;
};

} // namespace zavo
