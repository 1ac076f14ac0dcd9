// The page's export of an output's voltage table: the four choices, the format by the file's suffix,
// a curve without a table, and a file that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>

#include "params/output_table_export.h"
#include "params/param_defaults.h"
#include "params/param_fields.h"
#include "settings/language.h"
#include "tests/params/temp_dir.h"

namespace zavo {
namespace {

using testing_support::ReadAll;
using testing_support::TempDir;
using testing_support::WriteAll;

// The suffix picks the format: .csv in either case gives comma-separated steps under a header, 52
// lines in all (the header and 51 rows), and any other suffix, or none, gives two tab-separated
// lines of points.
TEST(OutputTableExport, ChoiceAndSuffixDecideTheFile) {
    TempDir dir;
    const ParamImage image = DefaultImage();
    const struct {
        ExportChoice choice;
        const char* name;
        const char* start;
        std::size_t lines;
    } cases[] = {
        {ExportChoice::LambdaSteps, "l.csv", "volts,lambda\n0.0,0.680\n", 52},
        {ExportChoice::AfrSteps, "a.CSV", "volts,afr\n0.0,10.00\n", 52},
        {ExportChoice::LambdaPoints, "lp.txt", "0.030\t1.024\t2.018\t3.012\t4.006\t5.000\n0.680\t0.789\t", 2},
        {ExportChoice::AfrPoints, "ap", "0.030\t1.024\t2.018\t3.012\t4.006\t5.000\n10.00\t11.60\t13.20\t", 2},
    };
    for (const auto& c : cases) {
        const ExportOutcome outcome = ExportOutputTable(image, 0, c.choice, dir / c.name, kLanguageEnglish);
        ASSERT_TRUE(outcome.ok) << c.name << outcome.message;
        const std::string text = ReadAll(dir / c.name);
        // rfind(start, 0) returns 0 only when the text begins with start.
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << c.name << "\n" << text;
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), c.lines) << c.name;
    }
}

// Output 1's curve turns at point 3, so the export must fail with the same text that
// NoTableMessage gives and must leave the existing file as it was; output 0 gives an empty message
// because it has a table.
TEST(OutputTableExport, CurveThatTurnsIsRefusedWithItsReason) {
    TempDir dir;
    ParamImage image = DefaultImage();
    const uint16_t volts[] = {968, 961, 970, 263, 66, 30}; // rises again at point 3
    for (int j = 0; j < 6; ++j) SetFieldValue(image, FieldId::OutVolt1, j, volts[j]);
    WriteAll(dir / "old.csv", "kept");
    EXPECT_EQ(NoTableMessage(image, 0, kLanguageEnglish), "");
    const std::string reason = NoTableMessage(image, 1, kLanguageGerman);
    EXPECT_EQ(reason.rfind("Keine Spannungstabelle für Ausgang 2: Die Spannung steigt oder fällt nicht", 0),
              0u)
        << reason;
    EXPECT_NE(reason.find("Punkt 3"), std::string::npos) << reason;
    const ExportOutcome outcome =
        ExportOutputTable(image, 1, ExportChoice::LambdaSteps, dir / "old.csv", kLanguageGerman);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, reason);
    EXPECT_EQ(ReadAll(dir / "old.csv"), "kept");
}

// The folder does not exist, so the write fails; the Czech message must begin with the path, and
// no file may be left behind.
TEST(OutputTableExport, UnwritableFileSaysSo) {
    TempDir dir;
    const auto path = dir / "no such folder" / "out.csv";
    const ExportOutcome outcome =
        ExportOutputTable(DefaultImage(), 0, ExportChoice::LambdaSteps, path, kLanguageCzech);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message.rfind("Tabulku nelze zapsat do " + path.string() + ".", 0), 0u)
        << outcome.message;
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace zavo
