#include "cli/cli.h"

#include <ostream>

#include "build_info.h"

namespace zavo::cli {

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: zavo-cli [--version] [--help] COMMAND [ARGS...]\n"
           "\n"
           "Configuration and monitoring of a ZAVO wideband lambda controller from the command line.\n";
}

} // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return 2;
    }
    const std::string& command = args[0];
    if (command == "--version" || command == "version") {
        out << "zavo-cli " << build::kVersion << " (built " << build::kDate << " " << build::kTime << ")\n";
        return 0;
    }
    if (command == "--help" || command == "help" || command == "-h") {
        PrintUsage(out);
        return 0;
    }
    err << "zavo-cli: unknown command '" << command << "' (see zavo-cli --help)\n";
    return 2;
}

} // namespace zavo::cli
