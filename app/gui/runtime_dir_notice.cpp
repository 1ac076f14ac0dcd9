/*
 * Installs a Qt message handler that drops warnings starting with the missing XDG_RUNTIME_DIR
 * notice and passes every other message to the handler it replaced.
 */
#include "app/gui/runtime_dir_notice.h"

#include <QString>
#include <QtGlobal>

namespace zavo {

namespace {

QtMessageHandler previousHandler = nullptr;

void DropRuntimeDirNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

} // namespace

void SilenceRuntimeDirNotice() {
    const QtMessageHandler current = qInstallMessageHandler(DropRuntimeDirNotice);
    // A repeat call gets our own filter back; storing it would make the filter call itself without
    // end.
    if (current != DropRuntimeDirNotice) previousHandler = current;
}

} // namespace zavo
