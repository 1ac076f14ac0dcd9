/*
 * Explains why a serial device cannot be used and fills a PortDiagnosis with a cause, the
 * processes holding the device and related facts. Diagnose runs its checks in a fixed order:
 * existence through stat, the open failure the caller reports, file permissions against the user's
 * uid and session groups, and then holders, found by scanning process descriptor links and
 * /proc/locks, with ModemManager singled out. Places, user and account lookups are passed in so
 * tests can use fake trees; the default constructor takes the running process's identity and the
 * system account database. UdevRuleFor turns a diagnosis into a udev rule that grants a group
 * access and tells ModemManager to ignore the device.
 */
#include "link/port_doctor.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zavo {

namespace fs = std::filesystem;

namespace {

// Compared exactly with each process's comm file, both to see whether it runs and to pick it out
// among holders.
constexpr const char* kModemManager = "ModemManager";

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// Empty text counts as not numeric, so non-numeric folder names are skipped.
bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Calls `each(pid, folder)` for every process folder under `proc` but our own.
template <typename F> void ForEachProcess(const std::string& proc, int selfPid, F each) {
    std::error_code ec;
    // An iteration error ends the scan quietly, keeping what was found so far.
    for (fs::directory_iterator it(proc, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // More than nine digits is refused, so stoi cannot overflow.
        if (!AllDigits(name) || name.size() > 9) continue;
        const int pid = std::stoi(name);
        if (pid == selfPid) continue;
        each(pid, it->path());
    }
}

std::string RealUserName(unsigned uid) {
    // If the lookup fails or finds no entry, the numeric id is returned as text instead.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_name;
    return std::to_string(uid);
}

std::string RealGroupName(unsigned gid) {
    std::vector<char> buffer(65536);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->gr_name;
    return std::to_string(gid);
}

// True when the user's primary group is gid or the group's member list names the user. This is the
// account database's view, which can differ from the groups active in the session. The one buffer
// is reused for the group lookup because the passwd entry is no longer read.
bool RealGroupLists(unsigned gid, const std::string& user) {
    std::vector<char> buffer(65536);
    passwd pw{};
    passwd* foundUser = nullptr;
    if (::getpwnam_r(user.c_str(), &pw, buffer.data(), buffer.size(), &foundUser) == 0 && foundUser &&
        foundUser->pw_gid == gid)
        return true;
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return false;
    for (char** member = found->gr_mem; member && *member; ++member)
        if (user == *member) return true;
    return false;
}

DoctorUser RealUser() {
    DoctorUser user;
    user.uid = ::getuid();
    user.name = RealUserName(user.uid);
    // getgroups with zero returns the count, and the second call fills the list; a different count
    // on that call leaves the list empty. The effective gid is added as well, because getgroups
    // need not include it.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0 && ::getgroups(count, groups.data()) == count)
        for (gid_t g : groups) user.sessionGroups.push_back(g);
    user.sessionGroups.push_back(::getegid());
    return user;
}

// sysfs: "/sys/class/tty/ttyUSB0" for a device path (symbolic links followed: /dev/serial/by-id/...).
fs::path SysEntry(const std::string& sysClassTty, const std::string& path) {
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    // When the path cannot be resolved, its own file name is used, e.g. /dev/ttyUSB0 gives
    // sysClassTty/ttyUSB0.
    if (ec) real = path;
    return fs::path(sysClassTty) / real.filename();
}

// "188:0" from sysfs, or from the device number of a character device.
std::string MajorMinor(const fs::path& sysEntry, const struct stat& st) {
    // The sysfs dev file holds "major:minor"; without it, a character device falls back to its
    // rdev numbers, and anything else gives empty.
    std::string text = FirstLine(sysEntry / "dev");
    if (text.empty() && S_ISCHR(st.st_mode))
        text = std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev));
    return text;
}

// Looks for the exact property line in the udev database file named "c" plus major:minor; no
// numbers or no file means not ignored.
bool UdevIgnoresForModemManager(const std::string& udevData, const std::string& majorMinor) {
    if (majorMinor.empty()) return false;
    std::ifstream in(fs::path(udevData) / ("c" + majorMinor));
    std::string line;
    while (std::getline(in, line))
        if (line == "E:ID_MM_DEVICE_IGNORE=1") return true;
    return false;
}

// The USB ids of the adapter: the nearest parent of the tty's device that has them.
void UsbIds(const fs::path& sysEntry, PortDiagnosis& d) {
    std::error_code ec;
    fs::path dir = fs::canonical(sysEntry / "device", ec);
    if (ec) return;
    // Climbs at most six levels; the first directory with idVendor supplies both ids, and finding
    // none leaves them empty.
    for (int level = 0; level < 6 && !dir.empty() && dir != dir.root_path(); ++level) {
        if (fs::exists(dir / "idVendor", ec)) {
            d.usbVendor = FirstLine(dir / "idVendor");
            d.usbProduct = FirstLine(dir / "idProduct");
            return;
        }
        dir = dir.parent_path();
    }
}

// The processes holding a flock or POSIX lock on the file (dev, inode), from /proc/locks, where lines
// read "1: FLOCK  ADVISORY  WRITE 1234 00:05:3 0 EOF" (device numbers in hex, inode in decimal).
std::vector<int> LockHolders(const std::string& proc, const struct stat& st) {
    char key[64];
    // The key uses the /proc/locks form, zero-padded hex major and minor of the device holding the
    // file and its decimal inode, e.g. 00:05:3 for device 0,5 and inode 3.
    std::snprintf(key, sizeof key, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::vector<int> pids;
    std::ifstream in(fs::path(proc) / "locks");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, kind, mode, access, pid, file;
        // Lines with fewer than six fields are skipped; the fifth field is the pid and the sixth
        // the file key. A line with an extra "->" field shifts the columns, so its pid field is
        // not all digits and the line is skipped.
        if (!(fields >> id >> kind >> mode >> access >> pid >> file)) continue;
        if (file == key && AllDigits(pid) && pid.size() <= 9) pids.push_back(std::stoi(pid));
    }
    return pids;
}

// A pseudo-terminal's other end is held by whoever made it (zavo-sim, socat): no sign of a conflict.
bool PseudoTerminal(const std::string& path) {
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    // True only for a path that resolves under /dev/pts/; a path that cannot be resolved is not
    // counted as one.
    return !ec && real.string().rfind("/dev/pts/", 0) == 0;
}

bool Contains(const std::vector<unsigned>& list, unsigned value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Plain hexadecimal ids only: they go into a rule the user pastes.
bool HexId(const std::string& id) {
    // Exactly four hex digits, so no other sysfs text can break the quoting of the rule.
    return id.size() == 4 && std::all_of(id.begin(), id.end(),
                                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

} // namespace

// Delegates with default places, the running process's user and pid, and lookups backed by the
// system account database.
PortDoctor::PortDoctor()
    : PortDoctor(DoctorPlaces{}, RealUser(), AccountDatabase{RealUserName, RealGroupName, RealGroupLists},
                 static_cast<int>(::getpid())) {}

PortDoctor::PortDoctor(DoctorPlaces places, DoctorUser user, AccountDatabase accounts, int selfPid)
    : places_(std::move(places)), user_(std::move(user)), accounts_(std::move(accounts)), selfPid_(selfPid) {}

std::vector<PortHolder> PortDoctor::HoldersOf(const std::string& path) const {
    std::error_code ec;
    std::vector<std::string> targets{path};
    const fs::path real = fs::canonical(path, ec);
    // Both the given name and its resolved target are matched, since a process may hold the device
    // through either, e.g. a /dev/serial/by-id link or the /dev/ttyUSB0 it points to.
    if (!ec && real != path) targets.push_back(real.string());
    // A device removed while a program held it shows as "<path> (deleted)" there.
    for (std::size_t i = 0, n = targets.size(); i < n; ++i) targets.push_back(targets[i] + " (deleted)");
    std::vector<PortHolder> holders;
    ForEachProcess(places_.proc, selfPid_, [&](int pid, const fs::path& folder) {
        std::error_code fdError; // another user's process: its descriptors are not ours to see
        for (fs::directory_iterator it(folder / "fd", fdError), end; !fdError && it != end;
             it.increment(fdError)) {
            std::error_code linkError;
            const std::string target = fs::read_symlink(it->path(), linkError).string();
            // Each descriptor link is read and compared exactly with the targets; links that
            // cannot be read are passed over.
            if (linkError || std::find(targets.begin(), targets.end(), target) == targets.end()) continue;
            holders.push_back(PortHolder{pid, FirstLine(folder / "comm")});
            // Leaving the lambda after the first match records each process at most once.
            return;
        }
    });
    // Sorted by pid so that the order does not depend on directory iteration.
    std::sort(holders.begin(), holders.end(),
              [](const PortHolder& a, const PortHolder& b) { return a.pid < b.pid; });
    return holders;
}

bool PortDoctor::ModemManagerRunning() const {
    bool running = false;
    ForEachProcess(places_.proc, selfPid_, [&](int, const fs::path& folder) {
        // The scan still visits every process after a match; the flag only spares further reads of
        // comm files.
        if (!running && FirstLine(folder / "comm") == kModemManager) running = true;
    });
    return running;
}

PortDiagnosis PortDoctor::Diagnose(const std::string& path, OpenFailure failure) const {
    PortDiagnosis d;
    d.device = path;
    struct stat st {};
    // A failed stat ends the diagnosis: errors for a missing path give Vanished, and any other
    // error, such as EACCES on a parent directory, gives NoAccess.
    if (::stat(path.c_str(), &st) != 0) {
        // errno is saved first, because HoldersOf makes further system calls that can change it.
        const int error = errno;
        d.holders = HoldersOf(path); // who still holds the removed device (it keeps the name taken)
        d.cause = error == ENOENT || error == ENOTDIR || error == ENODEV ? PortCause::Vanished
                                                                         : PortCause::NoAccess;
        return d;
    }
    if (failure == OpenFailure::NoSuchPort) {
        d.cause = PortCause::Vanished; // the node is there, the hardware behind it is not
        return d;
    }
    // From here on the device exists, so USB ids and the ModemManager facts are gathered for every
    // later cause.
    const fs::path sysEntry = SysEntry(places_.sysClassTty, path);
    UsbIds(sysEntry, d);
    d.modemManagerRunning = ModemManagerRunning();
    d.modemManagerIgnores = UdevIgnoresForModemManager(places_.udevData, MajorMinor(sysEntry, st));

    const unsigned mode = st.st_mode;
    const bool inGroup = Contains(user_.sessionGroups, st.st_gid);
    // Root always may; the owner is judged by the owner bits only, anyone else by the group bits
    // when the file's group is active in the session, or else by the other bits. E.g. mode 0660
    // with a group the session lacks gives false.
    const bool mayUse =
        user_.uid == 0 || (user_.uid == st.st_uid ? (mode & 0600) == 0600
                                                  : (inGroup && (mode & 060) == 060) || (mode & 06) == 06);
    if (!mayUse) {
        // Group read and write set means the group would grant access: GroupNotActive when the
        // account database lists the user but the session lacks the group, NotInGroup otherwise.
        // Without those bits only the owner can use the device.
        if ((mode & 060) == 060) {
            d.group = accounts_.groupName(st.st_gid);
            d.cause = accounts_.groupLists(st.st_gid, user_.name) && !inGroup ? PortCause::GroupNotActive
                                                                              : PortCause::NotInGroup;
        } else {
            d.owner = accounts_.userName(st.st_uid);
            d.cause = PortCause::OwnerOnly;
        }
        return d;
    }
    // The permissions allow use, yet the open was refused, so NoAccess is given without looking
    // for holders.
    if (failure == OpenFailure::PermissionDenied) {
        d.cause = PortCause::NoAccess;
        return d;
    }
    d.holders = HoldersOf(path);
    // Whoever holds a lock on the device comes first: that is the one that keeps us out.
    const std::vector<int> lockers = LockHolders(places_.proc, st);
    // stable_partition moves lock holders to the front while keeping pid order within each part.
    std::stable_partition(d.holders.begin(), d.holders.end(), [&](const PortHolder& h) {
        return std::find(lockers.begin(), lockers.end(), h.pid) != lockers.end();
    });
    if (PseudoTerminal(path)) {
        if (failure == OpenFailure::None) return d; // opened fine, or not tried: nothing in the way
        // Only the lock holders keep us out; the rest is the other end's own program.
        if (!lockers.empty())
            std::erase_if(d.holders, [&](const PortHolder& h) {
                return std::find(lockers.begin(), lockers.end(), h.pid) == lockers.end();
            });
    }
    // Cause precedence: ModemManager among the holders, then any other holder, then for a Busy
    // failure with no visible holder a running ModemManager that udev does not tell to ignore the
    // device, and otherwise HeldUnseen. Other failures with no holder set no cause here.
    const bool modemManagerHolds = std::any_of(d.holders.begin(), d.holders.end(),
                                               [](const PortHolder& h) { return h.name == kModemManager; });
    if (modemManagerHolds)
        d.cause = PortCause::ModemManager;
    else if (!d.holders.empty())
        d.cause = PortCause::HeldByProcess;
    else if (failure == OpenFailure::Busy)
        d.cause =
            d.modemManagerRunning && !d.modemManagerIgnores ? PortCause::ModemManager : PortCause::HeldUnseen;
    return d;
}

std::string UdevRuleFor(const PortDiagnosis& d, const std::string& group) {
    std::string match;
    // Matches by USB vendor and product id when both are valid; otherwise by kernel name, falling
    // back to ttyUSB* when the name holds characters that could break the quoted rule.
    if (HexId(d.usbVendor) && HexId(d.usbProduct))
        match = "ATTRS{idVendor}==\"" + d.usbVendor + "\", ATTRS{idProduct}==\"" + d.usbProduct + "\"";
    else {
        std::string name = fs::path(d.device).filename().string();
        const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
        match = "KERNEL==\"" + (plain ? name : std::string("ttyUSB*")) + "\"";
    }
    // E.g. /dev/ttyUSB0 without ids and group dialout gives SUBSYSTEM=="tty", KERNEL=="ttyUSB0",
    // GROUP="dialout", MODE="0660", ENV{ID_MM_DEVICE_IGNORE}="1", the same property
    // UdevIgnoresForModemManager looks for.
    return "SUBSYSTEM==\"tty\", " + match + ", GROUP=\"" + group +
           "\", MODE=\"0660\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"";
}

} // namespace zavo
