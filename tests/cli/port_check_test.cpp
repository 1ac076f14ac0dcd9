// What is told about the port choice before any port is opened.
#include <gtest/gtest.h>

#include "cli/port_check.h"
#include "settings/app_settings.h"

namespace zavo {
namespace {

using cli::ChoiceSource;
using cli::DeviceSetup;
using cli::JudgePortChoice;
using cli::PortEntry;

// Two present ports. The expected texts show a device by its path without /dev/ and add the
// description after a dash when there is one, so COM33 reads as ttyUSB0 with CH340.
const std::vector<PortInfo> kPresent = {{1, "/dev/ttyS0", "", false}, {33, "/dev/ttyUSB0", "CH340", false}};

// entryExists runs parallel to entries and tells JudgePortChoice whether each entry's device is
// there. problem is the text that stops the command, and warning is the single notice expected.
struct ChoiceCase {
    const char* what;
    int selection;
    ChoiceSource source;
    std::vector<PortEntry> entries;
    std::vector<bool> entryExists;
    std::vector<PortInfo> present;
    const char* problem; // empty: the command goes on
    const char* warning; // empty: none
};

class PortChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PortChoiceTest, TellsWhatStandsInTheWay) {
    const ChoiceCase& c = GetParam();
    // Only the selection, its source and the entries are set on the setup; the rest keeps its
    // defaults.
    DeviceSetup setup;
    setup.session.selection = c.selection;
    setup.source = c.source;
    setup.entries = c.entries;
    const cli::PortCheck check = JudgePortChoice(setup, c.present, c.entryExists);
    EXPECT_EQ(check.problem, c.problem) << c.what;
    // A non-empty warning means exactly one notice with that text, and an empty one means none at
    // all, so an extra warning fails either way.
    if (*c.warning) {
        ASSERT_EQ(check.warnings.size(), 1u) << c.what;
        EXPECT_EQ(check.warnings[0], c.warning) << c.what;
    } else {
        EXPECT_TRUE(check.warnings.empty()) << c.what;
    }
}

// The problem text depends on where the choice came from: the same offline selection reads as
// --com offline from the option and as the settings file's choice from Settings. In "a later entry
// wins", the missing ZAVO_PORTS entry for COM7 draws neither problem nor warning, because the
// --port entry after it names a present device. An entry for a port the choice does not use is
// only warned about and left out. An automatic search is stopped only when no port is present.
INSTANTIATE_TEST_SUITE_P(
    Choices, PortChoiceTest,
    ::testing::Values(
        ChoiceCase{"absent number",
                   7,
                   ChoiceSource::Option,
                   {},
                   {},
                   kPresent,
                   "COM7: no such port; present: COM1 (ttyS0), COM33 (ttyUSB0 \u2014 CH340)",
                   ""},
        ChoiceCase{"present number", 33, ChoiceSource::Option, {}, {}, kPresent, "", ""},
        ChoiceCase{"nothing present",
                   7,
                   ChoiceSource::Settings,
                   {},
                   {},
                   {},
                   "COM7: no such port; present: none",
                   ""},
        ChoiceCase{
            "entry naming no device",
            7,
            ChoiceSource::Option,
            {{7, "/nonexistent", "--port"}},
            {false},
            kPresent,
            "COM7: no such port: --port COM7=/nonexistent names no device; present: COM1 (ttyS0), COM33 "
            "(ttyUSB0 \u2014 CH340)",
            ""},
        ChoiceCase{"a later entry wins",
                   7,
                   ChoiceSource::Option,
                   {{7, "/nonexistent", "ZAVO_PORTS"}, {7, "/dev/pts/3", "--port"}},
                   {false, true},
                   {{7, "/dev/pts/3", "", false}},
                   "",
                   ""},
        ChoiceCase{"an entry the choice does not need",
                   -1,
                   ChoiceSource::Default,
                   {{8, "/nope", "the settings file's [Ports]"}},
                   {false},
                   kPresent,
                   "",
                   "the settings file's [Ports] COM8=/nope names no device; COM8 is left out"},
        ChoiceCase{"offline by option",
                   kComPortOffline,
                   ChoiceSource::Option,
                   {},
                   {},
                   kPresent,
                   "--com offline chooses no port, so no unit can be reached; --com auto searches every "
                   "port, --com N "
                   "takes port N",
                   ""},
        ChoiceCase{"offline by the settings",
                   kComPortOffline,
                   ChoiceSource::Settings,
                   {},
                   {},
                   kPresent,
                   "the settings file chooses no port (offline); --com auto searches every port, --com N "
                   "takes port N",
                   ""},
        ChoiceCase{"automatic search without ports",
                   kComPortAuto,
                   ChoiceSource::Default,
                   {},
                   {},
                   {},
                   "no serial port is present, so there is nothing to search (--demo talks to the built-in "
                   "simulated "
                   "unit)",
                   ""},
        ChoiceCase{"automatic search", kComPortAuto, ChoiceSource::Default, {}, {}, kPresent, "", ""}));

// The demo entry has no /dev/ prefix and is shown as given.
TEST(PresentPorts, NamesDevicesAsTheSystemDoes) {
    EXPECT_EQ(cli::PresentPortsText({{40, "/dev/pts/3", "", false}, {99, "demo", "", false}}),
              "COM40 (pts/3), COM99 (demo)");
}

} // namespace
} // namespace zavo
