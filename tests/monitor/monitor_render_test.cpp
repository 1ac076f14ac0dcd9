/*
 * Tests the text of the monitor window: DecodeMonitor turns a raw block and a MonitorContext into
 * a MonitorDisplay, and RenderMonitorText writes it out line by line in the chosen language. Test
 * mode adds the diagnostic words, and the status colours are checked as packed values.
 */
#include "monitor/monitor_render.h"

#include <gtest/gtest.h>

#include "monitor_test_block.h"
#include "settings/language.h"

namespace zavo {
namespace {

MonitorContext Context(bool testMode) {
    MonitorContext c;
    // Bar limits for lambda and AFR; the four values appear to be ascending bounds.
    c.bars.lind = {50, 90, 110, 200};
    c.bars.aind = {100, 120, 140, 180};
    // Equal to the block's kMonSignature, which is why the rendered text says the ZAVO and PC
    // settings are identical.
    c.pcSignature = 0x4321;
    c.testMode = testMode;
    return c;
}

test::Block Typical() {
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
        .Word(kMonAfrRatio, 1470)
        .Byte(kMonCorL, 100)
        .Word(kMonO2, 40)
        .Byte(kMonState, 5)
        .Byte(kMonCjIdent, 0x63)
        .Byte(kMonCjDiag, 0xFF)
        .Word(kMonSignature, 0x4321);
    return b;
}

TEST(MonitorRender, NothingBeforeTheFirstBlock) {
    // A display that has never decoded a block renders as an empty string.
    EXPECT_EQ(RenderMonitorText(MonitorDisplay{}, 0), "");
}

TEST(MonitorRender, LinesInEnglishAndCzech) {
    MonitorDisplay d;
    DecodeMonitor(Typical().bytes, Context(false), d);
    EXPECT_EQ(RenderMonitorText(d, kLanguageEnglish),
              "Lambda=1.000   AFR=14.7   O2=0.10 %\n"
              "T=780 \u00b0C   Glow=45 %\n"
              "Out1=2.50 V   Out2=5.00 V   Upot.=2.50 V   Ubat.=13.80 V\n"
              "Cor. L.=100 %   AFR/Lambda ratio: 14.70   Number of programming: 12\n"
              "CJ125.3 no failure\n"
              "ZAVO and PC settings are identical\n");
    const std::string czech = RenderMonitorText(d, kLanguageCzech);
    EXPECT_NE(czech.find("\u017dhaven\u00ed=45 %"), std::string::npos);
    EXPECT_NE(czech.find("Nastaven\u00ed v PC a ZAVO je shodn\u00e9"), std::string::npos);
}

TEST(MonitorRender, TestModeAddsTheDiagnosticWords) {
    MonitorDisplay d;
    test::Block b = Typical();
    // Bit word 0x000F shows as grouped binary, UZ word 0xABCD as lower-case hex, and state 7 has
    // no state line.
    b.Word(kMonBitWords, 0x000F).Word(kMonWordsUZ, 0xABCD).Byte(kMonState, 7);
    DecodeMonitor(b.bytes, Context(true), d);
    const std::string text = RenderMonitorText(d, kLanguageEnglish);
    EXPECT_NE(text.find("TestC= 0   TestD= 0"), std::string::npos);
    EXPECT_NE(text.find("0000 0000 0000 1111   0000 0000 0000 0000\n"), std::string::npos);
    EXPECT_NE(text.find("U= 0xabcd   V= 0x0000"), std::string::npos);
    EXPECT_EQ(text.find("CJ125"), std::string::npos); // state 7: no state line
}

TEST(StatusRequest, ColourValuesForTheStatusLines) {
    // An absent colour packs to 0x1FFFFFFF, and the button-face colour has its top bit set.
    EXPECT_EQ(StatusColourValue(std::nullopt), 0x1FFFFFFFu);
    EXPECT_EQ(StatusColourValue(kLime), 0x00FF00u);
    EXPECT_EQ(StatusColourValue(kButtonFace), 0x8000000Fu);
    EXPECT_TRUE(kButtonFace.IsButtonFace());
    EXPECT_FALSE(kBlack.IsButtonFace());
    // FromRgb puts red in the low byte: 0x12, 0x34, 0x56 packs to 0x563412.
    EXPECT_EQ(Colour::FromRgb(0x12, 0x34, 0x56).value, 0x563412u);
    EXPECT_EQ(kAqua.Blue(), 0xFF);
    EXPECT_EQ(kAqua.Red(), 0);
}

} // namespace
} // namespace zavo
