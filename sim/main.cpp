// zavo-sim: a simulated ZAVO unit on a pseudo-terminal. The first line on stdout is the device path.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/device_link.h"
#include "sim/image_file.h"
#include "sim/memory_report.h"
#include "sim/pty_device.h"
#include "sim/pty_server.h"
#include "sim/sim_options.h"
#include "sim/sim_unit.h"

namespace {

// Only the signal handler writes this and only the main loop reads it. sig_atomic_t keeps each
// access a single step.
volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int) {
    g_stop = 1;
}

void InstallSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN); // a reader of our stdout may go away after the first line
}

const char* RoleText(zavo::SimRole role) {
    switch (role) {
    case zavo::SimRole::Unit:
        return "unit";
    case zavo::SimRole::Legacy:
        return "older fixed-block unit";
    case zavo::SimRole::Foreign:
        return "foreign unit";
    case zavo::SimRole::Echo:
        return "loop-back plug";
    }
    return "";
}

// Bad options or a bad image file exit with 2. A refused pseudo-terminal, link or report file
// exits with 1. Success and help exit with 0.
constexpr int kExitUsage = 2;
constexpr int kExitSystem = 1;

} // namespace

int main(int argc, char** argv) {
    using namespace zavo;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const SimOptionsResult parsed = ParseSimOptions(args);
    if (parsed.error != SimOptionError::None) {
        std::fprintf(stderr, "zavo-sim: %s\n", SimOptionErrorText(parsed).c_str());
        return kExitUsage;
    }
    const SimOptions& options = parsed.options;
    if (options.help) {
        std::fputs(SimUsageText().c_str(), stdout);
        return 0;
    }
    UnitImage image = FreshUnitImage();
    bool imageGiven = false;
    // The image file is checked before any pseudo-terminal or link exists, so a bad file exits
    // with nothing to undo.
    if (!options.imagePath.empty()) {
        const ImageFileResult loaded = LoadUnitImage(options.imagePath);
        if (loaded.error != ImageFileError::None) {
            std::fprintf(stderr, "zavo-sim: %s\n", ImageFileErrorText(options.imagePath, loaded).c_str());
            return kExitUsage;
        }
        image = loaded.image;
        imageGiven = true;
    }
    // The config-only constructor is used when no file was given, so the fresh image above reaches
    // the unit only through a loaded file.
    SimUnit unit = imageGiven ? SimUnit(options.unit, image) : SimUnit(options.unit);
    // A baud of 0 in the options selects the configured unit's usual speed.
    const int baud = options.baud != 0 ? options.baud : UsualBaud(options.unit);

    InstallSignals();
    std::string error;
    const auto device = PtyDevice::Open(error);
    if (!device) {
        std::fprintf(stderr, "zavo-sim: no pseudo-terminal: %s\n", error.c_str());
        return kExitSystem;
    }
    bool linked = false;
    if (!options.linkPath.empty()) {
        if (PlaceDeviceLink(options.linkPath, device->path(), error) != DeviceLinkResult::Placed) {
            std::fprintf(stderr, "zavo-sim: cannot place the link %s: %s\n", options.linkPath.c_str(),
                         error.c_str());
            return kExitSystem;
        }
        linked = true;
    }
    // The path goes out first and is flushed at once, so a process waiting on stdout can open the
    // device before the server loop runs.
    std::printf("%s\n", device->path().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "zavo-sim: %s \"%s\" version %u at %d Bd on %s%s%s\n", RoleText(options.unit.role),
                 options.unit.name.c_str(), static_cast<unsigned>(options.unit.version), baud,
                 device->path().c_str(), linked ? " linked at " : "", linked ? options.linkPath.c_str() : "");

    // g_stop is checked between Steps, so SIGINT or SIGTERM ends the loop and the link removal and
    // memory report below still run.
    PtyServer server(*device, unit, baud);
    while (g_stop == 0) server.Step();

    // The link is removed only while it still points to this device, so a link replaced meanwhile
    // is left alone.
    if (linked) RemoveDeviceLink(options.linkPath, device->path());
    // The report is written after the loop, so it holds the unit's memory as it stands at
    // shutdown.
    if (!options.memoryOutPath.empty() &&
        !WriteMemoryReport(options.memoryOutPath, ReportOf(unit.memory()), error)) {
        std::fprintf(stderr, "zavo-sim: cannot write %s: %s\n", options.memoryOutPath.c_str(), error.c_str());
        return kExitSystem;
    }
    return 0;
}
