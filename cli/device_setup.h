#pragma once
// Where a zavo-cli device command gets its port set-up from, in order, later ones winning: the settings
// file (its COM choice, its [Ports] entries, the last found port, the test mode and the verification
// log), the ZAVO_PORTS variable, and the command line (--port, --com, --demo, --trace). Worked out once
// so that the checks before connecting and the session see the same choice.
#include <string>
#include <vector>

#include "app/session.h"
#include "cli/global_options.h"

namespace zavo::cli {

// Who chose the port.
enum class ChoiceSource { Option, Settings, Default, Demo };

// A COMn=PATH entry with where it came from ("--port", "ZAVO_PORTS", "the settings file's [Ports]").
struct PortEntry {
    int number = 0;
    std::string path;
    std::string origin;
};

struct DeviceSetup {
    SessionOptions session;
    int foundPort = 0; // the settings' last found port, tried first by an automatic search
    ChoiceSource source = ChoiceSource::Default;
    std::vector<PortEntry> entries;    // every COMn=PATH entry, in the order they apply
    std::vector<std::string> warnings; // entries that were not understood
};

DeviceSetup ResolveDeviceSetup(const GlobalOptions& options);

} // namespace zavo::cli
