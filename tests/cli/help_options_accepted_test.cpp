// Every option that a command's help names is one its parser takes: each is given, with a value of the
// kind its help names, to a command that then stops before any unit is needed (the port choice is
// offline), and must not be refused as bad usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "cli/cli.h"
#include "cli/command_help.h"
#include "params/ign_writer.h"
#include "params/param_defaults.h"
#include "tests/params/temp_dir.h"

namespace zavo {
namespace {

using testing_support::TempDir;
using testing_support::WriteAll;

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

class HelpOptionsAccepted : public ::testing::Test {
  protected:
    HelpOptionsAccepted() {
        WriteAll(dir / "set.ign", FormatIgnText(DefaultImage(), BuildIgnVersions("not connected")));
        std::ostringstream out, err;
        EXPECT_EQ(cli::Run({"image", P("set.ign"), "-o", P("set.bin")}, out, err), 0) << err.str();
    }
    std::string P(const std::string& name) const { return (dir / name).string(); }

    // What a command needs besides the option under test.
    std::vector<std::string> Operands(std::string_view command) const {
        const std::map<std::string_view, std::vector<std::string>> operands{
            {"new", {"-o", P("new.ign")}},
            {"image", {P("set.ign"), "-o", P("image.bin")}},
            {"ign", {P("set.bin"), "-o", P("ign.ign")}},
            {"show", {P("set.ign")}},
            {"export", {P("set.ign"), "--output", "1"}},
            {"record", {P("rec.csv")}},
            {"verify", {P("set.ign")}},
            {"program", {P("set.ign")}},
            {"diff", {P("set.ign"), P("set.bin")}},
            {"handover", {"release", "--socket", P("no-window")}},
        };
        const auto at = operands.find(command);
        return at == operands.end() ? std::vector<std::string>{} : at->second;
    }

    // A value of the kind the help names ("N", "FILE.ign", "csv|text").
    std::string ValueFor(const std::string& kind, std::string_view option) const {
        if (kind == "FILE.ign" || kind == "IMAGE.bin")
            return P("out-" + std::string(option.substr(option.find_first_not_of('-'))) +
                     kind.substr(kind.find('.')));
        if (kind == "FILE.ign|IMAGE.bin") return P("set.ign");
        if (kind == "1|2") return "2";
        if (kind == "csv|text") return "text";
        if (kind == "VOLTS") return "0.25";
        if (kind == "PATH") return P("no-window");
        return "3"; // N, S
    }

    TempDir dir;
};

TEST_F(HelpOptionsAccepted, EveryOptionInACommandsHelpIsTaken) {
    int tried = 0;
    for (const cli::CommandHelp& help : cli::CommandHelps()) {
        for (const cli::OptionHelp& option : help.options) {
            // "-o, --output FILE.ign": each spelling with the value.
            std::string optionText(option.option);
            std::vector<std::string> spellings;
            for (std::size_t comma; (comma = optionText.find(", ")) != std::string::npos;) {
                spellings.push_back(optionText.substr(0, comma));
                optionText.erase(0, comma + 2);
            }
            const std::vector<std::string> words = Words(optionText);
            spellings.push_back(words.front());
            for (const std::string& spelling : spellings) {
                std::vector<std::string> args{"--config-dir", P("config"), "--com", "offline",
                                              std::string(help.name)};
                for (const std::string& a : Operands(help.name)) args.push_back(a);
                // An option that the operands already give in any spelling (new -o, export --output,
                // handover --socket) is given once, as tested, with the help's kind of value.
                for (const std::string& same : spellings) {
                    const auto given = std::find(args.begin() + 5, args.end(), same);
                    if (given != args.end()) args.erase(given, given + (words.size() > 1 ? 2 : 1));
                }
                args.push_back(spelling);
                if (words.size() > 1) args.push_back(ValueFor(words[1], spelling));
                std::ostringstream out, err;
                const int code = cli::Run(args, out, err);
                const std::string said = err.str();
                const std::string what = std::string(help.name) + " " + spelling;
                EXPECT_EQ(said.find("usage"), std::string::npos) << what << ": " << said;
                EXPECT_EQ(said.find("unknown option"), std::string::npos) << what << ": " << said;
                // 2 only for the offline port choice, which comes after the options were taken (or, in a
                // build without Qt, for --report that has no PDF writer there).
                if (code == 2) {
                    const bool reportWithoutWriter = said.find("no PDF writer") != std::string::npos;
#ifdef ZAVO_REPORT_PDF
                    EXPECT_FALSE(reportWithoutWriter) << what << ": " << said;
#endif
                    EXPECT_TRUE(said.find("offline") != std::string::npos || reportWithoutWriter)
                        << what << ": " << said;
                }
                ++tried;
            }
        }
    }
    EXPECT_GT(tried, 0);
}

} // namespace
} // namespace zavo
