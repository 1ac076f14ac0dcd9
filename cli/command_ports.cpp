// zavo-cli ports: one line per present port, "COM<n>\t<path>\t<description>", the description followed
// by why the port cannot be used when the serial-port doctor sees something in the way; what fixes it
// goes to stderr.
#include <ostream>

#include "app/port_advice.h"
#include "cli/cli_texts.h"
#include "cli/device_commands.h"
#include "cli/file_command_support.h"
#include "link/com_data.h"
#include "link/port_directory.h"
#include "link/port_doctor.h"
#include "settings/text_markup.h"

namespace zavo::cli {

int CommandPorts(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
    if (!args.empty()) {
        err << "zavo-cli ports: " << Tr(CliText::Usage, {"zavo-cli [--port COMn=PATH]... ports"}) << "\n";
        return kExitUsage;
    }
    PortDirectory directory;
    for (const auto& [number, path] : options.ports) directory.AddOverride(number, path);
    std::vector<PortInfo> ports;
    if (!directory.List(ports)) err << "zavo-cli ports: " << Tr(CliText::SystemListUnreadable) << "\n";
    const PortDoctor doctor;
    std::vector<std::pair<int, PortDiagnosis>> problems;
    for (const PortInfo& p : ports) {
        std::string description = p.description;
        // Judged without opening the device: permissions and who holds it.
        const PortDiagnosis diagnosis = p.path.rfind('/', 0) == 0 ? doctor.Diagnose(p.path) : PortDiagnosis{};
        const std::string mark = ExpandText(PortAdviceMark(diagnosis), CliLanguage());
        if (!mark.empty()) {
            description += description.empty() ? mark : " (" + mark + ")";
            problems.emplace_back(p.number, diagnosis);
        }
        out << "COM" << p.number << "\t" << p.path << "\t" << description << "\n";
    }
    for (const auto& [number, diagnosis] : problems) {
        err << "zavo-cli ports: " << ExpandText(PortAdviceStatusText(number, diagnosis), CliLanguage())
            << "\n";
        for (const std::string& line : PortAdviceFix(diagnosis, CliLanguage())) err << "  " << line << "\n";
    }
    if (!problems.empty()) err << "zavo-cli ports: " << Tr(CliText::DoctorTellsMore) << "\n";
    return kExitOk;
}

} // namespace zavo::cli
