#include "params/gui/param_editing_host.h"

namespace zavo {

ParamEditingHost::ParamEditingHost(QObject* form, ParamBuffers& buffers, UndoHistory& history)
    : QObject(form), editing_(buffers, history) {
    setObjectName(QLatin1String(kObjectName));
}

ParamEditingHost* ParamEditingHost::Of(const QObject* form) {
    return form == nullptr
               ? nullptr
               : form->findChild<ParamEditingHost*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
}

} // namespace zavo
