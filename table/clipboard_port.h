#pragma once
// The clipboard as the table editor sees it: plain text and the table text (the format registered as
// "CF_MARVOLAN_SHEET"). The widget connects the system clipboard; tests use the memory one.
#include <optional>
#include <string>

namespace zavo {

inline constexpr char kSheetClipboardFormat[] = "CF_MARVOLAN_SHEET";
// Texts are built without a size limit (a full table of long values is larger than the 9000 bytes
// the older program reserved); reading stops after this many bytes so that a hostile clipboard cannot
// make a paste run for long.
inline constexpr std::size_t kClipboardReadLimit = 1u << 20;

struct ClipboardContent {
    bool hasText = false;
    std::string text;
    bool hasTable = false;
    std::string table;
};

class ClipboardPort {
  public:
    virtual ~ClipboardPort() = default;
    // What the clipboard holds; nothing when it cannot be opened.
    virtual std::optional<ClipboardContent> Read() = 0;
    // Replaces the clipboard's content with the texts present in `content` in one opening; false when
    // it cannot be opened.
    virtual bool Write(const ClipboardContent& content) = 0;
};

class MemoryClipboard : public ClipboardPort {
  public:
    ClipboardContent content;
    bool available = true; // false plays a clipboard that cannot be opened
    int writes = 0;

    std::optional<ClipboardContent> Read() override {
        if (!available) return std::nullopt;
        return content;
    }
    bool Write(const ClipboardContent& c) override {
        if (!available) return false;
        content = c;
        ++writes;
        return true;
    }
};

} // namespace zavo
