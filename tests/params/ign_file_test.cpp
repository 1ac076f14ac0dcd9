// Saving and loading parameter files on the disk: error values and their texts, the working buffers,
// and a save that fails half-way leaving the old file whole.
#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "params/check_words.h"
#include "params/ign_file.h"
#include "params/ign_writer.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "tests/params/path_swapper.h"
#include "tests/params/temp_dir.h"

namespace zavo {
namespace {

using testing_support::PathSwapper;
using testing_support::ReadAll;
using testing_support::TempDir;
using testing_support::WriteAll;

// Version strings handed to every save here; because FormatIgnText gets the same three strings, a
// saved file can be compared byte for byte with the formatted text.
const IgnVersions kVersions{"not connected", "Jan 02 2025", "03:04:05"};

// Counts the entries directly inside dir, files and folders alike, without descending into them; a
// count of one shows that a save left nothing beside its target.
std::size_t FilesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(IgnFile, SaveNormalisesWritesAndLoadGivesItBack) {
    TempDir dir;
    ParamImage image = DefaultImage();
    // 251 lies above what normalising allows for this entry, so the save must change it to 250,
    // both in the file and in the caller's image, as the checks below expect.
    SetFieldValue(image, FieldId::CorCor, 2, 251);
    SetFieldValue(image, FieldId::CanId, 0, 1234);
    // SaveIgnFile returns an error value that tests false on success, hence ASSERT_FALSE.
    ASSERT_FALSE(SaveIgnFile(dir / "a.ign", image, kVersions));
    EXPECT_EQ(FieldValue(image, FieldId::CorCor, 2), 250); // the image itself was normalised
    EXPECT_EQ(ReadAll(dir / "a.ign"), FormatIgnText(image, kVersions));
    ParamImage loaded;
    const IgnLoadResult r = LoadIgnFile(dir / "a.ign", loaded);
    EXPECT_TRUE(r.accepted());
    EXPECT_EQ(FieldValue(loaded, FieldId::CanId), 1234);
    EXPECT_EQ(FieldValue(loaded, FieldId::CorCor, 2), 250);
    EXPECT_EQ(FilesIn(dir.path()), 1u); // no temporary file left behind
}

TEST(IgnFile, SaveReplacesAnOlderFileAndKeepsItsPermissions) {
    TempDir dir;
    WriteAll(dir / "a.ign", "old contents");
    ::chmod((dir / "a.ign").c_str(), 0640);
    ParamImage image = DefaultImage();
    ASSERT_FALSE(SaveIgnFile(dir / "a.ign", image, kVersions));
    EXPECT_EQ(ReadAll(dir / "a.ign"), FormatIgnText(image, kVersions));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "a.ign").c_str(), &st), 0);
    // Only the permission bits are compared; the file-type bits of st_mode are masked off.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(IgnFile, SaveThroughASymbolicLinkReplacesTheFileItPointsTo) {
    TempDir dir;
    WriteAll(dir / "real.ign", "old");
    std::filesystem::create_symlink(dir / "real.ign", dir / "link.ign");
    ParamImage image = DefaultImage();
    ASSERT_FALSE(SaveIgnFile(dir / "link.ign", image, kVersions));
    // The link must still be a link afterwards and the new text must be in real.ign, so the save
    // follows the link instead of putting a plain file in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ign"));
    EXPECT_EQ(ReadAll(dir / "real.ign"), FormatIgnText(image, kVersions));
}

TEST(IgnFile, AWriteThatFailsHalfWayLeavesTheOldFileAndTheImage) {
    TempDir dir;
    const std::string old = "\r\nMARVOLAN_KEY 1001 CAN_ID 7";
    WriteAll(dir / "a.ign", old);
    ParamImage image = DefaultImage();
    // 255 is above the limit that normalising holds this entry to, so an unchanged image
    // afterwards shows that the failed save left no normalised values in the caller's image.
    SetFieldValue(image, FieldId::CorCor, 0, 255); // normalising would change it
    const ParamImage before = image;

    // The file size limit makes the write stop after 100 bytes, as a full disk would.
    struct rlimit saved {};
    // The current limit is kept so it can be restored right after the save; otherwise later tests
    // in the same process would inherit the 100-byte cap.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past RLIMIT_FSIZE the kernel sends SIGXFSZ, whose default action ends the process; ignoring
    // it makes the oversize write fail with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    // Only the soft limit is lowered, so it can be raised back to the saved value without
    // privileges.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const IgnFileError error = SaveIgnFile(dir / "a.ign", image, kVersions);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(error);
    EXPECT_EQ(error.textName, kTextSaveFileError);
    EXPECT_FALSE(error.detail.empty());
    // The target still holds the old text and the directory holds one entry, so whatever was
    // partly written is neither in the target nor left anywhere beside it.
    EXPECT_EQ(ReadAll(dir / "a.ign"), old);
    EXPECT_EQ(image, before);
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

// One failing save target: a name for the test instance and a function that builds the path inside
// that instance's fresh directory.
struct SaveFailure {
    const char* name;
    std::string (*target)(const TempDir&);
};

class SaveFailureTest : public ::testing::TestWithParam<SaveFailure> {};

// The subfolder named folder is made first so that the Folder case aims the save at an existing
// directory.
TEST_P(SaveFailureTest, IsASaveFileErrorWithPathAndReason) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    const std::string target = GetParam().target(dir);
    ParamImage image = DefaultImage();
    const IgnFileError e = SaveIgnFile(target, image, kVersions);
    ASSERT_TRUE(e);
    EXPECT_EQ(e.textName, kTextSaveFileError);
    EXPECT_EQ(e.path, target);
    const std::string message = IgnErrorMessage(e);
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with the heading, the path and a colon; the reason after it comes from the system.
    EXPECT_EQ(message.rfind("Save file error! (" + target + ": ", 0), 0u) << message;
}

// MissingFolder names a file in a folder that does not exist, Folder names an existing directory,
// and EmptyName is a path whose trailing slash leaves no file name; the last function ignores the
// directory.
INSTANTIATE_TEST_SUITE_P(
    Targets, SaveFailureTest,
    ::testing::Values(
        SaveFailure{"MissingFolder", [](const TempDir& d) { return (d / "none/a.ign").string(); }},
        SaveFailure{"Folder", [](const TempDir& d) { return (d / "folder").string(); }},
        SaveFailure{"EmptyName", [](const TempDir&) { return std::string("/nonexistent-zavo/"); }}),
    [](const ::testing::TestParamInfo<SaveFailure>& p) { return std::string(p.param.name); });

TEST(IgnFile, LoadErrorsLeaveTheImageAndNameTheirTexts) {
    TempDir dir;
    // 1002 is neither of the versions the reader accepts, so this file opens but is refused as the
    // wrong version.
    WriteAll(dir / "v.ign", "\r\nMARVOLAN_KEY    1002 \r\nCAN_ID 5");
    std::filesystem::create_directory(dir / "folder.ign");
    ParamImage image = DefaultImage();
    SetFieldValue(image, FieldId::CanId, 0, 99);
    const ParamImage before = image;

    const IgnLoadResult missing = LoadIgnFile(dir / "missing.ign", image);
    EXPECT_EQ(missing.error.textName, kTextOpenFileError);
    // The message puts the path and the system's error text in brackets after the translated
    // heading.
    EXPECT_EQ(IgnErrorMessage(missing.error),
              "Open file error! (" + (dir / "missing.ign").string() + ": No such file or directory)");
    const IgnLoadResult folder = LoadIgnFile(dir / "folder.ign", image);
    EXPECT_EQ(folder.error.textName, kTextOpenFileError);
    const IgnLoadResult version = LoadIgnFile(dir / "v.ign", image);
    EXPECT_EQ(version.error.textName, kTextIgnVersionError);
    EXPECT_FALSE(version.accepted());
    EXPECT_EQ(IgnErrorMessage(version.error),
              "Unmatched version of *.ign file! (" + (dir / "v.ign").string() + ": version 1002)");
    // After all three failures the image still holds CAN_ID 99 and the rest of the defaults.
    EXPECT_EQ(image, before);
}

TEST(IgnFile, TheOpenedStepRunsOnlyForAFileThatOpenedAndBeforeTheImageChanges) {
    TempDir dir;
    WriteAll(dir / "a.ign", "\r\nMARVOLAN_KEY 1001\r\nCAN_ID 5\r\n");
    std::filesystem::create_directory(dir / "folder.ign");
    // pipe.ign is a FIFO; like the missing file and the folder, it must give an error without the
    // step ever being called.
    ASSERT_EQ(::mkfifo((dir / "pipe.ign").c_str(), 0600), 0);
    for (const char* name : {"missing.ign", "folder.ign", "pipe.ign"}) {
        ParamImage image = DefaultImage();
        int opened = 0;
        // The third argument is called once the file has been opened; the counter records how
        // often that happened.
        EXPECT_TRUE(LoadIgnFile(dir / name, image, [&] { ++opened; }).error) << name;
        EXPECT_EQ(opened, 0) << name;
    }
    ParamImage image = DefaultImage();
    SetFieldValue(image, FieldId::CanId, 0, 99);
    // -1 marks a step that never ran; 99 afterwards proves the step ran while the image still held
    // the value set above, and the 5 after the load proves the file was read later.
    int canIdWhenOpened = -1;
    const IgnLoadResult r =
        LoadIgnFile(dir / "a.ign", image, [&] { canIdWhenOpened = FieldValue(image, FieldId::CanId, 0); });
    EXPECT_TRUE(r.accepted());
    EXPECT_EQ(canIdWhenOpened, 99);
    EXPECT_EQ(FieldValue(image, FieldId::CanId, 0), 5);
}

TEST(IgnFile, APipeOrDeviceIsRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.ign").c_str(), 0600), 0);
    ParamImage image;
    // /dev/zero is a character device that yields zeros without end; it and the FIFO must both be
    // refused by their file type, with the detail text below.
    for (const std::filesystem::path& path : {dir / "pipe.ign", std::filesystem::path("/dev/zero")}) {
        const IgnLoadResult r = LoadIgnFile(path, image);
        EXPECT_EQ(r.error.textName, kTextOpenFileError) << path;
        EXPECT_EQ(r.error.detail, "not a regular file") << path;
    }
    // Nothing was stored, so the image still equals a default-constructed one.
    EXPECT_EQ(image, ParamImage{});
}

// The kind of file is judged on what was opened, not on an earlier look at the path: while another
// program keeps swapping a parameter file and a pipe at one path, every load either reads the parameter
// file or refuses the pipe; a pipe is never read as an (empty) file and never waited on.
TEST(IgnFile, WhatIsCheckedIsWhatIsRead) {
    TempDir dir;
    const std::filesystem::path path = dir / "swapped.ign";
    const std::filesystem::path other = dir / "other.ign";
    WriteAll(path, "\r\nMARVOLAN_KEY 1001\r\nCAN_ID 5\r\n");
    ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0);
    // Each load falls into one of three counts; a load that is accepted but did not set CAN_ID to
    // 5, or that fails for any other reason, counts against the result.
    int read = 0, refused = 0, pipeTakenForAFile = 0;
    {
        // The swapper lives only inside this block, so the swapping stops before the counts are
        // checked.
        const PathSwapper swapper(path, other);
        // Many rounds give the swaps a chance to land between checking the path and reading it.
        for (int i = 0; i < 100000; ++i) {
            ParamImage image = DefaultImage();
            SetFieldValue(image, FieldId::CanId, 0, 99);
            const IgnLoadResult r = LoadIgnFile(path, image);
            if (r.accepted() && FieldValue(image, FieldId::CanId, 0) == 5)
                ++read;
            else if (r.error && r.error.detail == "not a regular file")
                ++refused;
            else
                ++pipeTakenForAFile;
        }
    }
    // Only the third count must be zero; the other two are printed to show how the races fell.
    EXPECT_EQ(pipeTakenForAFile, 0) << read << " read, " << refused << " refused";
}

TEST(IgnFile, AFileBeyondAnyParameterFileIsNotRead) {
    TempDir dir;
    // The padding alone is kIgnFileMaxBytes long, so together with the header the file exceeds the
    // limit even if a file of exactly that size is allowed.
    WriteAll(dir / "huge.ign", "\r\nMARVOLAN_KEY 1001\r\nCAN_ID 5\r\n" + std::string(kIgnFileMaxBytes, ' '));
    ParamImage image = DefaultImage();
    const ParamImage before = image;
    const IgnLoadResult r = LoadIgnFile(dir / "huge.ign", image);
    EXPECT_EQ(r.error.textName, kTextOpenFileError);
    EXPECT_EQ(r.error.detail, "larger than 1024 KiB: no parameter file");
    EXPECT_EQ(image, before);
}

TEST(IgnFile, ErrorTextsComeInTheUsersLanguage) {
    const IgnFileError e{kTextIgnVersionError, "x.ign", ""};
    // The second argument picks the language, here 1 for German and 3 for Czech; with an empty
    // detail the brackets hold only the path.
    EXPECT_EQ(IgnErrorMessage(e, 1), "Datendatei *.ign ist nicht kompatibel! (x.ign)");
    EXPECT_EQ(IgnErrorMessage(IgnFileError{kTextOpenFileError, "x.ign", ""}, 3),
              "Chyba při otevírání souboru! (x.ign)");
    // A default-constructed error names no text and gives an empty message.
    EXPECT_EQ(IgnErrorMessage(IgnFileError{}), "");
}

TEST(ParamFiles, OpenClearsVddVrefKnownAndRecomputesTheSignature) {
    TempDir dir;
    WriteAll(dir / "a.ign", "\r\nMARVOLAN_KEY 1001\r\nFUEL_TYPE 2 1550\r\n");
    WriteAll(dir / "nokey.ign", "FUEL_TYPE 2 1550\r\n");
    WriteAll(dir / "wrong.ign", "MARVOLAN_KEY 1 FUEL_TYPE 2 1550\r\n");
    // a.ign has the right key, nokey.ign has none, and wrong.ign has the key 1, which the reader
    // refuses.
    for (const char* name : {"a.ign", "nokey.ign", "wrong.ign"}) {
        ParamBuffers b;
        b.New();
        // Word 112 gets a marker value that no file here mentions; it must come through every load
        // unchanged.
        b.image.SetWord(112, 5010);
        b.vddVrefKnown = true;
        const IgnLoadResult r = OpenParamFile(b, dir / name);
        const std::string n = name;
        // vddVrefKnown is cleared whenever the file's contents were taken in, including the
        // keyless file read as defaults; only the refused file leaves it set.
        EXPECT_EQ(b.vddVrefKnown, n == "wrong.ign") << name;
        EXPECT_EQ(r.accepted(), n == "a.ign") << name;
        EXPECT_EQ(b.image.Word(112), 5010) << name;
        // After every outcome, the refused file included, the signature must match the image as it
        // now stands.
        EXPECT_EQ(b.signature, SettingsSignature(b.image)) << name;
        // 1470 is the value that the keyless and refused files leave; only a.ign brings in its
        // 1550.
        EXPECT_EQ(FieldValue(b.image, FieldId::AfrCoef), n == "a.ign" ? 1550 : 1470) << name;
    }
}

TEST(ParamFiles, SaveLeavesTheSignatureOfTheNormalisedImage) {
    TempDir dir;
    ParamBuffers b;
    b.New();
    SetFieldValue(b.image, FieldId::CorCor, 0, 255);
    // The signature is taken of the unnormalised image, so any change afterwards shows that the
    // save recomputed it.
    b.RecomputeSignature();
    const uint16_t unnormalised = b.signature;
    ASSERT_FALSE(SaveParamFile(b, dir / "a.ign", kVersions));
    // Normalising turned 255 into another value, so the signature differs from before and equals
    // that of the image as saved.
    EXPECT_NE(b.signature, unnormalised);
    EXPECT_EQ(b.signature, SettingsSignature(b.image));
}

} // namespace
} // namespace zavo
