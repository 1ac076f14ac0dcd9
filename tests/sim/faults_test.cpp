// The faults the simulated unit plays on demand: lost, acknowledged-only, corrupted answers, silence,
// and a byte stored wrongly.
#include <gtest/gtest.h>

#include "sim/answer_gate.h"
#include "sim/memory_report.h"
#include "sim/sim_options.h"
#include "sim/sim_unit.h"
#include "sim_test_util.h"

namespace zavo {
namespace {

using namespace test;
using namespace sim_command;

SimConfig WithFault(const std::string& fault) {
    SimConfig config;
    // A parse failure is reported, but the config is still returned with whatever faults were set.
    EXPECT_TRUE(ParseSimFault(fault, config.faults)) << fault;
    return config;
}

// Asks identify `n` times; for each request: 'R' reply, 'A' acknowledge, '-' nothing verified.
std::string Pattern(SimUnit& unit, uint32_t request, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        // Identify is sent without a payload. Every other command asks for 4 bytes through
        // CountPayload(4).
        const auto frames = request == kIdentify ? Ask(unit, Request(kIdentify, 0))
                                                 : Ask(unit, Request(request, 0, CountPayload(4)));
        // No frame gives '-'. Otherwise the first frame counts as 'R' if it is a reply and 'A' if
        // not.
        out += frames.empty() ? '-' : frames[0].isReply() ? 'R' : 'A';
    }
    return out;
}

TEST(SimFaults, AnswerPatterns) {
    struct Case {
        const char* fault;
        uint32_t request;
        const char* pattern;
    };
    // Over 8 requests: drop:3 loses the 3rd and 6th answers, and drop:1 loses all. silent-after:5
    // answers five times, then nothing, and silent-after:0 never answers. corrupt:2 spoils every
    // 2nd answer and corrupt:4 every 4th, each spoiled answer yielding no frame. ack acknowledges
    // reads but still replies to identify.
    const Case cases[] = {
        {"drop:3", kIdentify, "RR-RR-RR"},
        {"drop:1", kIdentify, "--------"},
        {"silent-after:5", kIdentify, "RRRRR---"},
        {"silent-after:0", kIdentify, "--------"},
        {"corrupt:2", kIdentify, "R-R-R-R-"},
        {"corrupt:4", kReadParams, "RRR-RRR-"},
        {"ack", kReadParams, "AAAAAAAA"},
        {"ack", kReadMonitor, "AAAAAAAA"},
        {"ack", kIdentify, "RRRRRRRR"}, // the unit can still be found
    };
    for (const auto& c : cases) {
        SimUnit unit(WithFault(c.fault));
        EXPECT_EQ(Pattern(unit, c.request, 8), c.pattern) << c.fault;
    }
}

TEST(SimFaults, FaultsCombineOverOneAnswerCount) {
    SimConfig config = WithFault("drop:2");
    ASSERT_TRUE(ParseSimFault("silent-after:5", config.faults));
    SimUnit unit(config);
    // Both faults count the same answers: drop:2 removes the 2nd, 4th, 6th and 8th, and
    // silent-after:5 removes the 6th onward. That gives R-R-R---, yet all 8 answers count as
    // produced.
    EXPECT_EQ(Pattern(unit, kIdentify, 8), "R-R-R---");
    EXPECT_EQ(unit.answersProduced(), 8u);
}

TEST(SimFaults, CorruptedAnswerDiffersInOneBitAndFailsItsCheck) {
    SimUnit clean;
    SimUnit corrupt(WithFault("corrupt:1"));
    const auto request = Request(kIdentify, 0);
    // Both units get the same identify request, so any difference between their outputs comes from
    // the fault.
    clean.Receive(request.data(), static_cast<int>(request.size()));
    corrupt.Receive(request.data(), static_cast<int>(request.size()));
    const auto good = clean.TakeOutput();
    const auto bad = corrupt.TakeOutput();
    ASSERT_EQ(good.size(), bad.size());
    int bitsDifferent = 0;
    // XOR marks the differing bits of each byte pair and popcount counts them. The sum over the
    // whole answer must be exactly 1.
    for (std::size_t i = 0; i < good.size(); ++i) bitsDifferent += __builtin_popcount(good[i] ^ bad[i]);
    EXPECT_EQ(bitsDifferent, 1);
    // The one flipped bit is enough for Frames to find no valid frame in the corrupted answer.
    EXPECT_TRUE(Frames(bad).empty());
}

TEST(SimFaults, AcknowledgedRequestsStayUndone) {
    SimUnit unit(WithFault("ack"));
    const auto write = Ask(unit, Request(kWriteParams, 14, {4}));
    ASSERT_EQ(write.size(), 1u);
    EXPECT_TRUE(write[0].isAcknowledge());
    EXPECT_EQ(write[0].command, kWriteParams);
    // The acknowledge echoes the command and the request's value 14.
    EXPECT_EQ(write[0].value, 14) << "the acknowledge carries the request's value";
    // Byte 14 stays at 1 rather than the 4 that was sent, and the flash store is acknowledged
    // without being counted.
    EXPECT_EQ(unit.memory().Byte(14), 1);
    const auto flash = Ask(unit, Request(kStoreFlash, 0));
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_TRUE(flash[0].isAcknowledge());
    EXPECT_EQ(unit.programmingCount(), 0);
}

TEST(SimFaults, DroppedAnswerStillCarriesOutTheRequest) {
    SimUnit unit(WithFault("drop:1"));
    EXPECT_TRUE(Ask(unit, Request(kStoreFlash, 0)).empty());
    // Under drop:1 the store is still carried out; only the answer is lost.
    EXPECT_EQ(unit.programmingCount(), 1) << "the answer was lost on the line, not the request";
}

TEST(SimFaults, BadStoreChangesOnlyThatByteOfEachWrite) {
    struct Case {
        int address;
        int writeStart;
        int writeCount;
        bool hit;
    };
    // Address 50 lies inside a write to 0..63 and outside one to 64..127. Address 0 is hit by a
    // one-byte write, 191 is the last byte of 128..191, and 126 lies in 64..127. Only the bad
    // address may differ from a reference unit given the same write, and only when it is hit.
    const Case cases[] = {{50, 0, 64, true},
                          {50, 64, 64, false},
                          {0, 0, 1, true},
                          {191, 128, 64, true},
                          {126, 64, 64, true}}; // even a check word the unit computed itself
    for (const auto& c : cases) {
        SimUnit unit(WithFault("bad-store:" + std::to_string(c.address)));
        SimUnit reference;
        const std::vector<uint8_t> bytes(static_cast<std::size_t>(c.writeCount), 0x3C);
        Ask(unit, Request(kWriteParams, static_cast<uint16_t>(c.writeStart), bytes));
        Ask(reference, Request(kWriteParams, static_cast<uint16_t>(c.writeStart), bytes));
        // Every byte up to kUnitMemorySize is compared, so a change anywhere else would also fail.
        for (int i = 0; i < kUnitMemorySize; ++i) {
            const bool differs = unit.memory().Byte(i) != reference.memory().Byte(i);
            EXPECT_EQ(differs, c.hit && i == c.address) << "bad-store:" << c.address << " byte " << i;
        }
    }
}

// Beside its real memory the unit keeps what a sound one would hold after the same requests: the
// bytes where they differ are exactly those the bad cell left wrong, in RAM and, after a flash, there.
TEST(SimFaults, SoundCopiesShowWhatTheBadCellLeftWrong) {
    SimUnit unit(WithFault("bad-store:112"));
    const std::vector<uint8_t> bytes(64, 0x11);
    // Both writes use 0x11. The bad cell at 112 lies in the first chunk.
    Ask(unit, Request(kWriteParams, 64, bytes));
    Ask(unit, Request(kWriteParams, 128, bytes)); // a later chunk recomputes the check words
    Ask(unit, Request(kStoreFlash, 0));
    // ReportOf gives four copies: the real ram and flash, and soundRam and soundFlash as a sound
    // unit would hold them.
    const MemoryReport report = ReportOf(unit.memory());
    std::vector<int> wrongInRam, wrongInFlash;
    for (int i = 0; i < kUnitMemorySize; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (report.ram[at] != report.soundRam[at]) wrongInRam.push_back(i);
        if (report.flash[at] != report.soundFlash[at]) wrongInFlash.push_back(i);
    }
    // The bad cell, and CheckA, which the unit computed over what the cell holds.
    EXPECT_EQ(wrongInRam, (std::vector<int>{112, 126, 127}));
    // After the flash store, the flash copies differ at the same bytes as the RAM copies.
    EXPECT_EQ(wrongInFlash, wrongInRam);
    // The unit's own calibration (0x1111 was sent as Vdd) reaches the sound copy whole.
    EXPECT_EQ(ImageWord(report.soundFlash, unit_field::kVdd), 0x1111);
    EXPECT_NE(ImageWord(report.flash, unit_field::kVdd), 0x1111);
}

TEST(SimFaults, MemoryReportRoundTripsAndRefusesBrokenText) {
    SimUnit unit(WithFault("bad-store:20"));
    Ask(unit, Request(kWriteParams, 0, std::vector<uint8_t>(64, 0x5A)));
    const MemoryReport report = ReportOf(unit.memory());
    // The report is formatted to text and parsed back, and the parsed copies must equal the
    // originals.
    const std::string text = FormatMemoryReport(report);
    const auto parsed = ParseMemoryReport(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->ram, report.ram);
    EXPECT_EQ(parsed->soundRam, report.soundRam);
    EXPECT_EQ(parsed->flash, report.flash);
    // The bad cell at 20 makes ram differ from soundRam, so the round trip cannot pass by accident
    // with equal copies.
    EXPECT_NE(parsed->ram, parsed->soundRam);
    // Refused texts: an empty string, the first half of a good report, a bare one-byte flash and
    // ram pair, and a good head with a non-hex ram line.
    const std::string broken[] = {"", text.substr(0, text.size() / 2), "flash 00\nram 00\n",
                                  text.substr(0, text.find("ram")) + "ram zz\n"};
    // The size is printed so a failing case can be told apart.
    for (const std::string& b : broken) EXPECT_FALSE(ParseMemoryReport(b).has_value()) << b.size();
}

TEST(SimFaults, GoneAfterRestartNeverAnswersAgain) {
    SimUnit unit(WithFault("gone-after-restart"));
    EXPECT_EQ(Pattern(unit, kIdentify, 2), "RR");
    const auto restart = Request(kRestart, 0);
    unit.Receive(restart.data(), static_cast<int>(restart.size()));
    // Even after the restart request and 60000 ms, the faulty unit gives no answer.
    unit.Advance(60000);
    EXPECT_EQ(Pattern(unit, kIdentify, 3), "---");

    SimUnit healthy;
    healthy.Receive(restart.data(), static_cast<int>(restart.size()));
    // A sound unit given the same restart answers again after 1000 ms.
    healthy.Advance(1000);
    EXPECT_EQ(Pattern(healthy, kIdentify, 2), "RR") << "a sound unit is back after its boot time";
}

TEST(SimAnswerGate, CountsProducedAndSent) {
    SimFaults faults;
    faults.dropEvery = 2;
    AnswerGate gate(faults);
    uint8_t bytes[4] = {};
    int passed = 0;
    // With dropEvery 2, ten answers pass through the gate: all 10 count as produced, 5 pass and
    // are counted as sent.
    for (int i = 0; i < 10; ++i) passed += gate.Pass(bytes, 4) ? 1 : 0;
    EXPECT_EQ(passed, 5);
    EXPECT_EQ(gate.produced(), 10u);
    EXPECT_EQ(gate.sent(), 5u);
}

} // namespace
} // namespace zavo
