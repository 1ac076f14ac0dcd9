/*
 * Decides before any port is opened whether the chosen COM number can be reached and, if not, why.
 * CheckPortChoice calls JudgeOptionsPortChoice, which resolves the device setup from the options
 * and registers each COMn=PATH entry as an override in a PortDirectory. It also records whether
 * each entry's path exists, lists the present ports and adds the simulated unit in demo mode.
 * JudgePortChoice then turns all this into warnings and at most one problem, and a problem ends
 * the command with kExitNoUnit.
 */
#include "cli/port_check.h"

#include <filesystem>
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/device_runner.h"
#include "link/port_directory.h"
#include "settings/app_settings.h"

namespace zavo::cli {

namespace {

std::string ComName(int number) {
    return "COM" + std::to_string(number);
}

std::string EntryText(const PortEntry& e) {
    return e.origin + " " + ComName(e.number) + "=" + e.path;
}

bool IsPresent(const std::vector<PortInfo>& present, int number) {
    for (const PortInfo& p : present)
        if (p.number == number) return true;
    return false;
}

} // namespace

std::string PresentPortsText(const std::vector<PortInfo>& present) {
    if (present.empty()) return Tr(CliText::PortsNone);
    std::string text;
    for (const PortInfo& p : present) {
        if (!text.empty()) text += ", ";
        // Device paths are named as the system names them ("ttyUSB0", "pts/3").
        std::string device = p.path.rfind("/dev/", 0) == 0 ? p.path.substr(5) : p.path;
        if (!p.description.empty()) device += " \u2014 " + p.description;
        text += ComName(p.number) + " (" + device + ")";
    }
    return text;
}

PortCheck JudgePortChoice(const DeviceSetup& setup, const std::vector<PortInfo>& present,
                          const std::vector<bool>& entryExists) {
    PortCheck check;
    // With no explicit selection, demo mode picks the demo number and otherwise the automatic
    // search.
    const int selection =
        setup.session.selection.value_or(setup.session.demo ? kDemoComNumber : kComPortAuto);
    if (selection == kComPortOffline) {
        check.problem = Tr(setup.source == ChoiceSource::Settings ? CliText::PortsOfflineBySettings
                                                                  : CliText::PortsOfflineByOption);
        return check;
    }
    // The entry that decides a number is the last one for it.
    for (std::size_t i = 0; i < setup.entries.size(); ++i) {
        const PortEntry& e = setup.entries[i];
        bool last = true;
        for (std::size_t k = i + 1; k < setup.entries.size(); ++k)
            if (setup.entries[k].number == e.number) last = false;
        // Earlier entries for a number are skipped, so with COM5=/a then COM5=/b only /b is
        // judged; an index past entryExists counts as a missing path.
        if (!last || (i < entryExists.size() && entryExists[i])) continue;
        // A missing entry ends the command only when it is the selected number; any other one just
        // warns.
        if (e.number == selection) {
            check.problem =
                Tr(CliText::PortNoSuchEntry, {ComName(e.number), EntryText(e), PresentPortsText(present)});
            return check;
        }
        check.warnings.push_back(Tr(CliText::PortEntryLeftOut, {EntryText(e), ComName(e.number)}));
    }
    // A positive selection must appear among the present ports, while the automatic search only
    // needs at least one port.
    if (selection > 0 && !IsPresent(present, selection)) {
        check.problem = Tr(CliText::PortNoSuch, {ComName(selection), PresentPortsText(present)});
    } else if (selection == kComPortAuto && present.empty()) {
        check.problem = Tr(CliText::PortsNonePresent);
    }
    return check;
}

std::optional<PortCheck> JudgeOptionsPortChoice(const GlobalOptions& options) {
    const DeviceSetup setup = ResolveDeviceSetup(options);
    PortDirectory directory;
    std::vector<bool> exists;
    for (const PortEntry& e : setup.entries) {
        directory.AddOverride(e.number, e.path);
        std::error_code ec;
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        exists.push_back(std::filesystem::exists(e.path, ec));
    }
    std::vector<PortInfo> present;
    if (!directory.List(present)) return std::nullopt;
    if (setup.session.demo)
        present.push_back(PortInfo{kDemoComNumber, "demo", Tr(CliText::SimulatedUnit), false});
    return JudgePortChoice(setup, present, exists);
}

int CheckPortChoice(const GlobalOptions& options, const char* command, std::ostream& err) {
    // Without the system's list nothing can be told for certain: the session tries on its own.
    const std::optional<PortCheck> check = JudgeOptionsPortChoice(options);
    // -1 lets the command go on and try the port itself.
    if (!check) return -1;
    // Warnings are printed even when the command then continues.
    for (const std::string& w : check->warnings) err << "zavo-cli " << command << ": " << w << "\n";
    if (check->problem.empty()) return -1;
    err << "zavo-cli " << command << ": " << check->problem << "\n";
    return kExitNoUnit;
}

} // namespace zavo::cli
