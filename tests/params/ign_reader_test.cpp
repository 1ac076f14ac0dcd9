// Reading .ign text: versions, the older lambda axes, number forms, order, repeats, cut-off and
// unreadable values, and hostile text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "params/ign_reader.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"

namespace zavo {
namespace {

// One value to check after reading: the field, the entry index within it, and the 16-bit value it
// must hold.
struct Expect {
    FieldId field;
    int index;
    uint16_t value;
};

// One parsing case: its name, the text, the status and version the reader must report, and the
// values checked afterwards; fields not listed are not checked.
struct ReadCase {
    const char* name;
    std::string text;
    IgnReadStatus status;
    int version;
    std::vector<Expect> expects;
};

// Puts the version 1001 key record, with its CR LF and padding spaces, in front of body; V1000
// does the same for the older version.
std::string V1001(const std::string& body) {
    return "\r\nMARVOLAN_KEY    1001 \r\n" + body;
}
std::string V1000(const std::string& body) {
    return "\r\nMARVOLAN_KEY    1000 \r\n" + body;
}

// An image that is neither zero nor the defaults, so that loading the defaults shows.
ParamImage Patterned() {
    ParamImage image;
    // Every byte is at least 0xC0, so the cases that expect values such as 0xC0CC or 0xC9C8 are
    // checking that the pattern survived.
    for (std::size_t i = 0; i < kImageSize; ++i) image.SetByte(i, static_cast<uint8_t>(0xC0 + i % 13));
    return image;
}

class IgnReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IgnReadTest, StoresTheExpectedValues) {
    const ReadCase& c = GetParam();
    ParamImage image = Patterned();
    // The reader gets the patterned image rather than a default one, so every expected default
    // proves that the reader filled it in.
    const IgnReadOutcome outcome = ReadIgnText(c.text, image);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.version, c.version);
    for (const Expect& e : c.expects)
        EXPECT_EQ(FieldValue(image, e.field, e.index), e.value)
            << Field(e.field).name << "[" << e.index << "]";
}

using enum FieldId;
using enum IgnReadStatus;

// Worked values: CAN_TYPE 300 keeps its low byte, 44 (300 − 256), and CAN_ID 70000 keeps 4464
// (70000 − 65536); a filter of 125 ms is stored in tens as 12; in a version 1000 file a
// lambda-mode axis value of 65 becomes 650, while an AFR-mode one stays 65; a cut-off older axis
// scales only the values read; "2-3" reads as 2 and −3, stored as 0xFFFD; "08" reads as octal 0,
// then 8; a number too large for the reader uses up its slot and leaves the default there.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnReadTest,
    ::testing::Values(
        ReadCase{"Octal", V1001("CAN_ID 010"), Loaded, 1001, {{CanId, 0, 8}}},
        ReadCase{"HexAndSign",
                 V1001("CAN_ID 0x7fF COR_MODE +2 CAN_ECU -1"),
                 Loaded,
                 1001,
                 {{CanId, 0, 2047}, {CorMode, 0, 2}, {CanEcu, 0, 255}}},
        ReadCase{"FilterTruncates",
                 V1001("OUTPUT0_FLT 125 OUTPUT1_FLT 2000 CAN_FLT 9"),
                 Loaded,
                 1001,
                 {{OutFlt, 0, 12}, {OutFlt, 1, 200}, {CanFlt, 0, 0}}},
        ReadCase{"ByteCutToWidth",
                 V1001("CAN_TYPE 300 CAN_ID 70000"),
                 Loaded,
                 1001,
                 {{CanType, 0, 44}, {CanId, 0, 4464}}},
        ReadCase{
            "OlderLambdaAxisTimesTen",
            V1000("OUTPUT1 0 1500 65 84 92 101 118 210 1 2 3 4 5 6"),
            Loaded,
            1000,
            {{OutMode, 1, 0}, {OutAxis1, 0, 650}, {OutAxis1, 1, 840}, {OutAxis1, 5, 2100}, {OutVolt1, 5, 6}}},
        ReadCase{"OlderAfrAxisUnchanged",
                 V1000("OUTPUT1 1 1500 65 84 92 101 118 210 1 2 3 4 5 6"),
                 Loaded,
                 1000,
                 {{OutMode, 1, 1}, {OutAxis1, 0, 65}, {OutAxis1, 5, 210}}},
        ReadCase{"CurrentLambdaAxisUnchanged",
                 V1001("OUTPUT0 0 1500 65 84 92 101 118 210 1 2 3 4 5 6"),
                 Loaded,
                 1001,
                 {{OutMode, 0, 0}, {OutAxis0, 0, 65}, {OutInit, 0, 1500}, {OutVolt0, 0, 1}}},
        ReadCase{"OlderCutOffAxisScalesOnlyWhatWasRead",
                 V1000("OUTPUT1 0 1500 65 84"),
                 Loaded,
                 1000,
                 {{OutAxis1, 0, 650}, {OutAxis1, 1, 840}, {OutAxis1, 2, 920}, {OutAxis1, 5, 2100}}},
        ReadCase{"AnyOrder",
                 V1001("CAN_ID 5 FUEL_TYPE 2 1550 COR_U 1 2 3 4 5 6 LIND_SET 1 2 3 4"),
                 Loaded,
                 1001,
                 {{CanId, 0, 5},
                  {FuelType, 0, 2},
                  {AfrCoef, 0, 1550},
                  {CorU, 0, 1},
                  {CorU, 5, 6},
                  {LindSet, 3, 4}}},
        ReadCase{"KeyAtTheEnd",
                 "FUEL_TYPE 3 640\r\nMARVOLAN_KEY 1001",
                 Loaded,
                 1001,
                 {{FuelType, 0, 3}, {AfrCoef, 0, 640}}},
        ReadCase{"RepeatOverwrites",
                 V1001("CAN_ID 5 CAN_ID 6 AIND_SET 1 2 3 4 AIND_SET 9"),
                 Loaded,
                 1001,
                 {{CanId, 0, 6}, {AindSet, 0, 9}, {AindSet, 1, 2}, {AindSet, 3, 4}}},
        ReadCase{"CutOffAtEnd",
                 V1001("COR_COR 1 2"),
                 Loaded,
                 1001,
                 {{CorCor, 0, 1}, {CorCor, 1, 2}, {CorCor, 2, 100}, {CorCor, 5, 100}}},
        ReadCase{
            "CutOffBeforeNextKeyword",
            V1001("OUTPUT0 0 FUEL_TYPE 4 1450"),
            Loaded,
            1001,
            {{OutMode, 0, 0}, {OutInit, 0, 2500}, {OutAxis0, 0, 100}, {FuelType, 0, 4}, {AfrCoef, 0, 1450}}},
        ReadCase{"UnparsableValueKeepsDefault",
                 V1001("COR_MODE abc CAN_SPEED 1"),
                 Loaded,
                 1001,
                 {{CorMode, 0, 0}, {CanSpeed, 0, 1}}},
        ReadCase{"NumberWithTailGivesTwoValues",
                 V1001("FUEL_TYPE 2-3"),
                 Loaded,
                 1001,
                 {{FuelType, 0, 2}, {AfrCoef, 0, 0xFFFD}}},
        ReadCase{
            "OctalStopsAtEight", V1001("FUEL_TYPE 08"), Loaded, 1001, {{FuelType, 0, 0}, {AfrCoef, 0, 8}}},
        ReadCase{"NumberGluedToKeyword",
                 V1001("CAN_ID 12CAN_ECU 7"),
                 Loaded,
                 1001,
                 {{CanId, 0, 12}, {CanEcu, 0, 7}}},
        ReadCase{"HugeNumberPassedOver",
                 V1001("FUEL_TYPE 99999999999999999999999 1500 CAN_ID 2147483648"),
                 Loaded,
                 1001,
                 {{FuelType, 0, 1}, {AfrCoef, 0, 1500}, {CanId, 0, 802}}},
        ReadCase{"KeywordsAreCaseSensitive", V1001("can_id 5 Can_Id 6"), Loaded, 1001, {{CanId, 0, 802}}},
        ReadCase{"HardwareAndVersionsAreNotRead",
                 V1001("MARVOLAN_HW 1 VERSIONS HEX ZAVO EXE Jan 01 2024 MARVOLAN_KEY 5"),
                 Loaded,
                 1001,
                 {{HwCode, 0, 24578}}},
        ReadCase{"WrongVersion", "MARVOLAN_KEY 1002 CAN_ID 5", WrongVersion, 1002, {{CanId, 0, 0xC0CC}}},
        ReadCase{"VersionNotANumber", "MARVOLAN_KEY abc CAN_ID 5", WrongVersion, 0, {{CanId, 0, 0xC0CC}}},
        ReadCase{"VersionMissing", "CAN_ID 5 MARVOLAN_KEY", WrongVersion, 0, {{CanId, 0, 0xC0CC}}},
        ReadCase{"VersionInHex", "MARVOLAN_KEY 0x3E9 CAN_ID 5", Loaded, 1001, {{CanId, 0, 5}}},
        ReadCase{"NoKeyGivesDefaults", "FUEL_TYPE 3 640", NoKey, 0, {{FuelType, 0, 1}, {AfrCoef, 0, 1470}}},
        ReadCase{"Empty", "", NoKey, 0, {{HwCode, 0, 24578}, {CanId, 0, 802}}},
        ReadCase{"KeyInLowerCaseIsNoKey", "marvolan_key 1001 CAN_ID 5", NoKey, 0, {{CanId, 0, 802}}},
        ReadCase{
            "TabsAndBareNewlines", "\tMARVOLAN_KEY\n1001\vCAN_ID\f\t33\r", Loaded, 1001, {{CanId, 0, 33}}},
        ReadCase{"DefaultsKeepVddVrefAndReserved",
                 V1001(""),
                 Loaded,
                 1001,
                 {{Vdd, 0, 0xC9C8}, {Vref, 0, 0xC4C3}, {CheckB, 0, 0xC9C8}}}),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

// Version 999 is refused, and every byte is compared, not only the fields named in the text.
TEST(IgnReader, WrongVersionLeavesEveryByteUnchanged) {
    ParamImage image = Patterned();
    const ParamImage before = image;
    EXPECT_EQ(ReadIgnText("MARVOLAN_KEY 999 FUEL_TYPE 2 1550", image).status, IgnReadStatus::WrongVersion);
    EXPECT_EQ(image, before);
}

TEST(IgnReader, OnlyTheFirstKeyDecidesTheVersion) {
    ParamImage image;
    // The later key 7 neither changes the version nor causes a refusal, and under version 1000 the
    // lambda-mode axis value 10 is stored as 100.
    EXPECT_EQ(ReadIgnText("MARVOLAN_KEY 1000 MARVOLAN_KEY 7 OUTPUT0 0 0 10", image).version, 1000);
    EXPECT_EQ(FieldValue(image, FieldId::OutAxis0, 0), 100);
    // Here the first key, 7, decides, so the 1001 after it cannot rescue the file.
    EXPECT_EQ(ReadIgnText("MARVOLAN_KEY 7 MARVOLAN_KEY 1001", image).status, IgnReadStatus::WrongVersion);
}

TEST(IgnReader, OverlongTokensAreNeitherKeywordsNorNumbers) {
    // 300 digits are more than any token the reader keeps, so CAN_ID is not read and stays at its
    // default 802.
    const std::string longNumber(300, '1');
    // If this 256-character token were cut short or read from its tail, the 7 after it would land
    // in CAN_ID; the checks show that CAN_ID keeps 802.
    const std::string longKeyword = std::string(250, 'X') + "CAN_ID"; // 256 characters ending in a keyword
    ParamImage image;
    const std::string text = V1001("CAN_ID " + longNumber + " CAN_ECU 3 " + longKeyword + " 7 " +
                                   std::string(255, '7') + " FUEL_TYPE 2");
    EXPECT_EQ(ReadIgnText(text, image).status, IgnReadStatus::Loaded);
    EXPECT_EQ(FieldValue(image, FieldId::CanId), 802);
    EXPECT_EQ(FieldValue(image, FieldId::CanEcu), 3);
    // The run of 255 sevens is skipped without swallowing FUEL_TYPE, which still gets its 2.
    EXPECT_EQ(FieldValue(image, FieldId::FuelType), 2);

    // A keyword of 255 characters still fits the buffer and is compared whole (and matches nothing).
    EXPECT_EQ(ReadIgnText(V1001(std::string(255, 'A') + " CAN_ID 9"), image).status, IgnReadStatus::Loaded);
    // CAN_ID is read right after the 255-character token, so such a token does not spill into the
    // next one.
    EXPECT_EQ(FieldValue(image, FieldId::CanId), 9);
}

TEST(IgnReader, BinaryJunkAroundTheRecordsIsSkipped) {
    std::string junk;
    std::mt19937 rng(99);
    // The fixed seed keeps the junk the same on every run; each random value is cut down to one
    // char, so any byte may occur.
    for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>(rng()));
    std::string text = junk + " MARVOLAN_KEY 1001 " + junk + " CAN_ID 77 " + junk;
    // A NUL byte inside the text does not end reading: CAN_ECU after it is still stored, so the
    // reader goes by the string's length.
    text.push_back('\0');
    text += " CAN_ECU 5";
    ParamImage image;
    EXPECT_EQ(ReadIgnText(text, image).status, IgnReadStatus::Loaded);
    EXPECT_EQ(FieldValue(image, FieldId::CanId), 77);
    EXPECT_EQ(FieldValue(image, FieldId::CanEcu), 5);
}

TEST(IgnReader, RandomTextNeverLeavesABytesThatTheDefaultsOrTheTextDoNotExplain) {
    // Whatever the text, the image is the patterned one (wrong version) or the defaults with the values
    // of known keywords over them: reserved bytes, Vdd and Vref are never touched.
    std::mt19937 rng(2024);
    // Fragments that mix keys, both versions, records, a hex prefix, a sign, octal, a number too
    // large and line breaks, so that random joins reach many parser paths.
    const std::vector<std::string> words = {"MARVOLAN_KEY", "1001",     "1000", "OUTPUT0", "OUTPUT1",
                                            "COR_U",        "CAN_ID",   "0x",   "-",       "010",
                                            "99999999999",  "VERSIONS", "\r\n", "  "};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Each round has up to 39 words, the empty text included.
        const int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) text += words[rng() % words.size()] + " ";
        ParamImage image = Patterned();
        const ParamImage before = image;
        ReadIgnText(text, image);
        // The listed offsets are compared with the untouched copy; ASSERT stops at the first
        // change and prints the text that caused it.
        for (const std::size_t at : {9u, 10u, 11u, 15u, 95u, 112u, 113u, 119u, 120u, 121u, 126u, 150u, 191u})
            ASSERT_EQ(image.Byte(at), before.Byte(at)) << "byte " << at << " in: " << text;
    }
}

} // namespace
} // namespace zavo
