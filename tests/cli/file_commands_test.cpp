// zavo-cli new, image, ign and show, run in-process through cli::Run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sstream>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/file_command_support.h"
#include "file_command_fixture.h"
#include "params/ign_writer.h"
#include "params/normalise.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "tests/params/path_swapper.h"

namespace zavo {
namespace {

using testing_support::Bytes;
using testing_support::PathSwapper;
using testing_support::ReadAll;
using testing_support::RunCli;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteAll;

using FileCommandsTest = testing_support::FileCommandFixture;

// The usage lines of the file commands are printed on stdout, and asking for help exits 0.
TEST_F(FileCommandsTest, HelpListsTheFileCommands) {
    const RunResult r = RunCli({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* line : {"new -o FILE.ign", "image FILE.ign -o IMAGE.bin", "ign IMAGE.bin -o FILE.ign",
                             "show FILE.ign|IMAGE.bin"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

// `new` needs neither a port nor a unit; its file is exactly FormatIgnText of the default image,
// with "not connected" in the versions.
TEST_F(FileCommandsTest, NewWritesTheDefaultSetWithoutAUnit) {
    const RunResult r = RunCli({"new", "-o", P("d.ign")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    const std::string text = ReadAll(dir / "d.ign");
    EXPECT_EQ(text, FormatIgnText(DefaultImage(), BuildIgnVersions("not connected")));
    // Lines end in CRLF, and the HEX line records that no unit was read.
    EXPECT_NE(text.find("\r\nHEX  not connected\r\n"), std::string::npos);
}

TEST_F(FileCommandsTest, ImageOfTheDefaultFileIsTheDefaultImageOverZeros) {
    ASSERT_EQ(RunCli({"new", "-o", P("d.ign")}).code, 0);
    const RunResult r = RunCli({"image", P("d.ign"), "-o", P("d.bin")});
    ASSERT_EQ(r.code, 0) << r.err;
    // Turning the default file back into an image gives exactly the bytes of DefaultImage().
    EXPECT_EQ(ReadAll(dir / "d.bin"), Bytes(DefaultImage()));
}

// The version 1000 file gives its axis in tenths: 65 becomes 650 and 210 becomes 2100, while the
// voltage row (31…) is kept as written.
TEST_F(FileCommandsTest, ImageOfAnOlderFileScalesTheLambdaAxis) {
    WriteAll(dir / "old.ign",
             "\r\nMARVOLAN_KEY 1000\r\nOUTPUT1 0 1500\r\n 65 84 92 101 118 210\r\n 31 32 33 34 35 36\r\n");
    ASSERT_EQ(RunCli({"image", P("old.ign"), "-o", P("old.bin")}).code, 0);
    const std::string bytes = ReadAll(dir / "old.bin");
    // The length is checked before the copy so the copy cannot run past the image's 192 bytes.
    ASSERT_EQ(bytes.size(), kImageSize);
    ParamImage image;
    std::copy(bytes.begin(), bytes.end(), image.data());
    EXPECT_EQ(FieldValue(image, FieldId::OutAxis1, 0), 650);
    EXPECT_EQ(FieldValue(image, FieldId::OutAxis1, 5), 2100);
    EXPECT_EQ(FieldValue(image, FieldId::OutVolt1, 0), 31);
}

// The image holds values that normalising changes: CorCor[1] at 251 is above its 40..250 range,
// every OutAxis0 point is 5, and CanId is 1234.
TEST_F(FileCommandsTest, IgnNormalisesTheImageAndImageGivesItBack) {
    ParamImage image = DefaultImage();
    SetFieldValue(image, FieldId::CorCor, 1, 251);
    for (int j = 0; j < 6; ++j) SetFieldValue(image, FieldId::OutAxis0, j, 5);
    SetFieldValue(image, FieldId::CanId, 0, 1234);
    WriteAll(dir / "in.bin", Bytes(image));
    const RunResult r = RunCli({"ign", P("in.bin"), "-o", P("out.ign")});
    ASSERT_EQ(r.code, 0) << r.err;
    ParamImage normalised = image;
    Normalise(normalised);
    // The written file must equal the text of the normalised image, with versions built without a
    // unit name.
    EXPECT_EQ(ReadAll(dir / "out.ign"), FormatIgnText(normalised, BuildIgnVersions()));
    // Six equal axis points of 5 come out as 5, 6, 7, 8, 9, 10, one step apart, which shows that
    // normalising changed the image before it was written.
    EXPECT_NE(ReadAll(dir / "out.ign").find("\r\n                   5     6     7     8     9    10 \r\n"),
              std::string::npos);

    // The round trip gives back the normalised bytes, so normalising is the only change `ign`
    // makes.
    ASSERT_EQ(RunCli({"image", P("out.ign"), "-o", P("back.bin")}).code, 0);
    EXPECT_EQ(ReadAll(dir / "back.bin"), Bytes(normalised));
}

TEST_F(FileCommandsTest, ShowRawListsEveryFieldWithValueAndUnit) {
    ASSERT_EQ(RunCli({"new", "-o", P("d.ign")}).code, 0);
    const RunResult fromFile = RunCli({"show", P("d.ign"), "--raw"});
    ASSERT_EQ(fromFile.code, 0) << fromFile.err;
    // A file has no calibration or check words: Vdd shows "?" and CheckA shows "-", while
    // enumerations carry their name in brackets.
    for (const char* line :
         {"parameter file, version 1001\n", "AfrCoef           14.7 AFR\n", "FuelType          1 (Benzin)\n",
          "OutAxis[0][5]     18 AFR\n", "OutAxis[1][0]     0.65 lambda\n", "OutVolt[1][4]     0.066 V\n",
          "OutFlt[0]         0 ms (OFF)\n", "CanSpeed          3 (125 kBd)\n", "CorCor[5]         100 %\n",
          "Vdd               ? (known only after a read from the unit)\n",
          "CheckA            - (not in a parameter file)\n", "LindSet[2]        1.1 lambda\n"})
        EXPECT_NE(fromFile.out.find(line), std::string::npos) << line << "\nin:\n" << fromFile.out;

    ParamImage image = DefaultImage();
    // Vdd 5012 at address 112, plus an OutFlt[1] stored as 25, which is shown as 250 ms (ten times
    // the stored value).
    image.SetWord(112, 5012);
    SetFieldValue(image, FieldId::OutFlt, 1, 25);
    WriteAll(dir / "x.bin", Bytes(image));
    const RunResult fromImage = RunCli({"show", "--raw", P("x.bin")});
    ASSERT_EQ(fromImage.code, 0) << fromImage.err;
    // From an image, CheckA shows the stored word next to the value the tool computes.
    for (const char* line : {"parameter image (192 bytes)\n", "Vdd               5012 mV\n",
                             "OutFlt[1]         250 ms\n", "CheckA            0x0000 (computed 0x"})
        EXPECT_NE(fromImage.out.find(line), std::string::npos) << line << "\nin:\n" << fromImage.out;
    // Every field of the table has a line.
    for (const ParamField& f : ParamFields())
        EXPECT_NE(fromImage.out.find("\n" + std::string(f.name)), std::string::npos);
}

// Without --raw, fields get the names and units the user reads, and curve points pair their x
// value with a voltage.
TEST_F(FileCommandsTest, ShowNamesFieldsAsTheUserReadsThem) {
    ASSERT_EQ(RunCli({"new", "-o", P("d.ign")}).code, 0);
    const RunResult fromFile = RunCli({"show", P("d.ign")});
    ASSERT_EQ(fromFile.code, 0) << fromFile.err;
    for (const char* line :
         {"Fuel: Benzin\n", "Stoichiometric ratio: 14.7 AFR\n",
          "Output 1 curve point 4: 14.8 AFR → 3.012 V\n", "Output 2 curve point 1: 0.65 λ → 0.968 V\n",
          "Output 1 filter: OFF\n", "Correction point 6: 5 V → 100 %\n", "CAN speed: 125 kBd\n",
          "CAN identifier: 802 (0x322)\n", "Lambda bar graph 2/3: 1.1 λ\n",
          "Supply reference Vdd: ? (known only after a read from the unit)\n"})
        EXPECT_NE(fromFile.out.find(line), std::string::npos) << line << "\nin:\n" << fromFile.out;
    // Internal names only with --raw.
    for (const char* raw : {"OutAxis[", "LindSet", "CheckA", "UnitWord"})
        EXPECT_EQ(fromFile.out.find(raw), std::string::npos) << raw;

    ParamImage image = DefaultImage();
    image.SetWord(112, 5012);
    SetFieldValue(image, FieldId::OutFlt, 1, 25);
    WriteAll(dir / "x.bin", Bytes(image));
    const RunResult fromImage = RunCli({"show", P("x.bin")});
    ASSERT_EQ(fromImage.code, 0) << fromImage.err;
    // The same stored 25 shows as "250 ms" in the user view, matching the --raw line above.
    for (const char* line : {"Supply reference Vdd: 5012 mV\n", "Output 2 filter: 250 ms\n"})
        EXPECT_NE(fromImage.out.find(line), std::string::npos) << line << "\nin:\n" << fromImage.out;
}

// Out-of-range or missing values are warnings for image and show: exit 0, and the value is held at
// the nearest bound.
TEST_F(FileCommandsTest, ImageAndShowNameValuesOutsideTheRangesAndHoldThem) {
    WriteAll(dir / "odd.ign", "\r\nMARVOLAN_KEY 1001\r\nCAN_ID -5\r\n");
    RunResult r = RunCli({"image", P("odd.ign"), "-o", P("odd.bin")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("zavo-cli image: warning: CAN_ID: value 1 (CanId) -5 is outside 1..2047; held at 1"),
              std::string::npos)
        << r.err;
    const std::string bytes = ReadAll(dir / "odd.bin");
    ASSERT_EQ(bytes.size(), kImageSize);
    // CanId is a little-endian word at 90–91; -5 was held at the lower bound 1.
    EXPECT_EQ(static_cast<uint8_t>(bytes[90]) | static_cast<uint8_t>(bytes[91]) << 8, 1);
    r = RunCli({"show", P("odd.ign")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("zavo-cli show: warning: FUEL_TYPE: missing"), std::string::npos) << r.err;
}

struct FailureCase {
    const char* name;
    // The "@" prefix keeps the case table independent of the temporary folder, whose path is known
    // only once the test runs.
    std::vector<std::string> args; // "@x" stands for the file x in the test's folder
    int code;
    const char* message;
};

// Each case gets a fresh folder containing every kind of bad input: a version-1002 file, a file
// without a key, binary junk, images of 191, 193 and 0 bytes, a valid image and file, a file that
// must survive, a folder, a pipe and a link to it.
class FileCommandFailureTest : public ::testing::TestWithParam<FailureCase> {
  protected:
    FileCommandFailureTest() {
        WriteAll(dir / "wrong.ign", "\r\nMARVOLAN_KEY    1002 \r\nCAN_ID 5\r\n");
        WriteAll(dir / "nokey.ign", "CAN_ID 5\r\n");
        // The literal is split after "\x7f" because a hex escape takes every hex digit that
        // follows, and "E" would otherwise become part of it.
        static constexpr char kJunk[] = "\x7f"
                                        "ELF\x02\x01\x01\0\0\0 \xff\xfe binary";
        // The length comes from sizeof minus the terminator, so the embedded zero bytes stay in
        // the file instead of ending the string.
        WriteAll(dir / "junk.ign", std::string(kJunk, sizeof kJunk - 1));
        WriteAll(dir / "short.bin", std::string(191, '\0'));
        WriteAll(dir / "long.bin", std::string(193, '\0'));
        WriteAll(dir / "empty.bin", "");
        WriteAll(dir / "ok.bin", std::string(192, '\0'));
        WriteAll(dir / "ok.ign", "\r\nMARVOLAN_KEY    1001 \r\n");
        WriteAll(dir / "existing.out", "keep me");
        std::filesystem::create_directory(dir / "folder");
        ::mkfifo((dir / "fifo").c_str(), 0600);
        std::filesystem::create_symlink(dir / "fifo", dir / "link-to-fifo");
    }
    TempDir dir;
};

// Every failure must give the expected code and message, print nothing on stdout, create no "out",
// leave existing.out as "keep me" and leave the pipe and link in place.
TEST_P(FileCommandFailureTest, ExitsNonZeroWithTheMessageAndWritesNothing) {
    const FailureCase& c = GetParam();
    std::vector<std::string> args;
    // Only arguments starting with '@' are mapped into the folder; "/dev/zero" and options pass
    // through unchanged.
    for (const std::string& a : c.args) args.push_back(a[0] == '@' ? (dir / a.substr(1)).string() : a);
    const RunResult r = RunCli(args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    EXPECT_EQ(ReadAll(dir / "existing.out"), "keep me");
    // Outputs never replace what is no regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(dir / "fifo")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link-to-fifo"));
}

// Each case is named after its name field; usage faults expect exit 2 and file faults exit 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileCommandFailureTest,
    ::testing::Values(
        FailureCase{"NewWithoutOutput", {"new"}, 2, "usage: zavo-cli new -o FILE.ign"},
        FailureCase{"NewOutputWithoutName", {"new", "-o"}, 2, "option -o needs a file name"},
        FailureCase{"NewWithInput", {"new", "@x", "-o", "@out"}, 2, "usage"},
        FailureCase{"NewTwoOutputs", {"new", "-o", "@out", "-o", "@out"}, 2, "option -o given twice"},
        FailureCase{"NewIntoMissingFolder", {"new", "-o", "@none/out"}, 1, "Save file error!"},
        FailureCase{"NewOntoAFolder", {"new", "-o", "@folder"}, 1, "Save file error!"},
        FailureCase{
            "NewOntoAPipe", {"new", "-o", "@fifo"}, 1, "fifo: not a regular file; it was left as it is"},
        FailureCase{"NewOntoALinkToAPipe", {"new", "-o", "@link-to-fifo"}, 1, "not a regular file"},
        FailureCase{"IgnOntoAPipe", {"ign", "@ok.bin", "-o", "@fifo"}, 1, "Save file error! ("},
        FailureCase{"ImageOntoAPipe", {"image", "@ok.ign", "-o", "@fifo"}, 1, "not a regular file"},
        FailureCase{"ImageOfMissingFile", {"image", "@missing.ign", "-o", "@out"}, 1, "Open file error! ("},
        FailureCase{"ImageOfWrongVersion",
                    {"image", "@wrong.ign", "-o", "@out"},
                    1,
                    "Unmatched version of *.ign file!"},
        FailureCase{"ImageOfFileWithoutKey",
                    {"image", "@nokey.ign", "-o", "@out"},
                    1,
                    "not a parameter file (no MARVOLAN_KEY)"},
        FailureCase{"ImageOfBinaryJunk", {"image", "@junk.ign", "-o", "@out"}, 1, "not a parameter file"},
        FailureCase{
            "ImageOntoExisting", {"image", "@wrong.ign", "-o", "@existing.out"}, 1, "Unmatched version"},
        FailureCase{"ImageUnknownOption", {"image", "@wrong.ign", "-x"}, 2, "unknown option '-x'"},
        FailureCase{"IgnOfShortImage",
                    {"ign", "@short.bin", "-o", "@out"},
                    1,
                    "not a parameter image (an image has exactly 192 bytes, this file has 191)"},
        FailureCase{"IgnOfLongImage", {"ign", "@long.bin", "-o", "@out"}, 1, "this file has 193"},
        FailureCase{"IgnOfEmptyImage", {"ign", "@empty.bin", "-o", "@existing.out"}, 1, "this file has 0"},
        FailureCase{
            "IgnOfMissingImage", {"ign", "@missing.bin", "-o", "@out"}, 1, "No such file or directory"},
        FailureCase{"IgnOfFolder", {"ign", "@folder", "-o", "@out"}, 1, "is a directory"},
        FailureCase{"IgnWithoutOutput", {"ign", "@short.bin"}, 2, "usage: zavo-cli ign"},
        FailureCase{"ShowNothing", {"show"}, 2, "usage: zavo-cli show"},
        FailureCase{"ShowTwo", {"show", "@short.bin", "@long.bin"}, 2, "usage"},
        FailureCase{"ShowShortImage", {"show", "@short.bin"}, 1, "this file has 191"},
        FailureCase{"ShowWrongVersion", {"show", "@wrong.ign"}, 1, "Unmatched version of *.ign file!"},
        FailureCase{"ShowJunk", {"show", "@junk.ign"}, 1, "not a parameter file"},
        FailureCase{"ShowDevice", {"show", "/dev/zero"}, 1, "not a regular file"},
        FailureCase{"IgnOfDevice", {"ign", "/dev/zero", "-o", "@out"}, 1, "/dev/zero: not a regular file"},
        FailureCase{"ShowMissing", {"show", "@missing.ign"}, 1, "Open file error!"}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

// A raw image is judged on what was opened: while another program keeps swapping an image and a pipe
// at one path, every read either gives the image or refuses the pipe; a pipe is never read as an empty
// file.
TEST_F(FileCommandsTest, WhatIsCheckedIsWhatIsRead) {
    const std::filesystem::path path = dir / "swapped.bin";
    const std::filesystem::path other = dir / "other.bin";
    WriteAll(path, Bytes(DefaultImage()));
    ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0);
    // A read lands in one of three buckets: the full default image, the exact "not a regular file"
    // refusal, or anything else, which counts as a pipe taken for a file.
    int read = 0, refused = 0, pipeTakenForAFile = 0;
    {
        // The swapper lives only in this block, so it is destroyed before the counts are checked.
        const PathSwapper swapper(path, other);
        // Many reads give the swapping many chances to fall between looking at the path and
        // reading it.
        for (int i = 0; i < 100000; ++i) {
            const cli::ImageRead r = cli::ReadRawImage(path);
            // A read counts only when it yields exactly the default image, so empty or partial
            // data falls into the last bucket.
            if (r.image && *r.image == DefaultImage())
                ++read;
            else if (r.error == path.string() + ": not a regular file")
                ++refused;
            else
                ++pipeTakenForAFile;
        }
    }
    // Only the last bucket must be empty; how reads and refusals split depends on timing and is
    // printed only as context.
    EXPECT_EQ(pipeTakenForAFile, 0) << read << " read, " << refused << " refused";
}

} // namespace
} // namespace zavo
