// Saving and reading back: a normalised image survives the file, and load -> save -> load is stable.
#include <gtest/gtest.h>

#include <random>

#include "params/ign_reader.h"
#include "params/ign_writer.h"
#include "params/normalise.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"

namespace zavo {
namespace {

const IgnVersions kVersions{"ZAVO test", "Jan 02 2025", "03:04:05"};

bool InFile(FieldId id) {
    switch (id) {
    case FieldId::HwCode: // written, never read back
    case FieldId::FormatKey:
    case FieldId::UnitWord:
    case FieldId::Reserved6:
    case FieldId::Reserved7:
    case FieldId::Vdd:
    case FieldId::Vref:
    case FieldId::CheckA:
    case FieldId::CheckB:
        return false;
    default:
        return true;
    }
}

ParamImage RandomImage(std::mt19937& rng) {
    ParamImage image;
    for (auto& b : image.Bytes()) b = static_cast<uint8_t>(rng());
    // Make both modes, small bytes and extreme words common.
    SetFieldValue(image, FieldId::OutMode, 0, static_cast<uint16_t>(rng() % 3));
    SetFieldValue(image, FieldId::OutMode, 1, static_cast<uint16_t>(rng() % 3));
    if (rng() % 2) SetFieldValue(image, FieldId::CanId, 0, 65535);
    return image;
}

TEST(IgnRoundTrip, EverySettingOfANormalisedImageComesBack) {
    std::mt19937 rng(31337);
    for (int round = 0; round < 300; ++round) {
        ParamImage original = RandomImage(rng);
        Normalise(original);
        const std::string text = FormatIgnText(original, kVersions);
        ParamImage loaded;
        ASSERT_EQ(ReadIgnText(text, loaded).status, IgnReadStatus::Loaded);
        for (const ParamField& f : ParamFields()) {
            if (!InFile(f.id)) continue;
            for (int j = 0; j < f.count; ++j)
                ASSERT_EQ(FieldValue(loaded, f.id, j), FieldValue(original, f.id, j))
                    << f.name << "[" << j << "] round " << round;
        }
        // What the file does not hold comes from the defaults.
        EXPECT_EQ(FieldValue(loaded, FieldId::HwCode), 24578);
        EXPECT_EQ(FieldValue(loaded, FieldId::FormatKey), 1001);
    }
}

TEST(IgnRoundTrip, LoadSaveLoadIsStable) {
    // From any text the writer produced: the image loaded, saved and loaded again is the same image, and
    // the second save gives the same text.
    std::mt19937 rng(4242);
    for (int round = 0; round < 300; ++round) {
        ParamImage random = RandomImage(rng);
        if (round % 2 == 0) Normalise(random);
        const std::string text0 = FormatIgnText(random, kVersions);
        ParamImage first;
        ASSERT_EQ(ReadIgnText(text0, first).status, IgnReadStatus::Loaded);
        Normalise(first); // a save normalises
        const std::string text1 = FormatIgnText(first, kVersions);
        ParamImage second;
        ASSERT_EQ(ReadIgnText(text1, second).status, IgnReadStatus::Loaded);
        ASSERT_EQ(second, first) << "round " << round;
        Normalise(second);
        ASSERT_EQ(FormatIgnText(second, kVersions), text1) << "round " << round;
    }
}

TEST(IgnRoundTrip, DefaultsSurviveUnchanged) {
    const ParamImage defaults = DefaultImage();
    ParamImage loaded;
    ASSERT_EQ(ReadIgnText(FormatIgnText(defaults, kVersions), loaded).status, IgnReadStatus::Loaded);
    EXPECT_EQ(loaded, defaults);
}

} // namespace
} // namespace zavo
