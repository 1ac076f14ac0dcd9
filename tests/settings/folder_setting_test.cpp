// The export folder kept in the settings file: stored and read back beside the other keys, offered
// only while it still is a folder, and hostile settings files.
#include "settings/folder_setting.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/record_dir_setting.h"
#include "temp_dir.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;

TEST(FolderSetting, ExportFolderStoredBesideTheOtherKeys) {
    test::TempDir dir;
    const fs::path ini = dir / "z.ini";
    EXPECT_EQ(LoadFolderSetting(ini, kIniKeyExportDir), ""); // no file yet
    test::WriteFile(ini, "[BASIC]\nLanguage=2\nRecordDir=/rec\n");
    ASSERT_TRUE(StoreFolderSetting(ini, kIniKeyExportDir, "/home/u/ECU tables"));
    EXPECT_EQ(LoadFolderSetting(ini, kIniKeyExportDir), "/home/u/ECU tables");
    // The recording's folder is its own key and stays.
    EXPECT_EQ(LoadRecordDir(ini), "/rec");
    ASSERT_TRUE(StoreRecordDir(ini, "/rec2"));
    EXPECT_EQ(LoadFolderSetting(ini, kIniKeyExportDir), "/home/u/ECU tables");
    EXPECT_EQ(test::ReadFile(ini), "[BASIC]\nLanguage=2\nRecordDir=/rec2\nExportDir=/home/u/ECU tables\n");
}

TEST(FolderSetting, HostileSettingsFilesAreNotReadOrReplaced) {
    test::TempDir dir;
    // A folder that cannot stand on one ini line is not stored; the old one stays.
    const fs::path ini = dir / "z.ini";
    ASSERT_TRUE(StoreFolderSetting(ini, kIniKeyExportDir, "/a"));
    EXPECT_FALSE(StoreFolderSetting(ini, kIniKeyExportDir, "/tmp/two\nlines"));
    EXPECT_FALSE(StoreFolderSetting(ini, kIniKeyExportDir, "/tmp/cr\rhere"));
    EXPECT_EQ(LoadFolderSetting(ini, kIniKeyExportDir), "/a");
    // A settings file that is a folder, or larger than a settings file may be, is neither read nor
    // replaced.
    const fs::path folderInstead = dir / "folder.ini";
    fs::create_directories(folderInstead);
    EXPECT_EQ(LoadFolderSetting(folderInstead, kIniKeyExportDir), "");
    EXPECT_FALSE(StoreFolderSetting(folderInstead, kIniKeyExportDir, "/x"));
    EXPECT_TRUE(fs::is_directory(folderInstead));
    const fs::path huge = dir / "huge.ini";
    const std::string hugeText = "[BASIC]\nExportDir=/x\n" + std::string(2 * 1024 * 1024, ';');
    test::WriteFile(huge, hugeText);
    EXPECT_EQ(LoadFolderSetting(huge, kIniKeyExportDir), "");
    EXPECT_FALSE(StoreFolderSetting(huge, kIniKeyExportDir, "/y"));
    EXPECT_EQ(fs::file_size(huge), hugeText.size());
    // Binary rubbish reads as no folder.
    const fs::path rubbish = dir / "rubbish.ini";
    test::WriteFile(rubbish, std::string("\0\xff[BASIC\nExportDir\n=\n", 22));
    EXPECT_EQ(LoadFolderSetting(rubbish, kIniKeyExportDir), "");
}

TEST(FolderSetting, AFolderIsOfferedOnlyWhileItIsOne) {
    test::TempDir dir;
    const std::string stored = (dir / "tables").string();
    const std::string documents = (dir / "Documents").string();
    const std::string home = dir.Path().string();
    const std::string file = (dir / "a-file").string();
    test::WriteFile(file, "x");
    fs::create_directories(documents);
    const struct {
        std::string stored;
        std::string fallback;
        bool createStored;
        std::string offered;
    } cases[] = {
        {stored, documents, true, stored},     // still there
        {stored, documents, false, documents}, // vanished: the documents folder
        {"", documents, false, documents},     // none stored yet
        {file, documents, false, documents},   // a file now stands there
        {".", documents, false, documents},    // relative: depends on the current folder
        {"/no/such/folder", "", false, home},  // no documents folder either: home
        {stored, (dir / "gone").string(), false, home},
    };
    for (const auto& c : cases) {
        fs::remove_all(stored);
        if (c.createStored) fs::create_directories(stored);
        EXPECT_EQ(FolderToOffer(c.stored, c.fallback, home), c.offered) << c.stored;
    }
}

} // namespace
} // namespace zavo
