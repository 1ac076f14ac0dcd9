// The serial-port doctor against a fake /proc, /sys and udev tree, and against a real pseudo-terminal
// held by another process.
#include "link/port_doctor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "link/posix_serial_port.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;

// A machine in a folder: dev/ttyUSB0 (a plain file standing in for the device node), proc/<pid>/ with
// fd links and comm, sys/class/tty/ttyUSB0 with its USB parent, udev's data folder.
class FakeMachine {
  public:
    // Builds the machine in a fresh folder from mkdtemp. Owner and group are read back from the
    // created device file, so they are this test process's own ids, and the checked user's id is
    // later derived from the owner.
    FakeMachine() {
        char pattern[] = "/tmp/zavo-doctor-XXXXXX";
        root_ = ::mkdtemp(pattern);
        fs::create_directories(root_ / "dev");
        fs::create_directories(root_ / "proc");
        fs::create_directories(root_ / "udev");
        std::ofstream(device()) << "";
        const fs::path usb = root_ / "sys/devices/usb1/1-1";
        fs::create_directories(usb / "1-1:1.0/ttyUSB0");
        std::ofstream(usb / "idVendor") << "0403\n";
        std::ofstream(usb / "idProduct") << "6001\n";
        const fs::path tty = root_ / "sys/class/tty/ttyUSB0";
        fs::create_directories(tty);
        // The tty's device link points at a folder under the USB interface, two levels below the
        // folder holding idVendor and idProduct.
        fs::create_directory_symlink(usb / "1-1:1.0/ttyUSB0", tty / "device");
        // The dev file gives major 188, minor 0, which matches the udev data file name c188:0
        // written below.
        std::ofstream(tty / "dev") << "188:0\n";
        struct stat st {};
        ::stat(device().c_str(), &st);
        owner_ = st.st_uid;
        group_ = st.st_gid;
    }
    ~FakeMachine() { fs::remove_all(root_); }

    std::string device() const { return (root_ / "dev/ttyUSB0").string(); }
    // Sets the device file's permission bits; for example, 0660 grants read and write to owner and
    // group only.
    void Mode(unsigned mode) { fs::permissions(device(), static_cast<fs::perms>(mode)); }
    // A process `pid` named `name`, holding `target` open when it is not empty.
    void Process(int pid, const std::string& name, const std::string& target) {
        const fs::path folder = root_ / "proc" / std::to_string(pid);
        fs::create_directories(folder / "fd");
        std::ofstream(folder / "comm") << name << "\n";
        // A held descriptor is a symlink named fd/3 that points at the target path. An empty
        // target gives a process that holds nothing.
        if (!target.empty()) fs::create_symlink(target, folder / "fd" / "3");
    }
    // Appends a /proc/locks line that names `pid` as holding a write flock on the device. The file
    // is given by its filesystem's major and minor numbers in hex and by its inode.
    void Lock(int pid) {
        struct stat st {};
        ::stat(device().c_str(), &st);
        char line[128];
        std::snprintf(line, sizeof line, "1: FLOCK  ADVISORY  WRITE %d %02x:%02x:%llu 0 EOF\n", pid,
                      major(st.st_dev), minor(st.st_dev), static_cast<unsigned long long>(st.st_ino));
        std::ofstream(root_ / "proc/locks", std::ios::app) << line;
    }
    void IgnoredByModemManager() {
        // The udev data marks the device to be ignored by ModemManager.
        std::ofstream(root_ / "udev/c188:0") << "E:ID_VENDOR=FTDI\nE:ID_MM_DEVICE_IGNORE=1\n";
    }

    // A doctor for user "alice" (not the device's owner, not root), in `sessionGroups`; the group
    // database lists alice in the device's group when `listed`.
    PortDoctor Doctor(std::vector<unsigned> sessionGroups, bool listed, int selfPid = 1) const {
        // The doctor reads processes, tty folders and udev data from this machine's folders
        // instead of the system's.
        DoctorPlaces places{(root_ / "proc").string(), (root_ / "sys/class/tty").string(),
                            (root_ / "udev").string()};
        const unsigned deviceGroup = group_;
        // Three lookups: user names, where uid 0 is root; group names, where the device's group
        // shows as dialout and others as their number; and group membership, which is true only
        // for alice in the device's group when `listed` is set.
        AccountDatabase accounts{
            [](unsigned uid) { return uid == 0 ? std::string("root") : "user" + std::to_string(uid); },
            [deviceGroup](unsigned gid) {
                return gid == deviceGroup ? std::string("dialout") : std::to_string(gid);
            },
            [deviceGroup, listed](unsigned gid, const std::string& user) {
                return listed && gid == deviceGroup && user == "alice";
            }};
        // alice's uid is the owner's plus 1000, so she is never the device's owner. selfPid names
        // the doctor's own process.
        return PortDoctor(places, DoctorUser{owner_ + 1000, "alice", std::move(sessionGroups)}, accounts,
                          selfPid);
    }
    unsigned group() const { return group_; }
    fs::path root() const { return root_; }

  private:
    fs::path root_;
    unsigned owner_ = 0;
    unsigned group_ = 0;
};

// Each case sets the mode, session groups, database listing, processes and udev flag, then checks
// the cause picked for the given open failure. For example, listed in the database but not in the
// session groups, with a permission failure, gives GroupNotActive; in neither gives NotInGroup.
// ModemManager at even pid 812 holds the device and is named. At odd pid 811 it holds nothing, yet
// a busy open is still put down to it unless udev tells it to keep away, which gives HeldUnseen.
TEST(PortDoctor, TellsWhyAPortCannotBeUsed) {
    struct Case {
        const char* what;
        unsigned mode;
        bool inSessionGroup;
        bool listedInDatabase;
        std::vector<std::pair<int, std::string>> processes; // pid, name; even pids hold the device
        bool ignoredByModemManager;
        OpenFailure failure;
        PortCause cause;
        const char* firstHolder; // nullptr: none expected
    };
    const Case cases[] = {
        {"group may, user not in it",
         0660,
         false,
         false,
         {},
         false,
         OpenFailure::None,
         PortCause::NotInGroup,
         nullptr},
        {"added to the group, not logged in again",
         0660,
         false,
         true,
         {},
         false,
         OpenFailure::PermissionDenied,
         PortCause::GroupNotActive,
         nullptr},
        {"in the group", 0660, true, true, {}, false, OpenFailure::None, PortCause::Usable, nullptr},
        {"only the owner", 0600, true, true, {}, false, OpenFailure::None, PortCause::OwnerOnly, nullptr},
        {"mode allows, system refuses",
         0666,
         false,
         false,
         {},
         false,
         OpenFailure::PermissionDenied,
         PortCause::NoAccess,
         nullptr},
        {"held by a terminal program",
         0660,
         true,
         false,
         {{4242, "minicom"}, {7, "bash"}},
         false,
         OpenFailure::Busy,
         PortCause::HeldByProcess,
         "minicom"},
        {"held without our open failing",
         0660,
         true,
         false,
         {{4242, "minicom"}},
         false,
         OpenFailure::None,
         PortCause::HeldByProcess,
         "minicom"},
        {"ModemManager holds it",
         0660,
         true,
         false,
         {{812, "ModemManager"}},
         false,
         OpenFailure::Busy,
         PortCause::ModemManager,
         "ModemManager"},
        {"busy, ModemManager runs unseen",
         0660,
         true,
         false,
         {{811, "ModemManager"}},
         false,
         OpenFailure::Busy,
         PortCause::ModemManager,
         nullptr},
        {"busy, ModemManager told to keep away",
         0660,
         true,
         false,
         {{811, "ModemManager"}},
         true,
         OpenFailure::Busy,
         PortCause::HeldUnseen,
         nullptr},
        {"busy, nobody visible",
         0660,
         true,
         false,
         {{9, "sshd"}},
         false,
         OpenFailure::Busy,
         PortCause::HeldUnseen,
         nullptr},
        {"hardware behind the node gone",
         0660,
         true,
         false,
         {},
         false,
         OpenFailure::NoSuchPort,
         PortCause::Vanished,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh machine, so processes, modes and udev files never carry over.
        FakeMachine machine;
        machine.Mode(c.mode);
        for (const auto& [pid, name] : c.processes)
            machine.Process(pid, name, pid % 2 == 0 ? machine.device() : "");
        if (c.ignoredByModemManager) machine.IgnoredByModemManager();
        const std::vector<unsigned> groups =
            c.inSessionGroup ? std::vector<unsigned>{machine.group()} : std::vector<unsigned>{};
        const PortDiagnosis d =
            machine.Doctor(groups, c.listedInDatabase).Diagnose(machine.device(), c.failure);
        EXPECT_EQ(d.cause, c.cause);
        if (c.firstHolder) {
            ASSERT_FALSE(d.holders.empty());
            EXPECT_EQ(d.holders.front().name, c.firstHolder);
        }
        // For the two group causes, the group is named from the fake database.
        if (c.cause == PortCause::NotInGroup || c.cause == PortCause::GroupNotActive) {
            EXPECT_EQ(d.group, "dialout");
        }
        if (c.cause == PortCause::OwnerOnly) {
            EXPECT_FALSE(d.owner.empty());
        }
        // The USB ids come from the tty's parent folders; they are not checked for a vanished
        // device.
        if (c.cause != PortCause::Vanished) {
            EXPECT_EQ(d.usbVendor, "0403");
            EXPECT_EQ(d.usbProduct, "6001");
        }
    }
}

// ttyUSB1 is never created. A process whose fd link ends in " (deleted)" still counts as holding
// it, while the process holding ttyUSB0 is not listed, leaving exactly one holder.
TEST(PortDoctor, AnUnpluggedDeviceIsGoneAndWhoStillHoldsItIsNamed) {
    FakeMachine machine;
    const std::string gone = (machine.root() / "dev/ttyUSB1").string();
    machine.Process(4242, "minicom", gone + " (deleted)");
    machine.Process(4244, "cat", machine.device());
    // Diagnose is called here without an open failure.
    const PortDiagnosis d = machine.Doctor({machine.group()}, false).Diagnose(gone);
    EXPECT_EQ(d.cause, PortCause::Vanished);
    ASSERT_EQ(d.holders.size(), 1u);
    EXPECT_EQ(d.holders[0].pid, 4242);
}

// pid 300 is given as the doctor's own and is left out. The flock holder from /proc/locks is
// listed before the plain reader.
TEST(PortDoctor, TheLockHolderComesFirstAndThisProcessIsNoHolder) {
    FakeMachine machine;
    machine.Mode(0660);
    machine.Process(100, "reader", machine.device());
    machine.Process(200, "locker", machine.device());
    machine.Process(300, "zavo", machine.device());
    machine.Lock(200);
    const PortDiagnosis d =
        machine.Doctor({machine.group()}, false, 300).Diagnose(machine.device(), OpenFailure::Busy);
    ASSERT_EQ(d.holders.size(), 2u);
    EXPECT_EQ(d.holders[0].name, "locker");
    EXPECT_EQ(d.holders[1].name, "reader");
}

// With both USB ids, the rule matches the adapter by idVendor and idProduct. With a quote in the
// vendor, it matches the kernel name ttyUSB3 taken from the device path and uses the given group
// instead of dialout. With a quote in the device name, it matches ttyUSB* instead.
TEST(PortDoctor, UdevRuleMatchesTheAdapterOrItsName) {
    PortDiagnosis d;
    d.device = "/dev/ttyUSB3";
    d.usbVendor = "10c4";
    d.usbProduct = "ea60";
    EXPECT_EQ(UdevRuleFor(d), "SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"10c4\", ATTRS{idProduct}==\"ea60\", "
                              "GROUP=\"dialout\", MODE=\"0660\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"");
    d.usbVendor = "10c4\", RUN+=\"x"; // read from a device's own files: never pasted into a rule
    EXPECT_EQ(UdevRuleFor(d, "uucp"),
              "SUBSYSTEM==\"tty\", KERNEL==\"ttyUSB3\", GROUP=\"uucp\", MODE=\"0660\", "
              "ENV{ID_MM_DEVICE_IGNORE}=\"1\"");
    d.device = "/tmp/odd\"name";
    EXPECT_NE(UdevRuleFor(d).find("KERNEL==\"ttyUSB*\""), std::string::npos);
}

// A real pseudo-terminal whose slave another process holds locked, as a terminal program would.
TEST(PortDoctor, NamesTheRealProcessThatHoldsAPseudoTerminal) {
    // A pseudo-terminal pair stands in for a serial device, and a forked child opens the slave and
    // holds an exclusive flock on it.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);
    int ready[2];
    // The pipe makes the parent wait until the child holds the lock, so the diagnosis never runs
    // before the hold exists.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls between fork and _exit.
        ::prctl(PR_SET_NAME, "zavo-holder", 0, 0, 0);
        const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        // The child reports 'y' only if both the open and the non-blocking exclusive lock
        // succeeded.
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    OpenFailure failure = OpenFailure::None;
    // While the child holds the slave, opening it fails and reports Busy.
    EXPECT_EQ(PosixSerialPort::Open(slave, 57600, failure), nullptr);
    EXPECT_EQ(failure, OpenFailure::Busy);
    // A default-constructed doctor must find the actual child, with its pid and the name set
    // above.
    const PortDoctor doctor;
    const PortDiagnosis held = doctor.Diagnose(slave, failure);
    EXPECT_EQ(held.cause, PortCause::HeldByProcess);
    ASSERT_EQ(held.holders.size(), 1u);
    EXPECT_EQ(held.holders[0].pid, child);
    EXPECT_EQ(held.holders[0].name, "zavo-holder");

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child was killed and reaped, which releases its descriptor and lock. The open now
    // succeeds and the port is diagnosed as usable.
    failure = OpenFailure::None;
    const auto port = PosixSerialPort::Open(slave, 57600, failure);
    EXPECT_NE(port, nullptr);
    EXPECT_EQ(doctor.Diagnose(slave, failure).cause, PortCause::Usable);
    ::close(ready[0]);
    ::close(ready[1]);
    ::close(master);
}

} // namespace
} // namespace zavo
