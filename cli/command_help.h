#pragma once
// The help of zavo-cli, held once as data: the main help (commands, then global options, then exit
// codes), the help of each command with every option, and the manual page made from the same text.
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zavo::cli {

struct OptionHelp {
    std::string_view option; // "--count N"
    std::string_view text;
};

enum class CommandGroup { Files, Unit, Window };

struct CommandHelp {
    std::string_view name;
    CommandGroup group;
    std::string_view arguments; // after the name: "FILE.ign|IMAGE.bin [--force] [--json] [--raw]"
    std::string_view summary;   // one line for the main help
    std::string_view description;
    std::vector<OptionHelp> options;
    std::vector<int> exitCodes; // the exit codes the command can end with
};

const std::vector<CommandHelp>& CommandHelps();
// The options every command takes, wherever they stand on the line.
std::span<const OptionHelp> GlobalOptionHelps();
const CommandHelp* FindCommandHelp(std::string_view name);

// "zavo-cli --help": commands by group, the global options, the exit codes.
void PrintMainHelp(std::ostream& out);
// "zavo-cli help CMD", "zavo-cli CMD --help".
void PrintCommandHelp(const CommandHelp& help, std::ostream& out);
// The manual page zavo-cli(1) in roff, from the same texts; `date` stands in its title line.
void PrintManPage(std::ostream& out, std::string_view date, std::string_view version);

// "zavo-cli help [COMMAND | --man]": the exit code.
int CommandHelpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace zavo::cli
