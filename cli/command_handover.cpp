/*
 * Turns `zavo-cli handover` into one request to the running window. CommandHandover reads the
 * action word and an optional --socket path from its arguments and takes the COM number from the
 * global options. It then works out the socket path and sends the port and code through
 * SendHandover. Any result other than Done goes through FailureText to a translated reason,
 * printed with the path that was tried, and ends with exit 1. Usage problems end with exit 2
 * before anything is sent.
 */
#include "cli/command_handover.h"

#include <ostream>

#include "app/handover_client.h"
#include "app/handover_message.h"
#include "cli/cli_texts.h"

namespace zavo::cli {

namespace {

// Why the hand-over did not happen, for a person (HandoverSendResultText is the English of the same).
std::string FailureText(HandoverSendResult result) {
    // Each failure maps to its own translated text. Done, Failed and any value the switch does not
    // list fall through to the general "not sent" text after the switch.
    switch (result) {
    case HandoverSendResult::OtherPort:
        return Tr(CliText::HandoverNotUsed);
    case HandoverSendResult::RefusedCode:
        return Tr(CliText::HandoverUnknownRequest);
    case HandoverSendResult::RefusedPort:
        return Tr(CliText::HandoverRefusedNumber);
    case HandoverSendResult::NoAcknowledgement:
        return Tr(CliText::HandoverNotAcknowledged);
    case HandoverSendResult::PathTooLong:
        return Tr(CliText::HandoverPathTooLong);
    case HandoverSendResult::NoListener:
        return Tr(CliText::HandoverNoWindow);
    case HandoverSendResult::PermissionDenied:
        return Tr(CliText::HandoverPermission);
    case HandoverSendResult::Done: // not a failure; never asked for
    case HandoverSendResult::Failed:
        break;
    }
    return Tr(CliText::HandoverNotSent);
}

} // namespace

const char* const kHandoverUsage =
    "  handover --com N release|restart|takeback [--socket PATH]\n"
    "                       ask the running zavo window to let go of COM N (restart: first send the\n"
    "                       unit into its loader), or to take it back\n";

int CommandHandover(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    // Starts from the current environment's defaults. A --socket argument only replaces
    // overridePath, so the socket path is worked out once every argument has been read.
    HandoverEnvironment env = CurrentHandoverEnvironment();
    std::optional<uint32_t> code;
    std::string word;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--socket") {
            // A --socket that ends the line, or is followed by an empty string, is a usage error.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "zavo-cli handover: " << Tr(CliText::HandoverSocketNeedsPath) << "\n";
                return 2;
            }
            env.overridePath = args[++i];
        } else if (const auto asked = HandoverCodeFromWord(args[i]); asked && !code) {
            code = asked;
            word = args[i];
        } else {
            err << "zavo-cli handover: " << Tr(CliText::HandoverUnexpected, {args[i]}) << "\n"
                << Tr(CliText::UsageHeading) << "\n"
                << kHandoverUsage;
            return 2;
        }
    }
    // The port comes from the global --com option. It is checked after the loop, so an unknown
    // argument is reported first.
    if (!options.com) {
        err << "zavo-cli handover: " << Tr(CliText::HandoverNeedsCom) << "\n";
        return 2;
    }
    if (!code) {
        err << "zavo-cli handover: " << Tr(CliText::HandoverNeedsWord) << "\n";
        return 2;
    }
    const std::string path = HandoverSocketPath(env);
    const HandoverSendResult result = SendHandover(path, {*options.com, *code});
    if (result != HandoverSendResult::Done) {
        err << "zavo-cli handover: " << FailureText(result) << " (" << path << ")\n";
        return 1;
    }
    // The word is echoed as typed. For example, "release" with --com 3 fills the done text with
    // "release" and "3".
    out << Tr(CliText::HandoverDone, {word, std::to_string(*options.com)}) << "\n";
    return 0;
}

} // namespace zavo::cli
