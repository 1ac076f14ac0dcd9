/*
 * Decodes a raw monitor record in place into the display model the panel shows. Sensor values
 * follow SensorMeasuring: without a measurement they become dashes and empty grey gauges.
 * MonitorLabelTexts, MonitorGauges and TestLabelNames pair the model's fields with the panel's
 * widget names, and ValueGreyed picks what is drawn greyed.
 */
#include "monitor/monitor_display.h"

#include "monitor/monitor_texts.h"
#include "monitor/state_line.h"

namespace zavo {
namespace {

// Names in the order DecodeTests writes d.tests; LabelTest1 and LabelTest2 are not here, and the
// panel gives them fixed captions.
constexpr std::array<std::string_view, kTestLabelCount> kTestLabels = {
    "LabelTest3",  "LabelTest4",  "LabelTest5",  "LabelTest6",  "LabelTest7",  "LabelTest8",  "LabelTest11",
    "LabelTest12", "LabelTest13", "LabelTest14", "LabelTest15", "LabelTest16", "LabelTest17", "LabelTest18",
};

// Writes d.tests in one running sequence: test words, then bit words, then UZ words; their counts
// together must fit d.tests.
void DecodeTests(const MonitorValues& v, MonitorDisplay& d) {
    std::size_t i = 0;
    for (int k = 0; k < kTestWordCount; ++k)
        d.tests[i++] = TestWordText(k, v.testWords[static_cast<std::size_t>(k)]);
    for (uint16_t word : v.bitWords) d.tests[i++] = BitWordText(word);
    for (int k = 0; k < kWordsUZCount; ++k)
        d.tests[i++] = WordUZText(k, v.wordsUZ[static_cast<std::size_t>(k)]);
}

} // namespace

void DecodeMonitor(std::span<const uint8_t, kMonitorSize> record, const MonitorContext& context,
                   MonitorDisplay& d) {
    const MonitorValues v = DecodeMonitorValues(record);
    d.values = v;
    DecodeTests(v, d);

    const auto& lind = context.bars.lind;
    const auto& aind = context.bars.aind;
    // Example: a lambda of 1000 (1.000) gives t = 100, which BarColour compares with the lind
    // marks; the AFR bar uses v.afr as sent.
    const int t = v.lambda / 10; // lambda x 100, as the bar graph counts it
    d.measuring = SensorMeasuring(v);
    if (d.measuring) {
        d.lambda = LambdaText(v.lambda);
        // The gauge spans marks 0 to 3; at or above kAirThreshold the bar is red whatever the
        // marks say.
        d.lambdaGauge = {lind[0], lind[3], t, v.lambda >= kAirThreshold ? kRed : BarColour(t, lind)};
        d.afr = AfrText(v.afr);
        d.afrGauge = {aind[0], aind[3], v.afr, v.afr >= kAirThreshold ? kRed : BarColour(v.afr, aind)};
    } else {
        // The unit's placeholders (lambda 0) are no reading: a dash and empty grey gauges.
        d.lambda = kLambdaNoValueText;
        // Progress at the lowest mark leaves the gauge empty.
        d.lambdaGauge = {lind[0], lind[3], lind[0], kGrey};
        d.afr = kAfrNoValueText;
        d.afrGauge = {aind[0], aind[3], aind[0], kGrey};
    }

    d.temperature = TemperatureText(v.temp);
    d.temperatureGauge = {0, kTemperatureGaugeMax, v.temp, TemperatureColour(v.temp)};
    d.heater = HeaterText(v.glow);
    d.heaterGauge = {0, kHeaterGaugeMax, v.glow, kYellow};

    d.out1 = Out1Text(v.out1);
    d.out2 = Out2Text(v.out2);
    d.upot = UpotText(v.upot);
    d.ubat = UbatText(v.ubat);
    d.correction = CorrectionText(v.corL);
    d.programmings = ProgrammingsText(v.progCount);
    d.ratio = RatioText(v.afrRatio);

    d.lambdaBands = ComputeBands(lind, context.gaugeLeft, context.gaugeWidth);
    d.afrBands = ComputeBands(aind, context.gaugeLeft, context.gaugeWidth);
    d.oxygen = d.measuring ? OxygenText(v.o2) : std::string(kOxygenNoValueText);

    d.stateLine = StateLine(v.state, v.cjIdent, v.cjDiag);
    d.congruence = CongruenceLine(v.signature, context.pcSignature);
    d.testLabelsVisible = context.testMode;
    // Set last: until a first decode the panel keeps everything but the oxygen label hidden.
    d.shown = true;
}

// The true flag marks sensor values, which ValueGreyed also greys while the sensor is not
// measuring.
std::array<LabelText, 12> MonitorLabelTexts(const MonitorDisplay& d) {
    return {{
        {"LabelMon1", d.lambda, true},
        {"LabelMon2", d.afr, true},
        {"LabelMon3", d.temperature},
        {"LabelMon9", d.heater},
        {"LabelMon4", d.out1},
        {"LabelMon5", d.out2},
        {"LabelMon8", d.ubat},
        {"LabelMon7", d.upot},
        {"LabelMon20", d.correction},
        {"LabelPocetProgramovani", d.programmings},
        {"LabelMonCLrat", d.ratio},
        {"LabelMonO2", d.oxygen, true},
    }};
}

std::span<const std::string_view, kTestLabelCount> TestLabelNames() {
    return kTestLabels;
}

// The models point into d, so the entries are valid only while d lives.
std::array<GaugeEntry, 4> MonitorGauges(const MonitorDisplay& d) {
    return {{
        {"CGaugeLambda", &d.lambdaGauge, true},
        {"CGaugeAFR", &d.afrGauge, true},
        {"CGaugeT", &d.temperatureGauge, false},
        {"CGaugeGlow", &d.heaterGauge, false},
    }};
}

// Example: a live block without a measurement greys lambda but not temperature.
bool ValueGreyed(const MonitorDisplay& display, bool live, bool sensorValue) {
    return !live || (sensorValue && !display.measuring);
}

Colour CheckBoxBackground(bool checked) {
    return checked ? kRed : kButtonFace;
}

} // namespace zavo
