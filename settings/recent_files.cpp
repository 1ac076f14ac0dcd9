/*
 * Keeps the recently used parameter files in fixed arrays of paths and their menu captions, with a
 * count of the entries in use. Every change to an entry remakes its caption at once, so captions
 * follow their entries and indexes. Add inserts or moves a path to the front; SetEntry and
 * SetCountFromEntries restore the list from saved settings.
 */
#include "settings/recent_files.h"

#include <algorithm>

#include "settings/ini_document.h"

namespace zavo {

namespace {

// Cuts a UTF-8 text to at most `max` bytes without splitting a character.
std::string_view CutUtf8(std::string_view text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

} // namespace

bool IsStorableRecentPath(std::string_view path) {
    return !path.empty() && path.size() <= RecentFiles::kMaxPath && IsStorableIniValue(path);
}

RecentFiles::RecentFiles() {
    for (int i = 0; i < kEntries; ++i) captions_[static_cast<std::size_t>(i)] = MakeCaption(i, {});
}

std::string RecentFiles::MakeCaption(int index, std::string_view entry) {
    std::size_t slash = entry.rfind('\\');
    if (slash == std::string_view::npos) slash = entry.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
    // An empty entry yields "<index> " with a trailing blank.
    std::string caption = std::to_string(index) + " " + std::string(name);
    caption = std::string(CutUtf8(caption, kMaxCaption));
    // Searched after the length cut, so only a dot still inside the cut caption counts; a caption
    // without a dot is kept as it is.
    const std::size_t dot = caption.rfind('.');
    if (dot != std::string::npos) caption.resize(dot);
    return caption;
}

RecentFiles::AddResult RecentFiles::Add(std::string_view path) {
    if (path.empty()) return AddResult::Empty;
    if (path.size() > kMaxPath) return AddResult::TooLong;
    if (!IsStorableIniValue(path)) return AddResult::Unstorable;

    int from = -1;
    for (int i = 0; i < count_; ++i) {
        if (entries_[static_cast<std::size_t>(i)] == path) {
            from = i;
            break;
        }
    }
    const bool found = from >= 0;
    if (!found) {
        // Example: a full list keeps count at 10 and sets from = 9, so the shift below overwrites
        // entry 9, the oldest.
        count_ = std::min(count_ + 1, kEntries);
        from = count_ - 1; // a full list drops its oldest entry
    }
    // Shifting from the back moves each entry before its slot is overwritten; each moved entry's
    // caption is remade because its number changes, and entries after from are untouched.
    for (int k = from; k >= 1; --k) {
        const auto i = static_cast<std::size_t>(k);
        entries_[i] = std::move(entries_[i - 1]);
        captions_[i] = MakeCaption(k, entries_[i]);
    }
    entries_[0] = std::string(path);
    captions_[0] = MakeCaption(0, entries_[0]);
    return found ? AddResult::MovedToFront : AddResult::Added;
}

void RecentFiles::SetEntry(int index, std::string_view path) {
    if (index < 0 || index >= kEntries) return;
    const auto i = static_cast<std::size_t>(index);
    entries_[i] = IsStorableRecentPath(path) ? std::string(path) : std::string();
    captions_[i] = MakeCaption(index, entries_[i]);
}

void RecentFiles::SetCountFromEntries() {
    count_ = 0;
    for (int i = 0; i < kEntries; ++i) {
        // Keeps the last non-empty index, so empty gaps below it are counted.
        if (!entries_[static_cast<std::size_t>(i)].empty()) count_ = i + 1;
    }
}

std::optional<std::string> RecentFiles::PathForItem(int item) const {
    if (item < 1 || item > kMenuItems) return std::nullopt;
    // Item k maps straight to entry k, since entry 0 is the current file and never appears as a
    // menu item.
    return entries_[static_cast<std::size_t>(item)];
}

} // namespace zavo
