// The help of zavo-cli: the main help as git lays it out, a help for every command with every option,
// and the manual page from the same texts.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"
#include "cli/command_help.h"

namespace zavo {
namespace {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// Runs the command line in-process and returns the exit code together with both streams' text.
RunResult RunCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = cli::Run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(CliHelp, MainHelpListsCommandsThenGlobalOptionsThenExitCodes) {
    const RunResult r = RunCli({"--help"});
    EXPECT_EQ(r.code, 0);
    const auto files = r.out.find("Parameter files (no unit needed):");
    const auto unit = r.out.find("\nThe unit:");
    const auto options = r.out.find("\nGlobal options");
    const auto exits = r.out.find("\nExit codes:");
    ASSERT_NE(files, std::string::npos);
    ASSERT_NE(exits, std::string::npos);
    // A missing heading gives npos, which is larger than any position, so these three comparisons
    // fail unless all four headings are present in this order.
    EXPECT_LT(files, unit);
    EXPECT_LT(unit, options);
    EXPECT_LT(options, exits);
    // Nothing but the exit codes and the pointer to the commands' help after the exit codes.
    EXPECT_EQ(r.out.find("  verify ", exits), std::string::npos);
    for (const char* option : {"--config-dir DIR", "--port COMn=PATH", "--com auto|offline|N", "--trace FILE",
                               "--demo", "-q, --quiet", "--verbose"})
        EXPECT_NE(r.out.find(option, options), std::string::npos) << option;
    // Each exit code from 0 to 5 starts an indented line of its own in that section.
    for (int code = 0; code <= 5; ++code)
        EXPECT_NE(r.out.find("\n  " + std::to_string(code) + "  ", exits), std::string::npos) << code;
    // help and -h print the same text as --help.
    EXPECT_EQ(RunCli({"help"}).out, r.out);
    EXPECT_EQ(RunCli({"-h"}).out, r.out);
}

struct CommandOptions {
    const char* command;
    std::vector<const char*> options;
};

class CommandHelpTest : public ::testing::TestWithParam<CommandOptions> {};

// Each command's help must begin with its usage line, name every listed option and carry its own
// exit codes.
TEST_P(CommandHelpTest, NamesEveryOptionAndExitsZero) {
    const CommandOptions& c = GetParam();
    const RunResult viaHelp = RunCli({"help", c.command});
    EXPECT_EQ(viaHelp.code, 0) << viaHelp.err;
    // rfind with a start of 0 can only match at position 0, so this is a starts-with check.
    EXPECT_EQ(viaHelp.out.rfind(std::string("usage: zavo-cli "), 0), 0u) << viaHelp.out;
    for (const char* option : c.options) EXPECT_NE(viaHelp.out.find(option), std::string::npos) << option;
    EXPECT_NE(viaHelp.out.find("Exit codes:"), std::string::npos);
    // The same text whichever way it is asked for, and no unit is looked for.
    for (const char* ask : {"--help", "-h"}) {
        const RunResult viaOption = RunCli({c.command, ask});
        EXPECT_EQ(viaOption.code, 0) << ask;
        EXPECT_EQ(viaOption.out, viaHelp.out) << ask;
        EXPECT_EQ(viaOption.err, "") << ask;
    }
}

// The name generator turns each command into the test's name, so the commands listed here must
// stay unique.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelpTest,
    ::testing::Values(CommandOptions{"new", {"-o, --output FILE.ign"}},
                      CommandOptions{"image", {"-o, --output"}}, CommandOptions{"ign", {"-o, --output"}},
                      CommandOptions{"show", {"--raw"}},
                      CommandOptions{"export",
                                     {"--output 1|2", "--afr", "--step VOLTS", "--points", "--format"}},
                      CommandOptions{"ports", {}}, CommandOptions{"doctor", {"--no-open"}},
                      CommandOptions{"identify", {"--timeout S", "--json"}},
                      CommandOptions{"monitor", {"--count N", "--csv", "--json", "--timeout S"}},
                      CommandOptions{"record", {"--duration S", "--count N", "--timeout S"}},
                      CommandOptions{"read", {"-o, --output FILE.ign", "--image IMAGE.bin"}},
                      CommandOptions{"verify", {"--force", "--json", "--raw"}},
                      CommandOptions{"program", {"--read-first", "--force", "--go-on-without-backup"}},
                      CommandOptions{"reset", {}}, CommandOptions{"diff", {"--json", "--raw"}},
                      CommandOptions{"handover", {"--com N", "--socket PATH", "release|restart|takeback"}}),
    [](const ::testing::TestParamInfo<CommandOptions>& param) { return std::string(param.param.command); });

TEST(CliHelp, EveryCommandHasItsHelp) {
    // The 16 help entries match the 16 commands tested above; adding help for another command
    // changes this count.
    EXPECT_EQ(cli::CommandHelps().size(), 16u);
    const RunResult r = RunCli({"help", "bogus"});
    // An unknown command after help is a usage error, with exit code 2.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("no command 'bogus'"), std::string::npos) << r.err;
}

TEST(CliHelp, ManualPageComesFromTheSameTexts) {
    const RunResult r = RunCli({"help", "--man"});
    ASSERT_EQ(r.code, 0);
    // The page opens with a roff comment line, and its .TH header names the program as ZAVO\-CLI
    // in section 1.
    EXPECT_EQ(r.out.rfind(".\\\"", 0), 0u);
    EXPECT_NE(r.out.find(".TH ZAVO\\-CLI 1 "), std::string::npos);
    // Every command of CommandHelps appears as a tagged paragraph whose tag is its name in bold.
    for (const cli::CommandHelp& h : cli::CommandHelps())
        EXPECT_NE(r.out.find(".TP\n\\fB" + std::string(h.name) + "\\fR"), std::string::npos) << h.name;
    // Only ASCII reaches the page: roff has its own names for the arrow and lambda.
    for (unsigned char c : r.out) EXPECT_LT(c, 0x80u);
    // Hyphens in option names are escaped as \- on the page.
    EXPECT_NE(r.out.find(".B \\-q, \\-\\-quiet\n"), std::string::npos);
    EXPECT_NE(r.out.find(".SH EXIT STATUS"), std::string::npos);
}

} // namespace
} // namespace zavo
