// Time to paint the indicator dial at the window's 300 x 300 into its off-screen image, as the window
// does on a 50 ms tick when the needle has moved: the picture computed, drawn with QPainter (smoothed
// edges, eleven numbers) and handed to the image control. Also the tick when nothing moved.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "monitor/gui/dial_painter.h"
#include "monitor/gui/indi_image.h"
#include "monitor/gui/t_indi.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_gui_dial";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

void SetLambdaView(zavo::DialInput& in, bool active) {
    in.minimum = 0.5;
    in.maximum = 2.0;
    in.value = 1.02;
    in.active = active;
    in.rangeCount = 3;
    in.ranges[0] = {0.0, 0.2667, zavo::kBlue};
    in.ranges[1] = {0.2667, 0.4, zavo::kDarkGreen};
    in.ranges[2] = {0.4, 1.0, zavo::kFuchsia};
}

// A moving needle: every paint draws.
void BM_TIndiPaintMoving(benchmark::State& state) {
    App();
    zavo::IndiImage image;
    zavo::TIndi indi;
    indi.Attach(&image);
    SetLambdaView(indi.input(), true);
    indi.input().minimum = state.range(0) == 0 ? 0.5 : 10.0;
    indi.input().maximum = state.range(0) == 0 ? 2.0 : 20.0;
    const double base = state.range(0) == 0 ? 1.0 : 14.7;
    const double step = state.range(0) == 0 ? 0.01 : 0.1;
    int i = 0;
    for (auto _ : state) {
        indi.input().value = base + step * (i++ % 20);
        indi.Paint();
    }
    state.counters["drawn"] = indi.drawCount();
}
BENCHMARK(BM_TIndiPaintMoving)->Arg(0)->Arg(1)->ArgName("afr")->Unit(benchmark::kMicrosecond);

// The needle at rest: the picture is computed and found unchanged.
void BM_TIndiPaintAtRest(benchmark::State& state) {
    App();
    zavo::IndiImage image;
    zavo::TIndi indi;
    indi.Attach(&image);
    SetLambdaView(indi.input(), true);
    indi.Paint();
    for (auto _ : state) indi.Paint();
    state.counters["drawn"] = indi.drawCount();
}
BENCHMARK(BM_TIndiPaintAtRest)->Unit(benchmark::kMicrosecond);

// Only the QPainter part: a computed picture drawn into a 300 x 300 image.
void BM_PaintDialOnly(benchmark::State& state) {
    App();
    QImage bitmap(300, 300, QImage::Format_ARGB32_Premultiplied);
    bitmap.setDotsPerMeterX(3780);
    bitmap.setDotsPerMeterY(3780);
    const zavo::QtDialTextMetrics metrics(&bitmap);
    zavo::DialInput in;
    SetLambdaView(in, true);
    const zavo::DialPicture picture = zavo::ComputeDial(300, 300, in, true, metrics);
    const QPalette palette = QApplication::palette();
    for (auto _ : state) {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        zavo::PaintDial(painter, picture, palette);
    }
}
BENCHMARK(BM_PaintDialOnly)->Unit(benchmark::kMicrosecond);

} // namespace
