// Normalisation: strictly increasing axes and correction points, clamped voltages and corrections,
// bar-graph marks in order.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "params/normalise.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"

namespace zavo {
namespace {

// Reads every element of a field, up to the count that Field gives, as ints so they compare
// directly with the expected vectors.
std::vector<int> Values(const ParamImage& image, FieldId id) {
    std::vector<int> v;
    for (int j = 0; j < Field(id).count; ++j) v.push_back(FieldValue(image, id, j));
    return v;
}

// Writes only as many elements as are given, and the rest keep their values; each value is cast to
// uint16_t, so the caller keeps it within 0..65535.
void SetValues(ParamImage& image, FieldId id, const std::vector<int>& values) {
    for (std::size_t j = 0; j < values.size(); ++j)
        SetFieldValue(image, id, static_cast<int>(j), static_cast<uint16_t>(values[j]));
}

// mode is the OutMode value written for the output; mode 1 bounds the axis at 1000 and any other
// mode at 3200, as the random test checks.
struct AxisCase {
    uint8_t mode;
    std::vector<int> in;
    std::vector<int> out;
};

class AxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisTest, BecomesStrictlyIncreasingWithinTheModesRange) {
    const AxisCase& c = GetParam();
    // Each case runs on a fresh default image for every output in turn, so the same rule is
    // checked on each output's own axis and mode.
    for (int output = 0; output < kOutputs; ++output) {
        ParamImage image = DefaultImage();
        SetFieldValue(image, FieldId::OutMode, output, c.mode);
        SetValues(image, OutAxisField(output), c.in);
        Normalise(image);
        EXPECT_EQ(Values(image, OutAxisField(output)), c.out) << "output " << output;
    }
}

// Worked cases: a flat 5 rises by one per point from the first value; a flat 2000 in mode 1
// (maximum 1000) is pushed down to end at 1000, giving 995..1000; a falling axis keeps its first
// value and then steps by one; in 0, 1000, 0, ... the later points are pushed down below the final
// 1000; mode 7 gets the 3200 limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisTest,
    ::testing::Values(AxisCase{1, {5, 5, 5, 5, 5, 5}, {5, 6, 7, 8, 9, 10}},
                      AxisCase{1, {2000, 2000, 2000, 2000, 2000, 2000}, {995, 996, 997, 998, 999, 1000}},
                      AxisCase{0, {2000, 2000, 2000, 2000, 2000, 2000}, {2000, 2001, 2002, 2003, 2004, 2005}},
                      AxisCase{0, {4000, 4000, 4000, 4000, 4000, 4000}, {3195, 3196, 3197, 3198, 3199, 3200}},
                      AxisCase{1, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},
                      AxisCase{1, {600, 500, 400, 300, 200, 100}, {600, 601, 602, 603, 604, 605}},
                      AxisCase{1, {100, 116, 132, 148, 164, 180}, {100, 116, 132, 148, 164, 180}},
                      AxisCase{1, {0, 1000, 0, 1000, 0, 1000}, {0, 996, 997, 998, 999, 1000}},
                      AxisCase{7, {4000, 0, 0, 0, 0, 0}, {3195, 3196, 3197, 3198, 3199, 3200}})); // not AFR

struct BarCase {
    std::vector<int> in;
    std::vector<int> out;
};

class BarGraphTest : public ::testing::TestWithParam<BarCase> {};

// The cases fit this rule: the first mark stays, the last becomes at least the first, and each
// middle mark is raised to the one before it and lowered to the last (for 100, 20, 300, 200: 20
// becomes 100, 300 becomes 200).
TEST_P(BarGraphTest, MarksEndUpInOrder) {
    const BarCase& c = GetParam();
    for (const FieldId id : {FieldId::LindSet, FieldId::AindSet}) {
        ParamImage image = DefaultImage();
        SetValues(image, id, c.in);
        Normalise(image);
        EXPECT_EQ(Values(image, id), c.out);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BarGraphTest,
                         ::testing::Values(BarCase{{200, 90, 110, 50}, {200, 200, 200, 200}},
                                           BarCase{{50, 90, 110, 200}, {50, 90, 110, 200}},
                                           BarCase{{50, 120, 100, 200}, {50, 120, 120, 200}},
                                           BarCase{{50, 300, 250, 200}, {50, 200, 200, 200}},
                                           BarCase{{100, 20, 300, 200}, {100, 100, 200, 200}},
                                           BarCase{{0, 0, 0, 0}, {0, 0, 0, 0}},
                                           BarCase{{65535, 1, 2, 3}, {65535, 65535, 65535, 65535}}));

TEST(Normalise, ClampsVoltagesCorrectionsAndCorrectionPoints) {
    ParamImage image = DefaultImage();
    SetValues(image, FieldId::OutVolt0, {0, 5001, 65535, 30, 4999, 5000});
    SetValues(image, FieldId::OutVolt1, {6000, 6000, 6000, 6000, 6000, 6000});
    SetValues(image, FieldId::CorU, {6000, 6000, 0, 0, 0, 0});
    SetValues(image, FieldId::CorCor, {251, 255, 0, 250, 40, 100});
    Normalise(image);
    EXPECT_EQ(Values(image, FieldId::OutVolt0), (std::vector<int>{0, 5000, 5000, 30, 4999, 5000}));
    EXPECT_EQ(Values(image, FieldId::OutVolt1), (std::vector<int>{5000, 5000, 5000, 5000, 5000, 5000}));
    EXPECT_EQ(Values(image, FieldId::CorU), (std::vector<int>{4995, 4996, 4997, 4998, 4999, 5000}));
    EXPECT_EQ(Values(image, FieldId::CorCor), (std::vector<int>{250, 250, 0, 250, 40, 100}));
}

// Normalise must leave an image that is already valid exactly as it was, byte for byte.
TEST(Normalise, TheDefaultsAreAlreadyNormal) {
    const ParamImage defaults = DefaultImage();
    ParamImage image = defaults;
    Normalise(image);
    EXPECT_EQ(image, defaults);
}

// The fixed seed makes the 500 rounds repeatable; on even rounds one output's mode is forced to 0
// or 1, so both the 1000 and the 3200 limits are reached from random bytes.
TEST(Normalise, RandomImagesEndUpInRangeOrderedAndStable) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 500; ++round) {
        ParamImage image;
        for (auto& b : image.Bytes()) b = static_cast<uint8_t>(rng());
        // round % 4 == 0 picks output 0 and otherwise output 1; the bool round % 3 == 0 becomes a
        // mode of 1 or 0.
        if (round % 2 == 0) SetFieldValue(image, FieldId::OutMode, round % 4 == 0 ? 0 : 1, round % 3 == 0);
        const ParamImage raw = image;
        Normalise(image);
        for (int i = 0; i < kOutputs; ++i) {
            const int max = FieldValue(image, FieldId::OutMode, i) == 1 ? 1000 : 3200;
            const auto axis = Values(image, OutAxisField(i));
            for (int j = 0; j < 6; ++j) {
                ASSERT_LE(axis[static_cast<std::size_t>(j)], max);
                if (j > 0) {
                    ASSERT_GT(axis[static_cast<std::size_t>(j)], axis[static_cast<std::size_t>(j - 1)]);
                }
            }
            for (const int v : Values(image, OutVoltField(i))) ASSERT_LE(v, 5000);
        }
        const auto cor = Values(image, FieldId::CorU);
        for (int j = 1; j < 6; ++j)
            ASSERT_GT(cor[static_cast<std::size_t>(j)], cor[static_cast<std::size_t>(j - 1)]);
        ASSERT_LE(cor[5], 5000);
        for (const int v : Values(image, FieldId::CorCor)) ASSERT_LE(v, 250);
        for (const FieldId id : {FieldId::LindSet, FieldId::AindSet}) {
            const auto m = Values(image, id);
            ASSERT_LE(m[0], m[1]);
            ASSERT_LE(m[1], m[2]);
            ASSERT_LE(m[2], m[3]);
        }
        // Only the tables change; every other byte stays as it was.
        for (std::size_t at = 0; at < kImageSize; ++at) {
            // Bytes 20..67, 72..89 and 96..111 are the only ones Normalise may change; any other
            // byte that differs from the raw copy fails the round.
            const bool table = (at >= 20 && at < 68) || (at >= 72 && at < 90) || (at >= 96 && at < 112);
            if (!table) {
                ASSERT_EQ(image.Byte(at), raw.Byte(at)) << "byte " << at;
            }
        }
        // Normalising a second time must change nothing, so one pass already reaches a fixed
        // point.
        ParamImage again = image;
        Normalise(again);
        ASSERT_EQ(again, image) << "normalising twice changed round " << round;
    }
}

// From these calls, the arguments after the code are the count, minimum, maximum and step. Step 0
// only clamps into 2..8. Step 2 from all zeros raises the first value to 10 and each later one to
// two above the one before it.
TEST(ConstrainTable, StepZeroOnlyClampsAndStepTwoKeepsTwoApart) {
    ParamImage image;
    SetValues(image, FieldId::CorU, {9, 1, 9, 1, 9, 1});
    ConstrainTable(image, Field(FieldId::CorU).code, 6, 2, 8, 0);
    EXPECT_EQ(Values(image, FieldId::CorU), (std::vector<int>{8, 2, 8, 2, 8, 2}));
    SetValues(image, FieldId::CorU, {0, 0, 0, 0, 0, 0});
    ConstrainTable(image, Field(FieldId::CorU).code, 6, 10, 100, 2);
    EXPECT_EQ(Values(image, FieldId::CorU), (std::vector<int>{10, 12, 14, 16, 18, 20}));
}

} // namespace
} // namespace zavo
