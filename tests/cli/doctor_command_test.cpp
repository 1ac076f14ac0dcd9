// zavo-cli doctor: a port chosen with --com that does not exist is told as every other command tells it
// (exit 2, "no such port" with the ports that are there); a chosen device that exists but cannot be used
// is the doctor's own finding (exit 1).
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_texts.h"
#include "cli/command_doctor.h"
#include "cli/global_options.h"
#include "tests/params/temp_dir.h"

namespace zavo::cli {
namespace {

using testing_support::TempDir;
using testing_support::WriteAll;

struct DoctorRun {
    int exit = -1;
    std::string out;
    std::string err;
};

DoctorRun Doctor(std::vector<std::string> args) {
    GlobalOptions options = ExtractGlobalOptions(args);
    EXPECT_FALSE(options.error) << Tr(options.error->text, {options.error->detail});
    std::ostringstream out, err;
    DoctorRun run;
    run.exit = CommandDoctor(options, args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(DoctorCommand, AChosenPortThatDoesNotExistEndsAsForEveryCommand) {
    TempDir dir;
    WriteAll(dir / "plain-file", "not a serial device");
    const std::string config = (dir / "cfg").string();
    const std::string missing = (dir / "ttyGONE").string();
    const std::string plain = (dir / "plain-file").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exit;
        const char* errStarts; // empty: nothing on stderr
    };
    const Case cases[] = {
        {"a number no device has",
         {"--config-dir", config, "--com", "96", "--no-open"},
         2,
         "zavo-cli doctor: COM96: no such port; present: "},
        {"an entry naming no device",
         {"--config-dir", config, "--port", "COM60=" + missing, "--com", "60"},
         2,
         "zavo-cli doctor: COM60: no such port: --port COM60="},
        {"a device that is there but no serial port",
         {"--config-dir", config, "--port", "COM61=" + plain, "--com", "61"},
         1,
         ""},
    };
    for (const Case& c : cases) {
        const DoctorRun run = Doctor(c.args);
        EXPECT_EQ(run.exit, c.exit) << c.what << "\n" << run.out << run.err;
        EXPECT_EQ(run.err.rfind(c.errStarts, 0), 0u) << c.what << "\n" << run.err;
        // The ports that are there are still examined and shown.
        EXPECT_NE(run.out.find("ModemManager: "), std::string::npos) << c.what << "\n" << run.out;
    }
}

} // namespace
} // namespace zavo::cli
