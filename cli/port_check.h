#pragma once
// What can be told about the port choice before any port is opened: offline chosen, a chosen COM
// number that no device has, a COMn=PATH entry that names no device, no serial port at all for an
// automatic search. Each ends the command at once (exit 2) with the ports that are present.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/device_setup.h"
#include "cli/global_options.h"
#include "link/serial_port.h"

namespace zavo::cli {

struct PortCheck {
    std::string problem;               // why no unit can be reached; empty when the command may go on
    std::vector<std::string> warnings; // entries left out that the choice does not need
};

// Judges `setup` against the ports that are present (as PortDirectory lists them) and the entries
// whose path exists (`entryExists`, by index into setup.entries).
PortCheck JudgePortChoice(const DeviceSetup& setup, const std::vector<PortInfo>& present,
                          const std::vector<bool>& entryExists);

// "COM1 (ttyS0), COM33 (ttyUSB0 — CH340)", or "none".
std::string PresentPortsText(const std::vector<PortInfo>& present);

// Lists the ports (with every COMn=PATH entry of the options, the variable and the settings file) and
// judges the choice. Nullopt when the system's list of serial devices cannot be read.
std::optional<PortCheck> JudgeOptionsPortChoice(const GlobalOptions& options);

// Lists the ports and judges the choice; prints the warnings and the problem. The exit code (2) when the
// command must end, else -1.
int CheckPortChoice(const GlobalOptions& options, const char* command, std::ostream& err);

} // namespace zavo::cli
