#pragma once
// Undo and Redo in the window: the tool buttons SpeedButtonZpet and SpeedButtonZnovu and the Tools
// menu entries MenuZpet and MenuZnovu, found on the form by their names, restore states of the undo
// history through the commit machinery and are enabled exactly when there is a state to go to. Their
// shortcuts (Ctrl+Z, Ctrl+Alt+Z) act on the parameter history wherever the focus is in the window: a
// value editor with the focus does not take them as its own text undo.
#include <QObject>
#include <vector>

class QAbstractButton;
class QAction;

namespace zavo {

class ParamEditing;

class UndoRedoControls : public QObject {
    Q_OBJECT
  public:
    UndoRedoControls(QObject* form, ParamEditing& editing);

    void Undo();
    void Redo();
    // Undo (button and menu entry) enabled iff there is an older state; Redo iff a newer one.
    void Update();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool IsHistoryShortcut(const QObject* watched, const QEvent* event) const;

    QObject* form_;
    ParamEditing& editing_;
    std::vector<QAbstractButton*> undoButtons_;
    std::vector<QAbstractButton*> redoButtons_;
    std::vector<QAction*> undoActions_;
    std::vector<QAction*> redoActions_;
};

} // namespace zavo
