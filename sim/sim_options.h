#pragma once
// The command line of zavo-sim: what unit to play, on which line speed, from which memory image, and
// where to put a fixed name for its pseudo-terminal.
#include <string>
#include <vector>

#include "sim/sim_config.h"

namespace zavo {

struct SimOptions {
    SimConfig unit;
    int baud = 0;              // 0: the unit's usual rate (UsualBaud)
    std::string imagePath;     // raw 192-byte parameter memory to start with
    std::string linkPath;      // a symlink to the pseudo-terminal is placed here
    std::string memoryOutPath; // the memory report is written here when the simulator ends
    bool help = false;
};

enum class SimOptionError {
    None,
    UnknownOption,
    MissingValue,
    BadNumber,
    BadBaud,
    BadLegacy,
    BadFault,
    RoleConflict,
    BadName,
};

struct SimOptionsResult {
    SimOptions options;
    SimOptionError error = SimOptionError::None;
    std::string argument; // the argument that was refused
};

// Parses the arguments after the program name.
SimOptionsResult ParseSimOptions(const std::vector<std::string>& args);
// Parses one fault ("drop:N", "ack", "bad-store:ADDR", "silent-after:N", "corrupt:N",
// "gone-after-restart") into `faults`.
bool ParseSimFault(const std::string& text, SimFaults& faults);

// The user's message for a refused command line, and the usage text.
std::string SimOptionErrorText(const SimOptionsResult& result);
std::string SimUsageText();

} // namespace zavo
