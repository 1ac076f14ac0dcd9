/*
 * Parses the desktop program's arguments in one pass into ProgramOptions. It collects one English
 * error per bad argument rather than stopping at the first. --config-dir is handled first by
 * ExtractConfigDirOption. After that, value options go through TakeValue, which accepts both the
 * spaced form and the = form, while flags must match exactly.
 */
#include "app/program_options.h"

#include <string_view>

#include "link/port_directory.h"
#include "settings/paths.h"

namespace zavo {

namespace {

constexpr std::string_view kPort = "--port";
constexpr std::string_view kPrintTo = "--print-to";
constexpr std::string_view kRecord = "--record";

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past what it used. nullopt (and i unchanged)
// when args[i] is another option. `missing` is set when the option has no (or an empty) value.
std::optional<std::string> TakeValue(const std::vector<std::string>& args, std::size_t& i,
                                     std::string_view name, bool& missing) {
    const std::string_view arg = args[i];
    missing = false;
    if (arg == name) {
        // "--port" as the last argument advances i by one; "--port" followed by an empty argument
        // advances it by two, so the empty value is consumed and not read as a word.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            missing = true;
            i += (i + 1 < args.size()) ? 2 : 1;
            return std::string();
        }
        // The next argument is taken as the value whatever it is, so "--port --demo" uses "--demo"
        // as the port value and does not set demo.
        i += 2;
        return args[i - 1];
    }
    // The '=' check keeps "--portable" from matching "--port"; "--port=" gives an empty value and
    // sets missing.
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        ++i;
        const std::string_view value = arg.substr(name.size() + 1);
        if (value.empty()) missing = true;
        return std::string(value);
    }
    return std::nullopt;
}

} // namespace

ProgramOptions ParseProgramOptions(std::vector<std::string> args) {
    ProgramOptions options;
    const ConfigDirOption configDir = ExtractConfigDirOption(args);
    options.configDir = configDir.dir;
    // A bad --config-dir is recorded as an error and parsing goes on with the other arguments.
    if (configDir.error) options.errors.emplace_back("--config-dir needs a folder");

    // A word is any argument not starting with "--", so "-x" and a second word are accepted
    // without error; only the first word is kept.
    bool afterDashes = false; // after "--" every argument is a word
    for (std::size_t i = 0; i < args.size();) {
        const std::string& arg = args[i];
        if (!afterDashes && arg == "--") {
            afterDashes = true;
            ++i;
            continue;
        }
        if (afterDashes || !arg.starts_with("--")) {
            if (!options.languageWord) options.languageWord = arg;
            ++i;
            continue;
        }
        bool missing = false;
        // TakeValue has already advanced i past the option and its value, so continue skips the
        // ++i at the end of the loop.
        if (const auto value = TakeValue(args, i, kPort, missing)) {
            if (missing) {
                options.errors.emplace_back("--port needs COMn=PATH");
            } else if (const auto entry = ParsePortOverride(*value)) {
                options.ports.push_back(*entry);
            } else {
                options.errors.push_back("--port " + *value + ": expected COMn=PATH with n from 1 to 255");
            }
            continue;
        }
        if (const auto value = TakeValue(args, i, kPrintTo, missing)) {
            if (missing)
                options.errors.emplace_back("--print-to needs a file name");
            else
                options.printTo = std::filesystem::path(*value);
            continue;
        }
        if (const auto value = TakeValue(args, i, kRecord, missing)) {
            if (missing)
                options.errors.emplace_back("--record needs a file name");
            else
                options.recordTo = std::filesystem::path(*value);
            continue;
        }
        // Flags are compared exactly, so "--demo=1" is reported as an unknown option.
        if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--no-system-ports") {
            options.systemPorts = false;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            options.errors.push_back("unknown option " + arg);
        }
        ++i;
    }
    return options;
}

std::string ProgramUsage() {
    return "usage: zavo [ENGLISH|DEUTSCH|CESKY] [--config-dir DIR] [--demo] [--port COMn=PATH]...\n"
           "            [--no-system-ports] [--print-to FILE.pdf] [--record FILE.csv] [--help] [--version]\n"
           "            [--check-display]\n"
           "\n"
           "The configuration and monitoring program of the ZAVO wideband lambda controller.\n"
           "\n"
           "  ENGLISH, DEUTSCH, CESKY  start in this language (FRENCH starts in English)\n"
           "  --config-dir DIR         keep the settings, the last-run image and the log in DIR\n"
           "  --demo                   add a simulated unit as a port and select it\n"
           "  --port COMn=PATH         use the serial device PATH as COMn (may be repeated)\n"
           "  --no-system-ports        list only the ports named with --port, [Ports] or ZAVO_PORTS\n"
           "  --print-to FILE.pdf      print the window into a PDF file and quit\n"
           "  --record FILE.csv        record the live values into FILE.csv from the start\n"
           "  --check-display          exit 0 when a window can be opened, else say why and exit 1\n";
}

} // namespace zavo
