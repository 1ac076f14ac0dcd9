#include "cli/command_handover.h"

#include <ostream>

#include "app/handover_client.h"
#include "app/handover_message.h"

namespace zavo::cli {

const char* const kHandoverUsage =
    "  handover --com N release|restart|takeback [--socket PATH]\n"
    "                       ask the running zavo window to let go of COM N (restart: first send the\n"
    "                       unit into its loader), or to take it back\n";

int CommandHandover(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    HandoverEnvironment env = CurrentHandoverEnvironment();
    std::optional<uint32_t> code;
    std::string word;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--socket") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "zavo-cli handover: --socket needs a path\n";
                return 2;
            }
            env.overridePath = args[++i];
        } else if (const auto asked = HandoverCodeFromWord(args[i]); asked && !code) {
            code = asked;
            word = args[i];
        } else {
            err << "zavo-cli handover: unexpected '" << args[i] << "'\n"
                << "usage:\n"
                << kHandoverUsage;
            return 2;
        }
    }
    if (!options.com) {
        err << "zavo-cli handover: --com N is needed (the port the window uses)\n";
        return 2;
    }
    if (!code) {
        err << "zavo-cli handover: say release, restart or takeback\n";
        return 2;
    }
    const std::string path = HandoverSocketPath(env);
    const HandoverSendResult result = SendHandover(path, {*options.com, *code});
    if (result != HandoverSendResult::Done) {
        err << "zavo-cli handover: " << HandoverSendResultText(result) << " (" << path << ")\n";
        return 1;
    }
    out << word << " COM" << *options.com << ": done (acknowledged by the window)\n";
    return 0;
}

} // namespace zavo::cli
