// Building the 3D graph's primitive list: a full 50 x 30 sheet at each grain while it rotates, and the
// page's 1 x 6 output table. The painter still has to draw the list, so the build must leave most of a
// 33 ms frame (30 frames per second) to it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>

#include "table/graph3d_input.h"
#include "table/graph3d_state.h"
#include "table/normalise.h"
#include "table/sheet_book.h"
#include "table/tab_graph.h"

namespace zavo {
namespace {

class BenchMetrics : public TextMetrics {
  public:
    int Width(std::string_view text, int) const override { return static_cast<int>(text.size()) * 6; }
    int Height(int) const override { return 13; }
};

AxisSettings Axis(const char* label, int maxValue, double scale, int count, std::vector<StepRange> records) {
    AxisSettings s;
    s.label = label;
    s.unit = "";
    s.maxValue = maxValue;
    s.scale = scale;
    s.count = count;
    s.options = 1;
    s.stepRecords = std::move(records);
    return s;
}

// A 50 x 30 map over RPM and load whose values sweep the whole colour range several times.
int AddFullSheet(SheetBook& book) {
    const int index = AddSheet(book, "Map", "RPM", "Load", "Injection", 50, 30, SF_TRACK_LIVE);
    SetAxis(book, index, kAxisX, Axis("RPM", 20000, 1.0, 50, {{20000, {1000, 1000, 1000, 2000}}}));
    SetAxis(book, index, kAxisY, Axis("TPS", 1000, 0.1, 30, {{100, {10, 10, 10, 20}}}));
    AxisSettings d = Axis("INJ", 30000, 0.001, 0, {{50, {10, 5, 5, 10}}});
    d.unit = "ms";
    SetAxis(book, index, kAxisData, d);
    CSheet& sheet = book.At(index);
    for (int c = 0; c < 50; ++c) sheet.x.SetValue(c, 500 + 300 * c);
    for (int r = 0; r < 30; ++r) sheet.y.SetValue(r, 30 * r);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 50; ++c)
            sheet.SetCell(c, r, static_cast<int>(15000 + 12000 * std::sin(c * 0.25) * std::cos(r * 0.2)));
    sheet.x.lastMoved = kNoneMoved;
    sheet.y.lastMoved = kNoneMoved;
    Normalise(sheet, kNormaliseX | kNormaliseY | kNormaliseData);
    sheet.liveColumn = 20;
    sheet.liveRow = 10;
    sheet.liveState = 1;
    return index;
}

// The parameter page's output table: one collapsed column, six AFR points.
int AddOutputTable(SheetBook& book) {
    const int index = AddSheet(book, "Lambda sensor", "", "AFR", "Voltage", 1, 6, 0x703);
    AxisSettings x;
    x.maxValue = 20000;
    x.editable = 0;
    x.count = 1;
    x.collapseOption = kCollapseAlways;
    x.collapsed = 1;
    SetAxis(book, index, kAxisX, x);
    SetAxis(book, index, kAxisY,
            Axis("AFR", 1000, 0.1, 6,
                 {{10, {2, 1, 1, 2}}, {100, {20, 20, 20, 20}}, {1000, {200, 200, 200, 200}}}));
    AxisSettings d = Axis("U", 5000, 0.001, 0, {{2, {1, 0.2, 0.2, 1}}, {5, {1, 0.5, 0.5, 1}}});
    d.minValue = 30;
    d.options = 2;
    d.unit = "V";
    SetAxis(book, index, kAxisData, d);
    CSheet& sheet = book.At(index);
    const int afr[6] = {100, 116, 132, 148, 164, 180};
    const int mv[6] = {30, 1024, 2018, 3012, 4006, 5000};
    for (int r = 0; r < 6; ++r) {
        sheet.y.SetValue(r, afr[r]);
        sheet.SetCell(0, r, mv[r]);
    }
    sheet.y.lastMoved = kNoneMoved;
    Normalise(sheet, kNormaliseX | kNormaliseY | kNormaliseData);
    return index;
}

// One frame of a rotation: turn by a step, recompute the projection, rebuild the primitive list.
void RunFrames(benchmark::State& state, SheetBook& book, int index, const GraphArea& area) {
    TTabGraph graph;
    graph.view3D.colourMode = kColourHeightGrain0 + static_cast<int>(state.range(0));
    GraphPrimitives out;
    BenchMetrics metrics;
    Paint3DStyle style;
    style.metrics = &metrics;
    const LiveValues live;
    std::span<CSheet> sheets(book.sheets.data(), static_cast<std::size_t>(book.count));
    int turn = 0;
    double primitives = 0.0;
    for (auto _ : state) {
        graph.view3D.angleXY = WrapAngle(24 + turn++);
        Recompute3D(graph, sheets, index, area, live);
        out.Clear();
        Paint3D(graph, book.At(index), area, live, style, out);
        benchmark::DoNotOptimize(out.items.data());
        primitives += static_cast<double>(out.items.size());
    }
    // The surface shows its back from some angles (no subdivision there): the mean over the turns.
    state.counters["primitives"] = primitives / static_cast<double>(state.iterations());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Graph3D_Full50x30(benchmark::State& state) {
    SheetBook book;
    const int index = AddFullSheet(book);
    RunFrames(state, book, index, GraphArea{10, 10, 27, 27, 900, 650});
}
BENCHMARK(BM_Graph3D_Full50x30)->ArgName("grain")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Graph3D_Output1x6(benchmark::State& state) {
    SheetBook book;
    const int index = AddOutputTable(book);
    RunFrames(state, book, index, GraphArea{10, 25, 27, 27, 250, 230});
}
BENCHMARK(BM_Graph3D_Output1x6)->ArgName("grain")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zavo
