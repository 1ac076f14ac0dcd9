// Parsing what a probed unit says: identify replies of any shape, older units' answer blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/frame.h"
#include "link/identify_reply.h"
#include "link/link_protocol.h"

namespace zavo {
namespace {

// Wraps a payload in a complete frame from BuildFrame with a value of 0. The buffer starts at the
// largest frame size and is cut to the length that BuildFrame returns, so the frame carries no
// spare bytes.
std::vector<uint8_t> Reply(const std::vector<uint8_t>& payload,
                           uint32_t command = kBuildReply | kCmdIdentify) {
    std::vector<uint8_t> f(kMaxFrameSize);
    f.resize(static_cast<std::size_t>(
        BuildFrame(f.data(), command, 0, static_cast<int>(payload.size()), payload.data())));
    return f;
}

// Gives the raw bytes of the text with no terminating NUL, so each case adds its own NUL where it
// wants one.
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Joins two byte vectors, so that a name and the bytes after it read as one expression in the case
// table.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Describes one payload shape together with the name and three words the parser must read from it.
// A missing word is expected as -1, except word1, which is expected as 48 when it is missing.
struct ReplyCase {
    const char* what;
    std::vector<uint8_t> payload;
    std::string name;
    int word1, word2, word3;
};

class IdentifyReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(IdentifyReplies, AreReadWithinThePayload) {
    const ReplyCase& c = GetParam();
    const auto frame = Reply(c.payload);
    IdentifyReply reply;
    ASSERT_TRUE(ParseIdentifyReply(frame.data(), static_cast<int>(frame.size()), reply)) << c.what;
    EXPECT_EQ(reply.Name(), c.name) << c.what;
    EXPECT_EQ(reply.word1, c.word1) << c.what;
    EXPECT_EQ(reply.word2, c.word2) << c.what;
    EXPECT_EQ(reply.word3, c.word3) << c.what;
}

// The name ends at the first NUL, and after it come 16-bit little-endian words; in "full", 0xE9,
// 0x03 give 0x03E9 = 1001. A word is read only when both of its bytes are present, so the single
// trailing byte in "two and a half words" leaves word3 at -1. Names are cut to 31 bytes, but the
// words after a 40-byte name are still read. Bytes below 0x20 and 0x7F become '?', while bytes of
// 0x80 and above are kept.
INSTANTIATE_TEST_SUITE_P(
    Shapes, IdentifyReplies,
    ::testing::Values(
        ReplyCase{"full", Bytes("ZAVO LC") + std::vector<uint8_t>{0, 48, 0, 3, 0, 0xE9, 0x03}, "ZAVO LC", 48,
                  3, 1001},
        ReplyCase{"no words", Bytes("ZAVO") + std::vector<uint8_t>{0}, "ZAVO", 48, -1, -1},
        ReplyCase{"one word", Bytes("ZAVO") + std::vector<uint8_t>{0, 5, 0}, "ZAVO", 5, -1, -1},
        ReplyCase{"two and a half words", Bytes("ZAVO") + std::vector<uint8_t>{0, 1, 0, 2, 0, 3}, "ZAVO", 1,
                  2, -1},
        ReplyCase{"no NUL: name ends with the payload, no words", Bytes("ZAVO X"), "ZAVO X", 48, -1, -1},
        ReplyCase{"empty payload", {}, "", 48, -1, -1}, ReplyCase{"only a NUL", {0}, "", 48, -1, -1},
        ReplyCase{"long name kept to 31",
                  Bytes(std::string(40, 'Z')) + std::vector<uint8_t>{0, 1, 0, 2, 0, 3, 0},
                  std::string(31, 'Z'), 1, 2, 3},
        ReplyCase{"long name without NUL", Bytes(std::string(200, 'A')), std::string(31, 'A'), 48, -1, -1},
        ReplyCase{"extra bytes after the words",
                  Bytes("ZAVO") + std::vector<uint8_t>{0, 1, 0, 2, 0, 3, 0, 9, 9, 9}, "ZAVO", 1, 2, 3},
        ReplyCase{"markup and control bytes are neutralised",
                  Bytes("ZA\x01VO\n\x7F") + std::vector<uint8_t>{0}, "ZA?VO??", 48, -1, -1},
        ReplyCase{"high bytes stay", std::vector<uint8_t>{'Z', 0xC3, 0xA9, 0}, "Z\xC3\xA9", 48, -1, -1}));

TEST(IdentifyReply, ALengthWordBeyondTheMessageIsCutToTheMessage) {
    // A message whose length word claims more than was received: nothing past the message is read.
    auto frame = Reply(Bytes("ZAVO") + std::vector<uint8_t>{0, 1, 0, 2, 0, 3, 0});
    // Overwrites the length word with 500, which is more than the frame holds, so the received
    // size is what limits the read.
    StoreWord(frame.data() + kOffLength, 500);
    IdentifyReply reply;
    ASSERT_TRUE(ParseIdentifyReply(frame.data(), static_cast<int>(frame.size()), reply));
    EXPECT_EQ(reply.Name(), "ZAVO");
    EXPECT_EQ(reply.word1, 1);
    EXPECT_EQ(reply.word2, 2);
    EXPECT_EQ(reply.word3, 3);
    // The same message cut short by four bytes: the words that did not arrive keep their defaults.
    ASSERT_TRUE(ParseIdentifyReply(frame.data(), static_cast<int>(frame.size()) - 4, reply));
    EXPECT_EQ(reply.Name(), "ZAVO");
    EXPECT_EQ(reply.word1, 1);
    EXPECT_EQ(reply.word2, -1);
    EXPECT_EQ(reply.word3, -1);
    // Received length shorter than the header: not a reply.
    EXPECT_FALSE(ParseIdentifyReply(frame.data(), 15, reply));
    // A null buffer is refused whatever length is passed with it.
    EXPECT_FALSE(ParseIdentifyReply(nullptr, 100, reply));
}

// The reply flag and the identify command must both be present. A plain request, an acknowledge,
// or a reply to another command is refused, but the sum-frame flag added to a reply is accepted.
TEST(IdentifyReply, OnlyAReplyWithTheIdentifyCommandCounts) {
    IdentifyReply reply;
    const auto request = Reply(Bytes("ZAVO"), kCmdIdentify);
    EXPECT_FALSE(ParseIdentifyReply(request.data(), static_cast<int>(request.size()), reply));
    const auto ack = Reply(Bytes("ZAVO"), kBuildAcknowledge | kCmdIdentify);
    EXPECT_FALSE(ParseIdentifyReply(ack.data(), static_cast<int>(ack.size()), reply));
    const auto other = Reply(Bytes("ZAVO"), kBuildReply | kCmdReadMonitor);
    EXPECT_FALSE(ParseIdentifyReply(other.data(), static_cast<int>(other.size()), reply));
    const auto sum = Reply(Bytes("ZAVO"), kBuildSumFrame | kBuildReply | kCmdIdentify);
    EXPECT_TRUE(ParseIdentifyReply(sum.data(), static_cast<int>(sum.size()), reply));
    EXPECT_EQ(reply.Name(), "ZAVO");
}

// The check is a case-sensitive prefix test for "ZAVO" at the very start of the name, so a leading
// space, lower case or a shorter name fails.
TEST(IdentifyReply, OurUnitsAreThoseNamedZavo) {
    EXPECT_TRUE(IsZavoName("ZAVO"));
    EXPECT_TRUE(IsZavoName("ZAVO LC 2"));
    EXPECT_FALSE(IsZavoName("ZAV"));
    EXPECT_FALSE(IsZavoName("zavo"));
    EXPECT_FALSE(IsZavoName(" ZAVO"));
    EXPECT_FALSE(IsZavoName(""));
}

// The CRC and sum requests differ in one header byte and in the last two bytes. Each block kind is
// a fixed-size block of FixedBlockSize(kind) bytes, with 0x30 first, 0xCF last and zeros in
// between.
TEST(IdentifyReply, RequestsByKind) {
    uint8_t out[400];
    const int crc = BuildIdentifyRequest(out, kKindCrcFrames);
    EXPECT_EQ(std::vector<uint8_t>(out, out + crc),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xBB, 0xEE, 0xFE, 0, 0, 0, 0,
                                    0xD8, 0x69}));
    const int sum = BuildIdentifyRequest(out, kKindSumFrames);
    EXPECT_EQ(std::vector<uint8_t>(out, out + sum),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB, 0xFB, 0xEE, 0xFE, 0, 0, 0, 0,
                                    0xB3, 0xAA}));
    for (int kind : {kKindBlocks100, kKindBlocks150, kKindBlocks300}) {
        const int n = BuildIdentifyRequest(out, kind);
        ASSERT_EQ(n, FixedBlockSize(kind));
        EXPECT_EQ(out[0], 0x30);
        EXPECT_EQ(out[n - 1], 0xCF);
        EXPECT_TRUE(std::all_of(out + 1, out + n - 1, [](uint8_t b) { return b == 0; }));
    }
    // An unknown kind builds nothing and returns length 0.
    EXPECT_EQ(BuildIdentifyRequest(out, 0), 0);
}

TEST(OlderUnit, ModelCodeByKind) {
    // 0xB0 in byte 0 is required for every block kind, and 0xB1 makes the result -1. Blocks100
    // takes its code from byte 100 and Blocks150 from byte 150. Blocks300 reads bytes 2 and 3,
    // 0x01 and 0x2C, which give 300. Receiving 152 bytes is enough for the Blocks150 code but 151
    // is not, and a non-block kind always gives -1.
    std::vector<uint8_t> block(302, 0);
    block[0] = 0xB0;
    block[2] = 0x01;
    block[3] = 0x2C;
    block[100] = 17;
    block[150] = 99;
    EXPECT_EQ(OlderUnitCode(kKindBlocks100, block.data(), 102), 17);
    EXPECT_EQ(OlderUnitCode(kKindBlocks150, block.data(), 152), 99);
    EXPECT_EQ(OlderUnitCode(kKindBlocks300, block.data(), 302), 300); // big-endian
    EXPECT_EQ(OlderUnitCode(kKindBlocks150, block.data(), 151), -1);  // short
    EXPECT_EQ(OlderUnitCode(kKindCrcFrames, block.data(), 302), -1);
    block[0] = 0xB1;
    EXPECT_EQ(OlderUnitCode(kKindBlocks100, block.data(), 102), -1);
}

// Entries are matched by code, and a later match replaces an earlier one, so code 5 gives Gamma.
// The table ends at the first null name, so Hidden is never reached. A found name gets " v" and
// the code; otherwise the fallback name is used with the code in parentheses.
TEST(OlderUnit, NamesComeFromTheFamilyTableLastMatchWinning) {
    static constexpr DeviceFamily kTable[] = {
        {"Alpha", 5}, {"Beta", 6}, {"Gamma", 5}, {nullptr, 0}, {"Hidden", 8}};
    EXPECT_EQ(OlderUnitName(5, kTable), "Gamma v5");
    EXPECT_EQ(OlderUnitName(6, kTable), "Beta v6");
    EXPECT_EQ(OlderUnitName(8, kTable), "Marvolan (8)"); // after the end of the table
    // The default table gives the fallback name for code 300.
    EXPECT_EQ(OlderUnitName(300, DefaultDeviceFamilies()), "Marvolan (300)");
}

} // namespace
} // namespace zavo
