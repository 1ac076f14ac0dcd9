// zavo-cli's report: Qt's notice about a missing XDG_RUNTIME_DIR is dropped, every other message goes on
// to the handler that was there before.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "app/gui/runtime_dir_notice.h"

namespace zavo {
namespace {

QStringList* captured = nullptr;

void Capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (captured != nullptr) captured->append(message);
}

TEST(RuntimeDirNotice, OnlyTheRuntimeDirNoticeIsDropped) {
    QStringList seen;
    captured = &seen;
    const QtMessageHandler before = qInstallMessageHandler(Capture);
    SilenceRuntimeDirNotice();
    SilenceRuntimeDirNotice(); // a second call must not chain the filter to itself
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
    qWarning("QStandardPaths: wrong permissions on runtime directory /run/user/0, 0755 instead of 0700");
    qWarning("QPainter::begin: Paint device returned engine == 0, type: 3");
    qDebug("XDG_RUNTIME_DIR not set"); // not Qt's warning: kept
    qInstallMessageHandler(before);
    captured = nullptr;
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("QStandardPaths: wrong permissions on runtime directory /run/user/0, "
                                       "0755 instead of 0700"),
                        QStringLiteral("QPainter::begin: Paint device returned engine == 0, type: 3"),
                        QStringLiteral("XDG_RUNTIME_DIR not set"),
                    }));
}

} // namespace
} // namespace zavo
