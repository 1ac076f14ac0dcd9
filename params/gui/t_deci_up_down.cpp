/*
 * Keeps the two halves of a decimal editor in step. The up/down holds an integer position in
 * stored units and writes it to its edit as that position over the divisor. Text the user types is
 * parsed back into the position. Each side raises its own updating flag while it writes into the
 * other, so neither feeds the write back.
 */
#include "params/gui/t_deci_up_down.h"

#include <algorithm>

#include "params/editor_text.h"

namespace zavo {

TDeciUpDown::TDeciUpDown(QWidget* parent) : TUpDown(parent) {}

void TDeciUpDown::SetDivisor(int divisor) {
    // A divisor below 1 becomes 1, so DeciText and ParseDeciText always get a divisor of at least
    // 1.
    divisor_ = std::max(1, divisor);
}

void TDeciUpDown::Show(int64_t position) {
    model_.SetPosition(position);
    if (edit_ != nullptr) edit_->ShowText(QString::fromStdString(DeciText(model_.position(), divisor_)));
}

void TDeciUpDown::OnChanging(int newValue) {
    if (updating || edit_ == nullptr) return;
    // A decimal editor has no buddy, so TUpDown::SetPosition writes no text for it. A step's
    // target reaches the edit only here, clamped to the range.
    edit_->ShowText(QString::fromStdString(DeciText(model_.Clamp(newValue), divisor_)));
}

TDeciEdit::TDeciEdit(QWidget* parent) : ParamEdit(parent) {
    // textEdited: only what the user types, never what the program writes.
    connect(this, &QLineEdit::textEdited, this, &TDeciEdit::Changed);
}

void TDeciEdit::ShowText(const QString& text) {
    updating = true;
    // Skipping an unchanged text leaves the cursor and selection where the user had them.
    if (this->text() != text) setText(text);
    updating = false;
}

void TDeciEdit::Changed(const QString& text) {
    if (updating || upDown_ == nullptr) return;
    const auto position = ParseDeciText(text.toStdString(), upDown_->Divisor());
    if (!position) return; // text that does not read as a number changes nothing
    upDown_->updating = true;
    upDown_->model_.SetPosition(*position);
    upDown_->updating = false;
}

void LinkDecimalEditor(TDeciEdit* edit, TDeciUpDown* upDown) {
    edit->SetUpDown(upDown);
    upDown->SetEdit(edit);
    upDown->SetKeySource(edit);
}

} // namespace zavo
