// zavo-cli program keeps the unit's memory as a backup before it writes, says where, and writes nothing
// when the backup cannot be kept unless asked to go on.
#include <fstream>

#include "cli_sim_fixture.h"
#include "sim/unit_image.h"

namespace zavo::test {
namespace {

// The file with another stoichiometric ratio than the unit's defaults.
void WriteSetWithRatio(const std::string& path, const std::string& ratio,
                       const std::function<CliResult(const std::vector<std::string>&)>& cli) {
    ASSERT_EQ(cli({"new", "-o", path}).exit, 0);
    std::string text = Slurp(path);
    const auto at = text.find("1470");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 4, ratio);
    std::ofstream(path, std::ios::binary) << text;
}

std::string BackupPathIn(const std::string& out) {
    const std::string key = "backup: ";
    const auto at = out.find(key);
    if (at == std::string::npos) return {};
    return out.substr(at + key.size(), out.find('\n', at) - at - key.size());
}

TEST_F(CliAgainstSim, ProgramKeepsTheUnitsMemoryFirstAndSaysWhere) {
    StartSim({});
    const auto cli = [this](const std::vector<std::string>& a) { return Cli(a); };
    WriteSetWithRatio(Path("set.ign"), "1480", cli);
    ASSERT_EQ(Cli({"read", "--image", Path("before.bin")}).exit, 0);
    CliResult r = Cli({"--verbose", "program", Path("set.ign")}); // every step of line 2
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("[2] Backup:"), std::string::npos) << r.err;
    EXPECT_LT(r.err.find("[2] Backup:"), r.err.find("[2] Program device:")) << r.err;
    const fs::path backup = BackupPathIn(r.out);
    ASSERT_FALSE(backup.empty()) << r.out;
    EXPECT_EQ(backup.parent_path(), dir / "cfg" / "units" / "ZAVO-SIM");
    EXPECT_EQ(backup.extension(), ".ign");
    const std::string before = Slurp(Path("before.bin"));
    const std::string kept = Slurp(fs::path(backup).replace_extension(".bin"));
    ASSERT_EQ(kept.size(), 192u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i == 12 || i == 13) continue; // the air calibration, which the unit renews on its own
        EXPECT_EQ(kept[i], before[i]) << "byte " << i;
    }
    EXPECT_NE(Slurp(backup).find("UNIT  name=ZAVO-SIM HW="), std::string::npos);

    // The differences against the backup: what the programming changed.
    r = Cli({"diff", fs::path(backup).replace_extension(".bin").string(), "unit", "--raw"});
    EXPECT_EQ(r.exit, 5) << r.err;
    EXPECT_NE(r.out.find("\n  AfrCoef: 1470 -> 1480\n"), std::string::npos) << r.out;
    EXPECT_EQ(Cli({"diff", "unit", Path("set.ign")}).exit, 0);

    // Programming again keeps what the first programming put in.
    WriteSetWithRatio(Path("set2.ign"), "1490", cli);
    r = Cli({"program", Path("set2.ign"), "--read-first"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const fs::path second = BackupPathIn(r.out);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, backup);
    EXPECT_NE(Slurp(second).find(" 1480 "), std::string::npos);
}

TEST_F(CliAgainstSim, ABackupThatCannotBeKeptWritesNothingUnlessAskedToGoOn) {
    StartSim({"--memory-out", MemoryPath()});
    const auto cli = [this](const std::vector<std::string>& a) { return Cli(a); };
    WriteSetWithRatio(Path("set.ign"), "1480", cli);
    fs::create_directories(dir / "cfg");
    std::ofstream(dir / "cfg" / "units") << "a file where the backups' folder should be";
    CliResult r = Cli({"program", Path("set.ign")});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find("could not be kept as a backup (" + (dir / "cfg" / "units" / "ZAVO-SIM").string()),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[2] Program device:"), std::string::npos) << r.err;
    EXPECT_TRUE(BackupPathIn(r.out).empty());
    EXPECT_EQ(Cli({"verify", Path("set.ign")}).exit, 5); // the unit still holds its own

    r = Cli({"program", Path("set.ign"), "--go-on-without-backup"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("[3] Backup failed - programming without a backup: "), std::string::npos) << r.err;
    const auto memory = StopAndReadMemory();
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(ImageWord(memory->flash, 16), 1480);
}

// The programming report: a PDF whose text names the unit, every field with its value and unit, the
// verification's OK and what changed against the backup (text taken out with pdftotext).
TEST_F(CliAgainstSim, ProgramWritesTheReport) {
#ifndef ZAVO_REPORT_PDF
    GTEST_SKIP() << "this build of zavo-cli has no PDF writer (built without Qt)";
#endif
    StartSim({});
    const auto cli = [this](const std::vector<std::string>& a) { return Cli(a); };
    WriteSetWithRatio(Path("set.ign"), "1480", cli);
    // Run as root or from a service there is often no runtime folder: Qt's notice about it is no error.
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const std::string keptRuntimeDir = runtimeDir != nullptr ? runtimeDir : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    CliResult r = Cli({"program", Path("set.ign"), "--report", Path("report.pdf")});
    if (runtimeDir != nullptr) ::setenv("XDG_RUNTIME_DIR", keptRuntimeDir.c_str(), 1);
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err.find("XDG_RUNTIME_DIR"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("report: " + Path("report.pdf")), std::string::npos) << r.out;
    ASSERT_EQ(
        std::system(
            ("pdftotext -layout " + Quote(Path("report.pdf")) + " " + Quote(Path("report.txt"))).c_str()),
        0);
    std::string text = Slurp(Path("report.txt"));
    // One blank between words, so that the layout's columns do not matter.
    std::string words;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\f';
        if (!blank || (!words.empty() && words.back() != ' ')) words += blank ? ' ' : c;
    }
    for (const std::string expected :
         {"Programming report", "Unit ZAVO-SIM", "Parameter-set version 1001", "Verification OK", "CheckA 0x",
          "Stoichiometric ratio 14.7 AFR 14.8 AFR", // the change: before, after
          "Fuel Benzin", "Output 1 curve point 4 voltage 3.012 V", "Output 2 curve point 6 input 2.1 λ",
          "CAN identifier 802 (0x322)", "Lambda correction"})
        EXPECT_NE(words.find(expected), std::string::npos) << expected << "\n" << words;
    // The verification's heading stands once, the result under it.
    std::size_t headings = 0;
    for (std::size_t at = words.find("Verification"); at != std::string::npos;
         at = words.find("Verification", at + 1))
        ++headings;
    EXPECT_EQ(headings, 1u) << words;

    // An output that is no regular file is refused before the unit is asked.
    r = Cli({"program", Path("set.ign"), "--report", dir.string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[2]"), std::string::npos) << r.err;
}

} // namespace
} // namespace zavo::test
