// zavo-cli image FILE.ign -o IMAGE.bin: the raw image that opening the file gives.
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/file_command_support.h"
#include "cli/file_commands.h"
#include "params/ign_file.h"

namespace zavo::cli {

int CommandImage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const FileArgs a = ParseFileArgs(args);
    if (!a.error.empty() || a.inputs.size() != 1 || a.output.empty()) {
        err << "zavo-cli image: "
            << (a.error.empty() ? Tr(CliText::Usage, {"zavo-cli image FILE.ign -o IMAGE.bin"}) : a.error)
            << "\n";
        return kExitUsage;
    }
    // Opening starts from whatever the image held; here that is an all-zero memory, so the bytes the
    // file and the defaults do not set (Vdd, Vref, reserved, check words) come out as zero.
    ParamImage image;
    const IgnLoadResult loaded = LoadIgnFile(a.inputs[0], image);
    if (loaded.error) {
        err << "zavo-cli image: " << IgnErrorMessage(loaded.error, CliLanguage()) << "\n";
        return kExitFailure;
    }
    if (!loaded.accepted()) {
        err << "zavo-cli image: " << Tr(CliText::NotParameterFile, {a.inputs[0]}) << "\n";
        return kExitFailure;
    }
    for (const IgnValueIssue& issue : loaded.issues)
        err << "zavo-cli image: " << Tr(CliText::Warning, {IssueText(issue)}) << "\n";
    if (const std::string e = WriteRawImage(a.output, image); !e.empty()) {
        err << "zavo-cli image: " << e << "\n";
        return kExitFailure;
    }
    out << Tr(CliText::WroteImageOf, {a.inputs[0], std::to_string(loaded.outcome.version), a.output}) << "\n";
    return kExitOk;
}

} // namespace zavo::cli
