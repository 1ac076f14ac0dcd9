// The unit's view of its memory agrees with the tool's field table, and a fresh unit holds the tool's
// defaults with its own calibration.
#include <gtest/gtest.h>

#include "link/check_word.h"
#include "params/check_words.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "sim/unit_image.h"

namespace zavo {
namespace {

// Each field the tool's table names must sit at the offset the simulated unit uses; the second
// output's axis and volts lie 12 bytes after the first output's.
TEST(SimUnitImage, FieldOffsetsMatchTheToolsTable) {
    struct Case {
        FieldId id;
        int offset;
    };
    const Case cases[] = {
        {FieldId::HwCode, unit_field::kHwCode},
        {FieldId::FormatKey, unit_field::kFormatKey},
        {FieldId::UnitWord, unit_field::kUnitWord},
        {FieldId::NoReading, unit_field::kNoReading},
        {FieldId::AirCalib, unit_field::kAirCalib},
        {FieldId::AfrCoef, unit_field::kAfrCoef},
        {FieldId::OutMode, unit_field::kOutMode},
        {FieldId::OutAxis0, unit_field::kOutAxis},
        {FieldId::OutAxis1, unit_field::kOutAxis + 12},
        {FieldId::OutVolt0, unit_field::kOutVolt},
        {FieldId::OutVolt1, unit_field::kOutVolt + 12},
        {FieldId::OutInit, unit_field::kOutInit},
        {FieldId::CorU, unit_field::kSimCorU},
        {FieldId::CorCor, unit_field::kSimCorCor},
        {FieldId::Vdd, unit_field::kVdd},
        {FieldId::CorMode, unit_field::kCorMode},
        {FieldId::OutFlt, unit_field::kOutFlt},
        {FieldId::Vref, unit_field::kVref},
        {FieldId::CheckA, unit_field::kCheckA},
        {FieldId::CheckB, unit_field::kCheckB},
    };
    for (const auto& c : cases) EXPECT_EQ(Field(c.id).offset, c.offset) << Field(c.id).name;
}

TEST(SimUnitImage, FreshUnitIsTheDefaultSetWithItsOwnCalibration) {
    const UnitImage fresh = FreshUnitImage();
    ParamImage expected = DefaultImage();
    for (int i = 0; i < kUnitMemorySize; ++i) {
        // Bytes 112, 113, 120 and 121, everything from 128 up, and check word A at 126 and 127 are
        // checked separately below, so only the remaining bytes must equal the tool's default set.
        const bool calibration = i == 112 || i == 113 || i == 120 || i == 121;
        const bool blockB = i >= 128;
        const bool checkA = i == 126 || i == 127;
        if (calibration || blockB || checkA) continue;
        EXPECT_EQ(fresh[static_cast<std::size_t>(i)], expected.Byte(static_cast<std::size_t>(i))) << i;
    }
    EXPECT_EQ(ImageWord(fresh, unit_field::kVdd), kSimVdd);
    EXPECT_EQ(ImageWord(fresh, unit_field::kVref), kSimVref);
    EXPECT_EQ(fresh[150], 0xFF);
    // Check word A covers the first 126 bytes, and check word B the 62 bytes from 128, that is up
    // to byte 189.
    EXPECT_EQ(ImageWord(fresh, unit_field::kCheckA), CheckWordOver(fresh.data(), 126));
    EXPECT_EQ(ImageWord(fresh, unit_field::kCheckB), CheckWordOver(fresh.data() + 128, 62));
}

TEST(SimUnitImage, SignatureIgnoresTheUnitsOwnBytes) {
    const UnitImage fresh = FreshUnitImage();
    struct Case {
        int offset;
        bool counts;
    };
    // Flipping the low bit of byte 4, 12, 112, 120 or 122 leaves the signature unchanged; flipping
    // it in 8, 16, 113 or 121 changes it, so 112 and 120 are left out while 113 and 121 beside
    // them count.
    const Case cases[] = {{4, false},  {12, false}, {112, false}, {113, true}, {120, false},
                          {121, true}, {16, true},  {8, true},    {122, false}};
    for (const auto& c : cases) {
        UnitImage changed = fresh;
        changed[static_cast<std::size_t>(c.offset)] ^= 0x01;
        // Each case starts from a fresh copy, so every flip is judged on its own.
        EXPECT_EQ(UnitSettingsSignature(changed) != UnitSettingsSignature(fresh), c.counts) << c.offset;
    }
}

} // namespace
} // namespace zavo
