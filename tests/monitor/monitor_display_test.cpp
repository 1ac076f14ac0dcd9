/*
 * Tests DecodeMonitor, which turns a raw monitor block and a MonitorContext into a MonitorDisplay.
 * The context holds bar-graph limits from the parameter image, the PC's settings signature, the
 * test mode and the gauge geometry. The display holds label texts, gauge models, colour bands,
 * test labels and status lines. Blocks are built with test::Block at named offsets and decoded
 * against a default context. Texts are checked after ExpandText in English. The cases pin down the
 * colour thresholds, the air text for raw values from 10000 up, lambda scaling by key, the order
 * of the labels, and how state and signature drive the status lines.
 */
#include "monitor/monitor_display.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "monitor/monitor_context.h"
#include "monitor_test_block.h"
#include "params/check_words.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "settings/language.h"
#include "settings/text_markup.h"

namespace zavo {
namespace {

// Builds the context the display itself would use: bar limits from the default image, that same
// image's signature standing as the PC's, and test mode off.
MonitorContext DefaultContext() {
    const ParamImage image = DefaultImage();
    return MonitorContextOf(image, SettingsSignature(image), false);
}

// Each call decodes into a fresh display, so no state carries over from one case to the next.
MonitorDisplay Decode(const test::Block& b, const MonitorContext& context = DefaultContext()) {
    MonitorDisplay d;
    DecodeMonitor(b.bytes, context, d);
    return d;
}

TEST(MonitorContext, TakesBarGraphSettingsFromTheImage) {
    ParamImage image = DefaultImage();
    BarGraphSettings bars = BarGraphSettingsOf(image);
    // The first and last entries become a gauge's minimum and maximum. The defaults match the
    // colour steps seen in the lambda and AFR cases below.
    EXPECT_EQ(bars.lind, (std::array<uint16_t, 4>{50, 90, 110, 200}));
    EXPECT_EQ(bars.aind, (std::array<uint16_t, 4>{100, 120, 140, 180}));
    SetFieldValue(image, FieldId::LindSet, 2, 123);
    SetFieldValue(image, FieldId::AindSet, 3, 299);
    // The context copies the signature and the test-mode flag exactly as they are passed in.
    const MonitorContext context = MonitorContextOf(image, 0xBEEF, true);
    EXPECT_EQ(context.bars.lind[2], 123);
    EXPECT_EQ(context.bars.aind[3], 299);
    EXPECT_EQ(context.pcSignature, 0xBEEF);
    EXPECT_TRUE(context.testMode);
}

// Under key 1001 the raw value is in thousandths. Under key 1000 it is scaled by ten, so 147 reads
// as 1.470. Progress is thousandths divided by ten and truncated, so 9999 gives 999 and 65535
// gives 6553. From 10000 thousandths up, the text reads as air and the gauge turns red. Below 90
// hundredths the gauge is blue, from 90 it is dark green, and from 110 it is fuchsia.
TEST(MonitorDisplay, LambdaTextAndGauge) {
    struct Case {
        uint16_t key;
        uint16_t raw;
        std::string english;
        int progress;
        Colour colour;
    } const cases[] = {
        {1001, 9999, "Lambda=9.999", 999, kFuchsia},
        {1001, 10000, "Lambda ~ Air (21% O2)", 1000, kRed},
        {1001, 65535, "Lambda ~ Air (21% O2)", 6553, kRed},
        {1000, 147, "Lambda=1.470", 147, kFuchsia},
        {1000, 999, "Lambda=9.990", 999, kFuchsia},
        {1000, 1000, "Lambda ~ Air (21% O2)", 1000, kRed},
        {1001, 0, "Lambda=0.000", 0, kBlue},
        {1001, 899, "Lambda=0.899", 89, kBlue},
        {1001, 900, "Lambda=0.900", 90, kDarkGreen},
        {1001, 1099, "Lambda=1.099", 109, kDarkGreen},
        {1001, 1100, "Lambda=1.100", 110, kFuchsia},
    };
    for (const auto& c : cases) {
        test::Block b;
        b.Word(kMonKey, c.key).Word(kMonLambda, c.raw);
        const MonitorDisplay d = Decode(b);
        EXPECT_EQ(ExpandText(d.lambda, kLanguageEnglish), c.english) << c.key << " " << c.raw;
        EXPECT_EQ(d.lambdaGauge, (GaugeModel{50, 200, c.progress, c.colour})) << c.key << " " << c.raw;
    }
}

// AFR is raw tenths and is used directly as progress. It shows blue below 120, dark green from 120
// to 139, fuchsia from 140, and the air text in red from 10000.
TEST(MonitorDisplay, AfrTextAndGauge) {
    struct Case {
        uint16_t afr;
        std::string english;
        Colour colour;
    } const cases[] = {
        {99, "AFR=9.9", kBlue},
        {119, "AFR=11.9", kBlue},
        {120, "AFR=12.0", kDarkGreen},
        {139, "AFR=13.9", kDarkGreen},
        {140, "AFR=14.0", kFuchsia},
        {9999, "AFR=999.9", kFuchsia},
        {10000, "AFR ~ Air (21% O2)", kRed},
        {65535, "AFR ~ Air (21% O2)", kRed},
    };
    for (const auto& c : cases) {
        test::Block b;
        b.Word(kMonAfr, c.afr);
        const MonitorDisplay d = Decode(b);
        EXPECT_EQ(ExpandText(d.afr, kLanguageEnglish), c.english);
        EXPECT_EQ(d.afrGauge, (GaugeModel{100, 180, c.afr, c.colour})) << c.afr;
    }
}

// Progress is the raw temperature even when it is past the gauge maximum of 1000, as 1200 shows.
// The heater gauge stays yellow whatever the glow. The temperature text is compared without
// ExpandText because it carries no markup.
TEST(MonitorDisplay, TemperatureAndHeaterGauges) {
    struct Case {
        uint16_t temp;
        Colour colour;
    } const cases[] = {{0, kYellow}, {699, kYellow}, {700, kAqua}, {849, kAqua}, {850, kRed}, {1200, kRed}};
    for (const auto& c : cases) {
        test::Block b;
        b.Word(kMonTemp, c.temp).Byte(kMonGlow, 37);
        const MonitorDisplay d = Decode(b);
        EXPECT_EQ(d.temperatureGauge, (GaugeModel{0, 1000, c.temp, c.colour}));
        EXPECT_EQ(d.temperature, "T=" + std::to_string(c.temp) + " \u00b0C");
        EXPECT_EQ(d.heaterGauge, (GaugeModel{0, 100, 37, kYellow}));
        EXPECT_EQ(ExpandText(d.heater, kLanguageEnglish), "Glow=37 %");
    }
}

// The fields of a typical block imply the scales. Out1 and Out2 are raw divided by 2000 (5000
// gives 2.50 V). Upot and Ubat are millivolts. The AFR/Lambda ratio is hundredths (1560 gives
// 15.60).
TEST(MonitorDisplay, EveryLabelOfATypicalBlock) {
    test::Block b;
    b.Word(kMonLambda, 1000)
        .Word(kMonAfr, 147)
        .Word(kMonTemp, 780)
        .Word(kMonOut1, 5000)
        .Word(kMonOut2, 10000)
        .Word(kMonUpot, 2500)
        .Byte(kMonGlow, 45)
        .Word(kMonUbat, 13800)
        .Word(kMonProgCount, 12)
        .Word(kMonAfrRatio, 1560)
        .Byte(kMonCorL, 100)
        .Word(kMonO2, 0);
    const MonitorDisplay d = Decode(b);
    // The entries follow the order MonitorLabelTexts returns, which is not the numeric order of
    // the names: Mon9 comes right after Mon3.
    const std::pair<std::string_view, std::string> expected[] = {
        {"LabelMon1", "Lambda=1.000"},
        {"LabelMon2", "AFR=14.7"},
        {"LabelMon3", "T=780 \u00b0C"},
        {"LabelMon9", "Glow=45 %"},
        {"LabelMon4", "Out1=2.50 V"},
        {"LabelMon5", "Out2=5.00 V"},
        {"LabelMon8", "Ubat.=13.80 V"},
        {"LabelMon7", "Upot.=2.50 V"},
        {"LabelMon20", "Cor. L.=100 %"},
        {"LabelPocetProgramovani", "Number of programming: 12"},
        {"LabelMonCLrat", "AFR/Lambda ratio: 15.60"},
        {"LabelMonO2", "O2=0.00 %"},
    };
    const auto labels = MonitorLabelTexts(d);
    ASSERT_EQ(labels.size(), std::size(expected));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].label, expected[i].first);
        EXPECT_EQ(ExpandText(labels[i].text, kLanguageEnglish), expected[i].second) << expected[i].first;
    }
    // The values keep the ratio raw, and only the label text is scaled.
    EXPECT_EQ(d.values.afrRatio, 1560);
}

// Test words show in decimal after a space. Bit words show as four groups of four bits, highest
// bit first, so 0x8421 becomes 1000 0100 0010 0001. The U to Z words show as four-digit lowercase
// hex.
TEST(MonitorDisplay, TestLabelsFollowTheirWords) {
    test::Block b;
    for (int i = 0; i < 6; ++i) b.Word(kMonTestWords + 2 * i, static_cast<uint16_t>(100 + i));
    b.Word(kMonBitWords, 0x8421).Word(kMonBitWords + 2, 0x0F0F);
    for (int i = 0; i < 6; ++i) b.Word(kMonWordsUZ + 2 * i, static_cast<uint16_t>(0xA0 + i));
    MonitorContext context = DefaultContext();
    const std::string expected[kTestLabelCount] = {
        "TestC= 100", "TestD= 101",          "TestE= 102",          "TestF= 103", "TestG= 104",
        "TestH= 105", "1000 0100 0010 0001", "0000 1111 0000 1111", "U= 0x00a0",  "V= 0x00a1",
        "W= 0x00a2",  "X= 0x00a3",           "Y= 0x00a4",           "Z= 0x00a5",
    };
    // The texts are filled in both modes, and only their visibility follows testMode.
    for (bool testMode : {false, true}) {
        context.testMode = testMode;
        const MonitorDisplay d = Decode(b, context);
        for (int i = 0; i < kTestLabelCount; ++i)
            EXPECT_EQ(d.tests[static_cast<std::size_t>(i)], expected[i]) << i;
        EXPECT_EQ(d.testLabelsVisible, testMode);
    }
    EXPECT_EQ(TestLabelNames()[0], "LabelTest3");
    EXPECT_EQ(TestLabelNames()[6], "LabelTest11");
    EXPECT_EQ(TestLabelNames()[13], "LabelTest18");
    // The 14 names are all distinct, and none of them is LabelTest1 or LabelTest2.
    const std::set<std::string_view> unique(TestLabelNames().begin(), TestLabelNames().end());
    EXPECT_EQ(unique.size(), 14u);
    EXPECT_FALSE(unique.contains("LabelTest1"));
    EXPECT_FALSE(unique.contains("LabelTest2"));
}

// A display not yet decoded stays hidden and leaves both status lines as they are. Any block, even
// one with no fields set, makes it shown.
TEST(MonitorDisplay, HiddenUntilTheFirstBlock) {
    MonitorDisplay d;
    EXPECT_FALSE(d.shown);
    EXPECT_EQ(d.stateLine.action, StatusAction::Keep);
    EXPECT_EQ(d.congruence.action, StatusAction::Keep);
    DecodeMonitor(test::Block().bytes, DefaultContext(), d);
    EXPECT_TRUE(d.shown);
}

// State 3 shows an init line with markup bytes around Init. States above five yield Keep, so the
// window leaves the earlier text in place. State 0 hides the line.
TEST(MonitorDisplay, StateLineAboveFiveKeepsThePreviousText) {
    MonitorDisplay d;
    test::Block b;
    b.Byte(kMonState, 3);
    DecodeMonitor(b.bytes, DefaultContext(), d);
    EXPECT_EQ(d.stateLine.action, StatusAction::Show);
    EXPECT_EQ(d.stateLine.text, "\x01Init\x01 CJ125");
    b.Byte(kMonState, 6);
    DecodeMonitor(b.bytes, DefaultContext(), d);
    EXPECT_EQ(d.stateLine.action, StatusAction::Keep); // the window makes no call: the line stays
    b.Byte(kMonState, 0);
    DecodeMonitor(b.bytes, DefaultContext(), d);
    EXPECT_EQ(d.stateLine.action, StatusAction::Hide);
}

// The background is lime only when the unit's signature equals the PC's. Any difference, even a
// single low or high bit, gives yellow. Zero and 0xFFFF get no special treatment. The line is
// shown for 3000 ms on every block.
TEST(MonitorDisplay, CongruenceComparesTheUnitsSignatureWithThePcs) {
    const ParamImage image = DefaultImage();
    const uint16_t pc = SettingsSignature(image);
    struct Case {
        uint16_t unit;
        uint16_t pc;
        Colour background;
    } const cases[] = {
        {pc, pc, kLime},
        {static_cast<uint16_t>(pc ^ 1), pc, kYellow},
        {static_cast<uint16_t>(pc ^ 0x8000), pc, kYellow},
        {0, 0, kLime},
        {0xFFFF, 0xFFFF, kLime},
        {0xFFFF, 0xFFFE, kYellow},
    };
    for (const auto& c : cases) {
        test::Block b;
        b.Word(kMonSignature, c.unit);
        const MonitorDisplay d = Decode(b, MonitorContextOf(image, c.pc, false));
        EXPECT_EQ(d.congruence.action, StatusAction::Show);
        EXPECT_EQ(d.congruence.background, c.background) << c.unit << " " << c.pc;
        EXPECT_EQ(d.congruence.durationMs, 3000);
    }
}

// With the default limits over 150 hundredths and 220 pixels, the widths are 58 + 29 + 133 = 220.
// The first two are cut down from 58.7 and 29.3, and the last fills to the end. With left 5 and
// width 440, the first band is 117 wide and the last ends at exactly 445.
TEST(MonitorDisplay, BandsFollowTheContextsGauge) {
    MonitorContext context = DefaultContext();
    MonitorDisplay d = Decode(test::Block(), context);
    EXPECT_EQ(d.lambdaBands, ComputeBands({50, 90, 110, 200}, 18, 220));
    EXPECT_EQ(d.lambdaBands.bands[0].width, 58);
    EXPECT_EQ(d.lambdaBands.bands[1].width, 29);
    EXPECT_EQ(d.lambdaBands.bands[2].width, 133);
    EXPECT_EQ(d.afrBands, ComputeBands({100, 120, 140, 180}, 18, 220));
    context.gaugeLeft = 5;
    context.gaugeWidth = 440;
    d = Decode(test::Block(), context);
    EXPECT_EQ(d.lambdaBands.bands[0], (BandBox{5, 117}));
    EXPECT_EQ(d.lambdaBands.bands[2].left + d.lambdaBands.bands[2].width, 445);
}

// Limits given in reverse stay as given (minimum 200, maximum 50). Even so, the fill comes out at
// exactly 1.0 and no band width goes negative.
TEST(MonitorDisplay, UnorderedBarSettingsGiveSaneGauges) {
    MonitorContext context = DefaultContext();
    context.bars.lind = {200, 90, 110, 50};
    test::Block b;
    b.Word(kMonLambda, 1000);
    const MonitorDisplay d = Decode(b, context);
    EXPECT_EQ(d.lambdaGauge.minimum, 200);
    EXPECT_EQ(d.lambdaGauge.maximum, 50);
    EXPECT_DOUBLE_EQ(GaugeFill(d.lambdaGauge), 1.0);
    for (const BandBox& band : d.lambdaBands.bands) EXPECT_GE(band.width, 0);
}

// A checked box is red, and an unchecked one has the normal button face.
TEST(MonitorDisplay, CheckBoxesRedWhileChecked) {
    EXPECT_EQ(CheckBoxBackground(true), kRed);
    EXPECT_EQ(CheckBoxBackground(false), kButtonFace);
}

} // namespace
} // namespace zavo
