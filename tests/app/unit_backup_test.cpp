// The store of the units' backups: names from the unit never steer a path, identical memories are kept
// once, the files read back as written, and a folder that cannot be written is said with its reason.
#include <gtest/gtest.h>

#include <fstream>

#include "app/unit_backup.h"
#include "params/ign_file.h"
#include "params/param_defaults.h"
#include "session_harness.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;
using testing_support::FreshTempDir;

constexpr std::time_t kTime = 1765622624; // 2025-12-13T10:43:44Z

UnitBackup Backup(std::string name, uint16_t afr = 1470, std::time_t time = kTime) {
    UnitBackup b;
    b.unit = UnitIdentityText{std::move(name), 3, 1001, "010625S_"};
    b.time = time;
    LoadDefaults(b.memory);
    b.memory.SetWord(16, afr);
    b.memory.SetWord(112, 5012); // calibration words: kept only in the raw image
    b.memory.SetByte(150, 0xA5); // block B
    return b;
}

bool Inside(const fs::path& folder, const fs::path& path) {
    const auto f = fs::weakly_canonical(folder).string();
    const auto p = fs::weakly_canonical(path).string();
    return p.rfind(f + "/", 0) == 0;
}

TEST(UnitBackupStore, NamesFromTheUnitNeverSteerThePath) {
    struct Case {
        std::string name;
        std::string folder;
    };
    const Case cases[] = {
        {"ZAVO", "ZAVO"},
        {"../../evil", "_._.._evil"},
        {"/etc/passwd", "_etc_passwd"},
        {"..", "_."},
        {".", "_"},
        {".hidden", "_hidden"},
        {"", "unit"},
        {"a b/c\\d", "a_b_c_d"},
        {std::string("\x01x\n\r\t", 5), "_x___"},
        {"Über", "__ber"},
        {"UNIT FUEL_TYPE 0", "UNIT_FUEL_TYPE_0"},
        {std::string(200, 'n'), std::string(64, 'n')},
    };
    const fs::path dir = FreshTempDir("backup-names");
    const UnitBackupStore store(dir / "units");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnitFolderName(c.name), c.folder);
        const UnitBackupKept kept = store.Keep(Backup(c.name));
        ASSERT_TRUE(kept.ok) << kept.error;
        EXPECT_EQ(kept.ign.parent_path(), dir / "units" / c.folder);
        EXPECT_TRUE(Inside(dir / "units", kept.ign));
        // The file names the unit exactly, and its name cannot be taken for one of its keywords.
        const auto listed = store.List(c.name);
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(listed[0].unit.name, c.name);
        ParamImage image;
        ASSERT_TRUE(LoadIgnFile(kept.ign, image).accepted());
        EXPECT_EQ(image.Byte(14), 1); // FUEL_TYPE as written, not 0 from the name
    }
    // Nothing was made outside the backup folder.
    int outside = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename() != "units") ++outside;
    EXPECT_EQ(outside, 0);
}

TEST(UnitBackupStore, KeepsEveryVersionOnceNewestFirst) {
    const fs::path dir = FreshTempDir("backup-versions");
    const UnitBackupStore store(dir);
    const UnitBackupKept first = store.Keep(Backup("ZAVO", 1470, kTime));
    ASSERT_TRUE(first.ok);
    EXPECT_FALSE(first.reused);
    EXPECT_EQ(first.ign.filename(), "2025-12-13T10-43-44Z.ign");
    // The same memory again: the newest backup already holds it.
    const UnitBackupKept again = store.Keep(Backup("ZAVO", 1470, kTime + 5));
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.reused);
    EXPECT_EQ(again.ign, first.ign);
    // Another memory within the same second gets a name of its own.
    const UnitBackupKept second = store.Keep(Backup("ZAVO", 1480, kTime));
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.ign.filename(), "2025-12-13T10-43-44Z_2.ign");
    const UnitBackupKept third = store.Keep(Backup("ZAVO", 1490, kTime + 60));
    ASSERT_TRUE(third.ok);
    store.Keep(Backup("OTHER", 1500, kTime + 30));

    const auto zavo = store.List("ZAVO");
    ASSERT_EQ(zavo.size(), 3u);
    EXPECT_EQ(LoadBackupMemory(zavo[0])->Word(16), 1490);
    EXPECT_EQ(LoadBackupMemory(zavo[1])->Word(16), 1480);
    EXPECT_EQ(LoadBackupMemory(zavo[2])->Word(16), 1470);
    EXPECT_EQ(zavo[0].unit.firmware, "010625S_");
    EXPECT_EQ(zavo[0].unit.hardware, 3);
    EXPECT_EQ(zavo[0].time, kTime + 60);
    const auto all = store.List();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].unit.name, "OTHER");
    // The raw image holds what the parameter file leaves out.
    EXPECT_EQ(LoadBackupMemory(zavo[2])->Word(112), 5012);
    EXPECT_EQ(LoadBackupMemory(zavo[2])->Byte(150), 0xA5);
}

TEST(UnitBackupStore, AFolderThatCannotBeWrittenIsSaidWithItsReason) {
    const fs::path dir = FreshTempDir("backup-unwritable");
    struct Case {
        std::string name;
        std::function<fs::path()> make; // the backup folder
        std::string reason;
    };
    const Case cases[] = {
        {"a file in the folder's place",
         [&] {
             std::ofstream(dir / "file") << "x";
             return dir / "file";
         },
         "Not a directory"},
        {"a file in the unit folder's place",
         [&] {
             fs::create_directories(dir / "f2");
             std::ofstream(dir / "f2" / "ZAVO") << "x";
             return dir / "f2";
         },
         "ZAVO"},
        {"no folder at all", [] { return fs::path(); }, "no folder for backups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UnitBackupKept kept = UnitBackupStore(c.make()).Keep(Backup("ZAVO"));
        EXPECT_FALSE(kept.ok);
        EXPECT_NE(kept.error.find(c.reason), std::string::npos) << kept.error;
    }
    if (::geteuid() != 0) {
        // A read-only unit folder: nothing half-written is left.
        fs::create_directories(dir / "ro" / "ZAVO");
        fs::permissions(dir / "ro" / "ZAVO", fs::perms::owner_read | fs::perms::owner_exec);
        UnitBackupStore store(dir / "ro");
        const UnitBackupKept kept = store.Keep(Backup("ZAVO"));
        fs::permissions(dir / "ro" / "ZAVO", fs::perms::owner_all);
        EXPECT_FALSE(kept.ok);
        EXPECT_NE(kept.error.find("Permission denied"), std::string::npos) << kept.error;
        EXPECT_TRUE(fs::is_empty(dir / "ro" / "ZAVO"));
    }
}

TEST(UnitBackupStore, ForeignFilesInTheFoldersArePassedOver) {
    const fs::path dir = FreshTempDir("backup-foreign");
    const UnitBackupStore store(dir);
    ASSERT_TRUE(store.Keep(Backup("ZAVO")).ok);
    fs::create_directories(dir / "ZAVO" / "folder.ign");
    std::ofstream(dir / "ZAVO" / "notes.txt") << "x";
    std::ofstream(dir / "stray.ign") << "x";
    fs::create_symlink("/etc/passwd", dir / "ZAVO" / "link.ign");
    const auto listed = store.List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].unit.name, "ZAVO");
}

} // namespace
} // namespace zavo
