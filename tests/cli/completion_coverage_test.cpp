// The shell completions of zavo-cli offer what its help names: every command, and after a command
// every option of that command's help. A command or option missing there is one a user never finds by
// pressing Tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/command_help.h"

namespace zavo {
namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::filesystem::path kCompletions =
    std::filesystem::path(ZAVO_TEST_DATA).parent_path().parent_path() / "packaging" / "completions";

// The option spellings a command's help names ("-o, --output FILE" gives -o and --output), without the
// global ones that every command's completion offers anyway.
std::vector<std::string> Spellings(const cli::CommandHelp& help) {
    std::vector<std::string> spellings;
    for (const cli::OptionHelp& o : help.options) {
        std::istringstream words{std::string(o.option)};
        for (std::string word; words >> word && word[0] == '-';) {
            if (word.back() == ',') word.pop_back();
            if (word != "--com") spellings.push_back(word);
        }
    }
    return spellings;
}

// The line of the completion's case for `command` ("    image | ign) ...").
std::string CaseLine(const std::string& text, std::string_view command) {
    const std::regex label("^ *([a-z]+ \\| )*" + std::string(command) + "( \\| [a-z]+)*\\)");
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, label)) return line;
    return {};
}

TEST(CliCompletions, OfferEveryCommandAndItsOptions) {
    for (const char* file : {"zavo-cli.bash", "_zavo-cli"}) {
        const std::string text = Slurp(kCompletions / file);
        ASSERT_FALSE(text.empty()) << file;
        for (const cli::CommandHelp& help : cli::CommandHelps()) {
            const std::string name(help.name);
            // bash lists the commands in one word list, zsh as 'name:description'.
            const bool listed = text.find("'" + name + ":") != std::string::npos ||
                                std::regex_search(text, std::regex("commands=\"[^\"]*\\b" + name + "\\b"));
            EXPECT_TRUE(listed) << file << ": command " << name;
            const std::vector<std::string> spellings = Spellings(help);
            if (spellings.empty()) continue;
            const std::string line = CaseLine(text, name);
            EXPECT_FALSE(line.empty()) << file << ": no completion after " << name;
            for (const std::string& option : spellings)
                EXPECT_NE(line.find(option), std::string::npos) << file << ": " << name << " " << option;
        }
    }
}

// Every global option of the help ("--language en|de|cs" gives --language) is offered before and after
// a command.
TEST(CliCompletions, OfferEveryGlobalOption) {
    for (const char* file : {"zavo-cli.bash", "_zavo-cli"}) {
        const std::string text = Slurp(kCompletions / file);
        ASSERT_FALSE(text.empty()) << file;
        for (const cli::OptionHelp& o : cli::GlobalOptionHelps()) {
            std::istringstream words{std::string(o.option)};
            for (std::string word; words >> word && word[0] == '-';) {
                if (word.back() == ',') word.pop_back();
                EXPECT_TRUE(std::regex_search(text, std::regex(R"([ '"{*),])" + word + R"([ \['",})])")))
                    << file << ": " << word;
            }
        }
    }
}

} // namespace
} // namespace zavo
