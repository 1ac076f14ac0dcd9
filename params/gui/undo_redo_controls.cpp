#include "params/gui/undo_redo_controls.h"

#include <QAbstractButton>
#include <QAction>

#include "params/param_editing.h"

namespace zavo {

UndoRedoControls::UndoRedoControls(QObject* form, ParamEditing& editing) : QObject(form), editing_(editing) {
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
