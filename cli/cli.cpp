#include "cli/cli.h"

#include <iostream>
#include <ostream>

#include <unistd.h>

#include "build_info.h"
#include "cli/cli_language.h"
#include "cli/cli_texts.h"
#include "cli/command_doctor.h"
#include "cli/command_export.h"
#include "cli/command_handover.h"
#include "cli/command_help.h"
#include "cli/command_record.h"
#include "cli/device_commands.h"
#include "cli/file_command_support.h"
#include "cli/file_commands.h"
#include "cli/global_options.h"

namespace zavo::cli {

namespace {

// "--help" or "-h" after a command asks for its help.
bool AsksForHelp(const std::vector<std::string>& rest) {
    for (const std::string& a : rest)
        if (a == "--help" || a == "-h") return true;
    return false;
}

int RunCommand(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = argsIn;
    GlobalOptions global = ExtractGlobalOptions(args);
    // A spinner only where a person watches: the process's own stderr on a terminal.
    global.progress = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
    if (global.error) {
        err << "zavo-cli: " << Tr(global.error->text, {global.error->detail}) << "\n";
        return 2;
    }
    if (args.empty()) {
        PrintMainHelp(err);
        return 2;
    }
    const std::string& command = args[0];
    if (command == "--version" || command == "version") {
        out << "zavo-cli " << build::kVersion << " (built " << build::kDate << " " << build::kTime << ")\n";
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") return CommandHelpCommand({}, out, err);
    if (command == "help") return CommandHelpCommand(rest, out, err);
    if (AsksForHelp(rest)) {
        if (const CommandHelp* help = FindCommandHelp(command)) {
            PrintCommandHelp(*help, out);
            return 0;
        }
    }
    if (command == "new") return CommandNew(rest, out, err);
    if (command == "image") return CommandImage(rest, out, err);
    if (command == "ign") return CommandIgn(rest, out, err);
    if (command == "show") return CommandShow(rest, out, err);
    if (command == "export") return CommandExport(rest, out, err);
    if (command == "ports") return CommandPorts(global, rest, out, err);
    if (command == "doctor") return CommandDoctor(global, rest, out, err);
    if (command == "identify") return CommandIdentify(global, rest, out, err);
    if (command == "monitor") return CommandMonitor(global, rest, out, err);
    if (command == "record") return CommandRecord(global, rest, out, err);
    if (command == "read") return CommandRead(global, rest, out, err);
    if (command == "verify") return CommandVerify(global, rest, out, err);
    if (command == "program") return CommandProgram(global, rest, out, err);
    if (command == "reset") return CommandReset(global, rest, out, err);
    if (command == "diff") return CommandDiff(global, rest, out, err);
    if (command == "handover") return CommandHandover(global, rest, out, err);
    err << "zavo-cli: " << Tr(CliText::UnknownCommand, {command}) << "\n";
    return 2;
}

} // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The language is known before anything is said (a usage error of the options included).
    std::vector<std::string> options = args;
    const ScopedCliLanguage language(ResolveCliLanguage(ExtractGlobalOptions(options)));
    const int code = RunCommand(args, out, err);
    // The results go where the caller redirected them (a table for the engine computer, a listing): a
    // full disk or a closed pipe there means the work was not done, whatever the command found.
    out.flush();
    if (!out && code == kExitOk) {
        err << "zavo-cli: " << Tr(CliText::StdoutUnwritable) << "\n";
        return kExitFailure;
    }
    return code;
}

} // namespace zavo::cli
