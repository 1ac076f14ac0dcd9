#pragma once
// zavo-cli: the core without a window, for scripts, workshops and tests.
#include <iosfwd>
#include <string>
#include <vector>

namespace zavo::cli {

// Runs one command line (arguments without the program name); returns the process exit code.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zavo::cli
