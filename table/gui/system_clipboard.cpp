/*
 * Moves the table editor's clipboard content between ClipboardContent and the Qt clipboard. Read
 * gathers plain text and the table text under SheetMimeType(), and Limited cuts each to
 * kClipboardReadLimit bytes and at its first zero byte. Write packs both into one QMimeData, so
 * they replace the clipboard together. Every entry point first asks Clipboard(), which yields null
 * while no QGuiApplication exists, and then reports nothing or false.
 */
#include "table/gui/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zavo {

namespace {

QClipboard* Clipboard() {
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

// Keeps at most kClipboardReadLimit bytes. With cutAtZero, a zero byte inside that span ends the
// text earlier: 10 bytes with a zero at index 4 give 4 bytes.
std::string Limited(const QByteArray& bytes, bool cutAtZero) {
    qsizetype size = std::min<qsizetype>(bytes.size(), static_cast<qsizetype>(kClipboardReadLimit));
    if (cutAtZero) {
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0 && zero < size) size = zero;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(size));
}

} // namespace

QString SheetMimeType() {
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"")
        .arg(QLatin1String(kSheetClipboardFormat));
}

std::optional<ClipboardContent> SystemClipboard::Read() {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    ClipboardContent content;
    // A clipboard without data gives empty content, not nullopt; nullopt comes only from the
    // missing clipboard above.
    if (!data) return content;
    if (data->hasText()) {
        content.hasText = true;
        content.text = Limited(data->text().toUtf8(), true);
    }
    const QString table = SheetMimeType();
    if (data->hasFormat(table)) {
        content.hasTable = true;
        content.table = Limited(data->data(table), true);
    }
    return content;
}

bool SystemClipboard::Write(const ClipboardContent& content) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    if (content.hasText)
        data->setText(QString::fromUtf8(content.text.data(), static_cast<qsizetype>(content.text.size())));
    if (content.hasTable) {
        QByteArray bytes(content.table.data(), static_cast<qsizetype>(content.table.size()));
        bytes.append('\0'); // a zero-terminated 8-bit string, as the registered format carries it
        data->setData(SheetMimeType(), bytes);
    }
    // The clipboard takes ownership of the mime data, so nothing here deletes it.
    clipboard->setMimeData(data);
    return true;
}

bool SystemClipboard::WriteImage(const QImage& image) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard || image.isNull()) return false;
    clipboard->setImage(image);
    return true;
}

} // namespace zavo
