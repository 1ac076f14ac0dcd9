// Address codes: resolution, the three error texts of the map and our guard, typed element access.
#include <gtest/gtest.h>

#include "params/param_address.h"

namespace zavo {
namespace {

// One row of the resolve table: a code and index go in, and the row gives either the error or the
// element's offset, width and sign.
struct ResolveCase {
    uint32_t code;
    int32_t index;
    AddressError error;
    std::size_t offset;
    int width;
    bool isSigned;
};

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, GivesOffsetWidthAndSignOrTheErrorNumber) {
    const ResolveCase& c = GetParam();
    const ResolveResult r = Resolve(ParamAddress{c.code, c.index});
    EXPECT_EQ(r.failure.error, c.error);
    // A failed resolve has no element to compare, so the zero offset, width and sign in error rows
    // are never checked.
    if (c.error == AddressError::None) {
        EXPECT_EQ(r.element.offset, c.offset);
        EXPECT_EQ(r.element.width, c.width);
        EXPECT_EQ(r.element.isSigned, c.isSigned);
    }
}

// Per the rows, the code's low bits give the base offset and its top nibble the kind. A top nibble
// of 0x1 is a byte and 0x2 a word, and both allow only index 0. 0x9 is a byte array and adds the
// index, and 0xa is a word array and adds twice the index, so 0xa0000020 with index 5 gives 32 +
// 10 = 42. Bit 0x08000000 of the index marks the element signed and is not counted: 0xa0000014
// with 0x08000002 gives 20 + 4 = 24.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResolveTest,
    ::testing::Values(ResolveCase{0x1000000e, 0, AddressError::None, 14, 1, false}, // single byte
                      ResolveCase{0x20000010, 0, AddressError::None, 16, 2, false}, // single word
                      ResolveCase{0x90000054, 5, AddressError::None, 89, 1, false}, // byte array
                      ResolveCase{0xa0000020, 5, AddressError::None, 42, 2, false}, // word array, 2 per index
                      ResolveCase{0xa0000014, 0x08000002, AddressError::None, 24, 2, true}, // signed mark
                      ResolveCase{0x10000008, 0x08000000, AddressError::None, 8, 1, true},  // signed, index 0
                      ResolveCase{0x0000000e, 0, AddressError::NoType, 0, 0, false},
                      ResolveCase{0x8000000e, 3, AddressError::NoType, 0, 0, false},
                      ResolveCase{0x1000000e, 1, AddressError::NoArrayIndex, 0, 0, false},
                      ResolveCase{0x20000010, 0x08000001, AddressError::NoArrayIndex, 0, 0, false},
                      ResolveCase{0x3000000e, 0, AddressError::UnknownType, 0, 0, false},
                      ResolveCase{0xb0000010, 1, AddressError::UnknownType, 0, 0, false},
                      ResolveCase{0x100000c0, 0, AddressError::OutsideImage, 0, 0, false}, // byte 192
                      ResolveCase{0x200000bf, 0, AddressError::OutsideImage, 0, 0, false}, // word 191..192
                      ResolveCase{0x200000be, 0, AddressError::None, 190, 2, false},
                      ResolveCase{0xa00000b0, 8, AddressError::OutsideImage, 0, 0, false},
                      ResolveCase{0x90000010, -20, AddressError::OutsideImage, 0, 0, false}));

// A code and index that are resolved, with the failure turned into the error box's text; a code
// that resolves gives an empty text.
struct TextCase {
    uint32_t code;
    int32_t index;
    const char* text;
};

class AddressTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AddressTextTest, ErrorBoxTextHasBaseIndexAndType) {
    const TextCase& c = GetParam();
    const ResolveResult r = Resolve(ParamAddress{c.code, c.index});
    EXPECT_EQ(AddressErrorText(r.failure), c.text);
}

// The text shows the index without the signed mark, as the 0xf0000010 row's "+ 3" shows, and the
// type as the code with its offset bits cleared, in hex.
INSTANTIATE_TEST_SUITE_P(
    Texts, AddressTextTest,
    ::testing::Values(TextCase{0x1000000e, 1, "Adress 14 (no array) has disabled index + 1"},
                      TextCase{0x0000005a, 2, "Adress 90 + 2 without adr type"},
                      TextCase{0x3000000e, 0, "Adress 14 + 0 unknown type 0x30000000"},
                      TextCase{0xf0000010, 0x08000003, "Adress 16 + 3 unknown type 0xf0000000"},
                      TextCase{0x1000000e, 0, ""}));

TEST(AddressCaption, IsTheMapsErrorCaption) {
    EXPECT_STREQ(kAddressErrorCaption, "RS adr error");
}

// One write: value, scale and bias go in, and the row gives the byte or word expected at offset
// afterwards.
struct WriteCase {
    uint32_t code;
    int32_t index;
    int64_t value;
    int scale;
    int bias;
    std::size_t offset;
    uint16_t stored; // byte or word found at offset afterwards
};

class WriteElementTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteElementTest, StoresValueOverScaleMinusBiasCutToWidth) {
    const WriteCase& c = GetParam();
    ParamImage image;
    // Filling every byte with 0xEE lets the loop below see any byte the write touched outside its
    // element.
    image.Fill(0xEE);
    // A result that tests false means the write succeeded, so ASSERT_FALSE ends the case on any
    // address failure.
    ASSERT_FALSE(WriteElement(image, ParamAddress{c.code, c.index}, c.value, c.scale, c.bias));
    const ResolveResult r = Resolve(ParamAddress{c.code, c.index});
    // The width comes from resolving the same address, so one table covers byte and word elements.
    const uint16_t got = r.element.width == 1 ? image.Byte(c.offset) : image.Word(c.offset);
    EXPECT_EQ(got, c.stored);
    // Nothing beside the element changed.
    for (std::size_t i = 0; i < kImageSize; ++i)
        if (i < c.offset || i >= c.offset + static_cast<std::size_t>(r.element.width)) {
            // ASSERT stops at the first stray byte instead of reporting the rest of the image.
            ASSERT_EQ(image.Byte(i), 0xEE) << "byte " << i;
        }
}

// The stored value is cut to the element's width and divided by scale toward zero. 300 keeps 300 -
// 256 = 44, and 70000 keeps 70000 - 65536 = 4464. -125 / 10 = -12 is stored as 256 - 12 = 244.
// Bias 30 takes 1000 to 970, and scale 0 acts as 1.
INSTANTIATE_TEST_SUITE_P(Values, WriteElementTest,
                         ::testing::Values(WriteCase{0x1000000e, 0, 300, 1, 0, 14, 44},     // low 8 bits
                                           WriteCase{0x20000010, 0, 70000, 1, 0, 16, 4464}, // low 16 bits
                                           WriteCase{0x90000074, 1, 125, 10, 0, 117, 12},   // filter ms / 10
                                           WriteCase{0x90000074, 0, -125, 10, 0, 116, 244}, // -12 toward zero
                                           WriteCase{0x20000010, 0, 1000, 1, 30, 16, 970},  // bias
                                           WriteCase{0x20000010, 0, -1, 1, 0, 16, 0xFFFF},
                                           WriteCase{0xa0000048, 5, 5000, 1, 0, 82, 5000},
                                           WriteCase{0x1000000e, 0, 7, 0, 0, 14, 7})); // scale 0 as 1

// Each failing write returns its error and writes nothing. The last is a word array index 1 from
// 190, whose element would start at 190 + 2 = 192.
TEST(WriteElement, FailureLeavesTheImageUnchanged) {
    ParamImage image;
    image.Fill(0x5A);
    const ParamImage before = image;
    EXPECT_EQ(WriteElement(image, ParamAddress{0x1000000e, 1}, 9).error, AddressError::NoArrayIndex);
    EXPECT_EQ(WriteElement(image, ParamAddress{0x3000000e, 0}, 9).error, AddressError::UnknownType);
    EXPECT_EQ(WriteElement(image, ParamAddress{0x0000000e, 0}, 9).error, AddressError::NoType);
    EXPECT_EQ(WriteElement(image, ParamAddress{0xa00000be, 1}, 9).error, AddressError::OutsideImage);
    EXPECT_EQ(image, before);
}

// A read is raw times scale plus bias, signed only with kAddressSignedIndex. Word 0xFFFE reads
// 65534 unsigned and -2 signed. Byte 0x80 with scale 10 reads 1280 unsigned, and signed with bias
// 5 it reads -128 * 10 + 5 = -1275.
TEST(ReadElement, AppliesSignScaleAndBias) {
    ParamImage image;
    image.SetWord(16, 0xFFFE);
    image.SetByte(116, 0x80);
    EXPECT_EQ(ReadElement(image, ParamAddress{0x20000010, 0}).value, 0xFFFE);
    EXPECT_EQ(ReadElement(image, ParamAddress{0x20000010, kAddressSignedIndex}).value, -2);
    EXPECT_EQ(ReadElement(image, ParamAddress{0x90000074, 0}, 10).value, 1280);
    EXPECT_EQ(ReadElement(image, ParamAddress{0x90000074, kAddressSignedIndex}, 10, 5).value, -1275);
    // A failing address gives a value whose ok() is false, with the error in its failure.
    const ElementValue bad = ReadElement(image, ParamAddress{0x1000000e, 2});
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.failure.error, AddressError::NoArrayIndex);
}

// Scale 10 divides on write and multiplies on read, so these multiples of 10 come back whole.
// Scale 1 keeps only the low byte, so 1230 returns as 206 and 2550 as 246.
TEST(ReadElement, WriteThenReadGivesTheValueBackForEveryScale) {
    for (const int scale : {1, 10}) {
        for (const int64_t v : {0, 10, 1230, 2550}) {
            ParamImage image;
            ASSERT_FALSE(WriteElement(image, ParamAddress{0x90000074, 1}, v, scale));
            EXPECT_EQ(ReadElement(image, ParamAddress{0x90000074, 1}, scale).value, scale == 10 ? v : v % 256)
                << "scale " << scale << " value " << v;
        }
    }
}

// Words are stored low byte first. Writes past byte 191 are dropped and reads there give 0, so the
// word at 191 reads with a zero high byte.
TEST(ParamImage, WordsAreLittleEndianAndOffsetsOutsideAreHarmless) {
    ParamImage image;
    image.SetWord(0, 0x6002);
    EXPECT_EQ(image.Byte(0), 0x02);
    EXPECT_EQ(image.Byte(1), 0x60);
    image.SetWord(191, 0xABCD); // low byte lands in 191, high byte is outside and dropped
    EXPECT_EQ(image.Byte(191), 0xCD);
    EXPECT_EQ(image.Word(191), 0x00CD);
    EXPECT_EQ(image.Byte(500), 0);
}

} // namespace
} // namespace zavo
