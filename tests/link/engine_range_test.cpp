// Range operations of the link engine: reading and writing the parameter memory in chunks, with waits,
// re-sends, acknowledges and answers that do not fit.
#include <gtest/gtest.h>

#include <numeric>

#include "engine_fake_unit.h"
#include "link/frame.h"
#include "link/link_protocol.h"
#include "link/link_timing.h"

namespace zavo::test {
namespace {

// Connects to a unit on port 1 whose parameter memory holds a distinct value at every address, so
// a byte stored at the wrong place shows up.
class EngineRange : public ::testing::Test {
  protected:
    void SetUp() override {
        unit = rig.AddUnit(1);
        // 7 is odd, so i * 7 + 3 modulo 256 gives a different byte for each of the 192 addresses.
        // For example, address 1 holds 10 and address 100 holds 191.
        for (int i = 0; i < 192; ++i)
            unit->params[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * 7 + 3);
        rig.ConnectTo(1);
        // Drops the requests made while connecting, so later counts see only the operation under
        // test.
        unit->ClearRequests();
    }
    // Ticks until the engine has a result; returns the tick it appeared in (0 when none within `limit`).
    uint32_t TickUntilResult(int limit = 400) {
        // A tick count of 0 stands for a timeout. Callers compare against it with ASSERT_NE.
        if (!rig.TickUntil([&] { return rig.engine.Result() != kResultNone; }, limit)) return 0;
        return rig.tick;
    }

    EngineRig rig;
    std::shared_ptr<FakeUnit> unit;
};

TEST_F(EngineRange, FullReadTakesThreeChunksAndFillsTheTransferBuffer) {
    ASSERT_TRUE(rig.engine.StartRead(0, 191));
    const uint32_t started = rig.tick;
    // The first request goes out at started + 1, and the third answer arrives at started + 4,
    // which is when the result appears.
    EXPECT_EQ(TickUntilResult(), started + 4); // three requests, each answered in the next tick
    EXPECT_EQ(rig.engine.Result(), kResultSuccess);
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpIdle);
    const auto reads = unit->RequestsOf(kCmdReadParams);
    ASSERT_EQ(reads.size(), 3u);
    for (std::size_t i = 0; i < reads.size(); ++i) {
        // The chunks start at 0, 64 and 128. Each one asks for 64 bytes in its payload word.
        EXPECT_EQ(reads[i].value, i * 64);
        EXPECT_EQ(LoadWord(reads[i].payload.data()), 64);
        EXPECT_EQ(reads[i].type, kTypeCrc | kTypeRequest);
    }
    const ImageBytes transfer = rig.engine.CopyTransferBuffer();
    // After a full read, the transfer buffer matches the unit's memory byte for byte.
    EXPECT_TRUE(std::equal(transfer.begin(), transfer.end(), unit->params.begin()));
}

struct RangeCase {
    int first;
    int last;
    // The count is inclusive of the range's ends. For example, first 10 and last 20 is one request
    // of 11 bytes.
    std::vector<std::pair<int, int>> chunks; // (address, count) of each request
};

class EngineRangeChunks : public EngineRange, public ::testing::WithParamInterface<RangeCase> {};

// Besides the chunk layout, this checks that addresses outside [first, last] stay 0 in the
// transfer buffer. That holds because a read clears the buffer when it starts.
TEST_P(EngineRangeChunks, ReadsAreCutInto64ByteChunks) {
    const RangeCase& c = GetParam();
    ASSERT_TRUE(rig.engine.StartRead(c.first, c.last));
    ASSERT_NE(TickUntilResult(), 0u);
    EXPECT_EQ(rig.engine.Result(), kResultSuccess);
    const auto reads = unit->RequestsOf(kCmdReadParams);
    ASSERT_EQ(reads.size(), c.chunks.size());
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].value, c.chunks[i].first) << "chunk " << i;
        EXPECT_EQ(LoadWord(reads[i].payload.data()), c.chunks[i].second) << "chunk " << i;
    }
    const ImageBytes transfer = rig.engine.CopyTransferBuffer();
    for (int a = 0; a < 192; ++a) {
        const uint8_t expected =
            (a >= c.first && a <= c.last) ? unit->params[static_cast<std::size_t>(a)] : 0;
        ASSERT_EQ(transfer[static_cast<std::size_t>(a)], expected) << "address " << a;
    }
}

// The chunk sizes follow from the inclusive counts. 0..64 is 65 bytes, sent as 64 + 1. 100..191 is
// 92 bytes, sent as 64 + 28. 190..191 is 2 bytes.
INSTANTIATE_TEST_SUITE_P(Ranges, EngineRangeChunks,
                         ::testing::Values(RangeCase{0, 191, {{0, 64}, {64, 64}, {128, 64}}},
                                           RangeCase{10, 20, {{10, 11}}},
                                           RangeCase{0, 64, {{0, 64}, {64, 1}}},
                                           RangeCase{100, 191, {{100, 64}, {164, 28}}},
                                           RangeCase{190, 191, {{190, 2}}}));

// The unit stays silent, so the first chunk never advances. Every one of the six sends asks for
// address 0, and the read then fails.
TEST_F(EngineRange, AChunkNobodyAnswersIsSentSixTimesThenFails) {
    unit->SetAnswer(kCmdReadParams, FakeUnit::Answer::Silent);
    ASSERT_TRUE(rig.engine.StartRead(0, 191));
    const uint32_t started = rig.tick;
    const uint32_t done = TickUntilResult();
    EXPECT_EQ(rig.engine.Result(), kResultFailure);
    const auto reads = unit->RequestsOf(kCmdReadParams);
    ASSERT_EQ(reads.size(), 6u);
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].value, 0);
        EXPECT_EQ(reads[i].tick, started + 1 + 6 * i); // judged 6 ticks after each send
    }
    // Six waits of 6 ticks each end 36 ticks after the first send. That is started + 37, which is
    // 6 ticks after the sixth send at started + 31.
    EXPECT_EQ(done, reads.front().tick + 36);
    EXPECT_EQ(rig.engine.Operation(), LinkEngine::kOpIdle);
}

// Each acknowledge makes the engine re-send at once. The sixth send gets no answer and is judged 6
// ticks later, so the failure comes at started + 12.
TEST_F(EngineRange, AcknowledgedWriteChunksAreSentAgainUntilTheRetriesRunOut) {
    // Five acknowledges in a row, then silence: the sixth send is the last.
    int writes = 0;
    // Returning nullopt leaves the request to the unit's normal answer. Returning an empty frame
    // list leaves it unanswered.
    unit->custom = [&](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
        if (r.command != kCmdWriteParams) return std::nullopt;
        if (++writes <= 5)
            return std::vector<std::vector<uint8_t>>{
                UnitFrame(kBuildAcknowledge | kCmdWriteParams, r.value, {})};
        return std::vector<std::vector<uint8_t>>{};
    };
    ImageBytes image{};
    image.fill(0x5A);
    ASSERT_TRUE(rig.engine.StartWrite(0, 191, image));
    const uint32_t started = rig.tick;
    const uint32_t done = TickUntilResult();
    EXPECT_EQ(rig.engine.Result(), kResultFailure);
    const auto sent = unit->RequestsOf(kCmdWriteParams);
    ASSERT_EQ(sent.size(), 6u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].value, 0); // always the same chunk
        EXPECT_EQ(sent[i].payload.size(), 64u);
        EXPECT_EQ(sent[i].tick, started + 1 + i); // an acknowledge is a failed attempt at once
    }
    EXPECT_EQ(done, sent.back().tick + 6);
}

// Only the first write is acknowledged. Chunk 0 is sent twice, and chunks 64 and 128 go through
// once each, so there are four sends and the write succeeds.
TEST_F(EngineRange, AnAcknowledgeFollowedByAReplyCostsOneResend) {
    bool acked = false;
    unit->custom = [&](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
        if (r.command != kCmdWriteParams || acked) return std::nullopt;
        acked = true;
        return std::vector<std::vector<uint8_t>>{UnitFrame(kBuildAcknowledge | kCmdWriteParams, r.value, {})};
    };
    ImageBytes image{};
    // Values 0..191 make every address distinct, so the final comparison catches shifted chunks.
    std::iota(image.begin(), image.end(), 0);
    ASSERT_TRUE(rig.engine.StartWrite(0, 191, image));
    ASSERT_NE(TickUntilResult(), 0u);
    EXPECT_EQ(rig.engine.Result(), kResultSuccess);
    const auto sent = unit->RequestsOf(kCmdWriteParams);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].value, 0);
    EXPECT_EQ(sent[1].value, 0);
    EXPECT_EQ(sent[2].value, 64);
    EXPECT_EQ(sent[3].value, 128);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), unit->params.begin()));
}

// The reply to the third chunk claims address 190 with 4 bytes, which would cover 190..193 and run
// past 191. The engine stores none of it, so 128..191 stay 0. The chunk still counts as answered
// and is not sent again.
TEST_F(EngineRange, AnAnswerRunningPastTheEndIsNotStoredButCountsAsAnswered) {
    unit->custom = [&](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
        if (r.command != kCmdReadParams || r.value != 128) return std::nullopt;
        return std::vector<std::vector<uint8_t>>{UnitFrame(kBuildReply | kCmdReadParams, 190, {1, 2, 3, 4})};
    };
    ASSERT_TRUE(rig.engine.StartRead(0, 191));
    ASSERT_NE(TickUntilResult(), 0u);
    EXPECT_EQ(rig.engine.Result(), kResultSuccess);
    EXPECT_EQ(unit->RequestsOf(kCmdReadParams).size(), 3u); // no re-send of the third chunk
    const ImageBytes transfer = rig.engine.CopyTransferBuffer();
    for (int a = 0; a < 128; ++a)
        ASSERT_EQ(transfer[static_cast<std::size_t>(a)], unit->params[static_cast<std::size_t>(a)]);
    for (int a = 128; a < 192; ++a) ASSERT_EQ(transfer[static_cast<std::size_t>(a)], 0) << a;
}

// The reply covers 188..191 and ends exactly at the last address, so it is stored. This happens
// even though it lies outside the requested 150..160.
TEST_F(EngineRange, AnAnswerThatFitsExactlyIsStored) {
    unit->custom = [&](const UnitRequest& r) -> std::optional<std::vector<std::vector<uint8_t>>> {
        if (r.command != kCmdReadParams) return std::nullopt;
        return std::vector<std::vector<uint8_t>>{UnitFrame(kBuildReply | kCmdReadParams, 188, {9, 8, 7, 6})};
    };
    ASSERT_TRUE(rig.engine.StartRead(150, 160));
    ASSERT_NE(TickUntilResult(), 0u);
    const ImageBytes transfer = rig.engine.CopyTransferBuffer();
    EXPECT_EQ(transfer[188], 9);
    EXPECT_EQ(transfer[191], 6);
}

// Edits to the caller's image after StartWrite, one before and one after the first sends, do not
// reach the unit.
TEST_F(EngineRange, FullWriteSendsTheImageAsItWasAtTheStart) {
    ImageBytes image{};
    for (int i = 0; i < 192; ++i) image[static_cast<std::size_t>(i)] = static_cast<uint8_t>(255 - i);
    const ImageBytes original = image;
    ASSERT_TRUE(rig.engine.StartWrite(0, 191, image));
    image.fill(0); // an edit made while the programming runs
    // Lets the first chunk go out between the two edits.
    rig.Tick(2);
    image.fill(1);
    ASSERT_NE(TickUntilResult(), 0u);
    EXPECT_EQ(rig.engine.Result(), kResultSuccess);
    const auto sent = unit->RequestsOf(kCmdWriteParams);
    ASSERT_EQ(sent.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].value, 64 * i);
        EXPECT_TRUE(std::equal(sent[i].payload.begin(), sent[i].payload.end(),
                               original.begin() + 64 * static_cast<long>(i)));
    }
    EXPECT_TRUE(std::equal(original.begin(), original.end(), unit->params.begin()));
}

TEST_F(EngineRange, ShortFormAnswersAreUnderstood) {
    unit->shortForm = true; // replies 0xFFFF and acknowledges 0xFFFE carrying the command in the value
    ImageBytes image{};
    image.fill(0x33);
    ASSERT_TRUE(rig.engine.StartWrite(0, 191, image));
    ASSERT_NE(TickUntilResult(), 0u);
    EXPECT_EQ(rig.engine.Result(), kResultSuccess);
    EXPECT_EQ(unit->RequestsOf(kCmdWriteParams).size(), 3u);

    // Clears the result. A pending result would make the next StartWrite fail.
    rig.engine.TakeResult();
    // Every attempt of the single chunk 0..63 now fails at once, so the write ends after six
    // sends.
    unit->SetAnswer(kCmdWriteParams, FakeUnit::Answer::Acknowledge); // short-form acknowledges
    unit->ClearRequests();
    ASSERT_TRUE(rig.engine.StartWrite(0, 63, image));
    ASSERT_NE(TickUntilResult(), 0u);
    EXPECT_EQ(rig.engine.Result(), kResultFailure);
    EXPECT_EQ(unit->RequestsOf(kCmdWriteParams).size(), 6u);
}

} // namespace
} // namespace zavo::test
