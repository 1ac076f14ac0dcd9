// zavo-cli doctor [--no-open]: the whole picture of the serial ports as this user sees them - who the
// user is and in which groups, whether ModemManager runs, and for every present port (and the port
// chosen with --com) whether it can be used, and if not, why and what fixes it. Each port is opened
// and closed once, as discovery would, unless --no-open.
// Exit 0 when every port can be used, 1 when one cannot or none is there, 2 bad usage or a chosen port
// that does not exist (told as every other command tells it, after the ports that are there).
#include <algorithm>
#include <ostream>

#include "app/port_advice.h"
#include "cli/cli_texts.h"
#include "cli/command_doctor.h"
#include "cli/device_runner.h"
#include "cli/file_command_support.h"
#include "cli/port_check.h"
#include "link/port_directory.h"
#include "link/port_doctor.h"
#include "link/posix_serial_port.h"
#include "settings/text_markup.h"

namespace zavo::cli {

namespace {

void PrintUser(const PortDoctor& doctor, std::ostream& out) {
    const DoctorUser& user = doctor.user();
    out << Tr(CliText::DoctorUser, {user.name, std::to_string(user.uid)});
    std::vector<unsigned> shown;
    for (unsigned gid : user.sessionGroups) {
        if (std::find(shown.begin(), shown.end(), gid) != shown.end()) continue;
        shown.push_back(gid);
        out << " " << doctor.accounts().groupName(gid);
    }
    out << "\n";
}

// Opens the port as discovery does and says how that went (None when it opened).
OpenFailure TryOpen(const std::string& path) {
    OpenFailure failure = OpenFailure::None;
    const auto port = PosixSerialPort::Open(path, 57600, failure);
    return port ? OpenFailure::None : failure;
}

} // namespace

int CommandDoctor(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
    bool open = true;
    for (const std::string& arg : args) {
        if (arg == "--no-open") {
            open = false;
            continue;
        }
        err << "zavo-cli doctor: "
            << Tr(CliText::Usage, {"zavo-cli [--port COMn=PATH]... [--com N] doctor [--no-open]"}) << "\n";
        return kExitUsage;
    }
    PortDirectory directory;
    for (const auto& [number, path] : options.ports) directory.AddOverride(number, path);
    std::vector<PortInfo> ports;
    if (!directory.List(ports)) err << "zavo-cli doctor: " << Tr(CliText::SystemListUnreadable) << "\n";

    const PortDoctor doctor;
    PrintUser(doctor, out);
    const bool modemManager = doctor.ModemManagerRunning();
    out << Tr(modemManager ? CliText::DoctorRunning : CliText::DoctorNotRunning) << "\n";

    int unusable = 0;
    auto report = [&](int number, const std::string& path, const std::string& description,
                      OpenFailure failure) {
        const PortDiagnosis d = doctor.Diagnose(path, failure);
        if (d.cause == PortCause::Usable && failure != OpenFailure::None) {
            ++unusable; // refused for a reason the doctor cannot see (line settings, a driver error)
            out << Tr(CliText::DoctorCannotOpen, {"COM" + std::to_string(number), path}) << "\n";
            return;
        }
        if (d.cause == PortCause::Usable) {
            out << Tr(CliText::DoctorUsable, {"COM" + std::to_string(number),
                                              path + (description.empty() ? "" : ", " + description)})
                << "\n";
            if (d.modemManagerRunning && !d.modemManagerIgnores && !d.usbVendor.empty())
                out << Tr(CliText::DoctorModemManagerNote) << "\n  " << UdevRuleFor(d) << "\n";
            return;
        }
        ++unusable;
        out << ExpandText(PortAdviceStatusText(number, d), CliLanguage()) << "\n";
        for (const std::string& line : PortAdviceFix(d, CliLanguage())) out << "  " << line << "\n";
    };

    bool chosenListed = false;
    for (const PortInfo& p : ports) {
        if (p.path.rfind('/', 0) != 0) continue;
        if (options.com && *options.com == p.number) chosenListed = true;
        report(p.number, p.path, p.description, open ? TryOpen(p.path) : OpenFailure::None);
    }
    std::string chosenMissing;
    if (options.com && *options.com > 0 && !chosenListed) {
        const std::optional<PortCheck> check = JudgeOptionsPortChoice(options);
        const std::string path = directory.PathOf(*options.com);
        if (check && !check->problem.empty())
            chosenMissing = check->problem;
        else if (path.empty())
            chosenMissing = Tr(CliText::DoctorNoSuchNumber, {"COM" + std::to_string(*options.com)});
        else
            report(*options.com, path, {}, OpenFailure::NoSuchPort);
    }
    if (ports.empty()) {
        out << Tr(CliText::DoctorNoPort) << "\n";
    }
    if (!chosenMissing.empty()) {
        err << "zavo-cli doctor: " << chosenMissing << "\n";
        return kExitNoUnit;
    }
    if (ports.empty()) return kExitFailure;
    return unusable == 0 ? kExitOk : kExitFailure;
}

} // namespace zavo::cli
