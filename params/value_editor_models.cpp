/*
 * Each editor keeps a text and an UpDownModel. The decimal editor updates its position as text is
 * typed, while the integer editor does so only when Step or Position reads the text back. Both
 * clamp through the model.
 */
#include "params/value_editor_models.h"

#include <algorithm>

#include "params/editor_text.h"

namespace zavo {

DecimalEditorModel::DecimalEditorModel(int minimum, int maximum, int divisor, int increment)
    : upDown_(minimum, maximum, increment), divisor_(std::max(1, divisor)) {
    text_ = DeciText(upDown_.position(), divisor_);
}

void DecimalEditorModel::Show(int64_t position) {
    upDown_.SetPosition(position);
    text_ = DeciText(upDown_.position(), divisor_);
}

void DecimalEditorModel::UpDownChanging(int64_t newValue) {
    Show(newValue);
}

void DecimalEditorModel::Step(StepDirection direction) {
    UpDownChanging(upDown_.StepTarget(direction));
}

bool DecimalEditorModel::TextChanged(std::string_view text) {
    // The text stays as typed even when the parsed number is clamped, so text and position can
    // differ until the next Show.
    text_ = std::string(text);
    const auto parsed = ParseDeciText(text, divisor_);
    if (!parsed) return false;
    const int before = upDown_.position();
    upDown_.SetPosition(*parsed);
    return upDown_.position() != before;
}

IntegerEditorModel::IntegerEditorModel(int minimum, int maximum, int increment)
    : upDown_(minimum, maximum, increment) {
    text_ = IntegerText(upDown_.position());
}

void IntegerEditorModel::Show(int64_t position) {
    upDown_.SetPosition(position);
    text_ = IntegerText(upDown_.position());
}

void IntegerEditorModel::ShowOff() {
    text_ = std::string(kOffText);
}

void IntegerEditorModel::SyncFromText() {
    if (const auto parsed = ParseIntegerText(text_)) upDown_.SetPosition(*parsed);
}

void IntegerEditorModel::Step(StepDirection direction) {
    // Reading the text first makes a typed number the base of the step.
    SyncFromText();
    Show(upDown_.StepTarget(direction));
}

int IntegerEditorModel::Position() {
    SyncFromText();
    return upDown_.position();
}

bool IntegerEditorModel::ApplyOffRule() {
    // Only the exact text "0" applies; any other spelling of zero is left alone.
    if (text_ != "0") return false;
    upDown_.SetPosition(0);
    text_ = std::string(kOffText);
    return true;
}

} // namespace zavo
