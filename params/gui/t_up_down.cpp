/*
 * Builds the up/down as two stacked, auto-repeating arrow buttons. It keeps the position in an
 * UpDownModel and can mirror it into a buddy line edit. Every step, whether from an arrow or from
 * an Up/Down key caught on the key source, follows one order: re-read the buddy, call OnChanging,
 * emit Changing, move the position, then emit Click.
 */
#include "params/gui/t_up_down.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "params/editor_text.h"

namespace zavo {

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus); // the edit beside it takes the keys
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto makeArrow = [this, layout](Qt::ArrowType arrow, StepDirection direction) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(kRepeatDelayMs);
        button->setAutoRepeatInterval(kRepeatIntervalMs);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, direction] { Step(direction); });
        return button;
    };
    up_ = makeArrow(Qt::UpArrow, StepDirection::Up);
    down_ = makeArrow(Qt::DownArrow, StepDirection::Down);
    up_->setObjectName(QStringLiteral("Up"));
    down_->setObjectName(QStringLiteral("Down"));
    // Read out as "plus" and "minus" in any language; the editor itself carries the field's name.
    up_->setAccessibleName(QStringLiteral("+"));
    down_->setAccessibleName(QStringLiteral("−"));
}

void TUpDown::SetPosition(int64_t position) {
    model_.SetPosition(position);
    // The buddy shows the model's position as it stands after SetPosition, so a value outside the
    // range appears clamped.
    if (buddy_ != nullptr) buddy_->setText(QString::fromStdString(IntegerText(model_.position())));
}

int TUpDown::Position() {
    SyncFromBuddy();
    return model_.position();
}

void TUpDown::SetBuddy(QLineEdit* buddy) {
    buddy_ = buddy;
    SetKeySource(buddy);
}

void TUpDown::SetKeySource(QWidget* source) {
    if (keySource_ != nullptr) keySource_->removeEventFilter(this);
    keySource_ = source;
    if (keySource_ != nullptr) keySource_->installEventFilter(this);
}

void TUpDown::SyncFromBuddy() {
    if (buddy_ == nullptr) return;
    // Text that does not read as a whole number leaves the position unchanged.
    if (const auto typed = ParseIntegerText(buddy_->text().toStdString())) model_.SetPosition(*typed);
}

void TUpDown::Step(StepDirection direction) {
    SyncFromBuddy();
    const int target = model_.StepTarget(direction);
    OnChanging(target);
    // OnChanging runs before the signal, so a decimal up/down's edit already shows the target when
    // listeners hear of it. Click comes only after SetPosition has moved there.
    emit Changing(target);
    SetPosition(target);
    emit Click(direction);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == keySource_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? StepDirection::Up : StepDirection::Down);
            // Consuming the key stops the watched edit from also acting on Up or Down.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo
