#pragma once
// The command line of the desktop program:
//   zavo [LANGUAGE] [--config-dir DIR] [--demo] [--port COMn=PATH]... [--print-to FILE.pdf] [--record
//   FILE.csv]
//        [--help] [--version]
// LANGUAGE is the first argument that is no option; "ENGLISH", "FRENCH", "DEUTSCH" and "CESKY" (exact
// case) choose the language, any other word changes nothing. Options may stand before or after it.
// Qt's own options (-platform, -style, ...) are taken out by Qt before these are read.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zavo {

struct ProgramOptions {
    std::optional<std::string> languageWord; // the first argument that is no option
    std::optional<std::filesystem::path> configDir;
    bool demo = false;
    bool systemPorts = true; // false: only the ports named (--port, [Ports], ZAVO_PORTS)
    std::vector<std::pair<int, std::string>> ports; // --port COMn=PATH, in the order given
    std::optional<std::filesystem::path> printTo;   // print the window to this PDF file and quit
    std::optional<std::filesystem::path> recordTo;  // record the live values into this CSV from the start
    bool help = false;
    bool version = false;
    std::vector<std::string> errors; // one English sentence per bad argument
};

ProgramOptions ParseProgramOptions(std::vector<std::string> args);

// The usage text of --help.
std::string ProgramUsage();

} // namespace zavo
