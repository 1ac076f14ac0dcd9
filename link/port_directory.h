#pragma once
// Which COM number means which device. Linux devices get fixed numbers so that a saved choice means
// the same port next time:
//   COM1-32  = /dev/ttyS0-31   (only those backed by hardware)
//   COM33-64 = /dev/ttyUSB0-31
//   COM65-96 = /dev/ttyACM0-31
// Explicit "COMn=/path" entries add or override numbers, and virtual ports (the in-process simulated
// unit, in-memory lines of the tests) can be put on any number.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "link/serial_port.h"

namespace zavo {

inline constexpr int kMaxComNumber = 255;

// Parses "COM<n>=<path>" (n 1..255, path not empty); nullopt for anything else.
std::optional<std::pair<int, std::string>> ParsePortOverride(const std::string& text);
// Parses a list of such entries separated by ';', ',' or white space (the ZAVO_PORTS variable).
// Entries that do not parse are returned in `rejected` so the caller can name them.
std::vector<std::pair<int, std::string>> ParsePortOverrideList(const std::string& text,
                                                               std::vector<std::string>* rejected = nullptr);

// The COM number of a system device path such as /dev/ttyUSB3 (COM36); 0 when it has none.
int ComNumberForDevice(const std::string& deviceName);

class PortDirectory final : public PortProvider {
  public:
    using VirtualOpener = std::function<std::unique_ptr<SerialPort>(int baud, OpenFailure& failure)>;
    using SystemLister = std::function<bool(std::vector<PortInfo>&)>;

    // `sysClassTty` and `devDir` are where the system's serial devices are found (tests point them
    // at a fake tree).
    explicit PortDirectory(std::string sysClassTty = "/sys/class/tty", std::string devDir = "/dev");

    void AddOverride(int number, const std::string& path);
    void AddVirtual(int number, const std::string& name, VirtualOpener opener, std::string description = {});
    void RemoveVirtual(int number);
    // Replaces the system listing (tests: fixed lists, or a listing that fails).
    void SetSystemLister(SystemLister lister);
    // Leaves the system's devices out entirely (tests and demo-only runs).
    void SetSystemPortsEnabled(bool enabled);

    bool List(std::vector<PortInfo>& ports) override;
    std::unique_ptr<SerialPort> Open(int number, int baud, OpenFailure& failure) override;

    // The device path or virtual name behind a COM number, from the last listing or the overrides.
    std::string PathOf(int number);

  private:
    bool ListSystem(std::vector<PortInfo>& ports) const;

    struct Virtual {
        std::string name;
        std::string description;
        VirtualOpener opener;
    };

    std::mutex mutex_; // the UI thread lists while the link thread opens
    std::string sysClassTty_;
    std::string devDir_;
    bool systemEnabled_ = true;
    SystemLister lister_;
    std::map<int, std::string> overrides_;
    std::map<int, Virtual> virtuals_;
    std::map<int, std::string> lastPaths_;
};

} // namespace zavo
