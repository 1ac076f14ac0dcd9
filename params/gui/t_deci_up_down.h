#pragma once
// TDeciUpDown and TDeciEdit: the decimal editor. The up/down holds the value as an integer position in
// stored units; the edit shows position / divisor. Each knows the other; an updating flag on each stops
// one from re-triggering the other while it writes.
#include "params/gui/param_edit.h"
#include "params/gui/t_up_down.h"

namespace zavo {

class TDeciEdit;

class TDeciUpDown : public TUpDown {
    Q_OBJECT
  public:
    explicit TDeciUpDown(QWidget* parent = nullptr);

    void SetDivisor(int divisor);
    int Divisor() const { return divisor_; }
    void SetEdit(TDeciEdit* edit) { edit_ = edit; }
    TDeciEdit* Edit() const { return edit_; }

    // Set operation (image -> control): position, and the edit shows it.
    void Show(int64_t position);

    bool updating = false;

  protected:
    void OnChanging(int newValue) override;

  private:
    friend class TDeciEdit;
    int divisor_ = 1;
    TDeciEdit* edit_ = nullptr;
};

class TDeciEdit : public ParamEdit {
    Q_OBJECT
  public:
    explicit TDeciEdit(QWidget* parent = nullptr);

    void SetUpDown(TDeciUpDown* upDown) { upDown_ = upDown; }
    TDeciUpDown* UpDown() const { return upDown_; }
    // Writes the edit text without it counting as typed.
    void ShowText(const QString& text);

    bool updating = false;

  private:
    void Changed(const QString& text);

    TDeciUpDown* upDown_ = nullptr;
};

// Links an edit and an up/down as one decimal editor.
void LinkDecimalEditor(TDeciEdit* edit, TDeciUpDown* upDown);

} // namespace zavo
