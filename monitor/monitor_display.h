#pragma once
// The monitor display as a model: everything the main window and zavo-cli show of the unit's live
// values, decoded from one monitor block. Texts are in markup and are expanded into the current
// language where they are shown (ExpandText); gauges, bands and status-line calls are plain values.
//
// Per block, in this order: DecodeMonitor, then the dial input (DialFeed::Next) from display.values.
// Between blocks the model keeps its last values.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "monitor/dial_feed.h"
#include "monitor/gauge_model.h"
#include "monitor/measuring.h"
#include "monitor/monitor_record.h"
#include "monitor/range_bands.h"
#include "monitor/status_request.h"

namespace zavo {

// Where the lambda and AFR gauges of the main window lie (both share left edge and width).
inline constexpr int kBarGaugeLeft = 18;
inline constexpr int kBarGaugeWidth = 220;

// What the decode needs besides the block.
struct MonitorContext {
    BarGraphSettings bars;    // LindSet and AindSet of the working image
    uint16_t pcSignature = 0; // SettingsSignature of the working image
    bool testMode = false;
    int gaugeLeft = kBarGaugeLeft;
    int gaugeWidth = kBarGaugeWidth;
};

inline constexpr int kTestLabelCount = 14; // LabelTest3..8, 11..18

struct MonitorDisplay {
    // The labels and gauges stay hidden until the first block; LabelMonO2 is always visible.
    bool shown = false;
    MonitorValues values; // the values taken over; the dial and the table markers read them
    // The sensor measures (SensorMeasuring): otherwise lambda, AFR and oxygen show "—", their gauges
    // are empty and grey, and the dial's needle is parked.
    bool measuring = true;

    std::string lambda;       // LabelMon1
    std::string afr;          // LabelMon2
    std::string temperature;  // LabelMon3
    std::string heater;       // LabelMon9
    std::string out1;         // LabelMon4
    std::string out2;         // LabelMon5
    std::string ubat;         // LabelMon8
    std::string upot;         // LabelMon7
    std::string correction;   // LabelMon20
    std::string programmings; // LabelPocetProgramovani (parameter page)
    std::string ratio;        // LabelMonCLrat
    std::string oxygen;       // LabelMonO2

    GaugeModel lambdaGauge;                                           // CGaugeLambda: lambda x 100
    GaugeModel afrGauge;                                              // CGaugeAFR: AFR x 10
    GaugeModel temperatureGauge{0, kTemperatureGaugeMax, 0, kYellow}; // CGaugeT
    GaugeModel heaterGauge{0, kHeaterGaugeMax, 0, kYellow};           // CGaugeGlow
    BandRow lambdaBands; // LabelLambdaBlue, LabelLambdaGreen, LabelLambdaRed
    BandRow afrBands;    // LabelAFRBlue, LabelAFRGreen, LabelAFRRed

    std::array<std::string, kTestLabelCount> tests; // in the order of TestLabelNames()
    bool testLabelsVisible = false;                 // all sixteen test labels

    StatusRequest stateLine;  // line 4
    StatusRequest congruence; // line 5
};

// Decodes one monitor block into the display.
void DecodeMonitor(std::span<const uint8_t, kMonitorSize> record, const MonitorContext& context,
                   MonitorDisplay& display);

// A label of the window with the text it shows.
struct LabelText {
    std::string_view label; // object name
    std::string_view text;  // markup
    bool sensor = false;    // a value of the sensor's measurement (lambda, AFR, oxygen)
};

// A bar gauge of the window with what it shows.
struct GaugeEntry {
    std::string_view gauge; // object name
    const GaugeModel* model = nullptr;
    bool sensor = false; // fed by the sensor's measurement (lambda, AFR)
};
// The four bar gauges: lambda, AFR, temperature, heater.
std::array<GaugeEntry, 4> MonitorGauges(const MonitorDisplay& display);

// Whether a live value is drawn greyed: every value while the display is not live (no unit connected,
// or no block for a while: Session::MonitorLive), the sensor's values also while it does not measure.
bool ValueGreyed(const MonitorDisplay& display, bool live, bool sensorValue);

// The twelve value labels, in the order the window lists them.
std::array<LabelText, 12> MonitorLabelTexts(const MonitorDisplay& display);
// Object names of the written test labels, in the order of MonitorDisplay::tests.
std::span<const std::string_view, kTestLabelCount> TestLabelNames();
// LabelTest1 and LabelTest2 are never written and keep these captions.
inline constexpr std::string_view kTest1Caption = "Test1 = ---";
inline constexpr std::string_view kTest2Caption = "Test2 = ---";

// Background of the "Programming after change" and "No Reading" check boxes.
Colour CheckBoxBackground(bool checked);

} // namespace zavo
