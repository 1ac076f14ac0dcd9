/*
 * Checks ParseProgramOptions, which turns the command-line words into one record. The record holds
 * a language word, a config folder, demo and system-port switches, COMn=PATH port mappings, print
 * and record targets, help and version flags, and a list of error texts. Each test reads only the
 * returned record, so no call order matters. An option takes its value either from the next word
 * or after '='. A bad argument adds exactly one error, and the parser keeps reading the remaining
 * words.
 */
#include "app/program_options.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

TEST(ProgramOptions, NoArgumentsGiveNothing) {
    const auto options = ParseProgramOptions({});
    EXPECT_FALSE(options.languageWord.has_value());
    EXPECT_FALSE(options.configDir.has_value());
    EXPECT_FALSE(options.demo);
    EXPECT_TRUE(options.ports.empty());
    EXPECT_TRUE(options.errors.empty());
}

TEST(ProgramOptions, FirstWordThatIsNoOptionIsTheLanguageWord) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> word;
    };
    // The first word that is not an option or an option's value becomes the language word; later
    // ones are ignored. After "--", even "--demo" counts as a word.
    const Case cases[] = {
        {{"DEUTSCH"}, "DEUTSCH"},
        {{"--demo", "CESKY"}, "CESKY"},
        {{"--config-dir", "/tmp/c", "ENGLISH", "DEUTSCH"}, "ENGLISH"},
        {{"english"}, "english"}, // passed on as it is; only the exact words choose a language
        {{"--", "--demo"}, "--demo"},
        {{"--port", "COM3=/dev/pts/4"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseProgramOptions(c.args).languageWord, c.word);
}

TEST(ProgramOptions, ReadsEveryOptionInBothSpellings) {
    const auto options = ParseProgramOptions({"--config-dir=/c", "--demo", "--port", "COM3=/dev/pts/4",
                                              "--port=COM200=/tmp/sim", "--print-to", "out.pdf",
                                              "--no-system-ports", "--record=drive.csv"});
    EXPECT_TRUE(options.errors.empty());
    EXPECT_FALSE(options.systemPorts);
    // System ports are on by default, and only --no-system-ports turns them off.
    EXPECT_TRUE(ParseProgramOptions({}).systemPorts);
    EXPECT_EQ(options.configDir, std::filesystem::path("/c"));
    EXPECT_TRUE(options.demo);
    ASSERT_EQ(options.ports.size(), 2u);
    // "COM3=/dev/pts/4" splits into port number 3 and its path; "--port=COM200=..." splits at the
    // first '=' only.
    EXPECT_EQ(options.ports[0], (std::pair<int, std::string>{3, "/dev/pts/4"}));
    EXPECT_EQ(options.ports[1], (std::pair<int, std::string>{200, "/tmp/sim"}));
    EXPECT_EQ(options.printTo, std::filesystem::path("out.pdf"));
    EXPECT_EQ(options.recordTo, std::filesystem::path("drive.csv"));
}

TEST(ProgramOptions, BadArgumentsAreNamedAndLoseNothingElse) {
    struct Case {
        std::vector<std::string> args;
        std::string errorPart;
    };
    // Port numbers outside 1..255, an empty path, or a value without "COMn=" are all refused. A
    // value-taking option with nothing after it, or with an empty value after '=', names itself in
    // the error.
    const Case cases[] = {
        {{"--port"}, "--port needs"},
        {{"--port", ""}, "--port needs"},
        {{"--port", "COM0=/dev/x"}, "COMn=PATH"},
        {{"--port", "COM256=/dev/x"}, "COMn=PATH"},
        {{"--port", "COM3="}, "COMn=PATH"},
        {{"--port", "/dev/ttyUSB0"}, "COMn=PATH"},
        {{"--port=COM-1=/x"}, "COMn=PATH"},
        {{"--print-to"}, "--print-to needs"},
        {{"--print-to="}, "--print-to needs"},
        {{"--record"}, "--record needs"},
        {{"--config-dir"}, "--config-dir needs"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--demo=yes"}, "unknown option"},
    };
    for (const auto& c : cases) {
        // Every bad case is framed by a language word and --demo, to prove both are still read
        // around the error.
        std::vector<std::string> args = {"CESKY", "--demo"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto options = ParseProgramOptions(args);
        ASSERT_EQ(options.errors.size(), 1u) << c.args[0];
        EXPECT_NE(options.errors[0].find(c.errorPart), std::string::npos) << options.errors[0];
        // The rest of the line is still read.
        EXPECT_TRUE(options.demo) << c.args[0];
        EXPECT_EQ(options.languageWord, "CESKY") << c.args[0];
    }
}

TEST(ProgramOptions, HelpAndVersion) {
    EXPECT_TRUE(ParseProgramOptions({"--help"}).help);
    EXPECT_TRUE(ParseProgramOptions({"--version"}).version);
    EXPECT_NE(ProgramUsage().find("--demo"), std::string::npos);
}

} // namespace
} // namespace zavo
