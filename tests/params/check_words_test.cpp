// The image check words and the settings signature.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string_view>

#include "params/check_words.h"
#include "params/param_defaults.h"

namespace zavo {
namespace {

// Views the characters of s as bytes without copying, so the span is valid only while s's storage
// lives.
std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Fixed values pin the algorithm: an empty input gives 0x0001 and a single zero byte gives 0x0100.
TEST(ImageCheckWord, KnownValues) {
    EXPECT_EQ(ImageCheckWord(Bytes("abc")), 0x7be7);
    EXPECT_EQ(ImageCheckWord({}), 0x0001);
    const uint8_t zero = 0;
    EXPECT_EQ(ImageCheckWord({&zero, 1}), 0x0100);
}

// CheckA covers bytes 0 to 125 and CheckB covers bytes 128 to 189. After UpdateCheckWords, the
// stored words equal the values over those blocks. Flipping a bit changes only the word whose
// block holds it.
TEST(CheckWords, CoverTheirBlocksOnlyAndAreStoredLittleEndian) {
    ParamImage image = DefaultImage();
    UpdateCheckWords(image);
    EXPECT_EQ(image.Word(kCheckAOffset), ImageCheckWord(image.Bytes().subspan(0, 126)));
    EXPECT_EQ(image.Word(kCheckBOffset), ImageCheckWord(image.Bytes().subspan(128, 62)));
    const uint16_t a = CheckA(image);
    const uint16_t b = CheckB(image);
    image.SetByte(127, 0x55); // the high byte of CheckA itself is in neither block
    image.SetByte(191, 0x55);
    EXPECT_EQ(CheckA(image), a);
    EXPECT_EQ(CheckB(image), b);
    image.SetByte(125, image.Byte(125) ^ 1);
    EXPECT_NE(CheckA(image), a);
    EXPECT_EQ(CheckB(image), b);
    image.SetByte(128, image.Byte(128) ^ 1);
    EXPECT_NE(CheckB(image), b);
}

// Flipping the lowest bit of each byte in turn must change the signature exactly for bytes below
// kSignatureEnd that are not in the skipped set.
TEST(SettingsSignature, DependsOnExactlyTheSettingsBytes) {
    const std::set<std::size_t> skipped = {4, 5, 9, 10, 11, 12, 13, 112, 120};
    const ParamImage base = DefaultImage();
    const uint16_t signature = SettingsSignature(base);
    for (std::size_t at = 0; at < kImageSize; ++at) {
        ParamImage changed = base;
        changed.SetByte(at, static_cast<uint8_t>(changed.Byte(at) ^ 0x01));
        const bool counts = at < kSignatureEnd && !skipped.contains(at);
        EXPECT_EQ(SettingsSignature(changed) != signature, counts) << "byte " << at;
    }
}

TEST(SettingsSignature, VddLowByteDoesNotCountHighByteDoes) {
    ParamImage image = DefaultImage();
    const uint16_t s = SettingsSignature(image);
    // SetWord stores little-endian, so byte 112 takes the low byte and byte 113 the high byte;
    // only 113 is counted.
    image.SetWord(112, 0x13EC); // 5100 mV
    const uint16_t withVdd = SettingsSignature(image);
    EXPECT_NE(withVdd, s);
    image.SetWord(112, 0x13FF); // only the low byte differs from the line above
    EXPECT_EQ(SettingsSignature(image), withVdd);
}

// Across 20 images of seeded random bytes, the signature must equal ImageCheckWord over bytes 0 to
// 121 with the skipped bytes dropped and the order kept.
TEST(SettingsSignature, EqualsTheCheckWordOverTheKeptBytesInOrder) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        ParamImage image;
        for (auto& b : image.Bytes()) b = static_cast<uint8_t>(rng());
        std::vector<uint8_t> kept;
        for (std::size_t i = 0; i < 122; ++i)
            if (i != 4 && i != 5 && (i < 9 || i > 13) && i != 112 && i != 120) kept.push_back(image.Byte(i));
        EXPECT_EQ(SettingsSignature(image), ImageCheckWord(kept));
    }
}

} // namespace
} // namespace zavo
