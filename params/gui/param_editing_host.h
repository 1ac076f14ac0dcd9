#pragma once
// The window's one ParamEditing (the pending commit, the commit flow, undo and redo), kept as a child
// object of the main window named "ParamEditing", so that every part of the window that has parameter
// controls (the parameter page, the bar-graph group, the check boxes, undo/redo) finds the same one.
#include <QObject>
#include <memory>

#include "params/param_editing.h"

namespace zavo {

class ParamEditingHost : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* kObjectName = "ParamEditing";

    ParamEditingHost(QObject* form, ParamBuffers& buffers, UndoHistory& history);
    ParamEditing& editing() { return editing_; }

    // The host of `form`, or none before it was made.
    static ParamEditingHost* Of(const QObject* form);
    // The host of `form`, made on the first call (the part of the window built first makes it).
    static ParamEditingHost* Ensure(QObject* form, ParamBuffers& buffers, UndoHistory& history);

  private:
    ParamEditing editing_;
};

} // namespace zavo
