// zavo-cli new -o FILE.ign: the default parameter set as a file.
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/file_command_support.h"
#include "cli/file_commands.h"
#include "params/ign_file.h"
#include "params/param_defaults.h"

namespace zavo::cli {

int CommandNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const FileArgs a = ParseFileArgs(args);
    // A parse error, any input file, or a missing -o output is a usage error. The parser's own
    // error text is shown in place of the usage line.
    if (!a.error.empty() || !a.inputs.empty() || a.output.empty()) {
        err << "zavo-cli new: "
            << (a.error.empty() ? Tr(CliText::Usage, {"zavo-cli new -o FILE.ign"}) : a.error) << "\n";
        return kExitUsage;
    }
    ParamImage image = DefaultImage();
    // A non-empty error result from the save takes the failure exit, and nothing is written to
    // out.
    if (const IgnFileError e = SaveIgnFile(a.output, image, BuildIgnVersions())) {
        err << "zavo-cli new: " << IgnErrorMessage(e, CliLanguage()) << "\n";
        return kExitFailure;
    }
    out << Tr(CliText::WroteDefaultSet, {a.output}) << "\n";
    return kExitOk;
}

} // namespace zavo::cli
