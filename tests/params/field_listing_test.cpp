// The parameter set as a user reads it: names, values in the page's units, internal names, and the
// fields that differ between two images.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "params/field_listing.h"
#include "params/param_defaults.h"
#include "settings/language.h"

namespace zavo {
namespace {

// Linear search by raw name, returning nullptr when no field has that name. The pointer points
// into list, so it is valid only while that vector lives unchanged.
const ListedField* Find(const std::vector<ListedField>& list, const std::string& rawName) {
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const ListedField& f) { return f.rawName == rawName; });
    return it == list.end() ? nullptr : &*it;
}

// One expected row: in the given language, the field with this raw name shows this name and this
// value text with its unit.
struct ListingCase {
    int language;
    const char* rawName;
    const char* name;
    const char* value;
};

class ListingOfDefaults : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ListingOfDefaults, NamesAndValuesAsTheUserReadsThem) {
    const ListingCase& c = GetParam();
    // The list is built from the default image each time, so every case sees the factory values.
    const std::vector<ListedField> list = ListFields(DefaultImage(), c.language);
    const ListedField* f = Find(list, c.rawName);
    ASSERT_NE(f, nullptr) << c.rawName;
    EXPECT_EQ(f->name, c.name);
    EXPECT_EQ(f->value, c.value);
}

// Raw names index curves and points from zero, while user names count from one, so OutAxis[0][3]
// is Output 1 curve point 4. Values carry the page's units, and a filter at 0 shows the language's
// off word. Identifiers show both decimal and hex, and French falls back to English.
INSTANTIATE_TEST_SUITE_P(
    Fields, ListingOfDefaults,
    ::testing::Values(
        ListingCase{kLanguageEnglish, "OutAxis[0][3]", "Output 1 curve point 4 input", "14.8 AFR"},
        ListingCase{kLanguageEnglish, "OutVolt[0][3]", "Output 1 curve point 4 voltage", "3.012 V"},
        ListingCase{kLanguageEnglish, "OutAxis[1][0]", "Output 2 curve point 1 input", "0.65 λ"},
        ListingCase{kLanguageEnglish, "OutMode[0]", "Output 1 input unit", "AFR"},
        ListingCase{kLanguageEnglish, "OutInit[1]", "Output 2 initial voltage", "1.5 V"},
        ListingCase{kLanguageEnglish, "OutFlt[0]", "Output 1 filter", "OFF"},
        ListingCase{kLanguageEnglish, "FuelType", "Fuel", "Benzin"},
        ListingCase{kLanguageEnglish, "AfrCoef", "Stoichiometric ratio", "14.7 AFR"},
        ListingCase{kLanguageEnglish, "CorCor[2]", "Correction point 3 correction", "100 %"},
        ListingCase{kLanguageEnglish, "CorU[5]", "Correction point 6 voltage", "5 V"},
        ListingCase{kLanguageEnglish, "CanId", "CAN identifier", "802 (0x322)"},
        ListingCase{kLanguageEnglish, "CanSpeed", "CAN speed", "125 kBd"},
        ListingCase{kLanguageEnglish, "CanType", "CAN protocol", "None"},
        ListingCase{kLanguageEnglish, "LindSet[0]", "Lambda bar graph beginning", "0.5 λ"},
        ListingCase{kLanguageEnglish, "AindSet[3]", "AFR bar graph ending", "18 AFR"},
        ListingCase{kLanguageEnglish, "NoReading", "Read lock (No Reading)", "off"},
        ListingCase{kLanguageEnglish, "HwCode", "Hardware code", "24578 (0x6002)"},
        ListingCase{kLanguageGerman, "OutVolt[0][3]", "Ausgang 1 Kurvenpunkt 4 Spannung", "3.012 V"},
        ListingCase{kLanguageGerman, "OutFlt[1]", "Ausgang 2 Filter", "AUS"},
        ListingCase{kLanguageGerman, "CanType", "CAN-Protokoll", "Kein"},
        ListingCase{kLanguageGerman, "LindSet[3]", "Lambda-Bargraf Ende", "2 λ"},
        ListingCase{kLanguageCzech, "OutAxis[0][3]", "Výstup 1 bod křivky 4 vstup", "14.8 AFR"},
        ListingCase{kLanguageCzech, "FuelType", "Palivo", "Benzín"},
        ListingCase{kLanguageCzech, "NoReading", "Zákaz čtení", "vyp"},
        // French is never active: English.
        ListingCase{kLanguageFrench, "OutInit[0]", "Output 1 initial voltage", "2.5 V"}));

// Every raw name and every user name must appear only once. Each element of each field in
// ParamFields must be listed exactly once, except the unit word, the two reserved fields and the
// two check words, which are never listed.
TEST(FieldListing, CoversEveryUserFieldOnceAndLeavesOutTheUnitsBookkeeping) {
    const std::vector<ListedField> list = ListFields(DefaultImage(), kLanguageEnglish);
    std::set<std::string> raw, names;
    for (const ListedField& f : list) {
        EXPECT_TRUE(raw.insert(f.rawName).second) << "twice: " << f.rawName;
        EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
    }
    for (const ParamField& field : ParamFields()) {
        const bool bookkeeping = field.id == FieldId::UnitWord || field.id == FieldId::Reserved6 ||
                                 field.id == FieldId::Reserved7 || field.id == FieldId::CheckA ||
                                 field.id == FieldId::CheckB;
        for (int j = 0; j < field.count; ++j)
            EXPECT_EQ(raw.count(RawFieldName(field.id, j)), bookkeeping ? 0u : 1u)
                << RawFieldName(field.id, j);
    }
}

// German and Czech lists must hold the same fields in the same order as English, and every name
// must differ from the English one.
TEST(FieldListing, EveryLanguageHasItsOwnNames) {
    const auto english = ListFields(DefaultImage(), kLanguageEnglish);
    for (int language : {kLanguageGerman, kLanguageCzech}) {
        const auto other = ListFields(DefaultImage(), language);
        ASSERT_EQ(other.size(), english.size());
        int translated = 0;
        for (std::size_t i = 0; i < english.size(); ++i) {
            EXPECT_EQ(other[i].rawName, english[i].rawName);
            if (other[i].name != english[i].name) ++translated;
        }
        EXPECT_EQ(translated, static_cast<int>(english.size())) << "language " << language;
    }
}

// The input and the voltage of a curve point share one point name, as do both halves of a
// correction point. A field that belongs to no table has an empty point name.
TEST(FieldListing, BothHalvesOfATablePointShareThePointName) {
    const auto list = ListFields(DefaultImage(), kLanguageEnglish);
    EXPECT_EQ(Find(list, "OutAxis[0][3]")->point, "Output 1 curve point 4");
    EXPECT_EQ(Find(list, "OutVolt[0][3]")->point, "Output 1 curve point 4");
    EXPECT_EQ(Find(list, "CorU[0]")->point, "Correction point 1");
    EXPECT_EQ(Find(list, "CorCor[0]")->point, "Correction point 1");
    EXPECT_TRUE(Find(list, "OutInit[0]")->point.empty());
}

// A field, its element index, a raw stored word to write into the default image, and the value
// text the listing must show for it.
struct HostileCase {
    FieldId field;
    int index;
    uint16_t stored;
    const char* value;
};

class ListingOfStrangeValues : public ::testing::TestWithParam<HostileCase> {};

// Values a file or a unit may hold although the page never makes them.
TEST_P(ListingOfStrangeValues, AreShownAsTheyAreNotHidden) {
    const HostileCase& c = GetParam();
    ParamImage image = DefaultImage();
    // The listing must show the value text for this word and also report the word back unchanged
    // in stored.
    SetFieldValue(image, c.field, c.index, c.stored);
    const auto list = ListFields(image, kLanguageEnglish);
    const ListedField* f = Find(list, RawFieldName(c.field, c.index));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->value, c.value);
    EXPECT_EQ(f->stored, c.stored);
}

// Enumerations outside their list show "unknown" with the number, and the read lock shows "on" for
// 1. An output voltage of 65535 shows 65.535 V and a filter of 255 shows 2550 ms, so stored words
// are scaled and not clamped.
INSTANTIATE_TEST_SUITE_P(Values, ListingOfStrangeValues,
                         ::testing::Values(HostileCase{FieldId::FuelType, 0, 9, "unknown (9)"},
                                           HostileCase{FieldId::CanSpeed, 0, 255, "unknown (255)"},
                                           HostileCase{FieldId::OutMode, 1, 7, "unknown (7)"},
                                           HostileCase{FieldId::NoReading, 0, 1, "on"},
                                           HostileCase{FieldId::OutVolt0, 5, 65535, "65.535 V"},
                                           HostileCase{FieldId::OutFlt, 1, 255, "2550 ms"},
                                           HostileCase{FieldId::CanId, 0, 0xFFFF, "65535 (0xFFFF)"}));

TEST(FieldDifferences, SameImagesDifferInNothing) {
    EXPECT_TRUE(FieldDifferences(DefaultImage(), DefaultImage(), kLanguageEnglish).empty());
}

// Differences come in field order, each pairing the left and right listed field. Byte 150 is
// changed too, yet it adds no entry because no field reads it.
TEST(FieldDifferences, NamesEachDifferingFieldWithBothValues) {
    const ParamImage left = DefaultImage();
    ParamImage right = left;
    SetFieldValue(right, FieldId::OutVolt0, 3, 2900);
    SetFieldValue(right, FieldId::CanType, 0, 2);
    // Bytes nobody reads as a field are no difference a user can be shown.
    right.SetByte(150, 0x5A);
    const auto diff = FieldDifferences(left, right, kLanguageEnglish);
    ASSERT_EQ(diff.size(), 2u);
    EXPECT_EQ(diff[0].left.name, "Output 1 curve point 4 voltage");
    EXPECT_EQ(diff[0].left.value, "3.012 V");
    EXPECT_EQ(diff[0].right.value, "2.9 V");
    EXPECT_EQ(diff[1].left.rawName, "CanType");
    EXPECT_EQ(diff[1].left.value, "None");
    EXPECT_EQ(diff[1].right.value, "J1939");
}

// Changing only output 1's mode to lambda makes its axis points read in another unit. Each point
// therefore counts as a difference even though its stored number is unchanged.
TEST(FieldDifferences, AnAxisReadInAnotherUnitDiffersThoughItsNumberIsTheSame) {
    const ParamImage left = DefaultImage();
    ParamImage right = left;
    SetFieldValue(right, FieldId::OutMode, 0, kOutModeLambda);
    const auto diff = FieldDifferences(left, right, kLanguageEnglish);
    // The mode itself and all six input points (14.8 AFR is not 0.148 λ).
    ASSERT_EQ(diff.size(), 7u);
    EXPECT_EQ(diff[0].left.rawName, "OutMode[0]");
    EXPECT_EQ(diff[4].left.value, "14.8 AFR");
    EXPECT_EQ(diff[4].right.value, "0.148 λ");
}

} // namespace
} // namespace zavo
