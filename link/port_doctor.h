#pragma once
// The serial-port doctor: for a port that exists but cannot be used, why, and what fixes it. It
// looks where the system keeps the answers: the device node's owner, group and mode; the user's
// groups, both this session's and the group database's (someone added to a group must log in again);
// /proc/<pid>/fd of the other processes (who holds the device) and their names; udev's record of the
// device (whether ModemManager is told to leave it alone); sysfs for the adapter's USB ids. Every
// place is a parameter, so tests point the doctor at a fake tree.
#include <functional>
#include <string>
#include <vector>

#include "link/serial_port.h"

namespace zavo {

enum class PortCause {
    Usable,         // nothing found in the way
    Vanished,       // the device node is gone: the adapter was unplugged
    NotInGroup,     // the device's group may use it, and this user is not in that group
    GroupNotActive, // the user was added to the group after this session began: log in again
    OwnerOnly,      // only the owner may use it: a udev rule must give it to a group
    NoAccess,       // refused although the mode bits allow it (ACLs, a security module)
    HeldByProcess,  // another program has it open
    ModemManager,   // ModemManager has it open, or probably probes it (busy, holder not visible)
    HeldUnseen,     // busy, and the holder cannot be seen (another user's process)
};

struct PortHolder {
    int pid = 0;
    std::string name; // /proc/<pid>/comm
};

struct PortDiagnosis {
    PortCause cause = PortCause::Usable;
    std::string device;              // the path as given
    std::string group;               // the device's group (NotInGroup, GroupNotActive)
    std::string owner;               // the device's owner (OwnerOnly)
    std::vector<PortHolder> holders; // other processes that have the device open
    bool modemManagerRunning = false;
    bool modemManagerIgnores = false; // udev tells ModemManager to leave this device alone
    std::string usbVendor;            // idVendor / idProduct of the USB adapter, for a udev rule
    std::string usbProduct;
};

// Who the user is: the ids this process runs with.
struct DoctorUser {
    unsigned uid = 0;
    std::string name;
    std::vector<unsigned> sessionGroups; // primary and supplementary groups of this process
};

// The account database: names of users and groups, and whether a group lists the user (as member or
// as the user's primary group) - which is what the next login will give the user.
struct AccountDatabase {
    std::function<std::string(unsigned uid)> userName;
    std::function<std::string(unsigned gid)> groupName;
    std::function<bool(unsigned gid, const std::string& user)> groupLists;
};

// Where the system keeps what the doctor reads.
struct DoctorPlaces {
    std::string proc = "/proc";
    std::string sysClassTty = "/sys/class/tty";
    std::string udevData = "/run/udev/data";
};

class PortDoctor {
  public:
    // The real system: this process's user and groups, /proc, /sys, udev's database.
    PortDoctor();
    PortDoctor(DoctorPlaces places, DoctorUser user, AccountDatabase accounts, int selfPid);

    // What stands in the way of the device at `path`. `failure` is what opening it said (None: not
    // tried; the doctor then judges from what it sees without opening the device).
    PortDiagnosis Diagnose(const std::string& path, OpenFailure failure = OpenFailure::None) const;

    // The processes other than this one that have the device open.
    std::vector<PortHolder> HoldersOf(const std::string& path) const;
    bool ModemManagerRunning() const;
    const DoctorUser& user() const { return user_; }
    const AccountDatabase& accounts() const { return accounts_; }

  private:
    DoctorPlaces places_;
    DoctorUser user_;
    AccountDatabase accounts_;
    int selfPid_;
};

// The line of a udev rule that gives the adapter to `group` (read and write for the group) and keeps
// ModemManager away from it; matched by the adapter's USB ids, or by the device name without them.
std::string UdevRuleFor(const PortDiagnosis& diagnosis, const std::string& group = "dialout");

} // namespace zavo
