// zavo-cli ign IMAGE.bin -o FILE.ign: a raw image saved as a parameter file.
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/file_command_support.h"
#include "cli/file_commands.h"
#include "params/ign_file.h"

namespace zavo::cli {

// Needs exactly one input and a -o output. A parse error from ParseFileArgs is printed as it is;
// otherwise the usage line is printed, and both end with kExitUsage.
int CommandIgn(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const FileArgs a = ParseFileArgs(args);
    if (!a.error.empty() || a.inputs.size() != 1 || a.output.empty()) {
        err << "zavo-cli ign: "
            << (a.error.empty() ? Tr(CliText::Usage, {"zavo-cli ign IMAGE.bin -o FILE.ign"}) : a.error)
            << "\n";
        return kExitUsage;
    }
    // The input is read as raw bytes. An unreadable file ends the command before any output file
    // is written.
    ImageRead read = ReadRawImage(a.inputs[0]);
    if (!read.image) {
        err << "zavo-cli ign: " << read.error << "\n";
        return kExitFailure;
    }
    // A set IgnFileError counts as true. Its message is printed in the CLI's language and the
    // command fails.
    if (const IgnFileError e = SaveIgnFile(a.output, *read.image, BuildIgnVersions())) {
        err << "zavo-cli ign: " << IgnErrorMessage(e, CliLanguage()) << "\n";
        return kExitFailure;
    }
    out << Tr(CliText::WroteSetOf, {a.inputs[0], a.output}) << "\n";
    return kExitOk;
}

} // namespace zavo::cli
