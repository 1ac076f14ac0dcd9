// The receive machine: header hunting, both checks, lengths, silence, short forms and fixed blocks.
#include <gtest/gtest.h>

#include <vector>

#include "link/frame.h"
#include "link/receive_machine.h"

namespace zavo {
namespace {

// Keeps a copy of every frame the machine delivers, in order, so each case can compare whole
// frames byte for byte with what was built.
struct Collector final : ReceiveMachine::Sink {
    std::vector<std::vector<uint8_t>> frames;
    void Deliver(const uint8_t* data, int length) override { frames.emplace_back(data, data + length); }
};

// Sizes the buffer to kMaxFrameSize, lets BuildFrame write into it and shrinks it to the length
// BuildFrame returns, so the vector holds exactly the bytes sent.
std::vector<uint8_t> Frame(uint32_t command, uint16_t value, std::vector<uint8_t> payload) {
    std::vector<uint8_t> f(kMaxFrameSize);
    f.resize(static_cast<std::size_t>(
        BuildFrame(f.data(), command, value, static_cast<int>(payload.size()), payload.data())));
    return f;
}

// Bytes go in one at a time, as they arrive on the link, so the machine passes through each of its
// states.
void FeedAll(ReceiveMachine& m, Collector& c, const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) m.Feed(b, c);
}

// Each case here runs once with kKindCrcFrames and once with kKindSumFrames (see
// INSTANTIATE_TEST_SUITE_P below), and under both kinds CRC and sum frames must be taken.
class FrameKinds : public ::testing::TestWithParam<int> {};

TEST_P(FrameKinds, ReceivesCrcAndSumFramesAfterNoise) {
    ReceiveMachine m;
    m.Reset(GetParam());
    Collector c;
    // Noise that contains pieces of a preamble, then a CRC frame, then a sum frame with odd payload.
    std::vector<uint8_t> noise = {0x00, 0xFF, 0xFF, 0xA5, 0xFF, 0xFF, 0xFF,
                                  0xFF, 0xA5, 0x5A, 0x00, 0x13, 0xBB};
    const auto crc = Frame(0x7030, 0, {0x40, 0x00});
    const auto sum = Frame(kBuildSumFrame | kBuildReply | 0x7031, 9, {1, 2, 3});
    FeedAll(m, c, noise);
    FeedAll(m, c, crc);
    FeedAll(m, c, sum);
    // The noise alone yields nothing, and the preamble pieces in it must not swallow the start of
    // the real CRC frame.
    ASSERT_EQ(c.frames.size(), 2u);
    EXPECT_EQ(c.frames[0], crc);
    EXPECT_EQ(c.frames[1], sum);
}

TEST_P(FrameKinds, DropsFramesWithABadCheckAndRecovers) {
    ReceiveMachine m;
    m.Reset(GetParam());
    Collector c;
    for (bool sum : {false, true}) {
        // The first pass corrupts a CRC frame, the second a sum frame, so each check must catch a
        // single flipped bit.
        auto bad = Frame((sum ? kBuildSumFrame : 0) | 0x1111, 2, {9, 8, 7, 6});
        bad[15] ^= 0x01; // one payload bit flipped
        FeedAll(m, c, bad);
    }
    EXPECT_TRUE(c.frames.empty());
    // A good frame after two bad ones shows the machine has gone back to hunting for a header
    // instead of staying stuck.
    const auto good = Frame(0x2222, 0, {});
    FeedAll(m, c, good);
    ASSERT_EQ(c.frames.size(), 1u);
    EXPECT_EQ(c.frames[0], good);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameKinds, ::testing::Values(kKindCrcFrames, kKindSumFrames));

TEST(ReceiveMachine, LengthBoundaries) {
    ReceiveMachine m;
    m.Reset(kKindCrcFrames);
    Collector c;
    const auto empty = Frame(0x0001, 0, {});
    FeedAll(m, c, empty);
    ASSERT_EQ(c.frames.size(), 1u);
    // A frame without payload is 16 bytes, so 512 payload bytes make the 528-byte frame checked
    // next, the largest one accepted.
    EXPECT_EQ(c.frames[0].size(), 16u);

    std::vector<uint8_t> big(512);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i);
    const auto full = Frame(0x0002, 0, big);
    FeedAll(m, c, full);
    ASSERT_EQ(c.frames.size(), 2u);
    EXPECT_EQ(c.frames[1].size(), 528u);
    EXPECT_EQ(c.frames[1], full);
}

TEST(ReceiveMachine, LengthWordOver512NeverCompletesAndIsDroppedAt528) {
    ReceiveMachine m;
    m.Reset(kKindCrcFrames);
    Collector c;
    std::vector<uint8_t> header(kFramePreamble, kFramePreamble + kFramePreambleSize);
    header.insert(header.end(), {0xBB, 0x01, 0x00, 0x00, 0x00, 0x01, 0x02}); // length 0x0201 = 513
    FeedAll(m, c, header);
    // Zeros run the count up to 527 bytes; a length of 513 would need 529 bytes, one past the 528
    // limit, so this frame can never complete.
    for (int i = static_cast<int>(header.size()); i < 527; ++i) m.Feed(0x00, c);
    EXPECT_EQ(m.receiveCount(), 527);
    // The 528th byte fills the buffer without a complete frame, so it is dropped and the count
    // returns to zero; the good frame after it is still received.
    m.Feed(0x00, c);
    EXPECT_EQ(m.receiveCount(), 0);
    EXPECT_TRUE(c.frames.empty());
    const auto good = Frame(0x0003, 0, {5});
    FeedAll(m, c, good);
    EXPECT_EQ(c.frames.size(), 1u);
}

TEST(ReceiveMachine, SilenceInsideAFrameDropsIt) {
    ReceiveMachine m;
    m.Reset(kKindCrcFrames);
    Collector c;
    const auto frame = Frame(0x7030, 0, {0x40, 0x00});
    const std::vector<uint8_t> head(frame.begin(), frame.begin() + 10);
    const std::vector<uint8_t> tail(frame.begin() + 10, frame.end());
    // With the arrival stamped at 100, a silence check at 120 (a gap of 20) keeps the partial
    // frame, while one at 121 drops it.
    m.NoteArrival(100);
    FeedAll(m, c, head);
    m.CheckSilence(120); // exactly the limit: still waiting
    EXPECT_EQ(m.receiveCount(), 10);
    m.CheckSilence(121);
    EXPECT_EQ(m.receiveCount(), 0);
    // The tail alone does not start with a preamble, so nothing is delivered; the whole frame
    // after a fresh stamp is.
    FeedAll(m, c, tail);
    EXPECT_TRUE(c.frames.empty());
    m.NoteArrival(200);
    FeedAll(m, c, frame);
    EXPECT_EQ(c.frames.size(), 1u);
}

// Commands 0xFFFF and 0xFFFE, sent with the value 0x7030, come out rewritten. The type byte
// becomes 0xB0 ORed with 0x0C or 0x0D, and the command word becomes 0x7030. A payload of up to two
// bytes moves into the value word as a little-endian number (0x34, 0x12 gives 0x1234) with the
// length set to 0, while a longer payload keeps its length.
TEST(ReceiveMachine, ShortFormRepliesAreDeliveredInLongForm) {
    struct Case {
        const char* what;
        uint16_t command;
        std::vector<uint8_t> payload;
        uint8_t typeLow;
        uint16_t value;
        uint16_t length;
    };
    const Case cases[] = {
        {"reply with 2-byte payload", 0xFFFF, {0x34, 0x12}, 0x0C, 0x1234, 0},
        {"reply with 1-byte payload", 0xFFFF, {0x56}, 0x0C, 0x0056, 0},
        {"reply with no payload", 0xFFFF, {}, 0x0C, 0, 0},
        {"reply with longer payload keeps it", 0xFFFF, {1, 2, 3}, 0x0C, 0, 3},
        {"acknowledge", 0xFFFE, {0x02, 0x00}, 0x0D, 0x0002, 0},
    };
    for (const auto& k : cases) {
        ReceiveMachine m;
        m.Reset(kKindCrcFrames);
        Collector c;
        const auto frame = Frame(k.command, 0x7030, k.payload);
        FeedAll(m, c, frame);
        ASSERT_EQ(c.frames.size(), 1u) << k.what;
        const auto& got = c.frames[0];
        EXPECT_EQ(got.size(), frame.size()) << k.what; // queued with the length as received
        EXPECT_EQ(got[kOffType], 0xB0 | k.typeLow) << k.what;
        EXPECT_EQ(LoadWord(got.data() + kOffCommand), 0x7030) << k.what;
        EXPECT_EQ(LoadWord(got.data() + kOffValue), k.value) << k.what;
        EXPECT_EQ(LoadWord(got.data() + kOffLength), k.length) << k.what;
    }
}

// Builds a fixed block: a start byte, fill bytes, and a last byte chosen so the block passes the
// XOR test.
std::vector<uint8_t> Block(int size, uint8_t first, uint8_t fill) {
    std::vector<uint8_t> b(static_cast<std::size_t>(size), fill);
    b[0] = first;
    uint8_t x = 0xFF;
    for (int i = 0; i < size - 1; ++i) x ^= b[static_cast<std::size_t>(i)];
    b[static_cast<std::size_t>(size - 1)] = x; // 0xFF ^ all bytes == 0
    return b;
}

TEST(ReceiveMachine, FixedBlocksOfEachSize) {
    // Each kind has its own block size from FixedBlockSize, and a fresh machine per kind keeps
    // state from carrying over.
    for (int kind : {kKindBlocks100, kKindBlocks150, kKindBlocks300}) {
        ReceiveMachine m;
        m.Reset(kind);
        Collector c;
        const int size = FixedBlockSize(kind);
        // Bytes without bit 7 are skipped while hunting for a start byte.
        FeedAll(m, c, {0x00, 0x30, 0x7F});
        const auto block = Block(size, 0xB0, 0x21);
        FeedAll(m, c, block);
        ASSERT_EQ(c.frames.size(), 1u) << kind;
        EXPECT_EQ(c.frames[0], block);
        // A block failing the test is dropped; the next good one arrives.
        auto bad = Block(size, 0xB0, 0x22);
        // Flipping bit 6 of a fill byte breaks the XOR test, so this block is dropped and the good
        // one after it is the second delivered.
        bad[5] ^= 0x40;
        FeedAll(m, c, bad);
        FeedAll(m, c, block);
        EXPECT_EQ(c.frames.size(), 2u) << kind;
    }
}

TEST(ReceiveMachine, PartialFixedBlocksSurviveSilence) {
    ReceiveMachine m;
    m.Reset(kKindBlocks100);
    Collector c;
    // A 102-byte block is what kKindBlocks100 must accept here; it is split at byte 50 around a
    // long silence.
    const auto block = Block(102, 0xB0, 0x01);
    m.NoteArrival(0);
    FeedAll(m, c, std::vector<uint8_t>(block.begin(), block.begin() + 50));
    // A gap of 1000 is far past the 20 that drops a partial frame, yet the first half of the block
    // survives and the second half completes it.
    m.CheckSilence(1000);
    FeedAll(m, c, std::vector<uint8_t>(block.begin() + 50, block.end()));
    EXPECT_EQ(c.frames.size(), 1u);
}

TEST(ReceiveMachine, OtherKindsDiscardEverything) {
    ReceiveMachine m;
    // Kind 7 is none of the frame or block kinds, so even a well-built frame is ignored and the
    // count stays at zero.
    m.Reset(7);
    Collector c;
    FeedAll(m, c, Frame(0x0001, 0, {}));
    EXPECT_TRUE(c.frames.empty());
    EXPECT_EQ(m.receiveCount(), 0);
}

} // namespace
} // namespace zavo
