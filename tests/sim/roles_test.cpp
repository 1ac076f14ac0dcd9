// The peers the simulator plays besides a plain ZAVO unit: older fixed-block units, another product,
// a loop-back plug, an older parameter-set version and a unit with its read lock set.
#include <gtest/gtest.h>

#include "sim/legacy_block.h"
#include "sim/sim_unit.h"
#include "sim_test_util.h"

namespace zavo {
namespace {

using namespace test;
using namespace sim_command;

// Sizes the buffer for the kind's whole block, then shrinks it to the length
// BuildFixedBlockRequest reports.
std::vector<uint8_t> LegacyRequest(int kind) {
    std::vector<uint8_t> request(static_cast<std::size_t>(FixedBlockSize(kind)));
    request.resize(static_cast<std::size_t>(BuildFixedBlockRequest(request.data(), kind)));
    return request;
}

// A config for the older fixed-block role, answering as `kind` with model code `code`.
SimConfig Legacy(int kind, int code) {
    SimConfig config;
    config.role = SimRole::Legacy;
    config.legacyKind = kind;
    config.legacyCode = code;
    return config;
}

// The model code as the tool reads it from an older unit's block.
int ModelCode(int kind, const std::vector<uint8_t>& block) {
    // The 100- and 150-byte kinds carry a one-byte code at offsets 100 and 150; the other kind
    // carries a 16-bit code, high byte first, at offsets 2 and 3, which 0x1234 below needs.
    if (kind == kKindBlocks100) return block[100];
    if (kind == kKindBlocks150) return block[150];
    return (block[2] << 8) | block[3];
}

TEST(SimLegacyUnit, AnswersItsIdentifyBlockWithTheModelCode) {
    struct Case {
        int kind;
        int code;
    };
    const Case cases[] = {{kKindBlocks100, 100}, {kKindBlocks150, 77}, {kKindBlocks300, 0x1234}};
    for (const auto& c : cases) {
        SimUnit unit(Legacy(c.kind, c.code));
        const auto request = LegacyRequest(c.kind);
        unit.Receive(request.data(), static_cast<int>(request.size()));
        Collector blocks(c.kind);
        blocks.Feed(unit.TakeOutput());
        ASSERT_EQ(blocks.messages.size(), 1u) << c.kind;
        const auto& block = blocks.messages[0];
        EXPECT_EQ(static_cast<int>(block.size()), FixedBlockSize(c.kind));
        // Every answer is a full block of the kind's size that starts with kLegacyAnswerStart.
        EXPECT_EQ(block[0], kLegacyAnswerStart);
        EXPECT_EQ(ModelCode(c.kind, block), c.code) << c.kind;
    }
}

TEST(SimLegacyUnit, IgnoresFramesOtherKindsAndBrokenRequests) {
    SimUnit unit(Legacy(kKindBlocks150, 150));
    // Each probe is sent and its output taken at once, so any answer can only belong to that
    // probe.
    auto send = [&unit](const std::vector<uint8_t>& bytes) {
        unit.Receive(bytes.data(), static_cast<int>(bytes.size()));
        return unit.TakeOutput();
    };
    EXPECT_TRUE(send(Request(kIdentify, 0)).empty()) << "frames mean nothing to it";
    EXPECT_TRUE(send(LegacyRequest(kKindBlocks100)).empty()) << "a request of another block size";
    auto broken = LegacyRequest(kKindBlocks150);
    broken[40] = 1;
    EXPECT_TRUE(send(broken).empty()) << "a non-zero byte inside the request";
    // Noise in front and a 3300-style double send: each complete request is answered.
    std::vector<uint8_t> twice = {0x30, 0x30, 0x00, 0xCF};
    const auto request = LegacyRequest(kKindBlocks150);
    twice.insert(twice.end(), request.begin(), request.end());
    twice.insert(twice.end(), request.begin(), request.end());
    // Both copies behind the four noise bytes are answered, giving two answer blocks of 152 bytes.
    EXPECT_EQ(send(twice).size(), 2u * 152u);
}

TEST(SimLegacyMatcher, FindsARequestThatStartsInsideAnAbortedOne) {
    LegacyRequestMatcher matcher(kKindBlocks100);
    // Three bytes of an unfinished start come before a complete request; Feed reports true once,
    // on the byte that completes it.
    std::vector<uint8_t> bytes = {0x30, 0x00, 0x00};
    const auto request = LegacyRequest(kKindBlocks100);
    bytes.insert(bytes.end(), request.begin(), request.end());
    int found = 0;
    for (uint8_t b : bytes) found += matcher.Feed(b) ? 1 : 0;
    EXPECT_EQ(found, 1);
}

TEST(SimForeignUnit, AnswersOnlyIdentifyWithItsName) {
    SimConfig config;
    config.role = SimRole::Foreign;
    config.name = "LAMBDA-X";
    config.version = 7;
    SimUnit unit(config);
    const auto identify = Ask(unit, Request(kIdentify, 0));
    ASSERT_EQ(identify.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(identify[0].payload.data())), "LAMBDA-X");
    EXPECT_TRUE(Ask(unit, Request(kReadMonitor, 0, CountPayload(64))).empty());
    EXPECT_TRUE(Ask(unit, Request(kReadParams, 0, CountPayload(64))).empty());
    EXPECT_TRUE(Ask(unit, Request(kWriteParams, 0, {1, 2})).empty());
    EXPECT_TRUE(Ask(unit, Request(kStoreFlash, 0)).empty());
    // Neither the write nor the store request led to programming, since the count stays at zero.
    EXPECT_EQ(unit.programmingCount(), 0);
}

TEST(SimEchoPlug, ReturnsEveryByteUnchangedAtOnce) {
    SimConfig config;
    config.role = SimRole::Echo;
    config.faults.dropEvery = 1; // faults are the unit's, a plug has none
    SimUnit unit(config);
    const auto request = Request(kIdentify, 0);
    unit.Receive(request.data(), static_cast<int>(request.size()));
    // The request comes back unchanged within the same call, with no frame answer added.
    EXPECT_EQ(unit.TakeOutput(), request);
    const std::vector<uint8_t> noise = {0x00, 0x30, 0xCF, 0xFF};
    unit.Receive(noise.data(), static_cast<int>(noise.size()));
    // Bytes that form no request are echoed as they are.
    EXPECT_EQ(unit.TakeOutput(), noise);
}

TEST(SimOlderVersion, ReportsVersion1000AndLambdaInHundredths) {
    SimConfig older;
    older.version = kSimOlderVersion;
    SimUnit unit(older);
    SimUnit current;
    // Both units warm up for the same 15 s, so their engines match and only the version differs.
    WarmUp(unit);
    WarmUp(current);
    const auto identify = Ask(unit, Request(kIdentify, 0));
    ASSERT_EQ(identify.size(), 1u);
    const auto& p = identify[0].payload;
    EXPECT_EQ(LoadWord(&p[p.size() - 2]), 1000);
    const auto monitor = ReadMonitor(unit);
    const auto reference = ReadMonitor(current); // same seed, same time: the same engine
    ASSERT_EQ(monitor.size(), 64u);
    ASSERT_EQ(reference.size(), 64u);
    EXPECT_EQ(LoadWord(&monitor[monitor_field::kKey]), 1000);
    EXPECT_EQ(LoadWord(&reference[monitor_field::kKey]), 1001);
    // The older version reports lambda divided by 10 with integer truncation, so 1000 becomes 100.
    EXPECT_EQ(LoadWord(&monitor[monitor_field::kLambda]), LoadWord(&reference[monitor_field::kLambda]) / 10);
    EXPECT_EQ(LoadWord(&monitor[monitor_field::kAfr]), LoadWord(&reference[monitor_field::kAfr]))
        << "AFR keeps x 10";
}

TEST(SimReadLock, LockedUnitReportsTheLockAndStillAnswersReads) {
    SimConfig config;
    config.locked = true;
    SimUnit unit(config);
    // A locked unit still returns all 64 bytes read from offset 0.
    const auto memory = ReadParams(unit, 0, 64);
    ASSERT_EQ(memory.size(), 64u);
    EXPECT_NE(memory[unit_field::kNoReading], 0) << "the tool sees the lock in what it reads";
    EXPECT_EQ(LoadWord(&memory[unit_field::kAfrCoef]), 1470) << "the lock is the tool's to honour";
    // The lock byte is set in the flash copy as well as in the live memory.
    EXPECT_NE(unit.memory().flash()[unit_field::kNoReading], 0) << "the lock survives a restart";
    // Programming a locked unit verifies: what was written comes back.
    const std::vector<uint8_t> coef = {0x10, 0x04};
    // The write's own reply is not checked; only the read that follows is.
    Ask(unit, Request(kWriteParams, unit_field::kAfrCoef, coef));
    EXPECT_EQ(ReadParams(unit, unit_field::kAfrCoef, 2), coef);
    // The tool can clear the lock by writing byte 8.
    Ask(unit, Request(kWriteParams, unit_field::kNoReading, {0}));
    EXPECT_EQ(ReadParams(unit, unit_field::kNoReading, 1), std::vector<uint8_t>{0});
}

} // namespace
} // namespace zavo
