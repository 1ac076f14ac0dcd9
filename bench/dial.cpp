// Time to compute the indicator dial's picture at the window's 300 x 300, which the window does on
// every 50 ms tick, and to decode one monitor block into the display model.
#include <benchmark/benchmark.h>

#include "monitor/dial_feed.h"
#include "monitor/dial_geometry.h"
#include "monitor/monitor_display.h"

namespace {

zavo::DialInput LambdaDial(bool active) {
    zavo::DialInput in;
    in.minimum = 0.5;
    in.maximum = 2.0;
    in.value = 1.02;
    in.active = active;
    in.rangeCount = 3;
    in.ranges[0] = {0.0, 0.2667, zavo::kBlue};
    in.ranges[1] = {0.2667, 0.4, zavo::kDarkGreen};
    in.ranges[2] = {0.4, 1.0, zavo::kFuchsia};
    return in;
}

// The tick path: one picture object reused from tick to tick.
void BM_DialReused(benchmark::State& state) {
    const zavo::ApproxTextMetrics metrics;
    const zavo::DialInput in = LambdaDial(true);
    zavo::DialPicture picture;
    for (auto _ : state) {
        zavo::ComputeDial(300, 300, in, false, metrics, picture);
        benchmark::DoNotOptimize(picture.primitives.data());
    }
    state.counters["shapes"] = static_cast<double>(picture.primitives.size());
}
BENCHMARK(BM_DialReused);

// A fresh picture every time (allocates its list).
void BM_DialFresh(benchmark::State& state) {
    const zavo::ApproxTextMetrics metrics;
    const zavo::DialInput in = LambdaDial(true);
    for (auto _ : state) {
        zavo::DialPicture picture = zavo::ComputeDial(300, 300, in, true, metrics);
        benchmark::DoNotOptimize(picture.primitives.data());
    }
}
BENCHMARK(BM_DialFresh);

// The AFR scale 10..20 carries the most numbers (eleven).
void BM_DialAfrScale(benchmark::State& state) {
    const zavo::ApproxTextMetrics metrics;
    zavo::DialInput in = LambdaDial(false);
    in.minimum = 10.0;
    in.maximum = 20.0;
    in.value = 14.7;
    zavo::DialPicture picture;
    for (auto _ : state) {
        zavo::ComputeDial(300, 300, in, false, metrics, picture);
        benchmark::DoNotOptimize(picture.primitives.data());
    }
}
BENCHMARK(BM_DialAfrScale);

// A whole UI tick of the dial: its input from the live values, then its picture.
void BM_DialTick(benchmark::State& state) {
    const zavo::ApproxTextMetrics metrics;
    zavo::BarGraphSettings bars;
    bars.lind = {50, 90, 110, 200};
    bars.aind = {100, 120, 140, 180};
    zavo::MonitorValues values;
    values.lambda = 1020;
    values.afr = 150;
    zavo::DialFeed feed;
    zavo::DialPicture picture;
    for (auto _ : state) {
        const zavo::DialInput in = feed.Next(zavo::DialView::Lambda, bars, values, true);
        zavo::ComputeDial(300, 300, in, false, metrics, picture);
        benchmark::DoNotOptimize(picture.primitives.data());
    }
}
BENCHMARK(BM_DialTick);

void BM_DecodeMonitor(benchmark::State& state) {
    zavo::MonitorRecord record{};
    record[0] = 0xE9; // key 1001
    record[1] = 0x03;
    record[36] = 0xE8; // lambda 1000
    record[37] = 0x03;
    record[52] = 5; // CJ125 diagnosis
    record[50] = 0x63;
    record[51] = 0x12;
    zavo::MonitorContext context;
    context.bars.lind = {50, 90, 110, 200};
    context.bars.aind = {100, 120, 140, 180};
    zavo::MonitorDisplay display;
    for (auto _ : state) {
        zavo::DecodeMonitor(record, context, display);
        benchmark::DoNotOptimize(display.lambda.data());
    }
}
BENCHMARK(BM_DecodeMonitor);

} // namespace
