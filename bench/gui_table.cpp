// The table control's drawing as the widget does it: the whole primitive list built (PaintControl) and
// painted with QPainter into the 32-bit back buffer.
//   - the page's output table (250 x 230) in the table view and in the 2D view;
//   - a 50 x 30 sheet rotating in the 3D view (900 x 650) at each grain: frames per second;
//   - a key press ('+' on a selected cell) until the cell's new value is in the back buffer and the
//     window has drawn it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "table/graph3d_input.h"
#include "table/gui/primitive_painter.h"
#include "table/gui/t_tab.h"
#include "table/gui/table_pictures.h"
#include "table/normalise.h"
#include "table/page_sheets.h"
#include "table/tab_frame_paint.h"

namespace zavo {
namespace {

constexpr int kDotsPerMeter96Dpi = 3780;

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_gui_table";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// What TTab::Repaint does, without the widget: list and painting into a back buffer.
struct Painter {
    explicit Painter(TabCore& c) : core(c), buffer(c.width, c.height, QImage::Format_ARGB32_Premultiplied) {
        buffer.setDotsPerMeterX(kDotsPerMeter96Dpi);
        buffer.setDotsPerMeterY(kDotsPerMeter96Dpi);
        metrics = std::make_unique<QtTableTextMetrics>(ControlFont(), &buffer);
    }
    std::size_t Frame() {
        list.Clear();
        PaintControl(core, ControlPaintStyle{0, {240, 240, 240}, metrics.get()}, list);
        QPainter painter(&buffer);
        PaintPrimitives(painter, list, *metrics, &TablePicture, &buffer);
        return list.items.size();
    }
    TabCore& core;
    QImage buffer;
    std::unique_ptr<QtTableTextMetrics> metrics;
    GraphPrimitives list;
};

std::unique_ptr<TabCore> OutputTable() {
    const PageTableFrame frame = PageTableFrameOf(PageTable::Output);
    auto core = std::make_unique<TabCore>(frame.width, frame.height, kPageTableCreationFlags);
    SetUpPageControl(*core, PageTable::Output, OutputAxisMode::Afr);
    SetPageSheetValues(*core->Shown(), {{100, 116, 132, 148, 164, 180}, {30, 1024, 2018, 3012, 4006, 5000}});
    CSheet& s = *core->Shown();
    s.liveState = 1;
    s.liveColumn = 0;
    s.liveRow = 3;
    core->Shown()->selection.SelectItem(0, 1);
    core->Shown()->selection.SelectRange(0, 3);
    core->Shown()->selection.CommitSelection();
    return core;
}

void BM_PaintPageTable(benchmark::State& state) {
    App();
    auto core = OutputTable();
    core->SetView(state.range(0) == 0 ? kViewTable : kView2D);
    Painter painter(*core);
    std::size_t items = 0;
    for (auto _ : state) items = painter.Frame();
    state.counters["primitives"] = static_cast<double>(items);
}
BENCHMARK(BM_PaintPageTable)->Arg(0)->Arg(1)->ArgName("graph2d")->Unit(benchmark::kMicrosecond);

// A 50 x 30 map whose values sweep the colour range several times.
std::unique_ptr<TabCore> FullMap(int width, int height) {
    auto core = std::make_unique<TabCore>(width, height, TF_VIEW_3D | TF_VIEW_TABLE);
    SheetBook& book = core->book;
    const int i = AddSheet(book, "Injection", "RPM", "TPS", "Time", 50, 30, SF_TRACK_LIVE);
    AxisSettings x;
    x.label = "RPM";
    x.maxValue = 20000;
    x.count = 50;
    x.options = kOptionProportional;
    x.stepRecords = {{20000, {1000, 1000, 1000, 2000}}};
    SetAxis(book, i, kAxisX, x);
    AxisSettings y = x;
    y.label = "TPS";
    y.maxValue = 1000;
    y.scale = 0.1;
    y.count = 30;
    y.stepRecords = {{100, {10, 10, 10, 20}}};
    SetAxis(book, i, kAxisY, y);
    AxisSettings d;
    d.label = "INJ";
    d.unit = "ms";
    d.maxValue = 30000;
    d.scale = 0.001;
    d.stepRecords = {{50, {10, 5, 5, 10}}};
    SetAxis(book, i, kAxisData, d);
    CSheet& s = book.At(i);
    for (int c = 0; c < 50; ++c) s.x.SetValue(c, 500 + 300 * c);
    for (int r = 0; r < 30; ++r) s.y.SetValue(r, 30 * r);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 50; ++c)
            s.SetCell(c, r, static_cast<int>(15000 + 12000 * std::sin(c * 0.25) * std::cos(r * 0.2)));
    Normalise(s, kNormaliseRestartTracking | kNormaliseX | kNormaliseY | kNormaliseData);
    s.liveColumn = 20;
    s.liveRow = 10;
    s.liveState = 1;
    core->SelectSheet(i);
    core->SetView(kView3D);
    return core;
}

void BM_Rotate3D(benchmark::State& state) {
    App();
    auto core = FullMap(900, 650);
    core->graph.view3D.colourMode = kColourHeightGrain0 + static_cast<int>(state.range(0));
    Painter painter(*core);
    int step = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        // One rotation step per frame, as a drag turns it.
        core->graph.view3D.angleXY = WrapAngle(24 + (step++ % 24));
        core->relayoutRequested = true;
        items = painter.Frame();
    }
    state.counters["primitives"] = static_cast<double>(items);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Rotate3D)->DenseRange(0, 3)->ArgName("grain")->Unit(benchmark::kMillisecond);

// '+' on the selected cell of a shown page table: the increment, the repaint into the back buffer and
// the window's own paint of the widget.
void BM_KeyToRepaintedCell(benchmark::State& state) {
    App();
    QWidget window;
    const PageTableFrame frame = PageTableFrameOf(PageTable::Correction);
    auto* tab = new TTab(&window, kPageTableCreationFlags, QSize(frame.width, frame.height));
    SetUpPageControl(tab->core(), PageTable::Correction);
    SetPageSheetValues(*tab->core().Shown(),
                       {{0, 1000, 2000, 3000, 4000, 5000}, {100, 100, 100, 100, 100, 100}});
    TSel& sel = tab->core().Shown()->selection;
    sel.SelectItem(0, 2);
    sel.CommitSelection();
    tab->Redraw();
    window.show();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const bool up = (i++ % 100) < 50; // stay inside 40..250
        QKeyEvent key(QEvent::KeyPress, up ? Qt::Key_Plus : Qt::Key_Minus, Qt::NoModifier, up ? "+" : "-");
        QApplication::sendEvent(tab, &key);
        tab->repaint(); // the window draws the widget now instead of at the next event loop pass
    }
    state.counters["repaints"] = tab->repaintCount();
}
BENCHMARK(BM_KeyToRepaintedCell)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zavo
