/*
 * Tests for RecentFiles, a newest-first list of at most kEntries paths, each with a menu caption.
 * Add puts a new path first or moves a known one to the front, and refuses paths it cannot keep.
 * SetEntry and SetCountFromEntries rebuild the list from stored values. MakeCaption turns an index
 * and a path into "index name". ItemVisible, HistoryEndVisible and PathForItem decide what the
 * menu shows and opens. The captions are kept in step with the entries after every change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/recent_files.h"

namespace zavo {
namespace {

// Collects only the entries below Count.
std::vector<std::string> EntriesOf(const RecentFiles& r) {
    std::vector<std::string> out;
    for (int i = 0; i < r.Count(); ++i) out.push_back(r.Entry(i));
    return out;
}

// Checks every slot up to kEntries, including empty ones past Count.
void ExpectCaptionsMatchEntries(const RecentFiles& r) {
    for (int i = 0; i < RecentFiles::kEntries; ++i)
        EXPECT_EQ(r.Caption(i), RecentFiles::MakeCaption(i, r.Entry(i))) << i;
}

// The caption is the index, a blank, and the part after the last backslash (or, if there is none,
// the last slash) with everything from its last dot removed. "dir\\sub/x.ign" finds the backslash
// and keeps "sub/x". ".hidden" loses everything after "6 ". A dot in a folder name, as in "u.v",
// is never reached.
TEST(RecentFilesCaption, TakesTheNameWithoutItsExtension) {
    struct Case {
        int index;
        std::string entry;
        std::string expected;
    };
    const Case cases[] = {
        {0, "C:\\data\\engine.ign", "0 engine"},
        {3, "/home/u/a.b.c.ign", "3 a.b.c"},
        {1, "/home/u/noext", "1 noext"},
        {2, "", "2 "},
        {4, "plain.ign", "4 plain"},
        {5, "dir\\sub/x.ign", "5 sub/x"}, // a backslash is looked for first
        {6, "/home/u/.hidden", "6 "},
        {7, "/home/u.v/file", "7 file"},
        {8, "/home/u/", "8 "},
        {9, "/tmp/Čeština.ign", "9 Čeština"},
    };
    for (const auto& c : cases) EXPECT_EQ(RecentFiles::MakeCaption(c.index, c.entry), c.expected) << c.entry;
}

// The caption is cut to kMaxCaption bytes before the extension is removed, so for the
// 200-character name ".ign" is already gone and only n's remain.
TEST(RecentFilesCaption, IsCutToItsLimitBeforeTheExtensionGoes) {
    const std::string longName(200, 'n');
    const std::string caption = RecentFiles::MakeCaption(1, "/x/" + longName + ".ign");
    EXPECT_EQ(caption, "1 " + std::string(RecentFiles::kMaxCaption - 2, 'n'));
    // A cut never splits a character: 2 + 62 * 2 = 126 bytes fit, the 63rd "č" would end at 128.
    std::string czech;
    for (int i = 0; i < 100; ++i) czech += "č";
    const std::string cz = RecentFiles::MakeCaption(1, czech);
    EXPECT_EQ(cz.size(), 126u);
    EXPECT_EQ(cz, "1 " + czech.substr(0, 124));
    // After the cut, the last dot still goes.
    EXPECT_EQ(RecentFiles::MakeCaption(1, "a.b" + std::string(200, 'x')), "1 a");
}

// The first six adds are all new, so they end up in reverse order of adding.
TEST(RecentFiles, AddPutsNewFilesFirstAndMovesKnownOnes) {
    RecentFiles r;
    for (const char* p : {"/a.ign", "/b.ign", "/c.ign", "/d.ign", "/e.ign", "/f.ign"})
        EXPECT_EQ(r.Add(p), RecentFiles::AddResult::Added);
    EXPECT_EQ(EntriesOf(r),
              (std::vector<std::string>{"/f.ign", "/e.ign", "/d.ign", "/c.ign", "/b.ign", "/a.ign"}));

    // Entry 4 moves to the front, entries 0..3 shift down, the count stays.
    EXPECT_EQ(r.Add("/b.ign"), RecentFiles::AddResult::MovedToFront);
    EXPECT_EQ(EntriesOf(r),
              (std::vector<std::string>{"/b.ign", "/f.ign", "/e.ign", "/d.ign", "/c.ign", "/a.ign"}));
    ExpectCaptionsMatchEntries(r);

    // The current file again changes nothing.
    EXPECT_EQ(r.Add("/b.ign"), RecentFiles::AddResult::MovedToFront);
    EXPECT_EQ(r.Count(), 6);
    EXPECT_EQ(r.Entry(0), "/b.ign");
    EXPECT_EQ(r.Entry(1), "/f.ign");

    // Byte-wise comparison: another case is another file.
    EXPECT_EQ(r.Add("/B.ign"), RecentFiles::AddResult::Added);
    EXPECT_EQ(r.Count(), 7);
}

// With ten entries, the 11th add drops "/f0.ign" from the end.
TEST(RecentFiles, AnEleventhFileDropsTheOldest) {
    RecentFiles r;
    for (int i = 0; i < 11; ++i) r.Add("/f" + std::to_string(i) + ".ign");
    EXPECT_EQ(r.Count(), 10);
    EXPECT_EQ(r.Entry(0), "/f10.ign");
    EXPECT_EQ(r.Entry(9), "/f1.ign");
    EXPECT_EQ(r.Caption(9), "9 f1");
    ExpectCaptionsMatchEntries(r);
    // Moving the oldest to the front in a full list.
    r.Add("/f1.ign");
    EXPECT_EQ(r.Entry(0), "/f1.ign");
    EXPECT_EQ(r.Entry(9), "/f2.ign");
    EXPECT_EQ(r.Count(), 10);
}

// Add refuses an empty path and a path of kMaxPath bytes or more (here kMaxPath + 1). It also
// refuses a line break, a NUL or a trailing blank, which the settings file could not hold
// unchanged. Refusals leave the list as it was, while a path of kMaxPath - 1 bytes is accepted.
TEST(RecentFiles, RefusesPathsThatCannotBeKept) {
    RecentFiles r;
    r.Add("/keep.ign");
    const std::pair<std::string, RecentFiles::AddResult> refused[] = {
        {"", RecentFiles::AddResult::Empty},
        {"/" + std::string(RecentFiles::kMaxPath, 'x'), RecentFiles::AddResult::TooLong},
        {"/a\nMenuHistory01=/evil", RecentFiles::AddResult::Unstorable},
        {std::string("/a\0b", 4), RecentFiles::AddResult::Unstorable},
        {"/trailing ", RecentFiles::AddResult::Unstorable},
    };
    for (const auto& [path, why] : refused) EXPECT_EQ(r.Add(path), why) << path;
    EXPECT_EQ(EntriesOf(r), std::vector<std::string>{"/keep.ign"});
    const std::string longest = "/" + std::string(RecentFiles::kMaxPath - 1, 'y');
    EXPECT_EQ(r.Add(longest), RecentFiles::AddResult::Added);
    EXPECT_EQ(r.Entry(0), longest);
}

// SetCountFromEntries makes the count one more than the last non-empty slot. Empty slots below it
// stay, with a caption of just the index, and are shown.
TEST(RecentFiles, CountFromEntriesKeepsEmptyEntriesBelowTheLast) {
    RecentFiles r;
    r.SetEntry(0, "/zero.ign");
    r.SetEntry(5, "/five.ign");
    r.SetCountFromEntries();
    EXPECT_EQ(r.Count(), 6);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(r.Entry(k), "");
        EXPECT_EQ(r.Caption(k), std::to_string(k) + " ");
        EXPECT_TRUE(r.ItemVisible(k));
    }
    EXPECT_EQ(r.Caption(5), "5 five");
    EXPECT_FALSE(r.ItemVisible(6));

    // An entry with a line break and indexes outside 0..9 are not stored, so the count stays 0.
    RecentFiles none;
    none.SetEntry(3, "/bad\nline");
    none.SetEntry(-1, "/x");
    none.SetEntry(10, "/x");
    none.SetCountFromEntries();
    EXPECT_EQ(none.Count(), 0);
}

// Only items 1 to Count - 1 are shown, because item 0, the newest file, never is. Two files show
// one item, and twelve files are capped at ten, showing nine. The history end item is shown once
// any item is.
TEST(RecentFiles, MenuShowsItemsBelowTheCount) {
    struct Case {
        int files;
        int visibleItems;
        bool end;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {2, 1, true},
                          {5, 4, true},  {10, 9, true}, {12, 9, true}};
    for (const auto& c : cases) {
        RecentFiles r;
        for (int i = 0; i < c.files; ++i) r.Add("/f" + std::to_string(i));
        int visible = 0;
        for (int k = 0; k <= 10; ++k) visible += r.ItemVisible(k) ? 1 : 0;
        EXPECT_EQ(visible, c.visibleItems) << c.files;
        EXPECT_EQ(r.HistoryEndVisible(), c.end) << c.files;
    }
}

// Items 1 to 9 give their entry, and an empty slot gives "" rather than nullopt. Items 0, 10 and
// -1 give nullopt.
TEST(RecentFiles, MenuItemsOpenTheirEntries) {
    RecentFiles r;
    for (const char* p : {"/a", "/b", "/c"}) r.Add(p);
    EXPECT_EQ(r.PathForItem(1), "/b");
    EXPECT_EQ(r.PathForItem(2), "/a");
    EXPECT_EQ(r.PathForItem(9), "");
    EXPECT_FALSE(r.PathForItem(0).has_value());
    EXPECT_FALSE(r.PathForItem(10).has_value());
    EXPECT_FALSE(r.PathForItem(-1).has_value());
}

} // namespace
} // namespace zavo
