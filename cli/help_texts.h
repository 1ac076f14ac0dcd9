#pragma once
// zavo-cli's help in English, German and Czech: the usage lines, the group titles, each command's
// one-line summary, long description and options, the global options, the exit codes and the headings of
// a command's help. The manual page stays English.
#include <string>
#include <string_view>
#include <vector>

#include "settings/language_texts.h"

namespace zavo::cli {

enum class HelpHeading {
    GlobalOptionsWord, // "[GLOBAL OPTIONS]" in a usage line
    CommandWord,       // "COMMAND"
    ArgumentsWord,     // "[ARGS...]"
    Description,       // what zavo-cli is, one sentence
    FilesGroup,
    UnitGroup,
    WindowGroup,
    GlobalOptions, // "Global options (anywhere on the line):"
    ExitCodes,
    PointerToCommands, // how to see a command's options
    Options,
    GlobalOptionsApply,
    Count
};

std::string_view HelpHeadingText(HelpHeading heading, int language);
// The one-line summary of a command, a global option's text, an exit code's meaning, a command's long
// description and the text of one of its options; the English
// (what the help's data hold) where no translation exists.
std::string_view HelpSummaryText(std::string_view command, std::string_view english, int language);
std::string_view HelpGlobalOptionText(std::string_view option, std::string_view english, int language);
std::string_view HelpExitText(int code, std::string_view english, int language);
std::string_view HelpDescriptionText(std::string_view command, std::string_view english, int language);
std::string_view HelpCommandOptionText(std::string_view command, std::string_view option,
                                       std::string_view english, int language);

// Every text above with a name, for the check that no language lacks one.
struct HelpTextEntry {
    std::string name;
    LocalisedText text;
};
std::vector<HelpTextEntry> HelpTextCatalogue();

} // namespace zavo::cli
