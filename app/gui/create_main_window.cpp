#include "app/gui/create_main_window.h"

#include "app/gui/chart_part.h"
#include "app/gui/page_part.h"
#include "app/gui/recording_part.h"
#include "app/gui/unit_history_part.h"
#include "app/gui/widgets_part.h"

namespace zavo {

std::unique_ptr<TFormHlav> CreateMainWindow(const ProgramOptions& options, const AppPaths& paths,
                                            const SessionSetup& setup) {
    auto form = std::make_unique<TFormHlav>(options, paths, setup);
    // The parts of the other modules are added here, before FormCreate, in the order they are built
    // (the parameter page first, then the monitor display and the dial).
    form->AddPart(MakePagePart());        // the parameter page ("Zavo" tab)
    form->AddPart(MakeWidgetsPart());     // monitor, dial, bar-graph group, check boxes, undo/redo
    form->AddPart(MakeRecordingPart());   // recording of the live values: File menu, mark, indicator
    form->AddPart(MakeChartPart());       // the "Chart" tab: live chart and recording viewer
    form->AddPart(MakeUnitHistoryPart()); // File > Unit history… (the units' backups)
    form->FormCreate();
    return form;
}

SessionSetup SetupFromOptions(const ProgramOptions& options) {
    SessionSetup setup;
    setup.demo = options.demo;
    setup.systemPorts = options.systemPorts;
    return setup;
}

} // namespace zavo
