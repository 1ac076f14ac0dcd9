// The three buffers: Vdd/Vref known only after a read, the read lock, programming while unknown, the
// take-over of the unit's bytes before a verification compares.
#include <gtest/gtest.h>

#include "params/check_words.h"
#include "params/param_buffers.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"

namespace zavo {
namespace {

class ParamBuffersTest : public ::testing::Test {
  protected:
    ParamBuffersTest() {
        b.New();
        // A unit's memory: its settings differ from the PC's defaults.
        unit = DefaultImage();
        SetFieldValue(unit, FieldId::AfrCoef, 0, 1550);
        unit.SetWord(kVddOffset, 5020);
        unit.SetWord(kVrefOffset, 2498);
        unit.SetWord(kUnitWordOffset, 0x1234);
        unit.SetWord(kAirCalibOffset, 301);
        unit.SetByte(150, 0x77);
    }
    ParamBuffers b;
    ParamImage unit;
};

TEST_F(ParamBuffersTest, NewClearsKnownKeepsVddVrefAndComputesTheSignature) {
    b.image.SetWord(kVddOffset, 4990);
    b.vddVrefKnown = true;
    b.New();
    EXPECT_FALSE(b.vddVrefKnown);
    EXPECT_EQ(b.image.Word(kVddOffset), 4990);
    EXPECT_EQ(b.signature, SettingsSignature(b.image));
    EXPECT_EQ(FieldValue(b.image, FieldId::AfrCoef), 1470);
}

TEST_F(ParamBuffersTest, ReadTakesTheWholeMemoryAndMakesVddVrefKnown) {
    b.StartRead();
    EXPECT_EQ(b.transfer, ParamImage{});
    b.transfer = unit;
    const ReadTakeOver r = b.FinishRead();
    EXPECT_FALSE(r.locked);
    EXPECT_TRUE(b.vddVrefKnown);
    EXPECT_EQ(b.image, unit);
    EXPECT_EQ(b.vddCopy, 5020);
    EXPECT_EQ(b.vrefCopy, 2498);
    EXPECT_EQ(b.signature, SettingsSignature(unit));
}

TEST_F(ParamBuffersTest, LockedReadTakesOnlyVddAndVref) {
    unit.SetByte(kNoReadingOffset, 1);
    ParamImage expected = b.image;
    expected.SetWord(kVddOffset, 5020);
    expected.SetWord(kVrefOffset, 2498);
    const uint16_t signature = b.signature;
    b.transfer = unit;
    EXPECT_TRUE(b.FinishRead().locked);
    EXPECT_EQ(b.image, expected);
    EXPECT_TRUE(b.vddVrefKnown);
    EXPECT_EQ(b.signature, signature);
}

TEST_F(ParamBuffersTest, VrefOfFFFFBecomes2504) {
    unit.SetWord(kVrefOffset, 0xFFFF);
    b.transfer = unit;
    b.FinishRead();
    EXPECT_EQ(b.vrefCopy, kVrefFallback);
    EXPECT_EQ(b.image.Word(kVrefOffset), 2504);
}

TEST_F(ParamBuffersTest, ProgrammingWhileUnknownSendsFFFFInBothWords) {
    b.image.SetWord(kVddOffset, 5000);
    b.StartProgramming();
    EXPECT_EQ(b.snapshot.Word(kVddOffset), 0xFFFF);
    EXPECT_EQ(b.snapshot.Word(kVrefOffset), 0xFFFF);
    EXPECT_EQ(b.snapshot, b.image);
}

TEST_F(ParamBuffersTest, ProgrammingAfterAReadKeepsTheUnitsWords) {
    b.transfer = unit;
    b.FinishRead();
    b.StartProgramming();
    EXPECT_EQ(b.snapshot.Word(kVddOffset), 5020);
    EXPECT_EQ(b.snapshot.Word(kVrefOffset), 2498);
}

TEST_F(ParamBuffersTest, VerificationIgnoresTheUnitsOwnBytesButNotSettings) {
    b.StartVerify();
    // The unit holds the PC's settings, but its own words differ and it keeps its own check words.
    ParamImage readBack = b.image;
    readBack.SetWord(kUnitWordOffset, 0x4321);
    readBack.SetWord(kAirCalibOffset, 300);
    readBack.SetWord(kVddOffset, 5010);
    readBack.SetWord(kVrefOffset, 2500);
    UpdateCheckWords(readBack);
    b.transfer = readBack;
    b.TakeOverUnitBytes();
    EXPECT_EQ(b.FirstDifference(), std::nullopt);
    EXPECT_EQ(b.image.Word(kAirCalibOffset), 300);
    EXPECT_EQ(b.image.Word(kCheckAOffset), CheckA(b.image));

    b.transfer.SetByte(17, static_cast<uint8_t>(b.transfer.Byte(17) + 1)); // a setting stored wrongly
    EXPECT_EQ(b.FirstDifference(), std::optional<std::size_t>(17));
    EXPECT_EQ(b.FirstDifference(18, 191), std::optional<std::size_t>());
    b.VerifyMatched();
    for (const uint8_t byte : b.transfer.Bytes()) EXPECT_EQ(byte, 0xFF);
}

// Vdd and Vref are the unit's own only where the unit was told to keep them; a calibration the tool
// knew and sent must come back as it was sent.
TEST_F(ParamBuffersTest, CalibrationWordsAreComparedWhenTheToolSentThem) {
    struct Case {
        const char* what;
        bool readFirst;       // Vdd and Vref known from a read of the unit
        uint16_t unitVdd;     // what the read found
        uint16_t readBackVdd; // what the unit holds after programming
        uint16_t readBackVref;
        std::optional<std::size_t> difference;
    };
    const Case cases[] = {
        {"unknown: 0xFFFF sent, the unit keeps its own", false, 5020, 5031, 2511, std::nullopt},
        {"known and kept", true, 5020, 5020, 2498, std::nullopt},
        {"known, Vdd low byte stored wrongly", true, 5020, 5020 ^ 0x00FF, 2498, kVddOffset},
        {"known, Vdd high byte stored wrongly", true, 5020, 5020 ^ 0xFF00, 2498, kVddOffset + 1},
        {"known, Vref stored wrongly", true, 5020, 5020, 2498 ^ 0x0001, kVrefOffset},
        {"the unit reported Vdd 0xFFFF: sent back as 0xFFFF, its own again", true, 0xFFFF, 5040, 2498,
         std::nullopt},
    };
    for (const Case& c : cases) {
        ParamBuffers buffers;
        buffers.New();
        if (c.readFirst) {
            ParamImage read = unit;
            read.SetWord(kVddOffset, c.unitVdd);
            buffers.transfer = read;
            buffers.FinishRead();
        }
        buffers.StartProgramming();
        EXPECT_EQ(buffers.comparesCalibration(), c.readFirst) << c.what;
        ParamImage readBack = buffers.snapshot;
        readBack.SetWord(kVddOffset, c.readBackVdd);
        readBack.SetWord(kVrefOffset, c.readBackVref);
        UpdateCheckWords(readBack); // the unit keeps check words over what it holds
        buffers.transfer = readBack;
        buffers.TakeOverUnitBytes();
        EXPECT_EQ(buffers.FirstDifference(), c.difference) << c.what;
        if (c.difference) {
            // The image keeps what was sent, so a second write sends the right words again.
            EXPECT_EQ(buffers.image.Word(kVddOffset), c.readFirst ? c.unitVdd : kUnknownCalibration)
                << c.what;
        }
    }
}

TEST_F(ParamBuffersTest, VerifyComparesVddAndVrefOnlyOnceTheyAreKnown) {
    ParamImage readBack = b.image;
    readBack.SetWord(kVddOffset, 5010);
    UpdateCheckWords(readBack);
    b.StartVerify();
    b.transfer = readBack;
    b.TakeOverUnitBytes();
    EXPECT_EQ(b.FirstDifference(), std::nullopt) << "unknown: the page shows \"?\", nothing to compare";

    b.transfer = unit;
    b.FinishRead(); // Vdd 5020 known now
    b.StartVerify();
    readBack = b.image;
    readBack.SetWord(kVddOffset, 5010);
    UpdateCheckWords(readBack);
    b.transfer = readBack;
    b.TakeOverUnitBytes();
    EXPECT_EQ(b.FirstDifference(), std::optional<std::size_t>(kVddOffset));
}

} // namespace
} // namespace zavo
