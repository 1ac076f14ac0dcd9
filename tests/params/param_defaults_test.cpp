// The field table and the defaults of "New".
#include <gtest/gtest.h>

#include <set>

#include "params/param_defaults.h"
#include "params/param_fields.h"

namespace zavo {
namespace {

// Fields without a code are skipped. For every element of the others, resolving the field's
// address must give the field's own offset and width, unsigned, so the table's codes and offsets
// cannot disagree.
TEST(ParamFields, EveryCodeResolvesToItsOffsetAndWidth) {
    for (const ParamField& f : ParamFields()) {
        if (!f.hasCode()) continue;
        for (int j = 0; j < f.count; ++j) {
            const ResolveResult r = Resolve(f.Address(j));
            ASSERT_TRUE(r.ok()) << f.name << "[" << j << "]";
            EXPECT_EQ(r.element.offset, f.OffsetOf(j)) << f.name << "[" << j << "]";
            EXPECT_EQ(r.element.width, f.width()) << f.name;
            EXPECT_FALSE(r.element.isSigned);
        }
    }
}

TEST(ParamFields, FieldsDoNotOverlapAndStayInsideTheImage) {
    std::set<std::size_t> used;
    for (const ParamField& f : ParamFields()) {
        for (int j = 0; j < f.count; ++j)
            for (int b = 0; b < f.width(); ++b) {
                const std::size_t at = f.OffsetOf(j) + static_cast<std::size_t>(b);
                ASSERT_LT(at, kImageSize) << f.name;
                // insert returns false for a byte already claimed, which names the field that
                // overlaps another.
                EXPECT_TRUE(used.insert(at).second) << f.name << " overlaps at byte " << at;
            }
        // Looking a field up by its id must return this same entry, so no two entries share an id.
        EXPECT_EQ(&Field(f.id), &f);
    }
    // The bytes no field covers are exactly the reserved ones.
    std::set<std::size_t> reserved = {9, 10, 11, 15, 95, 119, 122, 123, 124, 125};
    // Bytes 128 to 189 form a reserved block. With the single reserved bytes above, every other
    // byte of the image must belong to exactly one field.
    for (std::size_t at = 128; at < 190; ++at) reserved.insert(at);
    for (std::size_t at = 0; at < kImageSize; ++at)
        EXPECT_EQ(!used.contains(at), reserved.contains(at)) << at;
}

struct DefaultCase {
    std::size_t offset;
    int width;
    uint16_t value;
};

class DefaultsTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultsTest, NewWritesTheDefaultAtItsOffset) {
    const DefaultCase& c = GetParam();
    ParamImage image;
    // Filling with 0xA5 first shows that a default of 0 is really written and not left over.
    image.Fill(0xA5);
    LoadDefaults(image);
    EXPECT_EQ(c.width == 1 ? image.Byte(c.offset) : image.Word(c.offset), c.value) << "offset " << c.offset;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefaultsTest,
    ::testing::Values(
        DefaultCase{0, 2, 24578}, DefaultCase{2, 2, 1001}, DefaultCase{4, 2, 0}, DefaultCase{6, 1, 0},
        DefaultCase{7, 1, 0}, DefaultCase{8, 1, 0}, DefaultCase{12, 2, 256}, DefaultCase{14, 1, 1},
        DefaultCase{16, 2, 1470}, DefaultCase{18, 1, 1}, DefaultCase{19, 1, 0}, DefaultCase{20, 2, 100},
        DefaultCase{30, 2, 180}, DefaultCase{32, 2, 650}, DefaultCase{42, 2, 2100}, DefaultCase{44, 2, 30},
        DefaultCase{54, 2, 5000}, DefaultCase{56, 2, 968}, DefaultCase{66, 2, 30}, DefaultCase{68, 2, 2500},
        DefaultCase{70, 2, 1500}, DefaultCase{72, 2, 0}, DefaultCase{82, 2, 5000}, DefaultCase{84, 1, 100},
        DefaultCase{89, 1, 100}, DefaultCase{90, 2, 802}, DefaultCase{92, 1, 0}, DefaultCase{93, 1, 0},
        DefaultCase{94, 1, 3}, DefaultCase{96, 2, 50}, DefaultCase{102, 2, 200}, DefaultCase{104, 2, 100},
        DefaultCase{110, 2, 180}, DefaultCase{114, 1, 0}, DefaultCase{115, 1, 0}, DefaultCase{116, 1, 0},
        DefaultCase{117, 1, 0}, DefaultCase{118, 1, 0}));

TEST(Defaults, LeaveVddVrefReservedBytesAndCheckWordsAlone) {
    ParamImage image;
    // i * 7 + 3 gives each of the 192 bytes a different value, so a byte overwritten by a default
    // can be told from a kept one.
    for (std::size_t i = 0; i < kImageSize; ++i) image.SetByte(i, static_cast<uint8_t>(i * 7 + 3));
    const ParamImage before = image;
    LoadDefaults(image);
    // Besides the reserved bytes, bytes 112, 113, 120, 121 and everything from 122 on must keep
    // their earlier value.
    std::set<std::size_t> untouched = {9, 10, 11, 15, 95, 119, 112, 113, 120, 121};
    for (std::size_t at = 122; at < kImageSize; ++at) untouched.insert(at);
    for (std::size_t at = 0; at < kImageSize; ++at) {
        if (untouched.contains(at)) {
            EXPECT_EQ(image.Byte(at), before.Byte(at)) << "byte " << at << " must be kept";
        }
    }
    EXPECT_EQ(DefaultImage().Word(112), 0);
}

} // namespace
} // namespace zavo
