#include "params/gui/undo_redo_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include "params/param_editing.h"

namespace zavo {

UndoRedoControls::UndoRedoControls(QObject* form, ParamEditing& editing)
    : QObject(form), form_(form), editing_(editing) {
    auto bind = [this, form](const char* button, const char* action, void (UndoRedoControls::*command)(),
                             std::vector<QAbstractButton*>& buttons, std::vector<QAction*>& actions) {
        for (auto* b : form->findChildren<QAbstractButton*>(QLatin1String(button))) {
            connect(b, &QAbstractButton::clicked, this, command);
            buttons.push_back(b);
        }
        for (auto* a : form->findChildren<QAction*>(QLatin1String(action))) {
            connect(a, &QAction::triggered, this, command);
            actions.push_back(a);
        }
    };
    bind("SpeedButtonZpet", "MenuZpet", &UndoRedoControls::Undo, undoButtons_, undoActions_);
    bind("SpeedButtonZnovu", "MenuZnovu", &UndoRedoControls::Redo, redoButtons_, redoActions_);
    Update();
    // Every widget of the window: an edit box asks for Ctrl+Z through a shortcut override, which the
    // filter turns down so that the menu entry gets the key.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool UndoRedoControls::IsHistoryShortcut(const QObject* watched, const QEvent* event) const {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr || widget->window() != form_) return false;
    const QKeySequence pressed(static_cast<const QKeyEvent*>(event)->keyCombination());
    auto matches = [&pressed](const std::vector<QAction*>& actions) {
        for (const QAction* action : actions)
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return true;
        return false;
    };
    return matches(undoActions_) || matches(redoActions_);
}

bool UndoRedoControls::eventFilter(QObject* watched, QEvent* event) {
    if (!IsHistoryShortcut(watched, event)) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore(); // not the widget's: the window's shortcut fires
        return true;
    }
    // A key press arrives only when the entry is disabled (nothing to undo): the edit box does not get it
    // either, so Ctrl+Z never means two different things.
    return true;
}

void UndoRedoControls::Undo() {
    editing_.Undo();
    Update();
}

void UndoRedoControls::Redo() {
    editing_.Redo();
    Update();
}

void UndoRedoControls::Update() {
    const bool canUndo = editing_.CanUndo();
    const bool canRedo = editing_.CanRedo();
    for (auto* b : undoButtons_) b->setEnabled(canUndo);
    for (auto* a : undoActions_) a->setEnabled(canUndo);
    for (auto* b : redoButtons_) b->setEnabled(canRedo);
    for (auto* a : redoActions_) a->setEnabled(canRedo);
}

} // namespace zavo
