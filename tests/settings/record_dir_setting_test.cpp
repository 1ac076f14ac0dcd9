#include "settings/record_dir_setting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zavo {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RecordDirSetting, StoredBesideTheOtherKeysAndReadBack) {
    const fs::path dir = fs::temp_directory_path() / ("zavo-recdir-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path ini = dir / "z.ini";
    EXPECT_EQ(LoadRecordDir(ini), ""); // no file yet
    std::ofstream(ini) << "[BASIC]\nLanguage=1\nMenuHistory00=/a.ign\n";
    ASSERT_TRUE(StoreRecordDir(ini, "/home/u/Documents/dyno runs"));
    EXPECT_EQ(LoadRecordDir(ini), "/home/u/Documents/dyno runs");
    EXPECT_EQ(Slurp(ini),
              "[BASIC]\nLanguage=1\nMenuHistory00=/a.ign\nRecordDir=/home/u/Documents/dyno runs\n");
    // A folder that cannot stand on one ini line is not stored; the old one stays.
    EXPECT_FALSE(StoreRecordDir(ini, "/tmp/two\nlines"));
    EXPECT_EQ(LoadRecordDir(ini), "/home/u/Documents/dyno runs");
    // A settings file that cannot be read is left alone.
    const fs::path folderInstead = dir / "folder.ini";
    fs::create_directories(folderInstead);
    EXPECT_FALSE(StoreRecordDir(folderInstead, "/x"));
    EXPECT_TRUE(fs::is_directory(folderInstead));
    fs::remove_all(dir);
}

} // namespace
} // namespace zavo
