// Copy texts, plain and table paste, decimal commas, the thousandths rule, and hostile texts.
#include <gtest/gtest.h>

#include <string>

#include "settings/language.h"
#include "tab_fixture.h"
#include "table/table_operations.h"

namespace zavo {
namespace {

using testing::MakeGeneralControl;
using testing::MakeProgramControl;
using testing::ProgramTable;
using testing::SelectCells;

// Flattens the used cells row by row, so entry r * x.count + c is cell (c, r). This lets whole
// tables be compared in one assertion.
std::vector<int> Cells(const CSheet& s) {
    std::vector<int> v;
    for (int r = 0; r < s.y.count; ++r)
        for (int c = 0; c < s.x.count; ++c) v.push_back(s.Cell(c, r));
    return v;
}
// Copies only the first y.count breakpoints. Values stored past the count are ignored.
std::vector<int> Ys(const CSheet& s) {
    return {s.y.values.begin(), s.y.values.begin() + s.y.count};
}

// Gives the one-column correction table six distinct Y breakpoints and cells. The change is
// reported under kKeyFlush rather than a coalesced key.
void FillCorrection(TabCore& core) {
    CSheet& s = *core.Shown();
    const int ys[] = {0, 500, 1500, 2500, 3750, 5000};
    const int cells[] = {100, 110, 95, 120, 130, 250};
    for (int r = 0; r < 6; ++r) {
        s.y.SetValue(r, ys[r]);
        s.SetCell(0, r, cells[r]);
    }
    core.ReportChange(kChangeY | kChangeData | kChangeRestartTracking, kKeyFlush);
}

// The default correction table has breakpoints 0..5 and every cell at 100. The table text is a
// header of tab-separated "Key:\tvalue" lines, then the X line "\t0", then one "Y\tcell" line per
// row. The plain text is just those rows.
TEST(CopyTable, CorrectionTableTexts) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    const TableTexts t = BuildTableTexts(*pc.core->Shown(), kLanguageEnglish);
    EXPECT_EQ(t.table,
              "Label:\tLambda correction\nLabelX:\t\nLabelY:\tU\nLabelData:\tCor.\nSizeX:\t1\nSizeY:\t6\n"
              "OnlyXY:\tX\n\t0\n0\t100\n1\t100\n2\t100\n3\t100\n4\t100\n5\t100");
    EXPECT_EQ(t.plain, "0\t100\n1\t100\n2\t100\n3\t100\n4\t100\n5\t100");
}

// Y breakpoints are shown in thousandths: 500 prints as 0,5 and 3750 as 3,75 in Czech. Cells such
// as 100 print without a fraction. Both the text and the table format are put on the fallback
// clipboard.
TEST(CopyTable, CzechWritesDecimalCommas) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    FillCorrection(*pc.core);
    pc.core->language = kLanguageCzech;
    ASSERT_TRUE(pc.core->ExecuteCommand(kCmdCopyTable).used);
    const ClipboardContent& clip = pc.core->fallbackClipboard.content;
    EXPECT_TRUE(clip.hasText);
    EXPECT_TRUE(clip.hasTable);
    EXPECT_EQ(clip.text, "0\t100\n0,5\t110\n1,5\t95\n2,5\t120\n3,75\t130\n5\t250");
    EXPECT_NE(clip.table.find("\n3,75\t130\n"), std::string::npos);
}

// The data label here is "Cor," while the table's own label is "Cor.", yet the paste is accepted
// and all six cells arrive.
TEST(TablePaste, CzechTextOfTheOlderProgramWithCommaInALabel) {
    // The older program turned every '.' of a Czech text into ',', labels included ("Cor,").
    auto pc = MakeProgramControl(ProgramTable::Correction);
    const std::string text = "Label:\tLambda correction\nLabelX:\t\nLabelY:\tU\nLabelData:\tCor,\nSizeX:\t1\n"
                             "SizeY:\t6\nOnlyXY:\tX\n\t0\n0\t100\n1\t101\n2\t102\n3\t103\n4\t104\n5\t105";
    EXPECT_EQ(PasteTableText(*pc.core, text), TableMessage::None);
    EXPECT_EQ(Cells(*pc.core->Shown()), (std::vector<int>{100, 101, 102, 103, 104, 105}));
}

// X values 1000 and 2000 print with a space every three digits ("1 000"), and so does the cell
// 1234567. The first plain line starts with a tab above the Y column.
TEST(CopyTable, PlainTableOfATwoAxisTable) {
    auto core = MakeGeneralControl(2, 2);
    CSheet& s = *core->Shown();
    s.SetCell(1, 1, 1234567);
    s.data.maxValue = 2000000;
    const TableTexts t = BuildTableTexts(s, kLanguageEnglish);
    EXPECT_EQ(t.plain, "\t1 000\t2 000\n10\t0\t0\n20\t0\t1 234 567");
    // With Y collapsed to fixed index 1, the plain text loses its Y column and keeps only row 1's
    // cells under the X line.
    s.y.collapsed = 1; // the cells start below the X line
    s.y.fixedIndex = 1;
    EXPECT_EQ(BuildTableTexts(s, kLanguageEnglish).plain, "1 000\t2 000\n0\t1 234 567");
}

// All four combinations of copy language and paste language are tried. Each must restore the Ys
// and the cells, and raise onTableChanged exactly once.
TEST(TablePaste, RoundTripsInEveryLanguagePair) {
    for (int copyLanguage : {kLanguageEnglish, kLanguageCzech}) {
        for (int pasteLanguage : {kLanguageEnglish, kLanguageCzech}) {
            auto from = MakeProgramControl(ProgramTable::Correction);
            FillCorrection(*from.core);
            from.core->language = copyLanguage;
            from.core->ExecuteCommand(kCmdCopyTable);
            auto to = MakeProgramControl(ProgramTable::Correction);
            int changed = 0;
            to.core->onTableChanged = [&] { ++changed; };
            to.core->language = pasteLanguage;
            to.core->fallbackClipboard.content = from.core->fallbackClipboard.content;
            EXPECT_EQ(to.core->ExecuteCommand(kCmdPaste).message, TableMessage::None);
            EXPECT_EQ(Ys(*to.core->Shown()), Ys(*from.core->Shown()))
                << copyLanguage << "->" << pasteLanguage;
            EXPECT_EQ(Cells(*to.core->Shown()), Cells(*from.core->Shown()))
                << copyLanguage << "->" << pasteLanguage;
            EXPECT_EQ(changed, 1);
        }
    }
}

// Pasting a correction table into the output table is accepted with no message, yet the output's
// Ys and cells stay as they were.
TEST(TablePaste, CorrectionIntoOutputMatchesOnlyTheEmptyXLabel) {
    auto from = MakeProgramControl(ProgramTable::Correction);
    FillCorrection(*from.core);
    const TableTexts t = BuildTableTexts(*from.core->Shown(), kLanguageEnglish);
    auto to = MakeProgramControl(ProgramTable::OutputAfr);
    const auto ys = Ys(*to.core->Shown());
    const auto cells = Cells(*to.core->Shown());
    EXPECT_EQ(PasteTableText(*to.core, t.table), TableMessage::None);
    EXPECT_EQ(Ys(*to.core->Shown()), ys);
    EXPECT_EQ(Cells(*to.core->Shown()), cells);
}

// Three outcomes come from one 3 x 2 text. If X cannot be resized, the result is
// DimensionsNotEqual and the cells are untouched. On a resizable 4 x 6 table, both axes shrink and
// take the pasted values. If the data label does not match, the resize is refused.
TEST(TablePaste, ResizeRules) {
    const std::string text =
        "Label:\tGeneral\nLabelX:\tX\nLabelY:\tY\nLabelData:\tD\nSizeX:\t3\nSizeY:\t2\nOnlyXY:\t\n"
        "\t100\t200\t300\n5\t1\t2\t3\n6\t4\t5\t6";
    {
        auto core = MakeGeneralControl(4, 6);
        core->Shown()->x.resizable = 0;
        const auto before = Cells(*core->Shown());
        EXPECT_EQ(PasteTableText(*core, text), TableMessage::DimensionsNotEqual);
        EXPECT_EQ(core->Shown()->x.count, 4);
        EXPECT_EQ(Cells(*core->Shown()), before);
    }
    {
        auto core = MakeGeneralControl(4, 6);
        EXPECT_EQ(PasteTableText(*core, text), TableMessage::None);
        const CSheet& s = *core->Shown();
        EXPECT_EQ(s.x.count, 3);
        EXPECT_EQ(s.y.count, 2);
        EXPECT_EQ(std::vector<int>(s.x.values.begin(), s.x.values.begin() + 3),
                  (std::vector<int>{100, 200, 300}));
        EXPECT_EQ(Ys(s), (std::vector<int>{5, 6}));
        EXPECT_EQ(Cells(s), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    }
    {
        // Sizes need both labels of the resized axis and of the data.
        auto core = MakeGeneralControl(4, 6);
        std::string other = text;
        // "LabelData:\tD" is 12 characters long, so only the D is turned into Q.
        other.replace(other.find("LabelData:\tD"), 12, "LabelData:\tQ");
        EXPECT_EQ(PasteTableText(*core, other), TableMessage::DimensionsNotEqual);
    }
}

// The "OnlyXY:\tX" line collapses X, and the grid still fills cell (1, 1) with 10.
TEST(TablePaste, CollapseAndRejectedHeaders) {
    auto core = MakeGeneralControl(2, 2);
    const std::string base = "LabelX:\tX\nLabelY:\tY\nLabelData:\tD\nSizeX:\t2\nSizeY:\t2\n";
    EXPECT_EQ(PasteTableText(*core, base + "OnlyXY:\tX\n\t1\t2\n1\t7\t8\n2\t9\t10"), TableMessage::None);
    EXPECT_EQ(core->Shown()->x.collapsed, 1);
    EXPECT_EQ(core->Shown()->Cell(1, 1), 10);
    // The paste never expands an axis, and nothing happens without sizes or a matching label.
    auto other = MakeGeneralControl(2, 2);
    const auto before = Cells(*other->Shown());
    // These texts have, in turn, no SizeY, an unknown X label, and SizeX 0. None may change a cell
    // or the X value 1000.
    PasteTableText(*other, "LabelX:\tX\nSizeX:\t2\n\t5\t6\n1\t7\t8");
    PasteTableText(*other, "LabelX:\tnope\nSizeX:\t2\nSizeY:\t2\n\t5\t6\n1\t7\t8");
    PasteTableText(*other, "LabelX:\tX\nSizeX:\t0\nSizeY:\t2\n\t5\t6\n1\t7\t8");
    EXPECT_EQ(Cells(*other->Shown()), before);
    EXPECT_EQ(other->Shown()->x.Value(0), 1000);
}

TEST(PlainPaste, ThousandthsRuleAndTargets) {
    struct Case {
        ProgramTable table;
        const char* text;
        int expected; // cell (0, 2) afterwards
    };
    const Case cases[] = {
        {ProgramTable::OutputAfr, "4500", 4500}, // 4500 V would be 900 x the maximum: millivolts
        {ProgramTable::OutputAfr, "4.5", 4500},
        {ProgramTable::OutputAfr, "4,5", 4500},
        {ProgramTable::OutputAfr, "25", 5000}, // 25 V is 25000 raw, within 5 x 5000: clamped
        {ProgramTable::OutputAfr, "26", 30},   // 26000 raw exceeds 5 x 5000: taken as 26 mV, then 30
        {ProgramTable::Correction, "120", 120},
        {ProgramTable::Correction, "2000", 40},           // 2000 % is thousandths: 2, clamped to 40
        {ProgramTable::Correction, "130\t140\t150", 130}, // X collapsed: only the first
        {ProgramTable::Correction, "x", 100},             // nothing readable: unchanged
    };
    // Each case uses a fresh control with cell (0, 2) selected and only plain text on the fallback
    // clipboard, with hasTable false.
    for (const Case& c : cases) {
        auto pc = MakeProgramControl(c.table);
        SelectCells(*pc.core, 0, 2, 0, 2);
        pc.core->fallbackClipboard.content = {true, c.text, false, {}};
        pc.core->ExecuteCommand(kCmdPaste);
        EXPECT_EQ(pc.core->Shown()->Cell(0, 2), c.expected) << c.text;
    }
}

// Runs of spaces count as one separator, but each tab counts. So "4\t\t6" leaves column 1 of row 1
// at 0. Leading spaces are skipped, and "\r\n" ends a line.
TEST(PlainPaste, SpacesTabsAndLinesIntoCells) {
    auto core = MakeGeneralControl(4, 3);
    SelectCells(*core, 0, 0, 0, 0);
    PastePlainText(*core, "1 2  3\r\n4\t\t6\n  7");
    const CSheet& s = *core->Shown();
    EXPECT_EQ(Cells(s), (std::vector<int>{1, 2, 3, 0, 4, 0, 6, 0, 7, 0, 0, 0}));
    // Six values are pasted (1, 2, 3, 4, 6 and 7), and the selection becomes exactly those six
    // cells. For example, cell (2, 1) holds 6.
    EXPECT_EQ(s.selection.count, 6);
    EXPECT_TRUE(s.selection.IsSelected(2, 1));
}

TEST(PlainPaste, HeaderStartsStayInTheirLine) {
    auto core = MakeGeneralControl(3, 3);
    CSheet& s = *core->Shown();
    s.selection.SelectItem(1, -1);
    s.selection.CommitSelection();
    // A paste that starts on the X header of column 1 runs along that header line only, so the "9"
    // on the second line is not used.
    PastePlainText(*core, "2.5\t3\n9");
    // 2.5 rounds half away to 3; normalisation then makes room for it below and above.
    EXPECT_EQ(std::vector<int>(s.x.values.begin(), s.x.values.begin() + 3), (std::vector<int>{2, 3, 4}));
    // Starting on Y header row 1, the values go down the Y column: 25 and 35. The 99 on the same
    // line and the 45, which would fall past the third row, are not used.
    s.selection.SelectItem(-1, 1);
    s.selection.CommitSelection();
    PastePlainText(*core, "25\t99\n35\n45");
    EXPECT_EQ(Ys(s), (std::vector<int>{10, 25, 35}));
}

// The first copy runs in the default language and must succeed. Then the same selection of rows
// 0..5 is copied again in each language and pasted into the output table, and the cells must match
// the source.
TEST(PlainPaste, SelectionTextRoundTrips) {
    for (int language : {kLanguageEnglish, kLanguageCzech}) {
        auto from = MakeProgramControl(ProgramTable::OutputLambda);
        SelectCells(*from.core, 0, 0, 0, 5);
        ASSERT_TRUE(CopySelection(*from.core));
        from.core->language = language;
        CopySelection(*from.core);
        auto to = MakeProgramControl(ProgramTable::OutputAfr);
        SelectCells(*to.core, 0, 0, 0, 0);
        to.core->fallbackClipboard.content = from.core->fallbackClipboard.content;
        to.core->ExecuteCommand(kCmdPaste);
        EXPECT_EQ(Cells(*to.core->Shown()), Cells(*from.core->Shown())) << language;
    }
}

TEST(CopySelection, TextsOfEachKind) {
    auto core = MakeGeneralControl(4, 3);
    CSheet& s = *core->Shown();
    s.SetCell(0, 0, 1);
    s.SetCell(2, 1, 2);
    TSel& sel = s.selection;
    sel.MarkItem(0, 0);
    sel.MarkItem(2, 1);
    sel.CommitSelection();
    // Two marked cells, (0, 0) and (2, 1), are copied as their bounding rectangle, two lines of
    // three columns. Unmarked cells become empty fields.
    EXPECT_EQ(SelectionText(s, kLanguageEnglish), "1\t\t\n\t\t2");
    sel.ClearSelection();
    sel.MarkItem(1, -1);
    sel.MarkItem(3, -1);
    sel.CommitSelection();
    // X header items 1 and 3 give their values 2000 and 4000 with an empty field for item 2
    // between them.
    EXPECT_EQ(SelectionText(s, kLanguageEnglish), "2 000\t\t4 000");
    sel.ClearSelection();
    sel.MarkItem(-1, 0);
    sel.MarkItem(-1, 1);
    sel.CommitSelection();
    EXPECT_EQ(SelectionText(s, kLanguageEnglish), "10\n20");
    sel.ClearSelection();
    core->fallbackClipboard.content = {};
    // With nothing selected, the copy fails without writing to the clipboard.
    EXPECT_FALSE(CopySelection(*core));
    EXPECT_EQ(core->fallbackClipboard.writes, 0);
}

// When the clipboard is unavailable, both copies report failure, and the paste returns None and
// leaves every cell as it was.
TEST(Clipboard, UnavailableDoesNothing) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    pc.core->fallbackClipboard.available = false;
    SelectCells(*pc.core, 0, 0, 0, 5);
    EXPECT_FALSE(CopySelection(*pc.core));
    EXPECT_FALSE(CopyTable(*pc.core));
    const auto before = Cells(*pc.core->Shown());
    EXPECT_EQ(Paste(*pc.core), TableMessage::None);
    EXPECT_EQ(Cells(*pc.core->Shown()), before);
}

TEST(PasteParsers, HostileTexts) {
    // Long numbers are cut at 64 characters; beyond the capacity nothing is kept.
    const std::string longNumber(500, '9');
    // Letters are skipped (1e400 reads as 1400); "--5" and "-" do not read.
    auto plain = ParsePlainText(longNumber + "\t1e400\t--5\t-\t.5\t1.2.3");
    ASSERT_EQ(plain.size(), 4u);
    // The 500 nines are cut to 64, which reads as just under 1e64.
    EXPECT_DOUBLE_EQ(plain[0].value, 9.999999999999999e63);
    EXPECT_DOUBLE_EQ(plain[1].value, 1400);
    EXPECT_DOUBLE_EQ(plain[2].value, 0.5);
    // "--5" and "-" give no value but still take columns 2 and 3, so ".5" lands in column 4.
    // "1.2.3" stops at its second dot and reads as 1.2.
    EXPECT_EQ(plain[2].column, 4);
    EXPECT_DOUBLE_EQ(plain[3].value, 1.2);
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "1\t";
    // A hundred values on one line are limited to kMaxColumns, and a hundred lines to kMaxRows.
    EXPECT_EQ(ParsePlainText(wide).size(), static_cast<std::size_t>(kMaxColumns));
    std::string tall;
    for (int i = 0; i < 100; ++i) tall += "1\n";
    EXPECT_EQ(ParsePlainText(tall).size(), static_cast<std::size_t>(kMaxRows));
    EXPECT_TRUE(ParsePlainText(std::string("\0\x01\xff abc", 8)).empty());

    // The junk line is skipped. "0x10" reads as 16, "-3" is kept here as it stands, and "\r\n"
    // ends lines. The 80-character key line is not a header, so the grid starts where it begins.
    const TableTextHeader h = ParseTableHeader("junk line\r\nSizeX:\t0x10\r\nSizeY:\t-3\nLabelX:\tRPM\r\n" +
                                               std::string(80, 'L') + "\tx\n\t1");
    EXPECT_TRUE(h.hasSizeX);
    EXPECT_EQ(h.sizeX, 16);
    EXPECT_EQ(h.sizeY, -3);
    EXPECT_EQ(h.labelX, "RPM");
    EXPECT_EQ(h.gridStart,
              std::string_view("junk line\r\nSizeX:\t0x10\r\nSizeY:\t-3\nLabelX:\tRPM\r\n").size());
    // A size that is not a number, or has no value, leaves its has flag false.
    const TableTextHeader bad = ParseTableHeader("SizeX:\tabc\nSizeY:\t");
    EXPECT_FALSE(bad.hasSizeX);
    EXPECT_FALSE(bad.hasSizeY);
    // On the first line, a leading tab puts the values on the X line, at row -1 with columns from
    // 0. On the next line, the first value is the Y breakpoint at column -1.
    auto grid = ParseTableGrid("\t1\t2\n3\t4\t5", 0);
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid[0].column, 0);
    EXPECT_EQ(grid[0].row, -1);
    EXPECT_EQ(grid[2].column, -1);
    EXPECT_EQ(grid[2].row, 0);
    EXPECT_TRUE(ParseTableGrid("abc", 99).empty());
}

// SizeX far beyond the limit is clamped to kMaxColumns, and SizeY -5 to one row.
TEST(TablePaste, HostileSizesAreClamped) {
    auto core = MakeGeneralControl(4, 6);
    EXPECT_EQ(
        PasteTableText(*core, "LabelX:\tX\nLabelY:\tY\nLabelData:\tD\nSizeX:\t999999999999\nSizeY:\t-5\n\t1"),
        TableMessage::None);
    EXPECT_EQ(core->Shown()->x.count, kMaxColumns);
    EXPECT_EQ(core->Shown()->y.count, 1);
}

} // namespace
} // namespace zavo

namespace zavo {
namespace {

TEST(TablePaste, ResizedAxesAreNormalisedWithoutGridValues) {
    // Found by the paste fuzzer: a header that resizes the table but whose grid lines all read as
    // header lines left the new row at 0, below its neighbour and below the data minimum.
    auto core = testing::MakeGeneralControl(4, 5);
    CSheet& s = *core->Shown();
    s.data.minValue = 40;
    // Raises the data minimum and flushes the change, so the pasted resize has to respect a
    // minimum of 40.
    core->ReportChange(kChangeData, kKeyFlush);
    EXPECT_EQ(PasteTableText(*core, "LabelX:\tX\nLabelY:\tY\nLabelData:\tD\nSizeX:\t4\nSizeY:\t6\n0\t100\n"),
              TableMessage::None);
    // The table grows from five rows to six. The new last breakpoint must lie above its neighbour,
    // and its cells must not fall below the minimum.
    ASSERT_EQ(s.y.count, 6);
    EXPECT_GT(s.y.Value(5), s.y.Value(4));
    for (int c = 0; c < 4; ++c) EXPECT_GE(s.Cell(c, 5), 40);
}

} // namespace
} // namespace zavo

namespace zavo {
namespace {

TEST(TablePaste, ResizeWithOneBreakpointWrittenNormalisesTheNewPoints) {
    // Found by the paste fuzzer: one pasted breakpoint made the change look like a single moved point,
    // and the new sixth point stayed at 0 below its neighbours.
    auto core = testing::MakeGeneralControl(1, 5);
    CSheet& s = *core->Shown();
    // One column with six rows is pasted over five rows, but only one Y line, "\t1000", carries a
    // number.
    EXPECT_EQ(PasteTableText(*core,
                             "LabelX:\tX\nLabelY:\tY\nLabelData:\tD\nSizeX:\t1\nSizeY:\t6\n\t1000\n0\n-33\n"),
              TableMessage::None);
    ASSERT_EQ(s.y.count, 6);
    // After the resize, every breakpoint must be strictly above the one before it.
    for (int r = 1; r < 6; ++r) EXPECT_GT(s.y.Value(r), s.y.Value(r - 1)) << r;
}

} // namespace
} // namespace zavo
