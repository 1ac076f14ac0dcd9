#pragma once
// zavo-cli doctor: why serial ports cannot be used, and what fixes it.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/global_options.h"

namespace zavo::cli {

int CommandDoctor(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err);

} // namespace zavo::cli
