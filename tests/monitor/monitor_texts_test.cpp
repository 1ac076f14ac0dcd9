/*
 * Tests the markup builders for each monitor value and the expansion of their keys into a
 * language. Each builder turns a raw value into text in which \x01 surrounds a key, and ExpandText
 * later replaces each key with the word of the chosen language.
 */
#include "monitor/monitor_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/language.h"
#include "settings/text_markup.h"

namespace zavo {
namespace {

struct TextCase {
    std::string made;
    std::string markup;
};

// Shows the scaling: lambda 1470 gives 1.470, values from 10000 up give the Air text, Out1 10000
// gives 5.00 V, Out2 65535 rounds 32.7675 to 32.77 V, O2 8400 gives 21.00 % and bit words are
// grouped in fours.
TEST(MonitorTexts, ComposedAsTheWindowShowsThem) {
    const TextCase cases[] = {
        {LambdaText(9999), "Lambda=9.999"},
        {LambdaText(1470), "Lambda=1.470"},
        {LambdaText(0), "Lambda=0.000"},
        {LambdaText(10000), "Lambda ~ \x01"
                            "Air\x01 (21% O2)"},
        {LambdaText(655350), "Lambda ~ \x01"
                             "Air\x01 (21% O2)"},
        {AfrText(147), "AFR=14.7"},
        {AfrText(9999), "AFR=999.9"},
        {AfrText(10000), "AFR ~ \x01"
                         "Air\x01 (21% O2)"},
        {TemperatureText(780), "T=780 \u00b0C"},
        {HeaterText(45), "\x01Glow\x01=45 %"},
        {Out1Text(10000), "Out1=5.00 V"},
        {Out2Text(1), "Out2=0.00 V"},
        {Out2Text(65535), "Out2=32.77 V"},
        {UpotText(2500), "Upot.=2.50 V"},
        {UbatText(13800), "Ubat.=13.80 V"},
        {CorrectionText(100), "Cor. L.=100 %"},
        {CorrectionText(255), "Cor. L.=255 %"},
        {ProgrammingsText(7), "\x01Number of programming\x01: 7"},
        {RatioText(1470), "\x01"
                          "AFR/Lambda ratio\x01: 14.70"},
        {OxygenText(8400), "O2=21.00 %"},
        {OxygenText(1), "O2=0.00 %"},
        {TestWordText(0, 12), "TestC= 12"},
        {TestWordText(5, 65535), "TestH= 65535"},
        {BitWordText(0xA5F0), "1010 0101 1111 0000"},
        {BitWordText(0), "0000 0000 0000 0000"},
        {BitWordText(0x8001), "1000 0000 0000 0001"},
        {WordUZText(0, 0xBEEF), "U= 0xbeef"},
        {WordUZText(5, 0x12), "Z= 0x0012"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.made, c.markup);
}

TEST(MonitorTexts, KeysAreShownInTheCurrentLanguage) {
    struct Case {
        std::string markup;
        int language;
        std::string shown;
    } const cases[] = {
        {LambdaText(10000), kLanguageEnglish, "Lambda ~ Air (21% O2)"},
        {LambdaText(10000), kLanguageGerman, "Lambda ~ Luft (21% O2)"},
        {AfrText(12000), kLanguageCzech, "AFR ~ Vzduch (21% O2)"},
        {HeaterText(45), kLanguageEnglish, "Glow=45 %"},
        {HeaterText(45), kLanguageCzech, "\u017dhaven\u00ed=45 %"},
        {ProgrammingsText(3), kLanguageEnglish, "Number of programming: 3"},
        {RatioText(1560), kLanguageCzech, "Koeficient AFR/Lambda: 15.60"},
        {CorrectionText(100), kLanguageGerman, "Cor. L.=100 %"},
    };
    // Text outside the \x01 pairs passes through unchanged, which is why "Cor. L." reads the same
    // in German.
    for (const auto& c : cases) EXPECT_EQ(ExpandText(c.markup, c.language), c.shown);
}

} // namespace
} // namespace zavo
