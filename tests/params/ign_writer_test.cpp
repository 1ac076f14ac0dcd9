// The .ign text as the writer lays it out.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "params/ign_writer.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"

namespace zavo {
namespace {

// Reads the whole fixture in binary mode, so CR LF pairs reach the comparison unchanged; a file
// that cannot be opened yields an empty string, which the caller then rejects.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(ZAVO_TEST_DATA) + "/params/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fixed version texts, so the formatted text depends only on the image and can be compared byte
// for byte with default.ign.
IgnVersions FixtureVersions() {
    return IgnVersions{"not connected", "Mmm dd yyyy", "hh:mm:ss"};
}

TEST(IgnWriter, DefaultSetMatchesTheReferenceFileByteForByte) {
    const std::string expected = ReadFixture("default.ign");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(FormatIgnText(DefaultImage(), FixtureVersions()), expected);
}

TEST(IgnWriter, EveryLineBreakIsCrLfAndTheFileEndsWithAnEmptyContinuationLine) {
    const std::string text = FormatIgnText(DefaultImage(), FixtureVersions());
    // Seventeen is the trailing CR LF plus the fifteen spaces of the empty continuation line, and
    // fifteen is also the smallest key column that IgnKeyColumn returns.
    ASSERT_GE(text.size(), 17u);
    EXPECT_EQ(text.substr(0, 2), "\r\n");
    EXPECT_EQ(text.substr(text.size() - 17), "\r\n" + std::string(15, ' '));
    // Each LF must follow a CR and each CR must come before an LF, so neither a lone CR nor a lone
    // LF can pass.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
        }
    }
}

TEST(IgnWriter, VersionTextsStayOnTheirLines) {
    const std::string text =
        FormatIgnText(DefaultImage(), IgnVersions{"ZAVO\r\nFUEL_TYPE 4 640", "Mar 05 2024", "10:11:12"});
    EXPECT_NE(text.find("\r\nHEX  ZAVO??FUEL_TYPE 4 640\r\nEXE  Mar 05 2024   10:11:12\r\n"),
              std::string::npos);
}

TEST(IgnWriter, FiltersAreWrittenInMillisecondsAndWordsUnsigned) {
    ParamImage image = DefaultImage();
    // Values go in as the image's raw units; the text shows the filters multiplied by ten (12
    // becomes 120, 200 becomes 2000), and CanId 65535 as unsigned rather than -1.
    SetFieldValue(image, FieldId::OutFlt, 0, 12);
    SetFieldValue(image, FieldId::CanFlt, 0, 200);
    SetFieldValue(image, FieldId::CanId, 0, 65535);
    const std::string text = FormatIgnText(image, FixtureVersions());
    EXPECT_NE(text.find("\r\nOUTPUT0_FLT      120 \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nCAN_FLT         2000 \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nCAN_ID         65535 \r\n"), std::string::npos);
}

struct ColumnCase {
    std::size_t length;
    int column;
};

class KeyColumnTest : public ::testing::TestWithParam<ColumnCase> {};

// The cases fit this rule: lengths 0 to 13 give column 15, 14 to 19 give 21, and 20 gives 27, so
// the column grows in steps of six from fifteen.
TEST_P(KeyColumnTest, FollowsTheSixCharacterRuleWithAtLeastFifteen) {
    EXPECT_EQ(IgnKeyColumn(GetParam().length), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Lengths, KeyColumnTest,
                         ::testing::Values(ColumnCase{0, 15}, ColumnCase{1, 15}, ColumnCase{7, 15},
                                           ColumnCase{12, 15}, ColumnCase{13, 15}, ColumnCase{14, 21},
                                           ColumnCase{19, 21}, ColumnCase{20, 27}));

} // namespace
} // namespace zavo
