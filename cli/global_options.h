#pragma once
// The options every device command of zavo-cli understands, wherever they stand on the line:
//   --config-dir DIR     settings, verification log and the other per-user files go to DIR
//   --port COMn=PATH     give a device a COM number (repeatable)
//   --com auto|offline|N the port choice (default: the settings file's choice, else auto)
//   --trace FILE         write the protocol trace to FILE
//   --demo               talk to the built-in simulated unit
//   --quiet, -q          only results and errors
//   --verbose            every change of a status line
//   --language en|de|cs  the language of messages (default: the settings file's, else the desktop's)
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_texts.h"

namespace zavo::cli {

// How much of the session's status a device command writes to stderr.
enum class Verbosity {
    Quiet,   // nothing but results and errors
    Normal,  // the connection, the result of the command and errors
    Verbose, // every change of every status line
};

struct GlobalOptions {
    std::optional<std::filesystem::path> configDir;
    std::vector<std::pair<int, std::string>> ports;
    std::optional<int> com; // -2 offline, -1 auto, n
    std::string trace;
    bool demo = false;
    Verbosity verbosity = Verbosity::Normal;
    std::optional<int> language; // --language: a language index
    bool progress = false;       // stderr is a terminal: a spinner and the elapsed time while waiting
    // A usage error (the first one), said once the language is known.
    struct Error {
        CliText text;
        std::string detail; // the {1} of the text
    };
    std::optional<Error> error;
};

// Takes the global options out of `args` and returns them; the rest stays in `args` in order.
GlobalOptions ExtractGlobalOptions(std::vector<std::string>& args);

// "auto", "offline", "N" or "COMN" (1..255); nullopt for anything else.
std::optional<int> ParseComChoice(const std::string& text);

} // namespace zavo::cli
