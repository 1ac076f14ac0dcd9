#pragma once
// Input for the widget tests without a real keyboard: typed characters, Enter, leaving an edit, and a
// parameter-editing object whose timer ticks the test steps.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include "gui_test_support.h"
#include "params/param_buffers.h"
#include "params/param_editing.h"
#include "params/undo_history.h"

namespace zavo::test {

// A base of fixtures whose members are widgets: the application exists before them.
struct WithApp {
    WithApp() { App(); }
};

// Types `text` into `widget` key by key, as a user would (the edit reports textEdited for each).
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// Replaces what the edit holds with `text`, as selecting all and typing does.
inline void Retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    Type(edit, text);
}

inline void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The focus leaves `widget` for another control of the window (the Tab key, a click elsewhere).
inline void LeaveFocus(QWidget* widget, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(widget, &out);
}

// Clicks an arrow of an up/down ("Up" or "Down").
inline void ClickArrow(QWidget* upDown, const char* arrow) {
    upDown->findChild<QToolButton*>(QLatin1String(arrow))->click();
}

// A ParamEditing over its own buffers and history, with a tick the test sets and a count of the
// programmings it asked for.
struct EditingRig {
    EditingRig() : editing(buffers, history) {
        buffers.New();
        ParamEditing::Hooks hooks;
        hooks.uiTick = [this] { return tick; };
        hooks.startProgramming = [this] {
            ++programmings;
            return true;
        };
        editing.SetHooks(hooks);
    }
    void Tick() {
        ++tick;
        editing.Tick();
    }

    ParamBuffers buffers;
    UndoHistory history;
    ParamEditing editing;
    int64_t tick = 0;
    int programmings = 0;
};

} // namespace zavo::test
