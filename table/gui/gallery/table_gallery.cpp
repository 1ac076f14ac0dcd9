// zavo-table-gallery: the table control with everything it can do, for trying it out and for pictures.
// The parameter page's three tables (two output curves and the correction curve) and a large control
// with tabs, the toolbar, the 3D view, resizable axes, percent mode and a group of sheets.
//
//   zavo-table-gallery [--view table|2d|3d] [--colour 0..5] [--sheet N] [--page-only] [--language 0|1|3]
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <cmath>
#include <vector>

#include "table/gui/gallery/gallery_sheets.h"
#include "table/gui/t_tab.h"
#include "table/page_sheets.h"

namespace {

using namespace zavo;

// These are the values used when no argument is given: table view, the same colour mode the page
// tables use, the first sheet, the large control shown, and language 0.
struct Options {
    int view = kViewTable;
    int colour = kColourHeightGrain0 + 2;
    int sheet = 0;
    bool pageOnly = false;
    int language = 0;
};

Options ParseOptions(const QStringList& args) {
    Options o;
    // The condition reduces to i < args.size(), and index 0 is the program name. An option that
    // takes a value consumes the next argument even when that argument is missing.
    for (qsizetype i = 1; i + 1 < args.size() + 1; ++i) {
        const QString a = args[i];
        // Past the last argument next is empty, so toInt gives 0, and an unknown view name falls
        // back to the table view.
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == "--view") {
            o.view = next == "2d" ? kView2D : next == "3d" ? kView3D : kViewTable;
            ++i;
        } else if (a == "--colour") {
            // Limited to 0..5 here; --sheet is limited later, once the number of sheets is known,
            // and --language is passed on unchecked.
            o.colour = std::clamp(next.toInt(), 0, 5);
            ++i;
        } else if (a == "--sheet") {
            o.sheet = next.toInt();
            ++i;
        } else if (a == "--language") {
            o.language = next.toInt();
            ++i;
        } else if (a == "--page-only") {
            o.pageOnly = true;
        }
    }
    return o;
}

PageSheetValues OutputAfrValues() {
    return {{100, 116, 132, 148, 164, 180}, {30, 1024, 2018, 3012, 4006, 5000}};
}
PageSheetValues OutputLambdaValues() {
    return {{650, 840, 920, 1010, 1180, 2100}, {968, 961, 895, 263, 66, 30}};
}
PageSheetValues CorrectionValues() {
    return {{0, 1000, 2000, 3000, 4000, 5000}, {90, 95, 100, 100, 108, 120}};
}

// The widget size comes from the page table's frame. The values are written to the shown sheet
// before the first Redraw, so the first picture already shows them.
TTab* MakePageTable(QWidget* parent, PageTable table, OutputAxisMode mode, const PageSheetValues& values) {
    const PageTableFrame frame = PageTableFrameOf(table);
    auto* tab = new TTab(parent, kPageTableCreationFlags, QSize(frame.width, frame.height));
    SetUpPageControl(tab->core(), table, mode);
    SetPageSheetValues(*tab->core().Shown(), values);
    tab->graph3D().colourMode = kColourHeightGrain0 + 2;
    tab->Redraw();
    return tab;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const Options options = ParseOptions(QApplication::arguments());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("zavo table gallery"));
    auto* central = new QWidget(&window);
    auto* grid = new QGridLayout(central);
    // One int is shared by every control through a pointer; it lives in main, so it outlasts the
    // controls while exec runs.
    int autoscroll = 1;

    std::vector<TTab*> tabs;
    tabs.push_back(MakePageTable(central, PageTable::Output, OutputAxisMode::Afr, OutputAfrValues()));
    tabs.push_back(MakePageTable(central, PageTable::Output, OutputAxisMode::Lambda, OutputLambdaValues()));
    tabs.push_back(MakePageTable(central, PageTable::Correction, OutputAxisMode::Lambda, CorrectionValues()));
    for (int i = 0; i < 3; ++i)
        grid->addWidget(tabs[static_cast<std::size_t>(i)], 0, i, Qt::AlignLeft | Qt::AlignTop);
    if (!options.pageOnly) {
        // The large control sits below the page tables, in row 1, spanning four columns.
        auto* big =
            new TTab(central, TF_TOOLBAR | TF_VIEW_TABLE | TF_VIEW_2D | TF_VIEW_3D | TF_POSITION_BUTTONS,
                     QSize(1150, 560));
        gallery::AddGallerySheets(big->core());
        big->graph3D().colourMode = options.colour;
        big->SelectSheet(std::clamp(options.sheet, 0, big->book().count - 1));
        grid->addWidget(big, 1, 0, 1, 4, Qt::AlignLeft | Qt::AlignTop);
        tabs.push_back(big);
    }
    for (TTab* tab : tabs) {
        tab->SetAutoscrollFlag(&autoscroll);
        tab->SetLanguage(options.language);
        tab->SetView(options.view);
        QObject::connect(tab, &TTab::hintChanged, &window,
                         [&window](const QString& text) { window.statusBar()->showMessage(text); });
    }
    window.setCentralWidget(central);
    // QMainWindow creates its status bar on the first call, so the bar exists before any hint
    // arrives.
    window.statusBar();

    // Live values that wander slowly, so that the live markers move as they do on a running engine.
    QTimer timer;
    int tick = 0;
    // The lambda captures tick and tabs by reference, and both live in main until exec returns. At
    // one tick per 50 ms the phase grows by 0.2 per second, so lambda completes one swing in about
    // 31 s.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++tick;
        const double phase = tick * 0.01;
        // Resulting ranges: lambda 0.85..1.15, AFR about 12.5..16.9, U 0.5..4.5, RPM 500..5500,
        // TPS 10..70.
        const double lambda = 1.0 + 0.15 * std::sin(phase);
        LiveValues live;
        live.liveLambda = lambda;
        live.liveAfr = lambda * 14.7;
        live.liveU = 2.5 + 2.0 * std::sin(phase * 0.7);
        live.liveRpm = static_cast<int>(3000 + 2500 * std::sin(phase * 0.5));
        live.liveTps = static_cast<int>(40 + 30 * std::sin(phase * 0.3));
        for (TTab* tab : tabs) {
            tab->SetLiveValues(live);
            tab->Tick();
        }
    });
    timer.start(50);
    window.show();
    return app.exec();
}
