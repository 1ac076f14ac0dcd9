// zavo-cli diff A B on files and images, run in-process through cli::Run.
#include <gtest/gtest.h>

#include <sstream>

#include "file_command_fixture.h"
#include "params/ign_writer.h"
#include "params/param_defaults.h"

namespace zavo {
namespace {

using testing_support::Bytes;
using testing_support::FileCommandFixture;
using testing_support::RunCli;
using testing_support::RunResult;
using testing_support::WriteAll;

// Each helper writes its operand into the test's folder and returns the full path, so the result
// can go straight into the argument list of RunCli.
class DiffCommandTest : public FileCommandFixture {
  protected:
    // The text is formatted the way `new` writes its file (the same FormatIgnText call with the
    // versions built from "not connected"), so a file written from DefaultImage() matches what
    // `zavo-cli new` would produce.
    std::string WriteIgn(const std::string& name, const ParamImage& image) {
        WriteAll(dir / name, FormatIgnText(image, BuildIgnVersions("not connected")));
        return P(name);
    }
    // Writes the image's 192 bytes unchanged, so the file also carries the calibration words and
    // bytes that no field shows.
    std::string WriteImage(const std::string& name, const ParamImage& image) {
        WriteAll(dir / name, Bytes(image));
        return P(name);
    }
};

// Three fields change from the defaults, at addresses 14, 50 and 90; the expected diff lines below
// follow that same order.
ParamImage ThreeFieldsChanged() {
    ParamImage image = DefaultImage();
    image.SetByte(14, 2);     // fuel: Gas
    image.SetWord(90, 0x384); // CAN identifier 900
    image.SetWord(50, 3100);  // output 1, point 4: 3.100 V
    return image;
}

// Exit 5 means the two operands differ, the same code a failed verify gives.
TEST_F(DiffCommandTest, FilesDifferingInThreeFieldsNameThemInTheUsersUnits) {
    const std::string a = WriteIgn("a.ign", DefaultImage());
    const std::string b = WriteIgn("b.ign", ThreeFieldsChanged());
    RunResult r = RunCli({"diff", a, b});
    EXPECT_EQ(r.code, 5) << r.err;
    // Stored 3012 shows as "3.012 V" and stored 3100 as "3.1 V", so the user view gives volts with
    // trailing zeros dropped; the identifier is shown in decimal and in hex.
    EXPECT_EQ(r.out, "a: " + a + "\nb: " + b +
                         "\n"
                         "  Fuel: Benzin -> Gas\n"
                         "  Output 1 curve point 4 voltage: 3.012 V -> 3.1 V\n"
                         "  CAN identifier: 802 (0x322) -> 900 (0x384)\n");
    // A difference is a result, not an error, so stderr stays empty.
    EXPECT_EQ(r.err, "");

    // With --raw the internal names and stored numbers replace the user's units, e.g.
    // OutVolt[0][3] 3012 rather than 3.012 V.
    r = RunCli({"diff", a, b, "--raw"});
    EXPECT_EQ(r.code, 5);
    EXPECT_NE(r.out.find("  FuelType: 1 -> 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  OutVolt[0][3]: 3012 -> 3100\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  CanId: 802 -> 900\n"), std::string::npos) << r.out;

    // --json is accepted before the operands as well, and each entry carries both the shown values
    // and the stored ones.
    r = RunCli({"diff", "--json", a, b});
    EXPECT_EQ(r.code, 5);
    EXPECT_NE(r.out.find("\"same\":false"), std::string::npos);
    EXPECT_NE(
        r.out.find("{\"field\":\"FuelType\",\"name\":\"Fuel\",\"a\":\"Benzin\",\"b\":\"Gas\",\"a_stored\":1,"
                   "\"b_stored\":2}"),
        std::string::npos)
        << r.out;
}

TEST_F(DiffCommandTest, SameSetsAndTheKindsOfOperands) {
    ParamImage withCalibration = ThreeFieldsChanged();
    // Address 112 holds the Vdd word, which a parameter file does not carry, so only the image has
    // it.
    withCalibration.SetWord(112, 5010); // Vdd: not in a parameter file
    const std::string ign = WriteIgn("set.ign", ThreeFieldsChanged());
    const std::string bin = WriteImage("set.bin", withCalibration);
    // A file and an image of the same settings: the image's calibration words are no difference.
    RunResult r = RunCli({"diff", ign, bin});
    // Exit 0 when nothing differs, with a single sentence on stdout.
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, ign + " and " + bin + " hold the same parameters\n");
    // Two images: the calibration word is a field of both.
    ParamImage other = withCalibration;
    // Both operands are now images, so a 5010 → 5020 change of Vdd is a real difference, shown in
    // mV.
    other.SetWord(112, 5020);
    r = RunCli({"diff", bin, WriteImage("other.bin", other)});
    EXPECT_EQ(r.code, 5);
    EXPECT_NE(r.out.find("  Supply reference Vdd: 5010 mV -> 5020 mV\n"), std::string::npos) << r.out;
    // Two images differing only in a byte no field shows.
    ParamImage reserved = withCalibration;
    // 0x55 is 85; a byte outside every field is named by its address instead of a field name.
    reserved.SetByte(150, 0x55);
    r = RunCli({"diff", bin, WriteImage("reserved.bin", reserved)});
    EXPECT_EQ(r.code, 5);
    EXPECT_NE(r.out.find("  byte 150 (no field): 0 -> 85\n"), std::string::npos) << r.out;
}

// Usage faults end with exit 2 and unreadable operands with exit 1; in every case stdout stays
// empty.
TEST_F(DiffCommandTest, OperandsThatCannotBeUsedAreRefusedBeforeAnyUnitIsAsked) {
    WriteAll(dir / "short.bin", std::string(100, 'x'));
    // The file has no MARVOLAN_KEY line, so it is refused as "not a parameter file" even though
    // its one line looks like a setting.
    WriteAll(dir / "foreign.ign", "FUEL_TYPE 2 1470\r\n");
    const std::string good = WriteIgn("good.ign", DefaultImage());
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    const Case cases[] = {
        {{"diff", good}, 2, "usage"},
        {{"diff", good, good, good}, 2, "usage"},
        {{"diff", "unit", "unit"}, 2, "usage"},
        {{"diff", good, "--bogus"}, 2, "usage"},
        {{"diff", good, P("missing.ign")}, 1, "missing.ign"},
        {{"diff", P("short.bin"), good}, 1, "short.bin"},
        {{"diff", good, P("foreign.ign")}, 1, "not a parameter file"},
        {{"diff", dir.path().string(), good}, 1, dir.path().string()},
        // The file is checked first: no port is opened for "unit".
        {{"--com", "offline", "diff", "unit", P("missing.ign")}, 1, "missing.ign"},
    };
    for (const Case& c : cases) {
        // The last argument tells the cases apart in a failure report.
        SCOPED_TRACE(c.args.back());
        const RunResult r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
} // namespace zavo
