#pragma once
// Builds the main window as the program runs it: the window, the parts of the other modules (the
// parameter page, the monitor display, the dial), then FormCreate. The program and the tests use it.
#include <memory>

#include "app/gui/t_form_hlav.h"

namespace zavo {

std::unique_ptr<TFormHlav> CreateMainWindow(const ProgramOptions& options, const AppPaths& paths,
                                            const SessionSetup& setup);

// The session setup that the options ask for.
SessionSetup SetupFromOptions(const ProgramOptions& options);

} // namespace zavo
