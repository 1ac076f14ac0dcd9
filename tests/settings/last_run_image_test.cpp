/*
 * Tests for the last-run image, a fixed array of 192 bytes. FormatLastRunImage writes it as
 * decimal text followed by one reserved byte. ParseLastRunImage reads such text back and reports
 * how many image values it found and whether the reserved byte came after them. LoadLastRunImage
 * and SaveLastRunImage add file access, reporting failures as status values. Loading always sets
 * the first four bytes to the header, as ApplyImageHeader does. The header's two little-endian
 * words are the same two numbers that appear in the file name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/last_run_image.h"
#include "temp_dir.h"

namespace zavo {
namespace {

// Byte i holds i, so a misplaced value shows its own position. 192 values fit in uint8_t.
LastRunImage Ramp() {
    LastRunImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i);
    return image;
}

// The fill value serves as a sentinel, so untouched bytes can be told apart from written ones.
LastRunImage Filled(uint8_t value) {
    LastRunImage image;
    image.fill(value);
    return image;
}

// Splits on '\n' only. A blank line gives an empty piece, and text after the last '\n' becomes the
// final piece, so output without a closing line feed still shows its last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return lines;
        start = nl + 1;
    }
}

TEST(FormatLastRunImage, LaysOutTenValuesALineWithABlankLineAfterTheFirstHundred) {
    LastRunImage image = Ramp();
    image[5] = 255;
    // 77 is the reserved byte, so it must appear right after 191.
    const std::string text = FormatLastRunImage(image, 77);
    const auto lines = Lines(text);
    // 192 image values plus the reserved byte make 193 values: 19 full lines of ten, then three on
    // the last line.
    ASSERT_EQ(lines.size(), 21u); // 10 lines, a blank line, 9 lines, the last line
    EXPECT_EQ(lines[0], "    0     1     2     3     4   255     6     7     8     9 ");
    EXPECT_EQ(lines[9], "   90    91    92    93    94    95    96    97    98    99 ");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "  100   101   102   103   104   105   106   107   108   109 ");
    EXPECT_EQ(lines[19], "  180   181   182   183   184   185   186   187   188   189 ");
    EXPECT_EQ(lines[20], "  190   191    77 "); // the reserved byte last, no final line feed
    for (std::size_t i = 0; i < 20; ++i)
        if (i != 10) {
            // Each value takes five right-aligned columns plus a blank, so a full line of ten is
            // 60 characters.
            EXPECT_EQ(lines[i].size(), 60u) << i;
        }
    // 19 lines of 60 characters plus a line feed give 1159, the blank line adds 1, and the last
    // line "  190   191    77 " adds 18, for 1178 in all.
    EXPECT_EQ(text.size(), 19u * 61 + 1 + 18);
}

TEST(ParseLastRunImage, RoundTripsWhatFormatWrites) {
    LastRunImage image{};
    // (i * 37 + 11) & 0xFF scatters the bytes over the whole 0..255 range.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>((i * 37 + 11) & 0xFF);
    const std::string text = FormatLastRunImage(image, 200);
    LastRunImage back = Filled(0xAA);
    uint8_t reserved = 0;
    const LastRunReadResult r = ParseLastRunImage(text, back, reserved);
    EXPECT_EQ(back, image);
    EXPECT_EQ(reserved, 200);
    // imageValues counts only the 192 image slots; the 193rd value shows up as reservedRead.
    EXPECT_EQ(r.imageValues, 192);
    EXPECT_TRUE(r.reservedRead);
}

// Values are split by any white space, keep only their low 8 bits (256 gives 0, 511 gives 255) and
// may carry a leading '+'. Reading stops at the first token that is not a plain number. Digits
// glued to letters still count before the stop. Bytes past the last value read keep the sentinel,
// and the reserved byte stays as it was.
TEST(ParseLastRunImage, IsLenient) {
    struct Case {
        std::string name;
        std::string text;
        std::vector<uint8_t> expectedStart; // the bytes from 0 on that the text fills
        int values;
    };
    const Case cases[] = {
        {"short file", "1 2 3", {1, 2, 3}, 3},
        {"any white space", "\t4\r\n\n5\v6\f7  ", {4, 5, 6, 7}, 4},
        {"low 8 bits", "256 511 4294967297 123456789012345678901234567890", {0, 255, 1, 210}, 4},
        {"plus sign", "+9 +10", {9, 10}, 2},
        {"garbage stops", "1 2 x 4", {1, 2}, 2},
        {"glued garbage stops after the number", "12abc 5", {12}, 1},
        {"minus stops", "3 -4 5", {3}, 1},
        {"lone plus stops", "3 + 5", {3}, 1},
        {"empty", "", {}, 0},
        {"blank only", "  \n ", {}, 0},
        {"binary", std::string("\x00\xff 1", 4), {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LastRunImage image = Filled(0xAA);
        uint8_t reserved = 0x55;
        const LastRunReadResult r = ParseLastRunImage(c.text, image, reserved);
        EXPECT_EQ(r.imageValues, c.values);
        EXPECT_FALSE(r.reservedRead);
        EXPECT_EQ(reserved, 0x55);
        for (std::size_t i = 0; i < image.size(); ++i) {
            const uint8_t expected = i < c.expectedStart.size() ? c.expectedStart[i] : 0xAA;
            ASSERT_EQ(image[i], expected) << i;
        }
    }
}

// Exactly 192 values leave the reserved byte alone. A 193rd value sets it to its low 8 bits, so
// 300 gives 44, and any values after it are ignored.
TEST(ParseLastRunImage, TheValueAfterTheImageIsTheReservedByteAndMoreAreIgnored) {
    std::string text;
    for (int i = 0; i < 192; ++i) text += "7 ";
    LastRunImage image = Filled(0);
    uint8_t reserved = 1;
    LastRunReadResult r = ParseLastRunImage(text, image, reserved);
    EXPECT_EQ(r.imageValues, 192);
    EXPECT_FALSE(r.reservedRead);
    EXPECT_EQ(reserved, 1);
    EXPECT_EQ(image, Filled(7));

    r = ParseLastRunImage(text + "300 9 9 9", image, reserved);
    EXPECT_TRUE(r.reservedRead);
    EXPECT_EQ(reserved, 300 & 0xFF);
}

TEST(LastRunImageFile, LoadSetsTheHeaderWordsInEveryCase) {
    test::TempDir dir;
    const auto path = dir / "_ZAVO_v24578_1001.ini";
    const std::vector<uint8_t> header{0x02, 0x60, 0xE9, 0x03}; // 24578 and 1001, little-endian

    // Missing file: only the header changes.
    LastRunImage image = Filled(0xAA);
    uint8_t reserved = 3;
    // A missing file reports Missing, yet the header words are still written into the image.
    LastRunReadResult r = LoadLastRunImage(path, image, reserved);
    EXPECT_EQ(r.status, FileReadStatus::Missing);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), image.begin()));
    EXPECT_TRUE(std::all_of(image.begin() + 4, image.end(), [](uint8_t b) { return b == 0xAA; }));
    EXPECT_EQ(reserved, 3);

    // A file with other header bytes: they are replaced; the rest comes from the file.
    test::WriteFile(path, "0 0 0 0 10 20");
    r = LoadLastRunImage(path, image, reserved);
    EXPECT_EQ(r.status, FileReadStatus::Ok);
    EXPECT_EQ(r.imageValues, 6);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), image.begin()));
    EXPECT_EQ(image[4], 10);
    EXPECT_EQ(image[5], 20);
    EXPECT_EQ(image[6], 0xAA);

    // A folder where the file should be: treated as unreadable, header still set.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    image = Filled(0);
    r = LoadLastRunImage(path, image, reserved);
    EXPECT_EQ(r.status, FileReadStatus::NotRegular);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), image.begin()));
}

TEST(LastRunImageFile, SaveAndLoadRoundTrip) {
    test::TempDir dir;
    // The "sub" folder does not exist yet, so saving has to create it.
    const auto path = dir / "sub" / "_ZAVO_v24578_1001.ini";
    LastRunImage image = Ramp();
    ApplyImageHeader(image);
    ASSERT_EQ(SaveLastRunImage(path, image, 42), FileWriteStatus::Ok);
    // The saved file holds exactly the text FormatLastRunImage gives for the same image and
    // reserved byte.
    EXPECT_EQ(test::ReadFile(path), FormatLastRunImage(image, 42));
    LastRunImage back = Filled(0);
    uint8_t reserved = 0;
    LoadLastRunImage(path, back, reserved);
    EXPECT_EQ(back, image);
    EXPECT_EQ(reserved, 42);

    // A folder that cannot be made: the failure is a value, nothing is thrown.
    test::WriteFile(dir / "file", "x");
    EXPECT_EQ(SaveLastRunImage(dir / "file" / "image", image, 0), FileWriteStatus::DirectoryFailed);
}

} // namespace
} // namespace zavo
