/*
 * Keeps one ParamEditing per form, held as a direct child object named kObjectName, which Of looks
 * up and Ensure makes on demand.
 */
#include "params/gui/param_editing_host.h"

namespace zavo {

ParamEditingHost::ParamEditingHost(QObject* form, ParamBuffers& buffers, UndoHistory& history)
    : QObject(form), editing_(buffers, history) {
    setObjectName(QLatin1String(kObjectName));
}

ParamEditingHost* ParamEditingHost::Of(const QObject* form) {
    // Only direct children are searched, so a host placed under some other widget of the form is
    // not found.
    return form == nullptr
               ? nullptr
               : form->findChild<ParamEditingHost*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
}

ParamEditingHost* ParamEditingHost::Ensure(QObject* form, ParamBuffers& buffers, UndoHistory& history) {
    if (ParamEditingHost* host = Of(form)) return host;
    return new ParamEditingHost(form, buffers, history);
}

} // namespace zavo
