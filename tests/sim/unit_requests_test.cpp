// The simulated unit answering each request of the link's vocabulary, as the tool's receive machine
// sees the answers.
#include <gtest/gtest.h>

#include <numeric>

#include "link/check_word.h"
#include "sim/sim_unit.h"
#include "sim_test_util.h"

namespace zavo {
namespace {

using namespace test;
using namespace sim_command;

// Builds the identify reply the tests expect: the name's bytes, one zero byte, then the three
// words with the low byte first. For example, "AB" with words 5, 7 and 9 gives 'A', 'B', 0, 5, 0,
// 7, 0, 9, 0. The length is therefore the name length + 1 + 6, which is the size checked in
// LongNameIsCutAtTheLimit.
std::vector<uint8_t> IdentifyPayload(const std::string& name, uint16_t w1, uint16_t w2, uint16_t w3) {
    std::vector<uint8_t> p(name.begin(), name.end());
    p.push_back(0);
    // Each word goes out as w & 0xFF and then w >> 8. So 1001 (0x03E9) becomes 0xE9, 0x03.
    for (uint16_t w : {w1, w2, w3}) {
        p.push_back(static_cast<uint8_t>(w & 0xFF));
        p.push_back(static_cast<uint8_t>(w >> 8));
    }
    return p;
}

// The frame kind of the request must carry over to the reply. A request ORed with kBuildSumFrame
// must get a sum-framed reply, and one without it a non-sum reply. The command field must echo
// kIdentify in both cases.
TEST(SimUnitIdentify, RepliesWithNameAndWordsInTheRequestsFrameKind) {
    struct Case {
        const char* what;
        SimConfig config;
        uint32_t requestKind;
        std::vector<uint8_t> payload;
    };
    // Takes the place of every field the reply shows. The expected payload puts word1 first,
    // hardware second and version third.
    SimConfig custom;
    custom.name = "ZAVO-BENCH";
    custom.word1 = 5;
    custom.hardware = 7;
    custom.version = 1000;
    const Case cases[] = {
        {"default, CRC", SimConfig{}, 0, IdentifyPayload("ZAVO-SIM", 48, 24578, 1001)},
        {"default, sum", SimConfig{}, kBuildSumFrame, IdentifyPayload("ZAVO-SIM", 48, 24578, 1001)},
        {"own identity", custom, 0, IdentifyPayload("ZAVO-BENCH", 5, 7, 1000)},
    };
    for (const auto& c : cases) {
        SimUnit unit(c.config);
        // The kind bits are ORed into the command word, so the cases with kind 0 send a bare
        // kIdentify.
        const auto frames = Ask(unit, Request(c.requestKind | kIdentify, 0));
        ASSERT_EQ(frames.size(), 1u) << c.what;
        EXPECT_TRUE(frames[0].isReply()) << c.what;
        // isSum() must match the request's kind in both directions, so the CRC cases are checked
        // as well as the sum case.
        EXPECT_EQ(frames[0].isSum(), c.requestKind == kBuildSumFrame) << c.what;
        EXPECT_EQ(frames[0].command, kIdentify) << c.what;
        EXPECT_EQ(frames[0].payload, c.payload) << c.what;
    }
}

// A 100-character name is longer than the limit. The reply keeps kSimMaxNameLength name bytes,
// then the terminator, then the six word bytes. The zero must land exactly at index
// kSimMaxNameLength.
TEST(SimUnitIdentify, LongNameIsCutAtTheLimit) {
    SimConfig config;
    config.name = std::string(100, 'Z');
    SimUnit unit(config);
    const auto frames = Ask(unit, Request(kIdentify, 0));
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].payload.size(), static_cast<std::size_t>(kSimMaxNameLength + 1 + 6));
    EXPECT_EQ(frames[0].payload[kSimMaxNameLength], 0);
}

// Three 64-byte reads at 0, 64 and 128 cover the whole 192-byte memory. The words are then checked
// at their offsets in the joined buffer.
TEST(SimUnitMemory, FreshUnitHoldsTheDefaultsWithValidCheckWords) {
    SimUnit unit;
    std::vector<uint8_t> memory;
    for (int start : {0, 64, 128}) {
        const auto chunk = ReadParams(unit, start, 64);
        ASSERT_EQ(chunk.size(), 64u) << start;
        memory.insert(memory.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(LoadWord(&memory[0]), 24578);      // HwCode
    EXPECT_EQ(LoadWord(&memory[2]), 1001);       // FormatKey
    EXPECT_EQ(LoadWord(&memory[16]), 1470);      // AfrCoef
    // The OutVolt words start at offset 44, so element [0][5] is five words, or 10 bytes, further
    // on.
    EXPECT_EQ(LoadWord(&memory[44 + 10]), 5000); // OutVolt[0][5]
    EXPECT_EQ(LoadWord(&memory[112]), kSimVdd);
    EXPECT_EQ(LoadWord(&memory[120]), kSimVref);
    EXPECT_EQ(memory[8], 0); // not locked
    // There are two check words. The one at 126 covers bytes 0..125. The one at 190 covers the 62
    // bytes 128..189. Neither covers itself.
    EXPECT_EQ(LoadWord(&memory[126]), CheckWordOver(memory.data(), 126));
    EXPECT_EQ(LoadWord(&memory[190]), CheckWordOver(memory.data() + 128, 62));
}

// The reply to a write echoes the command, and its value field echoes the start offset, 14 here.
TEST(SimUnitMemory, WriteReplyThenReadBack) {
    SimUnit unit;
    const std::vector<uint8_t> bytes = {0x11, 0x22, 0x33, 0x44};
    const auto frames = Ask(unit, Request(kWriteParams, 14, bytes));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].isReply());
    EXPECT_EQ(frames[0].command, kWriteParams);
    EXPECT_EQ(frames[0].value, 14);
    EXPECT_EQ(ReadParams(unit, 14, 4), bytes);
    // Reading byte 13 shows that the write began exactly at 14 and did not spill backwards.
    EXPECT_EQ(ReadParams(unit, 13, 1), std::vector<uint8_t>{0x01}); // AirCalib high byte untouched (256)
}

// Each case gets a fresh unit and compares the whole RAM image before and after the request. A
// range that does not fit gets an acknowledge with an empty payload, not silence. For example, 190
// + 4 = 194 and 180 + 16 = 196 both pass the end of the 192-byte memory. A monitor read of 60 + 8
// passes the 64-byte monitor block.
TEST(SimUnitMemory, RangesOutsideTheMemoryAreAcknowledgedAndChangeNothing) {
    struct Case {
        const char* what;
        std::vector<uint8_t> request;
    };
    const std::vector<uint8_t> sixteen(16, 0xAB);
    const Case cases[] = {
        {"read past the end", Request(kReadParams, 190, CountPayload(4))},
        {"read more than the memory", Request(kReadParams, 0, CountPayload(193))},
        {"read with a one-byte count", Request(kReadParams, 0, {64})},
        {"read with no count", Request(kReadParams, 0)},
        {"write past the end", Request(kWriteParams, 180, sixteen)},
        {"write far outside", Request(kWriteParams, 0xFFF0, sixteen)},
        {"monitor past its block", Request(kReadMonitor, 60, CountPayload(8))},
        {"monitor with no count", Request(kReadMonitor, 0)},
    };
    for (const auto& c : cases) {
        SimUnit unit;
        const UnitImage before = unit.memory().ram();
        const auto frames = Ask(unit, c.request);
        ASSERT_EQ(frames.size(), 1u) << c.what;
        EXPECT_TRUE(frames[0].isAcknowledge()) << c.what;
        EXPECT_TRUE(frames[0].payload.empty()) << c.what;
        EXPECT_EQ(unit.memory().ram(), before) << c.what;
    }
}

// Writes 0x55 over all 192 bytes in three chunks. The unit word and AirCalib keep their old
// values. Vdd and Vref take 0x5555. An ordinary byte such as 50 takes 0x55. Both check words are
// recomputed instead of keeping the written 0x55 bytes.
TEST(SimUnitMemory, KeepsItsOwnWordsAndRecomputesCheckWords) {
    SimUnit unit;
    const UnitImage before = unit.memory().ram();
    std::vector<uint8_t> all(kUnitMemorySize, 0x55);
    for (int start : {0, 64, 128}) {
        const std::vector<uint8_t> chunk(all.begin() + start, all.begin() + start + 64);
        ASSERT_TRUE(Ask(unit, Request(kWriteParams, static_cast<uint16_t>(start), chunk))[0].isReply());
    }
    const UnitImage& ram = unit.memory().ram();
    EXPECT_EQ(ImageWord(ram, unit_field::kUnitWord), ImageWord(before, unit_field::kUnitWord));
    EXPECT_EQ(ImageWord(ram, unit_field::kAirCalib), ImageWord(before, unit_field::kAirCalib));
    EXPECT_EQ(ImageWord(ram, unit_field::kVdd), 0x5555); // a known calibration is taken over
    EXPECT_EQ(ImageWord(ram, unit_field::kVref), 0x5555);
    EXPECT_EQ(ram[50], 0x55);
    EXPECT_EQ(ImageWord(ram, unit_field::kCheckA), CheckWordOver(ram.data(), 126));
    EXPECT_EQ(ImageWord(ram, unit_field::kCheckB), CheckWordOver(ram.data() + 128, 62));
}

TEST(SimUnitMemory, UnknownCalibrationFromTheToolKeepsTheUnits) {
    SimUnit unit;
    const std::vector<uint8_t> unknown = {0xFF, 0xFF};
    Ask(unit, Request(kWriteParams, unit_field::kVdd, unknown));
    Ask(unit, Request(kWriteParams, unit_field::kVref, unknown));
    EXPECT_EQ(unit.memory().Word(unit_field::kVdd), kSimVdd);
    EXPECT_EQ(unit.memory().Word(unit_field::kVref), kSimVref);
}

// A write changes only RAM, so flash byte 14 still holds 1 until kStoreFlash. Each store replies,
// raises programmingCount() by one and mirrors the count in the monitor word at kProgCount. After
// three stores, flash byte 14 holds the written 3.
TEST(SimUnitFlash, StoresTheMemoryAndCountsProgrammings) {
    SimUnit unit;
    const std::vector<uint8_t> fuel = {3};
    Ask(unit, Request(kWriteParams, 14, fuel));
    EXPECT_EQ(unit.memory().flash()[14], 1); // written, not yet stored
    for (int n = 1; n <= 3; ++n) {
        const auto frames = Ask(unit, Request(kStoreFlash, 0));
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_TRUE(frames[0].isReply());
        EXPECT_EQ(frames[0].command, kStoreFlash);
        EXPECT_EQ(unit.programmingCount(), n);
        const auto monitor = ReadMonitor(unit);
        ASSERT_EQ(monitor.size(), 64u);
        EXPECT_EQ(LoadWord(&monitor[monitor_field::kProgCount]), n);
    }
    EXPECT_EQ(unit.memory().flash()[14], 3);
}

// Stores 2 at offset 14 and then writes 4 without storing it. The restart gets no reply, counts
// once, and drops requests until kBootMs has passed. RAM is then reloaded from flash, so 2 reads
// back, and the engine state shows kStateResetChip.
TEST(SimUnitRestart, ReloadsFlashAndIsDeafWhileBooting) {
    SimUnit unit;
    WarmUp(unit);
    ASSERT_EQ(unit.engine().state(), kStateRunning);
    Ask(unit, Request(kWriteParams, 14, {2}));
    Ask(unit, Request(kStoreFlash, 0));
    Ask(unit, Request(kWriteParams, 14, {4})); // never stored
    EXPECT_TRUE(Ask(unit, Request(kRestart, 0)).empty()) << "the restart command is never answered";
    EXPECT_EQ(unit.restarts(), 1u);
    EXPECT_TRUE(Ask(unit, Request(kIdentify, 0)).empty()) << "booting";
    unit.Advance(SimUnit::kBootMs);
    EXPECT_EQ(ReadParams(unit, 14, 1), std::vector<uint8_t>{2});
    const auto monitor = ReadMonitor(unit);
    ASSERT_EQ(monitor.size(), 64u);
    EXPECT_EQ(monitor[monitor_field::kState], kStateResetChip);
}

// kRestartIntoLoader keeps the unit silent for kLoaderMs and then for a further kBootMs while the
// firmware boots. Leaving the loader counts as a second restart.
TEST(SimUnitRestart, IntoTheLoaderSilentUntilTheLoaderGivesUp) {
    SimUnit unit;
    EXPECT_TRUE(Ask(unit, Request(kRestart, SimUnit::kRestartIntoLoader)).empty());
    unit.Advance(SimUnit::kLoaderMs - 10);
    EXPECT_TRUE(Ask(unit, Request(kIdentify, 0)).empty()) << "in the loader";
    unit.Advance(10);
    EXPECT_TRUE(Ask(unit, Request(kIdentify, 0)).empty()) << "booting the firmware";
    unit.Advance(SimUnit::kBootMs);
    EXPECT_EQ(Ask(unit, Request(kIdentify, 0)).size(), 1u);
    EXPECT_EQ(unit.restarts(), 2u); // into the loader and out of it
}

// Four frames are sent: two with unknown command words, and two marked as a reply and as an
// acknowledge. None is answered, and requestsSeen() ends at 2.
TEST(SimUnitRequests, UnknownCommandsAndAnswersAreNotAnswered) {
    SimUnit unit;
    EXPECT_TRUE(Ask(unit, Request(0x700A, 0)).empty());
    EXPECT_TRUE(Ask(unit, Request(0x1234, 5, {1, 2})).empty());
    EXPECT_TRUE(Ask(unit, Request(kBuildReply | kIdentify, 0)).empty()) << "a reply is not a request";
    EXPECT_TRUE(Ask(unit, Request(kBuildAcknowledge | kReadParams, 0, CountPayload(4))).empty());
    EXPECT_EQ(unit.requestsSeen(), 2u);
}

// Junk bytes come before a valid request, and every byte arrives in its own Receive call. The
// receiver must still find the frame and answer exactly once.
TEST(SimUnitRequests, HearsThroughNoiseAndSplitDelivery) {
    SimUnit unit;
    std::vector<uint8_t> bytes = {0x00, 0xFF, 0xA5, 0x5A, 0xFF, 0xFF, 0x13};
    const auto request = Request(kReadParams, 16, CountPayload(2));
    bytes.insert(bytes.end(), request.begin(), request.end());
    for (uint8_t b : bytes) unit.Receive(&b, 1);
    const auto frames = Frames(unit.TakeOutput());
    ASSERT_EQ(frames.size(), 1u);
    // 1470 is 0x05BE, sent low byte first.
    EXPECT_EQ(frames[0].payload, (std::vector<uint8_t>{0xBE, 0x05})); // 1470
}

// Only the first 10 bytes of the identify request arrive. After 200 ms of silence the half frame
// is dropped, so a full request sent next is answered.
TEST(SimUnitRequests, PartialRequestIsDroppedAfterSilence) {
    SimUnit unit;
    const auto request = Request(kIdentify, 0);
    unit.Receive(request.data(), 10);
    unit.Advance(200); // far longer than the receiver waits inside a frame
    EXPECT_TRUE(Ask(unit, request).size() == 1u) << "the stale half is gone, the new request is heard";
    // Without the pause, the same half would have spoiled the next request.
    SimUnit other;
    // With only 20 ms between them, the stale 10 bytes and the new request run together and no
    // reply comes.
    other.Receive(request.data(), 10);
    other.Advance(20);
    EXPECT_TRUE(Ask(other, request).empty());
}

} // namespace
} // namespace zavo
