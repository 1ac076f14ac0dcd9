#pragma once
// zavo-cli handover: asks the running window to let go of a COM port, to restart the unit into its
// loader and let go, or to take the port back (what a firmware loader needs).
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/global_options.h"

namespace zavo::cli {

// zavo-cli handover --com N release|restart|takeback [--socket PATH]
int CommandHandover(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

extern const char* const kHandoverUsage;

} // namespace zavo::cli
