// The chart tab's drawing at the window's size: one redraw of the back buffer after a new block (a
// 60 s and the widest 10 min window, three curves, bands and markers; also with the outputs read back
// through their curves, "Outputs as λ"), and a tick with nothing new.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdlib>

#include "monitor/gui/chart_plot.h"
#include "params/param_defaults.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_gui_chart";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

zavo::ChartSample Sample(int i) {
    zavo::ChartSample s;
    s.t = i * 0.1;
    s.lambda = static_cast<float>(1.0 + 0.06 * std::sin(i * 0.05) + 0.01 * std::sin(i * 1.3));
    s.afr = s.lambda * 14.7f;
    s.temperature = static_cast<float>(780 + i % 5);
    s.heater = static_cast<float>(40 + i % 7);
    s.out1 = static_cast<float>(2.5 + 0.8 * std::sin(i * 0.05));
    s.out2 = static_cast<float>(1.0 + 0.3 * std::sin(i * 0.05));
    return s;
}

void RedrawAfterABlock(benchmark::State& state, double span, bool outputs = false) {
    App();
    zavo::ChartData data(12000);
    int i = 0;
    for (; i < 12000; ++i) data.Add(Sample(i));
    for (int m = 0; m < 40; ++m)
        data.AddMarker({m * 30.0, zavo::ChartMarkerKind::State, "CJ125.3 no failure"});
    zavo::ChartPlot plot;
    plot.resize(560, 370); // the plot's share of the 780 x 468 page
    plot.SetData(&data);
    zavo::BarGraphSettings bars;
    bars.lind = {50, 90, 110, 200};
    bars.aind = {100, 120, 140, 180};
    plot.SetScale(zavo::ChartScaleFor(zavo::DialView::Lambda, bars));
    plot.window().SetSpan(span);
    plot.SetOutputTraces(outputs, zavo::OutputCurvesOf(zavo::DefaultImage()));
    for (auto _ : state) {
        data.Add(Sample(i++));
        benchmark::DoNotOptimize(plot.Refresh());
    }
}

void BM_ChartRedraw60s(benchmark::State& state) {
    RedrawAfterABlock(state, 60);
}
BENCHMARK(BM_ChartRedraw60s)->Unit(benchmark::kMicrosecond);

void BM_ChartRedraw10min(benchmark::State& state) {
    RedrawAfterABlock(state, 600);
}
BENCHMARK(BM_ChartRedraw10min)->Unit(benchmark::kMicrosecond);

void BM_ChartRedraw60sOutputs(benchmark::State& state) {
    RedrawAfterABlock(state, 60, true);
}
BENCHMARK(BM_ChartRedraw60sOutputs)->Unit(benchmark::kMicrosecond);

void BM_ChartRedraw10minOutputs(benchmark::State& state) {
    RedrawAfterABlock(state, 600, true);
}
BENCHMARK(BM_ChartRedraw10minOutputs)->Unit(benchmark::kMicrosecond);

void BM_ChartTickNothingNew(benchmark::State& state) {
    App();
    zavo::ChartData data(100);
    data.Add(Sample(0));
    zavo::ChartPlot plot;
    plot.resize(560, 370);
    plot.SetData(&data);
    plot.Refresh();
    for (auto _ : state) benchmark::DoNotOptimize(plot.Refresh());
}
BENCHMARK(BM_ChartTickNothingNew);

} // namespace
