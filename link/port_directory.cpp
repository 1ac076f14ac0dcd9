/*
 * Maps COM numbers to serial device paths and opens them. A listing merges three sources by
 * number, each replacing the one before: the system scan (or a replacement lister), then explicit
 * overrides, then virtual ports. The merged paths are remembered for PathOf. Open tries a virtual
 * port's opener first, then resolves a path and opens it as a POSIX serial port. One mutex guards
 * every setting, because listing and opening run on different threads.
 */
#include "link/port_directory.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "link/posix_serial_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

namespace zavo {

namespace fs = std::filesystem;

namespace {

// A device name prefix and the COM number its index 0 maps to; index n maps to firstCom + n.
struct DeviceFamily {
    const char* prefix;
    int firstCom;
};
// Each family owns 32 COM numbers.
constexpr DeviceFamily kFamilies[] = {{"ttyS", 1}, {"ttyUSB", 33}, {"ttyACM", 65}};
constexpr int kFamilySize = 32;

// Accepts one to three ASCII digits only, so signs, spaces and values above 999 are refused before
// from_chars runs; e.g. "12" gives 12, while "1a" and "1234" fail.
bool ParseDecimal(std::string_view text, int& value) {
    if (text.empty() || text.size() > 3) return false;
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc();
}

// Strips trailing white space such as the newline; an unreadable file gives an empty string.
std::string ReadFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// Product name of a USB serial adapter: the nearest parent of the tty's device with a "product" file.
std::string UsbProduct(const fs::path& ttyEntry) {
    std::error_code ec;
    fs::path dir = fs::canonical(ttyEntry / "device", ec);
    if (ec) return {};
    // Walks up at most five directories from the resolved device and stops at the root; no product
    // file within reach gives an empty description.
    for (int level = 0; level < 5 && !dir.empty() && dir != dir.root_path(); ++level) {
        if (fs::exists(dir / "product", ec)) return ReadFirstLine(dir / "product");
        dir = dir.parent_path();
    }
    return {};
}

// 8250 ports are listed whether or not a UART is behind them; ask the driver which ones are real.
bool SerialHardwarePresent(const fs::path& ttyEntry, const std::string& devPath) {
    std::error_code ec;
    const fs::path driver = fs::canonical(ttyEntry / "device" / "driver", ec);
    if (ec) return false; // no device at all: a virtual console or similar
    // Only serial8250 entries need a closer look; any other driver counts as real hardware.
    if (driver.filename() != "serial8250") return true;
    // Opened non-blocking and without becoming the controlling terminal, only to ask the driver
    // for the port type; a port that cannot be opened counts as absent.
    const int fd = ::open(devPath.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct info{};
    const bool real = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return real;
}

// True only when access fails with EACCES, so a missing device or any other error is not reported
// as a permission problem.
bool PermissionDenied(const std::string& path) {
    return ::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES;
}

} // namespace

std::optional<std::pair<int, std::string>> ParsePortOverride(const std::string& text) {
    const auto eq = text.find('=');
    // eq < 4 rejects any name shorter than "COM" plus one digit before the closer check.
    if (eq == std::string::npos || eq < 4) return std::nullopt;
    const std::string name = text.substr(0, eq);
    if (!(name.size() >= 4 && (name[0] == 'C' || name[0] == 'c') && (name[1] == 'O' || name[1] == 'o') &&
          (name[2] == 'M' || name[2] == 'm')))
        return std::nullopt;
    int number = 0;
    // The number goes through ParseDecimal, so "COM007=/dev/x" gives 7, while "COM0", "COM256" and
    // "COM+1" fail.
    if (!ParseDecimal(std::string_view(name).substr(3), number) || number < 1 || number > kMaxComNumber)
        return std::nullopt;
    std::string path = text.substr(eq + 1);
    if (path.empty()) return std::nullopt;
    return std::make_pair(number, path);
}

std::vector<std::pair<int, std::string>> ParsePortOverrideList(const std::string& text,
                                                               std::vector<std::string>* rejected) {
    std::vector<std::pair<int, std::string>> entries;
    std::string token;
    // Each finished token is parsed on its own; separators in a row leave empty tokens, which are
    // dropped.
    auto flush = [&] {
        if (token.empty()) return;
        if (auto entry = ParsePortOverride(token))
            entries.push_back(*entry);
        else if (rejected)
            rejected->push_back(token);
        token.clear();
    };
    // Example: "COM3=/dev/a; bad,COM4=/dev/b" gives (3, /dev/a) and (4, /dev/b) and rejects "bad".
    // A path therefore cannot hold a separator or white space.
    for (char ch : text) {
        if (ch == ';' || ch == ',' || std::isspace(static_cast<unsigned char>(ch)))
            flush();
        else
            token.push_back(ch);
    }
    flush();
    return entries;
}

int ComNumberForDevice(const std::string& deviceName) {
    const std::string name = fs::path(deviceName).filename().string();
    for (const auto& family : kFamilies) {
        const std::string_view prefix(family.prefix);
        // The name must be longer than the prefix and start with it, and the rest must be one to
        // three digits below 32; e.g. ttyUSB3 gives 33 + 3 = 36, while ttyACM40 matches no family
        // and gives 0.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        int index = 0;
        if (!ParseDecimal(std::string_view(name).substr(prefix.size()), index)) continue;
        if (index < kFamilySize) return family.firstCom + index;
    }
    return 0;
}

PortDirectory::PortDirectory(std::string sysClassTty, std::string devDir)
    : sysClassTty_(std::move(sysClassTty)), devDir_(std::move(devDir)) {}

void PortDirectory::AddOverride(int number, const std::string& path) {
    std::lock_guard lock(mutex_);
    // Numbers outside 1..kMaxComNumber are ignored; a repeated number replaces the earlier path.
    if (number >= 1 && number <= kMaxComNumber) overrides_[number] = path;
}

void PortDirectory::AddVirtual(int number, const std::string& name, VirtualOpener opener,
                               std::string description) {
    std::lock_guard lock(mutex_);
    if (number >= 1 && number <= kMaxComNumber)
        virtuals_[number] = Virtual{name, std::move(description), std::move(opener)};
}

void PortDirectory::RemoveVirtual(int number) {
    std::lock_guard lock(mutex_);
    virtuals_.erase(number);
}

void PortDirectory::SetSystemLister(SystemLister lister) {
    std::lock_guard lock(mutex_);
    lister_ = std::move(lister);
}

void PortDirectory::SetSystemPortsEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    systemEnabled_ = enabled;
}

bool PortDirectory::ListSystem(std::vector<PortInfo>& ports) const {
    std::error_code ec;
    // A missing or unreadable tty directory makes the listing fail rather than come back empty.
    fs::directory_iterator it(sysClassTty_, ec);
    if (ec) return false;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        const int number = ComNumberForDevice(name);
        if (number == 0) continue;
        const std::string devPath = devDir_ + "/" + name;
        // Numbers below 33 are the ttyS family, which must prove real hardware; the USB families
        // carry their adapter's product name instead.
        if (number < 33 && !SerialHardwarePresent(entry.path(), devPath)) continue;
        PortInfo info;
        info.number = number;
        info.path = devPath;
        info.description = number >= 33 ? UsbProduct(entry.path()) : std::string();
        info.permissionDenied = PermissionDenied(devPath);
        ports.push_back(std::move(info));
    }
    return true;
}

bool PortDirectory::List(std::vector<PortInfo>& ports) {
    std::lock_guard lock(mutex_);
    ports.clear();
    bool obtained = true;
    // With system ports disabled, obtained stays true and only overrides and virtual ports are
    // listed.
    if (systemEnabled_) obtained = lister_ ? lister_(ports) : ListSystem(ports);
    std::map<int, PortInfo> byNumber;
    // System entries are keyed by number; of two entries with the same number, the later one is
    // kept.
    for (auto& p : ports) byNumber[p.number] = p;
    for (const auto& [number, path] : overrides_) {
        PortInfo info;
        info.number = number;
        info.path = path;
        std::error_code ec;
        // An override whose path does not exist removes the number altogether, hiding even a
        // system device listed under it.
        if (!fs::exists(path, ec)) {
            byNumber.erase(number); // an override names the device; when it is absent the number is free
            continue;
        }
        info.permissionDenied = PermissionDenied(path);
        byNumber[number] = info;
    }
    // Virtual ports come last, so they win over both system ports and overrides on the same
    // number, and they never report a permission problem.
    for (const auto& [number, v] : virtuals_)
        byNumber[number] = PortInfo{number, v.name, v.description, false};
    // The output is rebuilt in ascending number order and lastPaths_ is refilled to match, so
    // PathOf reflects this listing.
    ports.clear();
    lastPaths_.clear();
    for (auto& [number, info] : byNumber) {
        lastPaths_[number] = info.path;
        ports.push_back(info);
    }
    return obtained;
}

std::string PortDirectory::PathOf(int number) {
    std::lock_guard lock(mutex_);
    // Precedence is the virtual name, then the override path (present or not), then the last
    // listing, then the fixed family scheme; e.g. COM66 with nothing else known gives devDir +
    // "/ttyACM1". A number outside every family gives an empty string.
    if (auto v = virtuals_.find(number); v != virtuals_.end()) return v->second.name;
    if (auto o = overrides_.find(number); o != overrides_.end()) return o->second;
    if (auto l = lastPaths_.find(number); l != lastPaths_.end()) return l->second;
    for (const auto& family : kFamilies)
        if (number >= family.firstCom && number < family.firstCom + kFamilySize)
            return devDir_ + "/" + family.prefix + std::to_string(number - family.firstCom);
    return {};
}

std::unique_ptr<SerialPort> PortDirectory::Open(int number, int baud, OpenFailure& failure) {
    // The opener is copied under the lock and called after it is released, and PathOf takes the
    // lock itself, so the non-recursive mutex is never locked twice here.
    VirtualOpener opener;
    {
        std::lock_guard lock(mutex_);
        if (auto v = virtuals_.find(number); v != virtuals_.end()) opener = v->second.opener;
    }
    if (opener) return opener(baud, failure);
    const std::string path = PathOf(number);
    if (path.empty()) {
        // An empty path, meaning a number known to no source and outside every family, reports
        // NoSuchPort without trying to open anything.
        failure = OpenFailure::NoSuchPort;
        return nullptr;
    }
    return PosixSerialPort::Open(path, baud, failure);
}

} // namespace zavo
