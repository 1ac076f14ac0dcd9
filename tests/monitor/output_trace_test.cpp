// The chart's wiring check: output voltages read back through the page's curves onto the chart's
// main axis, reduced to one span per pixel column.
#include "monitor/output_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "monitor/recording_csv.h"
#include "params/param_defaults.h"

namespace zavo {
namespace {

TEST(OutputTrace, VoltagesReadBackOntoTheMainAxis) {
    const OutputCurves curves = OutputCurvesOf(DefaultImage());
    const struct {
        int output;
        float volts;
        ChartSeries axis;
        double expected;
    } cases[] = {
        // Output 1 works in AFR: 2.5 V is 13.975855 AFR at petrol's 14.70, lambda 0.950738.
        {0, 2.5f, ChartSeries::Lambda, 13.975855 / 14.70},
        {0, 2.5f, ChartSeries::Afr, 13.975855},
        // Output 2 works in lambda and falls: 0.5 V is lambda 0.97625.
        {1, 0.5f, ChartSeries::Lambda, 0.97625},
        {1, 0.5f, ChartSeries::Afr, 0.97625 * 14.70},
        // Beyond the curve's ends the end points' values, as the unit holds them (output 1's first
        // point is AFR 10.0).
        {0, 0.0f, ChartSeries::Lambda, 10.0 / 14.70},
        {1, 0.0f, ChartSeries::Lambda, 2.100},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(OutputTraceValue(curves[static_cast<std::size_t>(c.output)], c.volts, c.axis), c.expected,
                    1e-5)
            << c.output << " " << c.volts;
    // An unknown voltage has no value.
    EXPECT_TRUE(std::isnan(OutputTraceValue(curves[0], NAN, ChartSeries::Lambda)));
}

TEST(OutputTrace, TheEditedCurveIsTheOneReadBack) {
    // The curves are the image's as the page left it: another ratio moves an AFR output's lambda.
    ParamImage ethanol = DefaultImage();
    SetFieldValue(ethanol, FieldId::AfrCoef, 0, 900);
    const float petrol = OutputTraceValue(OutputCurvesOf(DefaultImage())[0], 2.5f, ChartSeries::Lambda);
    const float e100 = OutputTraceValue(OutputCurvesOf(ethanol)[0], 2.5f, ChartSeries::Lambda);
    EXPECT_NEAR(e100, 13.975855 / 9.00, 1e-5);
    EXPECT_GT(e100, petrol);
}

ChartData Ramp(int samples, double seconds) {
    // Both outputs sweep the whole 0..5 V, back and forth, with a spike now and then.
    ChartData data(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        ChartSample s;
        s.t = seconds * i / samples;
        s.out1 = static_cast<float>(2.5 + 2.5 * std::sin(i * 0.05));
        s.out2 = i % 97 == 0 ? 4.9f : static_cast<float>(2.5 + 2.0 * std::cos(i * 0.03));
        if (i % 50 == 7) s.out1 = NAN; // a block without the output's value leaves a gap
        data.Add(s);
    }
    return data;
}

TEST(OutputTrace, ColumnsMatchReadingEverySample) {
    const OutputCurves curves = OutputCurvesOf(DefaultImage());
    const ChartData data = Ramp(3000, 60);
    constexpr int kColumns = 37;
    constexpr double t0 = 5, t1 = 55;
    for (int output : {0, 1}) { // a rising and a falling curve
        for (ChartSeries axis : {ChartSeries::Lambda, ChartSeries::Afr}) {
            const OutputCurvePoints& curve = curves[static_cast<std::size_t>(output)];
            const OutputTrace trace = DecimateOutputTrace(data, output, curve, axis, t0, t1, kColumns);
            ASSERT_EQ(trace.error, InverseError::None);
            ASSERT_EQ(trace.columns.size(), static_cast<std::size_t>(kColumns));
            // The same columns, reading each sample back first.
            std::vector<ColumnSpan> expected(kColumns);
            for (std::size_t i = 0; i < data.size(); ++i) {
                const ChartSample& s = data.at(i);
                if (s.t < t0 || s.t >= t1) continue;
                const float v = OutputTraceValue(curve, output == 0 ? s.out1 : s.out2, axis);
                if (std::isnan(v)) continue;
                ColumnSpan& c = expected[static_cast<std::size_t>((s.t - t0) / ((t1 - t0) / kColumns))];
                if (!c.valid) c = {true, v, v, v, v};
                c.min = std::min(c.min, v);
                c.max = std::max(c.max, v);
                c.last = v;
            }
            for (std::size_t c = 0; c < expected.size(); ++c) {
                const ColumnSpan& got = trace.columns[c];
                ASSERT_EQ(got.valid, expected[c].valid) << c;
                EXPECT_NEAR(got.min, expected[c].min, 1e-4) << output << " column " << c;
                EXPECT_NEAR(got.max, expected[c].max, 1e-4) << output << " column " << c;
                EXPECT_NEAR(got.first, expected[c].first, 1e-4) << output << " column " << c;
                EXPECT_NEAR(got.last, expected[c].last, 1e-4) << output << " column " << c;
                EXPECT_LE(got.min, got.max);
            }
        }
    }
}

TEST(OutputTrace, ACurveThatCannotBeReadBackHasNoTrace) {
    OutputCurvePoints turning = OutputCurvesOf(DefaultImage())[1];
    turning.afrAxis = false;
    turning.millivolts = {500, 2000, 3500, 3000, 4000, 4500};
    const ChartData data = Ramp(200, 10);
    const OutputTrace trace = DecimateOutputTrace(data, 1, turning, ChartSeries::Lambda, 0, 10, 20);
    EXPECT_EQ(trace.error, InverseError::NotMonotonic);
    EXPECT_TRUE(trace.columns.empty());
    EXPECT_TRUE(std::isnan(OutputTraceValue(turning, 2.0f, ChartSeries::Lambda)));
}

TEST(OutputTrace, ARecordingCarriesTheOutputVoltages) {
    MonitorValues v;
    v.out1 = 5000; // 2.5 V
    v.out2 = 1000; // 0.5 V
    RecordingRowContext c;
    const std::string text = std::string(RecordingHeader()) + "\n" + RecordingRow(v, c) + "\n";
    const ChartData chart = ChartFromRecording(ParseRecording(text));
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_FLOAT_EQ(chart.at(0).out1, 2.5f);
    EXPECT_FLOAT_EQ(chart.at(0).out2, 0.5f);
}

TEST(OutputTrace, HostileVoltagesInARecordingStayOnTheCurve) {
    // A recording is outside input: whatever its Out1 field holds, the trace is either a gap or a value
    // the curve can stand for (its ends hold beyond it).
    const OutputCurvePoints curve = OutputCurvesOf(DefaultImage())[1]; // lambda 0.650 .. 2.100
    MonitorValues v;
    v.out1 = 5000; // "2.5000", replaced below
    const std::string row = RecordingRow(v, RecordingRowContext{});
    const std::size_t at = row.find(",2.5000,");
    ASSERT_NE(at, std::string::npos) << row;
    std::string text = std::string(RecordingHeader()) + "\n";
    const char* fields[] = {
        "nan",       "-nan", "inf",  "-inf", "-3.0", "99999999999999999999999999999999999999999999.0",
        "0.0000001", "1e3",  "0x10", " 2.5", "2,5"};
    for (const char* field : fields) {
        std::string hostile = row;
        hostile.replace(at + 1, 6, field);
        text += hostile + "\n";
    }
    const Recording recording = ParseRecording(text);
    const ChartData chart = ChartFromRecording(recording);
    EXPECT_GT(chart.size(), 0u);
    for (std::size_t i = 0; i < chart.size(); ++i) {
        const float value = OutputTraceValue(curve, chart.at(i).out1, ChartSeries::Lambda);
        if (std::isnan(chart.at(i).out1)) {
            EXPECT_TRUE(std::isnan(value));
            continue;
        }
        EXPECT_GE(value, 0.650f - 1e-6f) << chart.at(i).out1;
        EXPECT_LE(value, 2.100f + 1e-6f) << chart.at(i).out1;
    }
    const OutputTrace trace = DecimateOutputTrace(chart, 0, curve, ChartSeries::Lambda, 0, 1, 4);
    for (const ColumnSpan& c : trace.columns) {
        if (!c.valid) continue;
        for (float f : {c.min, c.max, c.first, c.last}) {
            EXPECT_FALSE(std::isnan(f));
            EXPECT_GE(f, 0.650f - 1e-6f);
            EXPECT_LE(f, 2.100f + 1e-6f);
        }
    }
}

} // namespace
} // namespace zavo
