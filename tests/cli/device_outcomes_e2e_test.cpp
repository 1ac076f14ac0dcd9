// What zavo-cli's exit codes promise, checked against what the simulated unit holds afterwards: an
// exit 0 never leaves a byte wrong in the unit, a read-first on a locked unit writes nothing, a reset
// is done only when the unit answers again, and no "OK" is shown before the read-back matched.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli_sim_fixture.h"
#include "sim/sim_unit.h"

namespace zavo {
namespace {

using test::CliAgainstSim;
using test::CliResult;

// The addresses where the unit's memory differs from what a sound unit would hold after the same run.
std::vector<int> WrongBytes(const UnitImage& held, const UnitImage& sound) {
    std::vector<int> wrong;
    for (int i = 0; i < kUnitMemorySize; ++i)
        if (held[static_cast<std::size_t>(i)] != sound[static_cast<std::size_t>(i)]) wrong.push_back(i);
    return wrong;
}

bool ShowsLine(const CliResult& r, const std::string& line) {
    return r.err.find(line + "\n") != std::string::npos;
}

class ProgramOutcome : public CliAgainstSim {
  protected:
    void SetUp() override {
        CliAgainstSim::SetUp();
        ASSERT_EQ(Cli({"new", "-o", Path("set.ign")}).exit, 0);
    }
    // Programs set.ign into a unit with `simArgs`; checks that exit 0 left nothing wrong in the unit and
    // that "OK" came only as the last result.
    CliResult Program(std::vector<std::string> simArgs, bool readFirst, const std::string& what) {
        simArgs.insert(simArgs.end(), {"--memory-out", MemoryPath()});
        test::SimProcess unit;
        EXPECT_TRUE(unit.Start(simArgs)) << unit.ErrorText();
        std::swap(sim, unit);
        // Every step of the programming is looked at, so every status line is asked for.
        std::vector<std::string> args = {"--verbose", "program", Path("set.ign")};
        if (readFirst) args.push_back("--read-first");
        const CliResult r = Cli(args);
        const auto memory = StopAndReadMemory();
        std::swap(sim, unit);
        EXPECT_TRUE(memory.has_value()) << what;
        if (!memory) return r;
        const auto okAt = r.err.find("[2] Program device: OK\n");
        if (r.exit == 0) {
            EXPECT_EQ(WrongBytes(memory->flash, memory->soundFlash), std::vector<int>{}) << what << "\n"
                                                                                         << r.err;
            EXPECT_NE(okAt, std::string::npos) << what << "\n" << r.err;
            EXPECT_EQ(r.err.rfind("[2] "), okAt) << what << ": OK is the last result\n" << r.err;
        } else {
            EXPECT_EQ(okAt, std::string::npos) << what << "\n" << r.err;
        }
        lastMemory = memory;
        return r;
    }
    std::optional<MemoryReport> lastMemory;
};

TEST_F(ProgramOutcome, KnownCalibrationStoredWronglyIsAMismatch) {
    for (const char* address : {"112", "113", "120", "121"}) {
        const std::string what = std::string("bad-store:") + address + " --read-first";
        const CliResult r = Program({"--fault", std::string("bad-store:") + address}, true, what);
        EXPECT_EQ(r.exit, 5) << what << "\n" << r.err;
        EXPECT_TRUE(ShowsLine(r, "[2] Verify error!")) << what;
        ASSERT_TRUE(lastMemory);
        EXPECT_NE(WrongBytes(lastMemory->flash, lastMemory->soundFlash), std::vector<int>{}) << what;
    }
}

TEST_F(ProgramOutcome, ASoundUnitKeepsItsCalibrationAndIsConfirmed) {
    for (const bool readFirst : {false, true}) {
        const CliResult r = Program({}, readFirst, readFirst ? "--read-first" : "plain");
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_TRUE(ShowsLine(r, "[2] Program device: verifying…")) << r.err;
        ASSERT_TRUE(lastMemory);
        EXPECT_EQ(ImageWord(lastMemory->flash, unit_field::kVdd), kSimVdd);
        EXPECT_EQ(ImageWord(lastMemory->flash, unit_field::kVref), kSimVref);
    }
}

TEST_F(ProgramOutcome, NoOkBeforeTheReadBackEvenWhenItFails) {
    struct Case {
        std::vector<std::string> simArgs;
        int exit;
        const char* explanation;
    };
    const Case cases[] = {
        {{"--fault", "bad-store:16"}, 5, "still holds other data"},
        {{"--fault", "silent-after:6"}, 1, "stopped answering"},
    };
    for (const Case& c : cases) {
        const CliResult r = Program(c.simArgs, false, c.simArgs[1]);
        EXPECT_EQ(r.exit, c.exit) << c.simArgs[1] << "\n" << r.err;
        EXPECT_NE(r.err.find(c.explanation), std::string::npos) << c.simArgs[1] << "\n" << r.err;
    }
}

TEST_F(ProgramOutcome, ReadFirstOnALockedUnitWritesNothing) {
    SimConfig locked;
    locked.locked = true;
    const UnitImage before = SimUnit(locked).memory().flash();
    const CliResult r = Program({"--locked"}, true, "--locked --read-first");
    EXPECT_EQ(r.exit, 4) << r.err;
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[2] Program device:"), std::string::npos) << r.err;
    ASSERT_TRUE(lastMemory);
    EXPECT_EQ(lastMemory->flash, before);
    EXPECT_EQ(lastMemory->ram, before);
}

TEST_F(CliAgainstSim, ResetIsDoneWhenTheUnitAnswersAgain) {
    StartSim({});
    CliResult r = Cli({"reset"});
    EXPECT_EQ(r.exit, 0) << r.err;
    // The link is dropped after the restart and the unit found anew.
    const auto restart = r.err.find("[2] Restart");
    ASSERT_NE(restart, std::string::npos) << r.err;
    const auto reconnected = r.err.find("[1] ZAVO connected", restart);
    EXPECT_NE(reconnected, std::string::npos) << r.err;
    // The result says OK only once the unit answered again.
    EXPECT_NE(r.err.find("[2] Restart: OK", reconnected), std::string::npos) << r.err;

    test::SimProcess gone;
    ASSERT_TRUE(gone.Start({"--fault", "gone-after-restart"})) << gone.ErrorText();
    std::swap(sim, gone);
    r = Cli({"reset"});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find("zavo-cli reset: the unit did not come back"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[2] Restart error - the unit did not answer again"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Restart: OK"), std::string::npos) << r.err;
    std::swap(sim, gone);
}

// A file with values the page would not allow (or lacking some) is refused before the unit is asked;
// --force programs them held within the ranges, and the unit holds exactly that.
TEST_F(CliAgainstSim, ProgramAndVerifyRefuseValuesOutsideTheRangesUnlessForced) {
    StartSim({"--memory-out", MemoryPath()});
    const std::string odd = Path("odd.ign");
    {
        std::ofstream out(odd, std::ios::binary);
        out << "\r\nMARVOLAN_KEY 1001\r\nCAN_ID -5\r\nCOR_COR 70000 100 100 100 100 100\r\n";
    }
    for (const char* command : {"program", "verify"}) {
        const CliResult r = Cli({command, odd});
        EXPECT_EQ(r.exit, 1) << command << "\n" << r.err;
        EXPECT_NE(r.err.find("CAN_ID: value 1 (CanId) -5 is outside 1..2047"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("COR_COR: value 1 (CorCor[0]) 70000 is outside 40..250"), std::string::npos);
        EXPECT_NE(r.err.find("FUEL_TYPE: missing"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("the unit was not asked"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("[1] ZAVO connected"), std::string::npos) << command << ": no connection made";
    }
    CliResult r = Cli({"program", odd, "--force"});
    EXPECT_EQ(r.exit, 0) << r.err;
    r = Cli({"verify", odd, "--force"});
    EXPECT_EQ(r.exit, 0) << r.err;
    const auto memory = StopAndReadMemory();
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(ImageWord(memory->flash, 90), 1); // CanId held at 1, not 65531
    EXPECT_EQ(memory->flash[84], 250);          // CorCor[0] held at 250, not 112
}

// A raw image is written byte for byte: settings in it that the page would not allow are named with the
// file, the field, the value and the range, and programming is refused unless forced. Verifying only
// compares, so it names them and goes on; the unit's own words never count.
TEST_F(CliAgainstSim, ProgramRefusesAnImageWithSettingsOutsideTheRangesUnlessForced) {
    StartSim({"--memory-out", MemoryPath()});
    ASSERT_EQ(Cli({"new", "-o", Path("d.ign")}).exit, 0);
    ASSERT_EQ(Cli({"image", Path("d.ign"), "-o", Path("d.bin")}).exit, 0);
    std::string bytes = test::Slurp(Path("d.bin"));
    ASSERT_EQ(bytes.size(), 192u);
    bytes[4] = '\xFF'; // UnitWord: the unit's own, anything goes
    bytes[5] = '\xEE';
    bytes[14] = '\xC8'; // FuelType 200
    bytes[90] = '\xFF'; // CanId 65535
    bytes[91] = '\xFF';
    const std::string odd = Path("odd.bin");
    std::ofstream(odd, std::ios::binary) << bytes;

    CliResult r = Cli({"program", odd});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find("zavo-cli program: " + odd + ": FuelType 200 is outside 0..4"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(odd + ": CanId 65535 is outside 1..2047"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("UnitWord"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the unit was not asked"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[1] ZAVO connected"), std::string::npos) << "no connection made\n" << r.err;

    r = Cli({"verify", odd});
    EXPECT_EQ(r.exit, 5) << r.err; // compared: the unit holds the defaults
    EXPECT_NE(r.err.find("FuelType 200 is outside 0..4"), std::string::npos) << r.err;

    r = Cli({"program", odd, "--force"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("--force: programming the image as it stands"), std::string::npos) << r.err;
    const auto memory = StopAndReadMemory();
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(memory->flash[14], 200);
    EXPECT_EQ(ImageWord(memory->flash, 90), 0xFFFF);
}

} // namespace
} // namespace zavo
