// Qt Charts against the chart tab's own widget (ChartPlot: QPainter into a back buffer), on the same
// data and at the same size (560 x 370, the plot's share of the page): lambda, sensor temperature and
// heater power with the bar graph's three ranges behind them.
//
//   BM_Live/<chart>/<redraw ms>  one second of live values: a block every 100 ms into a full 60 s
//                                window, the chart redrawn every 100 ms (each block) or 250 ms (the
//                                window's pace, two or three blocks at once). Reported: the process's
//                                CPU per second of it (all threads: Qt's raster thread pool too) as
//                                "core_%" (share of one core).
//   BM_ShowHour/<chart>          an hour of recording (36 000 rows, already parsed) made into the chart
//                                and shown with its first ten minutes in view, until painted.
//   BM_PanHour/<chart>           one wheel step (a tenth of the ten-minute window) through that hour,
//                                until painted.
//   BM_OpenRecordingFile         with --recording=FILE.csv: the viewer's File > "Open recording…" after
//                                the dialog (read, parse, chart, paint) of that file.
//
// --shots=DIR saves what was measured, to look at: both charts live and with the hour, and the
// viewer's page with the recording (DIR/*.png).
//
// Every measured step must have painted the widget (a paint event counted), else the benchmark stops
// with an error. Built only where Qt Charts is installed (Debian qt6-charts-dev); the program itself
// needs neither. Run offscreen (the default) or under X with QT_QPA_PLATFORM=xcb.
#include <benchmark/benchmark.h>

#include <QAbstractAxis>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QEventLoop>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTimer>
#include <QValueAxis>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string>

#include "monitor/chart_data.h"
#include "monitor/gui/chart_page.h"
#include "monitor/gui/chart_plot.h"
#include "monitor/recording_csv.h"
#include "settings/file_io.h"

namespace {

using zavo::ChartSample;

constexpr QSize kPlotSize(560, 370);
constexpr int kStepMs = 50;         // the window's UI tick
constexpr int kBlockEverySteps = 2; // a monitor block every 100 ms
constexpr double kLiveSpan = 60;    // s
constexpr double kViewerSpan = 600; // s: the viewer's widest window
constexpr int kHourRows = 36000;
const zavo::BarGraphSettings kBars{{50, 90, 110, 200}, {100, 120, 140, 180}};
const QColor kBandColours[3] = {QColor(0, 0, 255, 28), QColor(0, 128, 0, 28), QColor(255, 0, 255, 28)};

std::string g_recordingFile; // --recording=FILE.csv
std::string g_shotsDir;      // --shots=DIR

void SaveShot(QWidget& widget, const char* name) {
    if (g_shotsDir.empty()) return;
    widget.grab().save(QString::fromStdString(g_shotsDir + "/" + name + ".png"));
}

// Driving: lambda around 1 with a slow swing, a little noise and a lean spike now and then.
ChartSample Sample(int i) {
    ChartSample s;
    s.t = i * 0.1;
    s.lambda = static_cast<float>(1.0 + 0.06 * std::sin(i * 0.05) + 0.01 * std::sin(i * 1.3) +
                                  (i % 700 < 8 ? 0.5 : 0.0));
    s.afr = s.lambda * 14.7f;
    s.temperature = static_cast<float>(780 + i % 5);
    s.heater = static_cast<float>(40 + 5 * std::sin(i * 0.01) + i % 3);
    return s;
}

zavo::Recording HourRecording() {
    zavo::Recording r;
    if (!g_recordingFile.empty()) {
        const zavo::FileReadResult file = zavo::ReadFilePrefix(g_recordingFile, 1u << 30);
        r = zavo::ParseRecording(file.text);
        if (!r.error.empty() || r.rows.empty()) std::abort();
        return r;
    }
    r.rows.resize(kHourRows);
    for (int i = 0; i < kHourRows; ++i) {
        const ChartSample s = Sample(i);
        zavo::RecordedRow& row = r.rows[static_cast<std::size_t>(i)];
        row.time = s.t;
        row.lambda = s.lambda;
        row.afr = s.afr;
        row.temperature = s.temperature;
        row.heater = s.heater;
        row.state = 5;
        row.stateText = "CJ125.3 no failure";
    }
    return r;
}

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Counts the paint events a widget gets: a measured step that painted nothing measured nothing.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* painted) { painted->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Every posted event handled: layout requests, update requests and the paint they cause.
void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The two charts behind one face.
class Chart {
  public:
    virtual ~Chart() = default;
    virtual QWidget* Top() = 0;
    virtual QWidget* Painted() = 0;
    // Live: a block came; Redraw shows what came since the last.
    virtual void Append(const ChartSample& s) = 0;
    virtual void Redraw() = 0;
    // Viewer: the recording in the chart, its first ten minutes in view; then scrolled.
    virtual void ShowRecording(const zavo::Recording& r) = 0;
    virtual void Scroll(double seconds) = 0;
};

class OurChart final : public Chart {
  public:
    OurChart() {
        plot_.resize(kPlotSize);
        plot_.SetData(&live_);
        plot_.SetScale(zavo::ChartScaleFor(zavo::DialView::Lambda, kBars));
        plot_.SetLegend(QStringLiteral("Temperature [°C]"), QStringLiteral("Heater [%]"));
        plot_.window().SetSpan(kLiveSpan);
        plot_.show();
    }
    QWidget* Top() override { return &plot_; }
    QWidget* Painted() override { return &plot_; }
    void Append(const ChartSample& s) override { live_.Add(s); }
    void Redraw() override { plot_.Refresh(); }
    void ShowRecording(const zavo::Recording& r) override {
        recording_.emplace(zavo::ChartFromRecording(r));
        plot_.SetData(&*recording_);
        plot_.window().SetSpan(kViewerSpan);
        plot_.window().ScrollBy(-1e12, *recording_);
        plot_.Refresh();
    }
    void Scroll(double seconds) override {
        plot_.window().ScrollBy(seconds, *recording_);
        plot_.Refresh();
    }

  private:
    zavo::ChartData live_{12000}; // the session's ring
    std::optional<zavo::ChartData> recording_;
    zavo::ChartPlot plot_;
};

// The same picture with Qt Charts: three line series on their own axes (temperature on the right,
// heater on a hidden 0..100 axis), the ranges as area series. Live points go in with replace(), the
// documented fast path, and the time axis follows the newest block.
class QtChartsChart final : public Chart {
  public:
    QtChartsChart() {
        chart_ = new QChart;
        chart_->setAnimationOptions(QChart::NoAnimation);
        x_ = new QValueAxis;
        yMain_ = new QValueAxis;
        yTemperature_ = new QValueAxis;
        yHeater_ = new QValueAxis;
        yMain_->setRange(0.5, 2.0);
        yTemperature_->setRange(0, 1000);
        yHeater_->setRange(0, 100);
        yHeater_->setVisible(false);
        for (QValueAxis* axis : {x_, yMain_, yTemperature_, yHeater_}) axis->setTickCount(6);
        chart_->addAxis(x_, Qt::AlignBottom);
        chart_->addAxis(yMain_, Qt::AlignLeft);
        chart_->addAxis(yTemperature_, Qt::AlignRight);
        chart_->addAxis(yHeater_, Qt::AlignRight);
        const double edges[4] = {0.5, 0.9, 1.1, 2.0};
        for (int b = 0; b < 3; ++b) {
            auto* lower = new QLineSeries;
            auto* upper = new QLineSeries;
            lower->append({{-1e7, edges[b]}, {1e7, edges[b]}});
            upper->append({{-1e7, edges[b + 1]}, {1e7, edges[b + 1]}});
            auto* band = new QAreaSeries(upper, lower);
            band->setBrush(kBandColours[b]);
            band->setPen(Qt::NoPen);
            Attach(band, yMain_);
            chart_->legend()->markers(band).front()->setVisible(false);
        }
        temperature_ =
            Line(QPen(QColor(230, 120, 0), 1.5), yTemperature_, QStringLiteral("Temperature [°C]"));
        heater_ = Line(QPen(QColor(200, 0, 0), 1.5, Qt::DashLine), yHeater_, QStringLiteral("Heater [%]"));
        lambda_ = Line(QPen(QColor(20, 20, 20), 2), yMain_, QStringLiteral("λ"));
        view_.setChart(chart_);
        view_.resize(kPlotSize);
        view_.show();
    }
    QWidget* Top() override { return &view_; }
    QWidget* Painted() override { return view_.viewport(); }
    void Append(const ChartSample& s) override {
        live_.push_back(s);
        while (live_.back().t - live_.front().t > kLiveSpan) live_.pop_front();
    }
    void Redraw() override {
        QList<QPointF> l, t, h;
        l.reserve(static_cast<qsizetype>(live_.size()));
        t.reserve(l.capacity());
        h.reserve(l.capacity());
        for (const ChartSample& s : live_) {
            l.append({s.t, s.lambda});
            t.append({s.t, s.temperature});
            h.append({s.t, s.heater});
        }
        lambda_->replace(l);
        temperature_->replace(t);
        heater_->replace(h);
        x_->setRange(live_.back().t - kLiveSpan, live_.back().t);
    }
    void ShowRecording(const zavo::Recording& r) override {
        QList<QPointF> l, t, h;
        l.reserve(static_cast<qsizetype>(r.rows.size()));
        t.reserve(l.capacity());
        h.reserve(l.capacity());
        for (const zavo::RecordedRow& row : r.rows) {
            l.append({row.time, row.lambda.value_or(NAN)});
            t.append({row.time, row.temperature});
            h.append({row.time, row.heater});
        }
        lambda_->replace(l);
        temperature_->replace(t);
        heater_->replace(h);
        first_ = r.rows.front().time;
        last_ = r.rows.back().time;
        start_ = first_;
        x_->setRange(start_, start_ + kViewerSpan);
    }
    void Scroll(double seconds) override {
        start_ = std::clamp(start_ + seconds, first_, std::max(first_, last_ - kViewerSpan));
        x_->setRange(start_, start_ + kViewerSpan);
    }

  private:
    void Attach(QAbstractSeries* series, QValueAxis* y) {
        chart_->addSeries(series);
        series->attachAxis(x_);
        series->attachAxis(y);
    }
    QLineSeries* Line(const QPen& pen, QValueAxis* y, const QString& name) {
        auto* series = new QLineSeries;
        series->setPen(pen);
        series->setName(name);
        Attach(series, y);
        return series;
    }

    QChart* chart_ = nullptr;
    QChartView view_;
    QValueAxis *x_ = nullptr, *yMain_ = nullptr, *yTemperature_ = nullptr, *yHeater_ = nullptr;
    QLineSeries *lambda_ = nullptr, *temperature_ = nullptr, *heater_ = nullptr;
    std::deque<ChartSample> live_;
    double first_ = 0, last_ = 0, start_ = 0;
};

enum Kind { kOurs = 0, kQtCharts = 1, kNone = 2 };

std::unique_ptr<Chart> Make(int kind) {
    if (kind == kOurs) return std::make_unique<OurChart>();
    if (kind == kQtCharts) return std::make_unique<QtChartsChart>();
    return nullptr;
}

void Label(benchmark::State& state, int kind) {
    state.SetLabel(kind == kOurs ? "ChartPlot (QPainter)" : kind == kQtCharts ? "QChartView" : "no chart");
}

// Args: chart kind, redraw period in ms (a multiple of the 50 ms tick). One iteration: one second.
void BM_Live(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int redrawEverySteps = static_cast<int>(state.range(1)) / kStepMs;
    Label(state, kind);
    std::unique_ptr<Chart> chart = Make(kind);
    std::unique_ptr<PaintCounter> paints;
    int block = 0;
    if (chart) {
        paints = std::make_unique<PaintCounter>(chart->Painted());
        // A full window first: the steady state of a window that has been connected for a while.
        for (; block < kLiveSpan * 10; ++block) chart->Append(Sample(block));
        chart->Redraw();
        Settle();
    }
    int step = 0;
    const int paintsBefore = paints ? paints->count : 0;
    const double cpu0 = ProcessCpuSeconds();
    double wall = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000 / kStepMs; ++i, ++step) {
            if (chart && step % kBlockEverySteps == 0) chart->Append(Sample(block++));
            if (chart && step % redrawEverySteps == 0) chart->Redraw();
            RunEventsFor(kStepMs);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double cpu = ProcessCpuSeconds() - cpu0;
    if (chart) SaveShot(*chart->Top(), kind == kOurs ? "live-chartplot" : "live-qtcharts");
    if (paints && paints->count - paintsBefore < static_cast<int>(state.iterations()))
        state.SkipWithError("the chart was not painted");
    state.counters["core_%"] = 100 * cpu / wall;
    state.counters["paints/s"] = paints ? (paints->count - paintsBefore) / wall : 0;
}
BENCHMARK(BM_Live)
    ->ArgNames({"chart", "redraw_ms"})
    ->Args({kNone, 100})
    ->Args({kOurs, 100})
    ->Args({kQtCharts, 100})
    ->Args({kOurs, 250})
    ->Args({kQtCharts, 250})
    ->Iterations(15)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_ShowHour(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    Label(state, kind);
    const zavo::Recording r = HourRecording();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Chart> chart = Make(kind);
        PaintCounter paints(chart->Painted());
        Settle();
        const int before = paints.count;
        state.ResumeTiming();
        chart->ShowRecording(r);
        Settle();
        state.PauseTiming();
        if (paints.count == before) state.SkipWithError("the chart was not painted");
        chart.reset();
        Settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(r.rows.size());
}
BENCHMARK(BM_ShowHour)
    ->ArgName("chart")
    ->Arg(kOurs)
    ->Arg(kQtCharts)
    ->Iterations(5)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_PanHour(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    Label(state, kind);
    const zavo::Recording r = HourRecording();
    std::unique_ptr<Chart> chart = Make(kind);
    PaintCounter paints(chart->Painted());
    chart->ShowRecording(r);
    Settle();
    const double length = r.rows.back().time - r.rows.front().time;
    const int stepsAcross = static_cast<int>((length - kViewerSpan) / (kViewerSpan / 10));
    int step = 0;
    const int before = paints.count;
    for (auto _ : state) {
        // Through the hour and back again, a wheel step at a time.
        const bool back = (step / std::max(1, stepsAcross)) % 2 == 1;
        chart->Scroll(back ? -kViewerSpan / 10 : kViewerSpan / 10);
        ++step;
        Settle();
    }
    if (paints.count - before < static_cast<int>(state.iterations()))
        state.SkipWithError("the chart was not painted at every step");
    SaveShot(*chart->Top(), kind == kOurs ? "hour-chartplot" : "hour-qtcharts");
}
BENCHMARK(BM_PanHour)
    ->ArgName("chart")
    ->Arg(kOurs)
    ->Arg(kQtCharts)
    ->Iterations(100)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenRecordingFile(benchmark::State& state) {
    if (g_recordingFile.empty()) {
        state.SkipWithError("no --recording=FILE.csv given");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<zavo::ChartPage>();
        page->resize(780, 468);
        page->show();
        PaintCounter paints(page->plot());
        Settle();
        const int before = paints.count;
        state.ResumeTiming();
        const bool opened = page->OpenRecording(QString::fromStdString(g_recordingFile), 0);
        Settle();
        state.PauseTiming();
        if (!opened || paints.count == before) state.SkipWithError("the recording was not shown");
        SaveShot(*page, "viewer");
        page.reset();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenRecordingFile)
    ->Iterations(5)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--recording=", 0) == 0) g_recordingFile = arg.substr(12);
        if (arg.rfind("--shots=", 0) == 0) g_shotsDir = arg.substr(8);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
