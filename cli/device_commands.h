#pragma once
// zavo-cli commands that talk to a unit (or list the ports). Each takes its global options and the
// arguments after its name, and returns the exit code (see device_runner.h).
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/global_options.h"

namespace zavo::cli {

int CommandPorts(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);
int CommandIdentify(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);
int CommandMonitor(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err);
int CommandRead(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err);
int CommandVerify(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err);
int CommandProgram(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err);
int CommandReset(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);

// diff A B: two parameter sets (files, images or the unit read now) field by field; exit 5 when they
// differ.
int CommandDiff(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err);

} // namespace zavo::cli
