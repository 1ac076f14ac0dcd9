// Time from a committed edit in a table of the parameter page, with "Programming after change"
// ticked, to "Program device: OK" on status line 2, against zavo-sim on a pseudo-terminal: the whole
// path a user waits for (the table's report, the commit, the undo record, write, flash, read-back,
// compare). Two edits: a value typed into a cell and Enter (reported at once), and the '+' key (the
// table gathers steps and reports 250 ms after the last one).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "app/gui/create_main_window.h"
#include "params/gui/param_page_view.h"
#include "table/gui/t_tab.h"

namespace {

using namespace zavo;

constexpr int kTimeoutMs = 20000;

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_gui_page_program";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Polls done while handling events for at most 1 ms per pass, so the window, the serial link and
// the table's timers keep running meanwhile; returns true as soon as done holds, false once more
// than timeoutMs have passed without it.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = kTimeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// The window connected to zavo-sim, "Programming after change" ticked.
struct Rig {
    QTemporaryDir dir;
    QProcess sim;
    std::unique_ptr<TFormHlav> form;
    TTab* correction = nullptr;
    QLabel* result = nullptr;
    int64_t uiTicks = 0;
    int64_t tableTicks = 0;

    // The order matters: the simulator must have started and written output before the window is
    // created, and the window is created with options that map COM50 to the simulator's link path.
    // Start returns false if any wait fails. Waiting for an idle sequencer at the end keeps work
    // started by the connection out of the first measurement.
    bool Start() {
        const QString link = dir.filePath(QStringLiteral("unit"));
        sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zavo-sim"),
                  {QStringLiteral("--link"), link});
        if (!sim.waitForStarted() || !sim.waitForReadyRead(kTimeoutMs)) return false;
        std::ofstream(dir.filePath(QStringLiteral("ZAVO_v24578_1001.ini")).toStdString())
            << "[BASIC]\r\nComPort=50\r\n";
        const ProgramOptions options =
            ParseProgramOptions({"--no-system-ports", "--port", "COM50=" + link.toStdString()});
        SessionSetup setup = SetupFromOptions(options);
        setup.systemPorts = false;
        form = CreateMainWindow(options, *ComputeAppPaths({}, dir.path().toStdString()), setup);
        form->SetMessageSink([](const QString&) {});
        form->show();
        QApplication::setActiveWindow(form.get());
        if (!WaitFor(
                [&] { return form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->isEnabled(); }))
            return false;
        form->findChild<QCheckBox*>(QStringLiteral("CheckBoxProgHned"))->click();
        correction = form->PageSheet()->findChild<ParamPageView*>()->table(PageCurve::Correction).tab;
        result = form->findChild<QLabel*>(QStringLiteral("LabelResult"));
        return WaitFor([&] { return !form->session().session().sequencer().Busy(); });
    }
    // The window is destroyed first, then the simulator is terminated and waited for.
    ~Rig() {
        form.reset();
        sim.terminate();
        sim.waitForFinished();
    }

    // Press and release go straight to the correction table through sendEvent, whatever has focus;
    // text is the character the table receives.
    void Key(int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(correction, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(correction, &release);
    }
    // Clicks the centre of the cell in column 0 at the given row, as the table currently lays it
    // out; the press carries LeftButton as the held button and the release carries none, like a
    // real click.
    void ClickCell(int row) {
        const ItemRect& r = correction->core().shownItems.Cell(0, row);
        const QPointF at((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, correction->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(correction, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, correction->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(correction, &release);
    }
    // From the edit to "Program device: OK" on the status line; -1 when it never came.
    double ProgrammedAfter(const std::function<void()>& edit) {
        // Both counters are read before the edit, so only ticks taken during this measurement are
        // added: a uiTick of 500 before and 530 after adds 30 to uiTicks.
        const int64_t tick0 = form->session().uiTick();
        const uint32_t table0 = correction->core().tickCounter;
        Sequencer& sequencer = form->session().session().sequencer();
        QElapsedTimer timer;
        timer.start();
        edit();
        // The programming this edit asked for starts, then ends with "OK" on the status line.
        const bool ok =
            WaitFor([&] { return sequencer.Busy(); }) && WaitFor([&] {
                // Waiting for Busy first matters because the label may still read OK from the
                // previous edit, which would otherwise end the wait before the new programming
                // starts; each of the two waits has its own 20 s limit.
                return !sequencer.Busy() && result->text() == QStringLiteral("Program device: OK");
            });
        // The time is taken even on failure, but a failed wait returns -1 instead.
        const double seconds = timer.nsecsElapsed() / 1e9;
        uiTicks += form->session().uiTick() - tick0;
        tableTicks += correction->core().tickCounter - table0;
        return ok ? seconds : -1.0;
    }
};

// The Rig is built on the first call and shared by both benchmarks. If Start fails, the null
// result is kept, so later calls skip at once instead of starting the simulator again.
Rig* TheRig() {
    App();
    static Rig* rig = [] {
        auto* r = new Rig;
        if (!r->Start()) {
            delete r;
            return static_cast<Rig*>(nullptr);
        }
        return r;
    }();
    return rig;
}

// The window and table ticks one measurement took, averaged over the iterations.
void ReportTicks(benchmark::State& state, Rig& rig) {
    // kAvgIterations divides the summed ticks by the iteration count: 600 window ticks over 20
    // iterations reports 30.
    state.counters["ui_ticks"] =
        benchmark::Counter(static_cast<double>(rig.uiTicks), benchmark::Counter::kAvgIterations);
    state.counters["table_ticks"] =
        benchmark::Counter(static_cast<double>(rig.tableTicks), benchmark::Counter::kAvgIterations);
    // Reset so the next benchmark on the same Rig counts from zero.
    rig.uiTicks = rig.tableTicks = 0;
}

void BM_TypedCellToProgramOk(benchmark::State& state) {
    Rig* rig = TheRig();
    if (rig == nullptr) {
        state.SkipWithError("no connection to zavo-sim");
        return;
    }
    int value = 100;
    for (auto _ : state) {
        // The value alternates, starting at 120, so each iteration types a value other than the
        // one the previous iteration typed.
        value = value == 100 ? 120 : 100;
        const double seconds = rig->ProgrammedAfter([&] {
            rig->ClickCell(2);
            // Each character becomes the matching digit key with itself as text: 120 sends the
            // keys 1, 2 and 0, then Return commits.
            for (const QChar c : QString::number(value)) rig->Key(Qt::Key_0 + c.digitValue(), QString(c));
            rig->Key(Qt::Key_Return, QStringLiteral("\r"));
        });
        // A missing OK stops the benchmark with an error instead of recording a time.
        if (seconds < 0) {
            state.SkipWithError("no \"Program device: OK\"");
            return;
        }
        // With UseManualTime only this span, from the edit to OK, counts as the iteration's time.
        state.SetIterationTime(seconds);
    }
    ReportTicks(state, *rig);
}
BENCHMARK(BM_TypedCellToProgramOk)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PlusKeyToProgramOk(benchmark::State& state) {
    Rig* rig = TheRig();
    if (rig == nullptr) {
        state.SkipWithError("no connection to zavo-sim");
        return;
    }
    bool up = true;
    for (auto _ : state) {
        const double seconds = rig->ProgrammedAfter([&] {
            rig->ClickCell(3);
            rig->Key(up ? Qt::Key_Plus : Qt::Key_Minus, up ? QStringLiteral("+") : QStringLiteral("-"));
        });
        // '+' and '-' alternate, so the cell's value moves back and forth instead of drifting one
        // way across the 20 iterations.
        up = !up;
        if (seconds < 0) {
            state.SkipWithError("no \"Program device: OK\"");
            return;
        }
        state.SetIterationTime(seconds);
    }
    ReportTicks(state, *rig);
}
// Fixed at 20 iterations, each a full write, flash and read-back against the simulator.
BENCHMARK(BM_PlusKeyToProgramOk)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
