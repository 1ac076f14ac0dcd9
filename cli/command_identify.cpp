// zavo-cli identify [--timeout S] [--json]: finds the unit and prints "<name>\tHW:<w2>\tRS:<w3>\tCOM<n>".
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/device_commands.h"
#include "cli/device_runner.h"
#include "cli/file_command_support.h"
#include "cli/json_text.h"
#include "cli/port_check.h"

namespace zavo::cli {

// Accepts a decimal number of seconds in (0, 86400]; for example "2.5" gives 2500 ms. Trailing
// text as in "5s", zero, negative values, NaN, text stod cannot read and values below one
// millisecond give false and leave `out` unchanged.
bool ParseSeconds(const std::string& text, std::chrono::milliseconds& out) {
    try {
        std::size_t used = 0;
        const double s = std::stod(text, &used);
        if (used != text.size() || !(s > 0) || s > 86400) return false;
        // The commands wait in whole milliseconds: less than one would be a wait of nothing.
        const auto ms = static_cast<int64_t>(s * 1000);
        if (ms < 1) return false;
        out = std::chrono::milliseconds(ms);
        return true;
    } catch (...) {
        return false;
    }
}

int CommandIdentify(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    std::chrono::milliseconds timeout = kDefaultConnectTimeout;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--timeout" && i + 1 < args.size() && ParseSeconds(args[i + 1], timeout)) {
            ++i;
        } else {
            err << "zavo-cli identify: "
                << Tr(CliText::Usage, {"zavo-cli [global options] identify [--timeout SECONDS] [--json]"})
                << "\n";
            return kExitUsage;
        }
    }
    // A nonnegative code from CheckPortChoice ends the command before any search. A negative one
    // means go on.
    if (const int code = CheckPortChoice(options, "identify", err); code >= 0) return code;
    DeviceRunner runner(options, err);
    // Waits up to `timeout` for the unit. The link state then decides both the exit code and the
    // JSON "matching" field.
    const int state = runner.WaitForUnit(timeout);
    if (state == kLinkNone) {
        err << "zavo-cli identify: " << runner.NoUnitText(timeout) << "\n";
        return kExitNoUnit;
    }
    Session& s = runner.session();
    const Discovery::Identity id = s.discovery().UnitIdentity();
    const int port = s.discovery().ConnectedPort();
    if (json) {
        out << "{\"name\":" << JsonString(id.name) << ",\"hardware\":" << id.word2
            << ",\"version\":" << id.word3 << ",\"port\":" << port
            << ",\"matching\":" << (state == kLinkMatching ? "true" : "false") << "}\n";
    } else {
        out << id.name << "\tHW:" << id.word2 << "\tRS:" << id.word3 << "\tCOM" << port << "\n";
    }
    // A unit that is found but not matching still prints its identity, then ends with the
    // version-mismatch code.
    return state == kLinkMatching ? kExitOk : kExitVersionMismatch;
}

} // namespace zavo::cli
