#pragma once
// The list of the ten parameter files used last. Entry 0 is the current file, entries 1..9 the older
// files, newest first; the File menu shows entries 1..9 as the items MenuHistory1..MenuHistory9.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zavo {

class RecentFiles {
  public:
    static constexpr int kEntries = 10;
    static constexpr int kMenuItems = 9;            // MenuHistory1..MenuHistory9 show entries 1..9
    static constexpr std::size_t kMaxPath = 255;    // longest entry, in bytes
    static constexpr std::size_t kMaxCaption = 127; // longest menu caption, in bytes

    // Every caption is made from the start, so an empty entry shows its bare number.
    RecentFiles();

    // Why Add refused a path; the list is unchanged then.
    enum class AddResult { Added, MovedToFront, Empty, TooLong, Unstorable };

    // Puts `path` into entry 0: an entry equal to it (byte for byte) moves to the front, otherwise the
    // others move down by one and a full list drops its oldest entry. Refuses an empty path, one
    // longer than kMaxPath and one holding a line break or NUL (it could not be saved).
    AddResult Add(std::string_view path);

    // Restores entry i as read from the settings (entries that cannot be stored become empty) and
    // remakes its caption. Call SetCountFromEntries after all entries are set.
    void SetEntry(int index, std::string_view path);
    // Count = one more than the index of the last non-empty entry; empty entries below it stay.
    void SetCountFromEntries();

    int Count() const { return count_; }
    const std::string& Entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
    const std::string& Caption(int index) const { return captions_.at(static_cast<std::size_t>(index)); }

    // Menu item k (1..9) is visible exactly when k < Count(); the closing separator MenuHistoryEnd
    // when Count() > 1.
    bool ItemVisible(int item) const { return item >= 1 && item <= kMenuItems && item < count_; }
    bool HistoryEndVisible() const { return count_ > 1; }

    // The file of menu item k (1..9); nullopt for anything else.
    std::optional<std::string> PathForItem(int item) const;

    // The caption of an entry: the name after the last '\' (or else the last '/'), formatted as
    // "<index> <name>", cut to kMaxCaption bytes, then cut at its last '.' (the extension goes).
    static std::string MakeCaption(int index, std::string_view entry);

  private:
    std::array<std::string, kEntries> entries_;
    std::array<std::string, kEntries> captions_;
    int count_ = 0;
};

// Whether a path can be an entry of the list.
bool IsStorableRecentPath(std::string_view path);

} // namespace zavo
