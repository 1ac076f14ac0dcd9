// The recording's core costs: opening an hour of recording (36 000 rows: reading the text into rows
// and rows into the chart), writing one row, and reducing the widest live window (10 minutes, 6000
// samples) to the chart's pixel columns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "monitor/chart_data.h"
#include "monitor/recording_csv.h"

namespace {

// Builds one monitor reading from the row index: lambda swings between 940 and 1060 with a slow
// sine, and afr follows it as lambda*147/1000 (lambda 1000 gives 147); temp cycles 778..782 and
// glow 40..46.
zavo::MonitorValues Values(int i) {
    zavo::MonitorValues v;
    v.state = 5;
    v.cjIdent = 0x63;
    v.cjDiag = 0xFF;
    v.lambda = 1000 + static_cast<int>(60 * std::sin(i * 0.01));
    v.afr = static_cast<uint16_t>(v.lambda * 147 / 1000);
    v.temp = static_cast<uint16_t>(778 + i % 5);
    v.glow = static_cast<uint8_t>(40 + i % 7);
    v.out1 = 5100;
    v.out2 = 3000;
    v.ubat = 13800;
    v.upot = 2500;
    v.o2 = 120;
    return v;
}

// The header line, then 36000 rows 100 ms apart (3600 s in all).
std::string HourOfRecording() {
    std::string text(zavo::RecordingHeader());
    text += '\n';
    for (int i = 0; i < 36000; ++i) {
        zavo::RecordingRowContext c;
        c.sinceStart = std::chrono::milliseconds(i * 100);
        c.wall =
            std::chrono::system_clock::time_point(std::chrono::milliseconds(1'800'000'000'000LL + i * 100));
        c.settingsIdentical = true;
        c.stateText = "CJ125.3 no failure";
        // Every 3000th row (every 5 minutes) carries a mark "1", "2" and so on, giving 12 marks in
        // the hour.
        c.mark = i % 3000 == 0 ? std::to_string(i / 3000 + 1) : "";
        text += zavo::RecordingRow(Values(i), c);
        text += '\n';
    }
    return text;
}

void BM_OpenHourOfRecording(benchmark::State& state) {
    // The text is built once, outside the timed loop, so only parsing and the conversion to chart
    // data are measured.
    const std::string text = HourOfRecording();
    for (auto _ : state) {
        const zavo::Recording r = zavo::ParseRecording(text);
        zavo::ChartData chart = zavo::ChartFromRecording(r);
        benchmark::DoNotOptimize(chart.size());
    }
    state.counters["rows"] = 36000;
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_OpenHourOfRecording)->Unit(benchmark::kMillisecond);

void BM_RecordingRow(benchmark::State& state) {
    const zavo::MonitorValues v = Values(7);
    zavo::RecordingRowContext c;
    c.stateText = "CJ125.3 no failure";
    int i = 0;
    for (auto _ : state) {
        // Only the elapsed time changes, so each formatted row differs from the one before.
        c.sinceStart = std::chrono::milliseconds(++i * 100);
        benchmark::DoNotOptimize(zavo::RecordingRow(v, c));
    }
}
BENCHMARK(BM_RecordingRow);

void BM_DecimateTenMinutes(benchmark::State& state) {
    // The 12000 samples are 0.1 s apart, spanning 0 to 1199.9 s, with lambda swinging between 0.94
    // and 1.06.
    zavo::ChartData data(12000);
    for (int i = 0; i < 12000; ++i) {
        zavo::ChartSample s;
        s.t = i * 0.1;
        s.lambda = static_cast<float>(1.0 + 0.06 * std::sin(i * 0.01));
        s.temperature = 780;
        s.heater = 40;
        data.Add(s);
    }
    for (auto _ : state) {
        auto spans = zavo::Decimate(data, zavo::ChartSeries::Lambda, 600, 1200, 600);
        benchmark::DoNotOptimize(spans.data());
    }
}
BENCHMARK(BM_DecimateTenMinutes)->Unit(benchmark::kMicrosecond);

} // namespace
