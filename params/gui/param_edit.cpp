/*
 * A line edit that emits FocusLost when the focus leaves for another control, and EnterPressed
 * after Return or Enter has moved the focus on.
 */
#include "params/gui/param_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace zavo {

ParamEdit::ParamEdit(QWidget* parent) : QLineEdit(parent) {}

void ParamEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    emit FocusLost();
}

void ParamEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the key keeps it from the base edit. The focus moves before EnterPressed, so a
        // handler already sees the next control focused.
        event->accept();
        focusNextChild();
        emit EnterPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zavo
