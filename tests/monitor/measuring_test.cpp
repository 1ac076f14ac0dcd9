// No fake values: what the monitor shows while the controller starts up (the unit's placeholders are
// no reading) and whether the values on show are live (a unit connected, a block within 3 s).
#include <gtest/gtest.h>

#include <string>

#include "monitor/measuring.h"
#include "monitor/monitor_context.h"
#include "monitor/monitor_display.h"
#include "monitor/monitor_freshness.h"
#include "monitor_test_block.h"
#include "params/check_words.h"
#include "params/param_defaults.h"
#include "settings/language.h"
#include "settings/text_markup.h"

namespace zavo {
namespace {

TEST(SensorMeasuring, OnlyOutsideTheStartUpStatesWithAnIdentifiedChip) {
    struct Case {
        uint8_t state;
        uint8_t cjIdent;
        bool measuring;
    } const cases[] = {
        {0, 0x00, true},                     // a unit that reports no state: its values stand as sent
        {1, 0x63, false},                    // reset of the sensor chip
        {2, 0x63, false},                    // warming up
        {3, 0x63, false},                    // chip initialised
        {4, 0x63, false},                    // main cycle starts
        {5, 0x63, true},                     // diagnosis of an identified chip
        {5, 0x60, true},   {5, 0x13, false}, // a chip that does not identify itself
        {5, 0x00, false},  {6, 0x00, true},  // unknown states leave the values as they are
        {255, 0x00, true},
    };
    for (const Case& c : cases) {
        MonitorValues v;
        v.state = c.state;
        v.cjIdent = c.cjIdent;
        EXPECT_EQ(SensorMeasuring(v), c.measuring) << int{c.state} << " " << int{c.cjIdent};
    }
}

MonitorDisplay DecodeBlock(const test::Block& b) {
    const ParamImage image = DefaultImage();
    MonitorDisplay d;
    DecodeMonitor(b.bytes, MonitorContextOf(image, SettingsSignature(image), false), d);
    return d;
}

TEST(MonitorDisplay, WarmingUpShowsDashesAndEmptyGreyGaugesForTheSensorsValues) {
    const test::Block warming = test::Block()
                                    .Byte(kMonState, 2)
                                    .Word(kMonLambda, 0)
                                    .Word(kMonAfr, 0)
                                    .Word(kMonTemp, 587)
                                    .Byte(kMonGlow, 100)
                                    .Word(kMonO2, 0);
    const MonitorDisplay d = DecodeBlock(warming);
    EXPECT_FALSE(d.measuring);
    for (int language : {kLanguageEnglish, kLanguageGerman, kLanguageCzech}) {
        EXPECT_EQ(ExpandText(d.lambda, language), "Lambda=\u2014");
        EXPECT_EQ(ExpandText(d.afr, language), "AFR=\u2014");
        EXPECT_EQ(ExpandText(d.oxygen, language), "O2=\u2014");
    }
    EXPECT_EQ(d.lambdaGauge, (GaugeModel{50, 200, 50, kGrey}));
    EXPECT_EQ(d.afrGauge, (GaugeModel{100, 180, 100, kGrey}));
    EXPECT_EQ(GaugeFill(d.lambdaGauge), 0.0);
    // The warm-up's own readings are real and shown.
    EXPECT_EQ(ExpandText(d.temperature, kLanguageEnglish), "T=587 \u00b0C");
    EXPECT_EQ(d.temperatureGauge.progress, 587);
    EXPECT_EQ(d.heaterGauge.progress, 100);

    // Measuring: the numbers.
    const MonitorDisplay m = DecodeBlock(
        test::Block().Byte(kMonState, 5).Byte(kMonCjIdent, 0x63).Word(kMonLambda, 1000).Word(kMonAfr, 147));
    EXPECT_TRUE(m.measuring);
    EXPECT_EQ(ExpandText(m.lambda, kLanguageEnglish), "Lambda=1.000");
    EXPECT_EQ(ExpandText(m.afr, kLanguageEnglish), "AFR=14.7");
    EXPECT_NE(m.lambdaGauge.colour, kGrey);
}

TEST(MonitorDisplay, WhatIsGreyed) {
    MonitorDisplay measuring;
    measuring.measuring = true;
    MonitorDisplay starting;
    starting.measuring = false;
    struct Case {
        const MonitorDisplay* display;
        bool live;
        bool sensor;
        bool greyed;
    } const cases[] = {
        {&measuring, true, true, false},  {&measuring, true, false, false}, {&measuring, false, true, true},
        {&measuring, false, false, true}, {&starting, true, true, true},    {&starting, true, false, false},
        {&starting, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueGreyed(*c.display, c.live, c.sensor), c.greyed)
            << c.display->measuring << c.live << c.sensor;

    // The sensor's labels and gauges are lambda, AFR and oxygen; the rest are the unit's readings.
    for (const LabelText& label : MonitorLabelTexts(measuring)) {
        const std::string name(label.label);
        EXPECT_EQ(label.sensor, name == "LabelMon1" || name == "LabelMon2" || name == "LabelMonO2") << name;
    }
    for (const GaugeEntry& gauge : MonitorGauges(measuring)) {
        const std::string name(gauge.gauge);
        EXPECT_EQ(gauge.sensor, name == "CGaugeLambda" || name == "CGaugeAFR") << name;
    }
}

TEST(MonitorFreshness, LiveWithAUnitAndABlockWithinThreeSeconds) {
    MonitorFreshness fresh;
    EXPECT_FALSE(fresh.Live(1, 2)); // no block yet
    fresh.BlockDecoded(100);
    EXPECT_TRUE(fresh.Live(100, 2));
    EXPECT_TRUE(fresh.Live(100 + kMonitorStaleTicks, 2));
    EXPECT_FALSE(fresh.Live(101 + kMonitorStaleTicks, 2)); // the unit went quiet
    EXPECT_TRUE(fresh.Live(100, 1));                       // a unit of another version sends values too
    EXPECT_FALSE(fresh.Live(100, 0));                      // no unit
    // Disconnected: what was shown stays old until the next unit sends a block, even if it comes quickly.
    fresh.Disconnected();
    EXPECT_FALSE(fresh.Live(101, 2));
    fresh.BlockDecoded(102);
    EXPECT_TRUE(fresh.Live(102, 2));
}

} // namespace
} // namespace zavo
