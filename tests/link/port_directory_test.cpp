// COM numbering of Linux devices, overrides, virtual ports and the sysfs walk over a fake tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "link/port_directory.h"

namespace zavo {
namespace {

namespace fs = std::filesystem;

// Device names map to COM numbers in fixed blocks of 32, with or without /dev/: ttyS0 to ttyS31
// give 1 to 32, ttyUSB0 to ttyUSB31 give 33 to 64, and ttyACM0 to ttyACM31 give 65 to 96. For
// example, ttyUSB31 is 33 + 31 = 64. An index past 31, a missing, non-numeric, negative or
// zero-padded index, any other name and the empty string all give 0.
TEST(PortNumbering, DeviceNamesMapToFixedComNumbers) {
    struct Case {
        const char* device;
        int com;
    };
    const Case cases[] = {{"/dev/ttyS0", 1}, {"ttyS31", 32},  {"ttyS32", 0},    {"/dev/ttyUSB0", 33},
                          {"ttyUSB31", 64},  {"ttyACM0", 65}, {"ttyACM31", 96}, {"ttyACM32", 0},
                          {"ttyUSB", 0},     {"ttyUSBx", 0},  {"tty0", 0},      {"ttyUSB-1", 0},
                          {"ttyUSB0001", 0}, {"console", 0},  {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(ComNumberForDevice(c.device), c.com) << c.device;
}

// An entry is COMn=path. The prefix is matched in either case, n must be 1 to 255 with nothing
// after its digits, and the path must not be empty. Only the first '=' splits, so any later '='
// stays in the path.
TEST(PortOverrides, ParseEntries) {
    struct Case {
        const char* text;
        int number; // 0: rejected
        const char* path;
    };
    const Case cases[] = {{"COM7=/dev/ttyUSB3", 7, "/dev/ttyUSB3"},
                          {"com200=/tmp/sim", 200, "/tmp/sim"},
                          {"COM255=/x", 255, "/x"},
                          {"COM256=/x", 0, ""},
                          {"COM0=/x", 0, ""},
                          {"COM=/x", 0, ""},
                          {"COM7=", 0, ""},
                          {"COM7", 0, ""},
                          {"LPT1=/dev/lp0", 0, ""},
                          {"COM-1=/x", 0, ""},
                          {"COM1x=/x", 0, ""},
                          {"COM3=/path/with=equals", 3, "/path/with=equals"}};
    for (const auto& c : cases) {
        const auto parsed = ParsePortOverride(c.text);
        if (c.number == 0) {
            EXPECT_FALSE(parsed) << c.text;
        } else {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(parsed->first, c.number);
            EXPECT_EQ(parsed->second, c.path);
        }
    }
}

// The list splits on ';', ',' and spaces. Empty pieces such as the trailing ';;' are skipped
// silently; only a non-empty piece that fails to parse is put into `rejected`.
TEST(PortOverrides, ParseListNamesWhatItRejects) {
    std::vector<std::string> rejected;
    const auto entries = ParsePortOverrideList("COM1=/a;COM2=/b, bogus COM3=/c;;", &rejected);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], std::make_pair(3, std::string("/c")));
    EXPECT_EQ(rejected, std::vector<std::string>{"bogus"});
}

class FakeSysfs : public ::testing::Test {
  protected:
    // Each run builds its tree under a folder named after the process id and clears any leftover
    // there first, so stale entries from an earlier run cannot change the listing.
    void SetUp() override {
        root = fs::temp_directory_path() / ("zavo-sysfs-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "sys" / "class" / "tty");
        fs::create_directories(root / "dev");
        // A USB adapter: tty -> interface dir -> usb device dir with a product file.
        const fs::path usbDevice = root / "sys" / "devices" / "usb1" / "1-1";
        fs::create_directories(usbDevice / "1-1:1.0");
        std::ofstream(usbDevice / "product") << "FT232R USB UART\n";
        // Both ttys link to the same USB interface folder. The product file sits one level above
        // it, on the USB device folder.
        AddTty("ttyUSB0", usbDevice / "1-1:1.0");
        AddTty("ttyACM2", usbDevice / "1-1:1.0");
        // A non-8250 serial port (a PCI card driver): counts as hardware.
        const fs::path pciPort = root / "sys" / "devices" / "pci" / "port0";
        fs::create_directories(pciPort);
        fs::create_directories(root / "sys" / "bus" / "exar");
        fs::create_directory_symlink(root / "sys" / "bus" / "exar", pciPort / "driver");
        AddTty("ttyS4", pciPort);
        // A virtual console without a device: skipped. An unrelated name: skipped.
        fs::create_directories(root / "sys" / "class" / "tty" / "tty1");
        fs::create_directories(root / "sys" / "class" / "tty" / "ttyprintk");
    }
    void TearDown() override { fs::remove_all(root); }
    // Gives a tty the device link the walk follows, plus an empty file under dev standing in for
    // its node.
    void AddTty(const std::string& name, const fs::path& device) {
        const fs::path entry = root / "sys" / "class" / "tty" / name;
        fs::create_directories(entry);
        fs::create_directory_symlink(device, entry / "device");
        std::ofstream(root / "dev" / name) << "";
    }
    fs::path root;
};

// Ports come back ordered by number: ttyS4 as 5; ttyUSB0 as 33, described by the product file's
// text without its trailing newline; and ttyACM2 as 65 + 2 = 67.
TEST_F(FakeSysfs, ListsSerialDevicesWithNumbersAndProductNames) {
    PortDirectory directory((root / "sys" / "class" / "tty").string(), (root / "dev").string());
    std::vector<PortInfo> ports;
    ASSERT_TRUE(directory.List(ports));
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].number, 5);
    EXPECT_EQ(ports[0].path, (root / "dev" / "ttyS4").string());
    EXPECT_EQ(ports[1].number, 33);
    EXPECT_EQ(ports[1].description, "FT232R USB UART");
    EXPECT_EQ(ports[2].number, 67);
    EXPECT_EQ(directory.PathOf(33), (root / "dev" / "ttyUSB0").string());
}

// The override takes number 33 from ttyUSB0, and the override to a missing file is left out. The
// virtual port takes 5 from ttyS4 and lists its name as its path. With ttyACM2 still at 67, that
// makes three entries.
TEST_F(FakeSysfs, OverridesAndVirtualPortsTakeTheirNumbers) {
    PortDirectory directory((root / "sys" / "class" / "tty").string(), (root / "dev").string());
    std::ofstream(root / "dev" / "sim0") << "";
    directory.AddOverride(33, (root / "dev" / "sim0").string());   // replaces the adapter's number
    directory.AddOverride(9, (root / "dev" / "missing").string()); // absent device: number stays free
    directory.AddVirtual(5, "demo unit", [](int, OpenFailure& f) {
        f = OpenFailure::Other;
        return std::unique_ptr<SerialPort>();
    });
    std::vector<PortInfo> ports;
    ASSERT_TRUE(directory.List(ports));
    std::map<int, std::string> byNumber;
    for (const auto& p : ports) byNumber[p.number] = p.path;
    EXPECT_EQ(byNumber.count(9), 0u);
    EXPECT_EQ(byNumber[33], (root / "dev" / "sim0").string());
    EXPECT_EQ(byNumber[5], "demo unit");
    EXPECT_EQ(byNumber.size(), 3u);
}

// Without the tty class folder, List reports failure rather than an empty list.
TEST(PortDirectoryListing, MissingSysfsMeansNoList) {
    PortDirectory directory("/nonexistent/sys/class/tty", "/dev");
    std::vector<PortInfo> ports;
    EXPECT_FALSE(directory.List(ports));
}

} // namespace
} // namespace zavo
