#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "settings/file_io.h"
#include "temp_dir.h"

namespace zavo {
namespace {

// Lets every file write of this process fail beyond `bytes` for its lifetime: a real write error,
// even for root, to whom permissions mean nothing.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

std::size_t FilesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(ReadFilePrefix, ReadsRegularFilesUpToTheLimit) {
    test::TempDir dir;
    test::WriteFile(dir / "f", "0123456789");
    FileReadResult r = ReadFilePrefix(dir / "f", 100);
    EXPECT_EQ(r.status, FileReadStatus::Ok);
    EXPECT_EQ(r.text, "0123456789");
    EXPECT_FALSE(r.truncated);

    r = ReadFilePrefix(dir / "f", 10);
    EXPECT_EQ(r.text, "0123456789");
    EXPECT_FALSE(r.truncated);

    r = ReadFilePrefix(dir / "f", 4);
    EXPECT_EQ(r.status, FileReadStatus::Ok);
    EXPECT_EQ(r.text, "0123");
    EXPECT_TRUE(r.truncated);
}

TEST(ReadFilePrefix, RefusesWhatIsNoRegularFile) {
    test::TempDir dir;
    const auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        FileReadStatus expected;
    };
    const Case cases[] = {
        {dir / "missing", FileReadStatus::Missing}, {dir / "missing" / "deeper", FileReadStatus::Missing},
        {dir.Path(), FileReadStatus::NotRegular},   {fifo, FileReadStatus::NotRegular}, // must not block
        {"/dev/null", FileReadStatus::NotRegular},
    };
    for (const auto& c : cases) {
        const FileReadResult r = ReadFilePrefix(c.path, 1000);
        EXPECT_EQ(r.status, c.expected) << c.path;
        EXPECT_TRUE(r.text.empty());
    }
}

TEST(WriteFileAtomically, CreatesFoldersAndReplacesFiles) {
    test::TempDir dir;
    const auto path = dir / "a" / "b" / "settings.ini";
    ASSERT_EQ(WriteFileAtomically(path, "first"), FileWriteStatus::Ok);
    EXPECT_EQ(test::ReadFile(path), "first");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // a new file is the user's only

    ::chmod(path.c_str(), 0644);
    ASSERT_EQ(WriteFileAtomically(path, "second"), FileWriteStatus::Ok);
    EXPECT_EQ(test::ReadFile(path), "second");
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);        // a replaced file keeps its permissions
    EXPECT_EQ(FilesIn(path.parent_path()), 1u); // no temporary file left behind
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileWhole) {
    test::TempDir dir;
    const auto path = dir / "settings.ini";
    const std::string old = "[BASIC]\nLeft=1\n";
    test::WriteFile(path, old);
    {
        const FileSizeLimit limit(8);
        EXPECT_EQ(WriteFileAtomically(path, std::string(5000, 'x')), FileWriteStatus::WriteFailed);
    }
    EXPECT_EQ(test::ReadFile(path), old);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(WriteFileAtomically, ReportsFoldersAndTargetsItCannotUse) {
    test::TempDir dir;
    test::WriteFile(dir / "plain", "keep");
    EXPECT_EQ(WriteFileAtomically(dir / "plain" / "x.ini", "data"), FileWriteStatus::DirectoryFailed);
    EXPECT_EQ(test::ReadFile(dir / "plain"), "keep");

    // A non-empty folder where the file should be cannot be replaced.
    std::filesystem::create_directories(dir / "taken" / "inner");
    EXPECT_EQ(WriteFileAtomically(dir / "taken", "data"), FileWriteStatus::RenameFailed);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inner"));
    EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

TEST(WriteFileAtomically, KeepsASymbolicLinkAndReplacesItsTarget) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "real");
    test::WriteFile(dir / "real" / "settings.ini", "old");
    std::filesystem::create_symlink(dir / "real" / "settings.ini", dir / "link.ini");
    ASSERT_EQ(WriteFileAtomically(dir / "link.ini", "new"), FileWriteStatus::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(test::ReadFile(dir / "real" / "settings.ini"), "new");
}

} // namespace
} // namespace zavo
