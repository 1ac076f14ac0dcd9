// Pictures of the running window for the manuals, taken by the build so that they always show the
// program as it is: the window in demo mode with the worked example of the manual entered on the page
// (output 1 for an engine computer that expects 0-5 V over lambda 0.7-1.3).
//   zavo_manual_shots OUTDIR
// writes window_en.png, window_de.png, window_cz.png and output1_en.png, output1_de.png, output1_cz.png.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "app/gui/create_main_window.h"
#include "params/gui/param_page_view.h"
#include "table/tab_core.h"

namespace {

using namespace zavo;

constexpr int kConnectTimeoutMs = 20000;
constexpr int kSettleMs = 1500; // a few monitor blocks after the unit is connected

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void Wait(int ms) {
    WaitFor([] { return false; }, ms);
}

// Types `text` into the item of a page table as a user does (column -1 is the input axis) and presses
// Enter.
void TypeInto(TabCore& core, int column, int row, const char* text) {
    TSel& selection = core.Shown()->selection;
    selection.SelectItem(column, row);
    selection.SelectRange(column, row);
    selection.CommitSelection();
    for (const char* c = text; *c != '\0'; ++c) core.KeyDown(*c);
    core.KeyDown(kKeyEnter);
}

// The worked example: output 1 in lambda, its six points 0.7 ... 1.3 (from the top down, so that they
// stay increasing) and the voltages 0 ... 5 V.
void EnterWorkedExample(TFormHlav& form) {
    form.findChild<QRadioButton*>(QStringLiteral("RadioButtonLambda1"))->click();
    auto* view = form.PageSheet()->findChild<ParamPageView*>();
    TabCore& table = *view->table(PageCurve::Output1).core;
    const char* lambdas[] = {"0.7", "0.82", "0.94", "1.06", "1.18", "1.3"};
    const char* volts[] = {"0", "1", "2", "3", "4", "5"};
    for (int row = 5; row >= 0; --row) TypeInto(table, -1, row, lambdas[row]);
    for (int row = 0; row < 6; ++row) TypeInto(table, 0, row, volts[row]);
}

bool Save(QWidget* widget, const QString& path) {
    if (widget->grab().save(path)) return true;
    std::fprintf(stderr, "zavo_manual_shots: cannot write %s\n", qPrintable(path));
    return false;
}

bool Shoot(const QString& outDir, const char* suffix, const char* languageWord) {
    QTemporaryDir settings;
    ProgramOptions options = ParseProgramOptions({"--demo", languageWord});
    const auto paths = ComputeAppPaths({}, settings.path().toStdString());
    SessionSetup setup = SetupFromOptions(options);
    setup.systemPorts = false;
    auto form = CreateMainWindow(options, *paths, setup);
    form->SetMessageSink([](const QString&) {});
    form->show();
    const bool connected =
        WaitFor([&] { return form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->isEnabled(); },
                kConnectTimeoutMs);
    if (!connected)
        std::fprintf(stderr, "zavo_manual_shots: the simulated unit did not connect (%s)\n", suffix);
    EnterWorkedExample(*form);
    Wait(kSettleMs);
    const QString tail = QStringLiteral("_%1.png").arg(QLatin1String(suffix));
    const bool saved = Save(form.get(), outDir + QStringLiteral("/window") + tail) &&
                       Save(form->findChild<QGroupBox*>(QStringLiteral("GroupBoxOutput1")),
                            outDir + QStringLiteral("/output1") + tail);
    form->close();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zavo_manual_shots OUTDIR\n");
        return 2;
    }
    if (!QDir().mkpath(args[1])) return 1;
    bool ok = true;
    ok = Shoot(args[1], "en", "ENGLISH") && ok;
    ok = Shoot(args[1], "de", "DEUTSCH") && ok;
    ok = Shoot(args[1], "cz", "CESKY") && ok;
    return ok ? 0 : 1;
}
