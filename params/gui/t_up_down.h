#pragma once
// TUpDown: the up/down button of a value editor, two small arrow buttons with a position held within
// minimum..maximum and an increment. A click (or a held button, repeating) first announces the
// position it is about to take (Changing), then moves there and reports the click (Click).
//
// With a buddy edit it is the integer editor's button: it reads the buddy's text before every step
// and whenever its position is asked for, and writes the new position into the buddy ("%i").
#include <QWidget>

#include "params/up_down_model.h"

class QLineEdit;
class QToolButton;

namespace zavo {

class TUpDown : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 21;
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 60;

    explicit TUpDown(QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum) { model_.SetRange(minimum, maximum); }
    void SetIncrement(int increment) { model_.SetIncrement(increment); }
    // The position (held within the range); with a buddy the buddy shows it.
    void SetPosition(int64_t position);
    // The position; with a buddy, its text when it reads as a whole number (held within the range).
    int Position();

    int Min() const { return model_.minimum(); }
    int Max() const { return model_.maximum(); }
    int Increment() const { return model_.increment(); }

    // The integer editor's edit. Up and Down keys in the buddy step like the arrows.
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const { return buddy_; }
    // A widget whose Up and Down keys step like the arrows (the buddy, or a decimal editor's edit).
    void SetKeySource(QWidget* source);

    // One click in `direction`, as the arrow buttons make it.
    void Step(StepDirection direction);

  signals:
    // About to move to `newValue` (held within the range).
    void Changing(int newValue);
    // Moved after a click.
    void Click(zavo::StepDirection direction);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The decimal up/down updates its own edit here.
    virtual void OnChanging(int newValue) { (void)newValue; }

    UpDownModel model_;

  private:
    void SyncFromBuddy();

    QLineEdit* buddy_ = nullptr;
    QWidget* keySource_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

} // namespace zavo
