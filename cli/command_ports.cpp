// zavo-cli ports: one line per present port, "COM<n>\t<path>\t<description>".
#include <ostream>

#include "cli/device_commands.h"
#include "cli/file_command_support.h"
#include "link/com_data.h"
#include "link/port_directory.h"

namespace zavo::cli {

int CommandPorts(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
    if (!args.empty()) {
        err << "zavo-cli ports: usage: zavo-cli [--port COMn=PATH]... ports\n";
        return kExitUsage;
    }
    PortDirectory directory;
    for (const auto& [number, path] : options.ports) directory.AddOverride(number, path);
    std::vector<PortInfo> ports;
    if (!directory.List(ports)) err << "zavo-cli ports: the system's list of serial devices cannot be read\n";
    bool denied = false;
    for (const PortInfo& p : ports) {
        std::string description = p.description;
        if (p.permissionDenied) {
            description += description.empty() ? "no permission" : " (no permission)";
            denied = true;
        }
        out << "COM" << p.number << "\t" << p.path << "\t" << description << "\n";
    }
    if (denied)
        err << "zavo-cli ports: ports marked 'no permission' need your user in the dialout group:\n"
               "  sudo usermod -aG dialout $USER   (then log out and in again)\n";
    return kExitOk;
}

} // namespace zavo::cli
