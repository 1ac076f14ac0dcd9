#pragma once
// zavo-cli record: the unit's live values into a CSV recording, the same file the window writes.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/global_options.h"

namespace zavo::cli {

// zavo-cli record FILE [--duration S] [--count N] [--timeout S]. Ends after S seconds or N rows, or on
// Ctrl+C / SIGTERM, always with a complete file; exit 0 then, 1 when writing failed or the unit was
// lost (what was recorded stays), 2 when no unit answered.
int CommandRecord(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err);

} // namespace zavo::cli
