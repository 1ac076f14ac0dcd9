// Frame builder and check word against the byte sequences units send and expect.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "link/check_word.h"
#include "link/frame.h"

namespace zavo {
namespace {

// Builds into a buffer prefilled with 0xEE and then trims it to the returned length, so the
// comparisons see exactly the bytes BuildFrame reports.
std::vector<uint8_t> Build(uint32_t command, uint16_t value, std::vector<uint8_t> payload) {
    std::vector<uint8_t> frame(kMaxFrameSize + 8, 0xEE);
    const int n = BuildFrame(frame.data(), command, value, static_cast<int>(payload.size()), payload.data());
    frame.resize(static_cast<std::size_t>(n));
    return frame;
}

// Sum of the frame read as little-endian words (an odd last byte is a low byte).
uint16_t WordSum(const std::vector<uint8_t>& f) {
    // Even offsets add as low bytes and odd offsets as high bytes, with the sum wrapping at 16
    // bits. For example, {0x01, 0x02, 0x03} gives 0x0201 + 0x0003 = 0x0204.
    uint16_t s = 0;
    for (std::size_t i = 0; i < f.size(); ++i) s = static_cast<uint16_t>(s + ((i & 1) ? f[i] << 8 : f[i]));
    return s;
}

TEST(CheckWord, KnownValues) {
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(CheckWordOver(digits, sizeof digits), 0x3748);
    // The stored constant equals the check word over the preamble, so a frame's check word can
    // start from it.
    EXPECT_EQ(CheckWordOver(kFramePreamble, kFramePreambleSize), kCrcAfterPreamble);
    EXPECT_EQ(CheckWordOver(nullptr, 0), 1); // the register starts at 1
}

TEST(FrameBuilder, ExampleFramesByteForByte) {
    struct Case {
        const char* what;
        uint32_t command;
        uint16_t value;
        std::vector<uint8_t> payload;
        std::vector<uint8_t> expected;
    };
    // The third case differs from the first only in a command bit above the low 16 bits. Its type
    // byte and its last two bytes change with it.
    const Case cases[] = {
        {"identify request, CRC",
         0xFEEE,
         0,
         {},
         {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xBB, 0xEE, 0xFE, 0x00, 0x00, 0x00, 0x00, 0xD8, 0x69}},
        {"monitor request, CRC",
         0x7030,
         0,
         {0x40, 0x00},
         {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xBB, 0x30, 0x70, 0x00, 0x00, 0x02, 0x00, 0x40, 0x00,
          0x31, 0x89}},
        {"identify request, sum",
         0x1FEEE,
         0,
         {},
         {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xFB, 0xEE, 0xFE, 0x00, 0x00, 0x00, 0x00, 0xB3, 0xAA}},
    };
    for (const auto& c : cases) EXPECT_EQ(Build(c.command, c.value, c.payload), c.expected) << c.what;
}

TEST(FrameBuilder, TypeByteFromCommandBits) {
    struct Case {
        uint32_t bits;
        uint8_t type;
    };
    const Case cases[] = {{0, 0xBB},
                          {kBuildReply, 0xBC},
                          {kBuildAcknowledge, 0xBD},
                          {kBuildReply | kBuildAcknowledge, 0xBC}, // reply wins
                          {kBuildSumFrame, 0xFB},
                          {kBuildSumFrame | kBuildReply, 0xFC},
                          {kBuildSumFrame | kBuildAcknowledge, 0xFD}};
    // Command 0x1234 is combined with each flag set. Only the type byte at kOffType is compared.
    for (const auto& c : cases)
        EXPECT_EQ(Build(0x1234 | c.bits, 0, {})[kOffType], c.type) << std::hex << c.bits;
}

// A sum frame of n payload bytes is 16 + n bytes long, and all its words add up to 0xFFFF. The
// lengths cover both even and odd sizes, including the 512 maximum.
TEST(FrameBuilder, SumFramesAddUpToFFFFForBothParities) {
    for (int length : {0, 1, 2, 3, 63, 64, 511, 512}) {
        std::vector<uint8_t> payload(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            payload[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 37 + 11);
        const auto frame = Build(kBuildSumFrame | 0x4321, 0xBEEF, payload);
        ASSERT_EQ(frame.size(), static_cast<std::size_t>(16 + length));
        EXPECT_EQ(WordSum(frame), 0xFFFF) << "length " << length;
    }
}

// With one payload byte at offset 14, the check word falls at offsets 15 and 16. Its high byte
// comes first there, so the odd offset 15 still counts as a high byte.
TEST(FrameBuilder, OddSumFrameStoresCheckHighByteFirst) {
    const auto frame = Build(kBuildSumFrame | 0x0001, 0, {0x7F});
    // S over offsets 0..14, the payload byte at offset 14 counting as a low byte.
    uint16_t s = 0;
    for (int i = 0; i < 15; ++i) s = static_cast<uint16_t>(s + ((i & 1) ? frame[i] << 8 : frame[i]));
    const uint16_t c = static_cast<uint16_t>(~s);
    EXPECT_EQ(frame[15], c >> 8);
    EXPECT_EQ(frame[16], c & 0xFF);
}

// A 600-byte payload is cut to 512. BuildFrame returns kMaxFrameSize and leaves the byte after the
// frame at 0.
TEST(FrameBuilder, LengthIsCappedAt512) {
    std::vector<uint8_t> payload(600, 0x55);
    std::vector<uint8_t> out(700, 0);
    const int n = BuildFrame(out.data(), 0x0102, 3, 600, payload.data());
    EXPECT_EQ(n, kMaxFrameSize);
    EXPECT_EQ(LoadWord(out.data() + kOffLength), 512);
    EXPECT_EQ(out[kMaxFrameSize], 0); // nothing written past the frame
}

// The type byte sits at offset 7 after the preamble, an odd offset, so it adds as a high byte.
// That is why the sum grows by 256 * t.
TEST(FrameBuilder, SumAfterPreambleMatchesTheFormula) {
    for (int t : {0xBB, 0xFB, 0xFC}) {
        std::vector<uint8_t> head(kFramePreamble, kFramePreamble + kFramePreambleSize);
        head.push_back(static_cast<uint8_t>(t));
        EXPECT_EQ(WordSum(head), static_cast<uint16_t>(kSumAfterPreamble + 256 * t));
    }
}

// For each block kind, the request starts with 0x30 and ends with 0xCF, with zeros between. The
// byte after it is untouched. The CRC-frame kind builds nothing and returns 0.
TEST(FixedBlockRequest, ZeroPaddedBetweenStartAndEnd) {
    for (int kind : {kKindBlocks100, kKindBlocks150, kKindBlocks300}) {
        std::vector<uint8_t> out(400, 0xAA);
        const int n = BuildFixedBlockRequest(out.data(), kind);
        ASSERT_EQ(n, FixedBlockSize(kind));
        EXPECT_EQ(out[0], 0x30);
        EXPECT_EQ(out[static_cast<std::size_t>(n - 1)], 0xCF);
        for (int i = 1; i < n - 1; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0);
        EXPECT_EQ(out[static_cast<std::size_t>(n)], 0xAA);
    }
    uint8_t none[4] = {};
    EXPECT_EQ(BuildFixedBlockRequest(none, kKindCrcFrames), 0);
}

} // namespace
} // namespace zavo
