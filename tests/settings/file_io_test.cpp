/*
 * Exercises the file helpers that settings are read and saved through. ReadFilePrefix reads at
 * most a given number of bytes, and only from a regular file. WriteFileAtomically and ReplaceFile
 * write a temporary file beside the target and rename it into place. A failed or killed write
 * therefore leaves the old file whole, and the next write leaves no temporary file. Real write
 * errors come from a lowered file-size limit, and killed writers from forked children.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "settings/file_io.h"
#include "temp_dir.h"

namespace zavo {
namespace {

// Lets every file write of this process fail beyond `bytes` for its lifetime: a real write error,
// even for root, to whom permissions mean nothing.
class FileSizeLimit {
  public:
    // Only the soft limit is lowered, so the destructor may raise it again without privilege. With
    // SIGXFSZ ignored, a write past the limit fails instead of the signal ending the process.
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
    // A copy would restore the limit and the handler a second time when it goes.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// Counts the entries of one folder, not of its subfolders. Hidden temporary names count too, which
// is what the leftover checks need.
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

    // A limit equal to the size reads the whole file untruncated; only a file longer than the
    // limit is truncated.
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
    // The FIFO has no writer, so a blocking open for reading would wait forever; it has to be
    // refused without opening it that way.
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
        // Every refusal leaves the text empty.
        EXPECT_TRUE(r.text.empty());
    }
}

TEST(WriteFileAtomically, CreatesFoldersAndReplacesFiles) {
    test::TempDir dir;
    // Neither a nor b exists yet; the write creates both.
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
        // The 8-byte limit is below even the old file's size, so the new text cannot be written.
        // The braces lift the limit before the file is read back.
        const FileSizeLimit limit(8);
        EXPECT_EQ(WriteFileAtomically(path, std::string(5000, 'x')), FileWriteStatus::WriteFailed);
    }
    EXPECT_EQ(test::ReadFile(path), old);
    // Only the old file remains: the failed temporary is removed.
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(WriteFileAtomically, ReportsFoldersAndTargetsItCannotUse) {
    test::TempDir dir;
    test::WriteFile(dir / "plain", "keep");
    // The file "plain" stands where a folder is needed.
    EXPECT_EQ(WriteFileAtomically(dir / "plain" / "x.ini", "data"), FileWriteStatus::DirectoryFailed);
    EXPECT_EQ(test::ReadFile(dir / "plain"), "keep");

    // A non-empty folder where the file should be cannot be replaced.
    std::filesystem::create_directories(dir / "taken" / "inner");
    // Renaming a file over a non-empty folder fails, so the folder keeps its content, and the
    // count of 2 shows no temporary left.
    EXPECT_EQ(WriteFileAtomically(dir / "taken", "data"), FileWriteStatus::RenameFailed);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inner"));
    EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

TEST(WriteFileAtomically, KeepsASymbolicLinkAndReplacesItsTarget) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "real");
    test::WriteFile(dir / "real" / "settings.ini", "old");
    std::filesystem::create_symlink(dir / "real" / "settings.ini", dir / "link.ini");
    // The link itself is kept, and the file it points to gets the new text.
    ASSERT_EQ(WriteFileAtomically(dir / "link.ini", "new"), FileWriteStatus::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(test::ReadFile(dir / "real" / "settings.ini"), "new");
}

// Output meant for a file never replaces a pipe, a device or a socket: it is refused and left alone.
TEST(ReplaceFile, RefusesAnythingButARegularFileOrANewName) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "fifo", dir / "link-to-fifo");
    for (const char* name : {"fifo", "link-to-fifo"}) {
        // The link is followed, and its target, a FIFO, is refused like the FIFO itself.
        const FileWriteResult r = ReplaceFile(dir / name, "data", {});
        EXPECT_EQ(r.status, FileWriteStatus::NotRegular) << name;
    }
    // symlink_status looks at the name itself, so this shows "fifo" is still a FIFO and no file
    // was put in its place.
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(dir / "fifo")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link-to-fifo"));
    EXPECT_EQ(FilesIn(dir.Path()), 2u); // no temporary file either
    EXPECT_EQ(WriteFileAtomically(dir / "fifo", "x"), FileWriteStatus::NotRegular);

    // A name that does not exist yet is simply written.
    EXPECT_TRUE(ReplaceFile(dir / "new", "fresh", {0644, false}).ok());
    EXPECT_EQ(test::ReadFile(dir / "new"), "fresh");
}

// A writer killed between naming its file and the rename leaves a temporary file; the next write of
// the same target removes it, but never one whose writer still runs, nor anybody else's file.
TEST(ReplaceFile, RemovesTemporaryFilesOfWritersThatAreGone) {
    test::TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    // The child has been reaped, so its pid stands for a writer that is gone.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = TemporaryNameFor("set.ign", child, 3);
    // The test's own pid stands for a writer that is still running.
    const std::string running = TemporaryNameFor("set.ign", ::getpid(), 4000000);
    const std::string otherTarget = TemporaryNameFor("other.ign", child, 1);
    for (const auto& name :
         {gone, running, otherTarget, std::string(".set.ign.x.1.tmp"), std::string(".set.ign.12.tmp")})
        test::WriteFile(dir / name, "left over");

    // Writing set.ign removes only the leftover of the writer that is gone.
    ASSERT_TRUE(ReplaceFile(dir / "set.ign", "saved", {}).ok());
    EXPECT_FALSE(std::filesystem::exists(dir / gone));
    for (const auto& kept :
         {running, otherTarget, std::string(".set.ign.x.1.tmp"), std::string(".set.ign.12.tmp")})
        EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
    EXPECT_EQ(test::ReadFile(dir / "set.ign"), "saved");
    // Returns how many files it removed, and none is left to remove.
    EXPECT_EQ(RemoveStaleTemporaries(dir.Path(), "set.ign"), 0);
}

// Killed at any moment, a save leaves the old or the new file whole and, after the next save, no
// temporary file.
TEST(ReplaceFile, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
    test::TempDir dir;
    const auto path = dir / "data.ign";
    const std::string oldText(20000, 'o');
    const std::string newText(20000, 'n');
    test::WriteFile(path, oldText);
    // Each round starts a child that saves without end and kills it after a different delay. The
    // delay 200 + round * 97 % 3000 microseconds applies % before +: round 1 waits 297, and round
    // 31 waits 200 + 3007 % 3000 = 207.
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop never returns, so the child ends only by SIGKILL and never reaches the test
            // code after fork.
            for (;;) ReplaceFile(path, round % 2 == 0 ? newText : oldText, {});
        }
        ::usleep(static_cast<useconds_t>(200 + round * 97 % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // SIGKILL cannot be caught, so no writer code runs after it, yet the file must still hold
        // one text whole.
        const std::string now = test::ReadFile(path);
        EXPECT_TRUE(now == oldText || now == newText) << "round " << round << ": " << now.size() << " bytes";
    }
    // The killed children are reaped and gone, so this save removes the temporaries they left, and
    // only data.ign remains.
    ASSERT_TRUE(ReplaceFile(path, "last", {}).ok());
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

} // namespace
} // namespace zavo
