#pragma once
// The table editor's clipboard on the system clipboard: plain text, and the table text under the custom
// format named after "CF_MARVOLAN_SHEET" (on Windows Qt maps this name to the registered clipboard
// format of that name, so both programs exchange tables), plus pictures of graphs.
#include <QImage>
#include <QString>

#include "table/clipboard_port.h"

namespace zavo {

// The MIME type of the table text.
QString SheetMimeType();

class SystemClipboard final : public ClipboardPort {
  public:
    // Reads at most kClipboardReadLimit bytes of each text; the table text ends at its first zero byte.
    std::optional<ClipboardContent> Read() override;
    // Plain text as text/plain, the table text zero-terminated under SheetMimeType(), in one setting.
    bool Write(const ClipboardContent& content) override;
    // A picture of a graph.
    static bool WriteImage(const QImage& image);
};

} // namespace zavo
