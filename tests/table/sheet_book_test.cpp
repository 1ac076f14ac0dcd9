// Adding sheets, naming them, configuring axes, and grid-step records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "program_sheets.h"
#include "table/step_range.h"
#include "table/table_texts.h"

namespace zavo {
namespace {

using testing::AddProgramSheet;
using testing::ProgramTable;

// Checks that AddSheet hands out indices 0, 1, 2 … in order until the book is full. The
// expectations (the name, and At(7) being the last one filled) assume kMaxSheets is eight.
TEST(AddSheet, ClaimsSheetsInOrderUpToEight) {
    SheetBook book;
    for (int i = 0; i < kMaxSheets; ++i) EXPECT_EQ(AddSheet(book, "S", "X", "Y", "D", 3, 3, 0), i);
    // The call past the limit returns -1 and changes nothing, so count stays at kMaxSheets and
    // slot 7 keeps "S" rather than "Ninth".
    EXPECT_EQ(AddSheet(book, "Ninth", "X", "Y", "D", 3, 3, 0), -1);
    EXPECT_EQ(book.count, kMaxSheets);
    EXPECT_EQ(book.At(7).name, "S");
}

// A column count of 99 is cut to 50 and a row count of -4 is raised to 1, and each maxCount
// follows its count. SF_PERCENT_OF_BASE makes the data proportional and gives the sheet its
// percent arrays.
TEST(AddSheet, CountsClampedAndDefaults) {
    SheetBook book;
    const int i = AddSheet(book, "Big", "Columns", "Rows", "Data", 99, -4, SF_PERCENT_OF_BASE);
    const CSheet& s = book.At(i);
    EXPECT_EQ(s.x.count, 50);
    EXPECT_EQ(s.x.maxCount, 50);
    EXPECT_EQ(s.y.count, 1);
    EXPECT_EQ(s.y.maxCount, 1);
    EXPECT_EQ(s.x.name, "Columns");
    // Both axes show their units by default; the data does not.
    EXPECT_EQ(s.x.showUnit, 1);
    EXPECT_EQ(s.y.showUnit, 1);
    EXPECT_EQ(s.data.showUnit, 0);
    EXPECT_EQ(s.data.proportional, 1);
    EXPECT_TRUE(s.HasPercentArrays());
    EXPECT_EQ(s.liveColumn, kNoLivePosition);
    EXPECT_EQ(s.titleFontSize, 13);
    // Normalised: the breakpoints rise by minStep from minValue.
    for (int c = 1; c < 50; ++c) EXPECT_EQ(s.x.Value(c), c);
}

// The tab width is 15 pixels plus the measured width of the name. The stub measure returns six
// pixels per byte and records the font size it was asked for, so the widths below can be computed
// exactly.
TEST(SetSheetName, CutsAndMeasuresTheWidestTranslation) {
    SheetBook book;
    int measuredSize = 0;
    book.measure = [&](std::string_view text, int size) {
        measuredSize = size;
        return static_cast<int>(text.size()) * 6;
    };
    // A 60-byte name is stored cut to 47 bytes.
    const int i = AddSheet(book, std::string(60, 'n'), "", "", "", 1, 1, 0);
    EXPECT_EQ(book.At(i).name.Size(), 47u);
    // An unknown name is shown (and measured) as the not-found text.
    EXPECT_EQ(book.At(i).tabWidth, 15 + static_cast<int>(std::string_view("?STR not found?").size()) * 6);
    // The measurement is made at the tab font size.
    EXPECT_EQ(measuredSize, kTabFontSize);
    // After renaming, the width is taken from the longest of the four language texts, and language
    // 0 is the name itself. A 20-byte translation, for example, would give 15 + 20 * 6 = 135.
    SetSheetName(book, i, "Lambda sensor");
    EXPECT_EQ(book.At(i).name, "Lambda sensor");
    std::size_t widest = 0;
    for (int language = 0; language < 4; ++language)
        widest = std::max(widest, TableText("Lambda sensor", language).size());
    EXPECT_EQ(TableText("Lambda sensor", 0), "Lambda sensor");
    EXPECT_EQ(book.At(i).tabWidth, 15 + static_cast<int>(widest) * 6);
    // Index 5 has not been added, so the call has no effect and that slot's name stays empty.
    SetSheetName(book, 5, "ignored"); // not added yet
    EXPECT_TRUE(book.At(5).name.Empty());
}

// The second ü takes bytes seven and eight and does not fit whole. It is dropped rather than
// split, leaving the six bytes of "Kühlf".
TEST(FixedText, CutsWholeCharacters) {
    FixedText<8> t("Kühlfü!"); // 9 bytes; the 8th byte is the middle of the second ü
    EXPECT_EQ(t.View(), "Kühlf");
}

// Checks the output sheet in AFR mode as AddProgramSheet configures it. X is always collapsed to
// one non-editable column, there are six proportional Y rows with four step ranges, and the data
// is in volts with a minimum of 30, coloured by limits.
TEST(SetAxis, ProgramTablesAsThePageConfiguresThem) {
    SheetBook book;
    const CSheet& s = book.At(AddProgramSheet(book, ProgramTable::OutputAfr));
    EXPECT_EQ(s.flags, 0x703);
    EXPECT_TRUE(s.x.collapsed);
    EXPECT_EQ(s.x.collapseOption, kCollapseAlways);
    EXPECT_EQ(s.x.count, 1);
    EXPECT_EQ(s.x.editable, 0);
    EXPECT_EQ(s.y.count, 6);
    // The request -2 ends up as index 5, the last of the six rows.
    EXPECT_EQ(s.y.fixedIndex, 5); // fixedIndexRequest -2
    EXPECT_EQ(s.y.proportional, 1);
    EXPECT_EQ(s.y.label, "AFR");
    EXPECT_EQ(s.y.stepRangeCount, 4);
    EXPECT_EQ(s.data.colourByLimits, 1);
    EXPECT_EQ(s.data.unit, "V");
    EXPECT_EQ(s.data.minValue, 30);
    EXPECT_EQ(s.data.colour, (Rgb{244, 210, 236}));
}

// SetAxis keeps minCount within 1..maxCount and raises count to at least minCount. With maxCount
// 10, a minCount of 20 becomes 10, which lifts count from 3 to 10.
TEST(SetAxis, CountRulesAndUnchangedTexts) {
    SheetBook book;
    const int i = AddSheet(book, "S", "X", "Y", "D", 10, 5, 0);
    AxisSettings s;
    s.label = "RPM";
    s.unit = "1/min";
    s.minCount = 20; // above maxCount 10: lowered to it
    s.count = 3;
    s.options = kOptionProportional | kOptionColourByLimits;
    SetAxis(book, i, kAxisX, s);
    const CAxe& x = book.At(i).x;
    EXPECT_EQ(x.minCount, 10);
    EXPECT_EQ(x.count, 10);
    EXPECT_EQ(x.proportional, 1);
    EXPECT_EQ(x.colourByLimits, 1);
    EXPECT_EQ(x.unit, "1/min");
    // Default settings with zero counts: minCount is raised to 1 and count follows it. Empty
    // options clear proportional on X, while the data axis stays proportional.
    AxisSettings t;
    t.minCount = 0; // raised to 1
    t.count = 0;
    SetAxis(book, i, kAxisX | kAxisData, t);
    EXPECT_EQ(x.label, "RPM"); // no label given: the old one stays
    EXPECT_EQ(x.minCount, 1);
    EXPECT_EQ(x.count, 1);
    EXPECT_EQ(x.proportional, 0);
    EXPECT_EQ(book.At(i).data.proportional, 1); // always for data
    // Sheet 9 is not in the book, so the call is ignored.
    SetAxis(book, 9, kAxisX, s);                // out of range: ignored
}

// StoreStepRanges keeps at most five records. With seven, the 6th and 7th each overwrite slot 4,
// leaving threshold 70 there. A zero step ends the list: zeroing a step of the third record leaves
// two records.
TEST(StepRanges, StoreAndSelect) {
    CAxe a(AxisKind::Y);
    a.proportional = 1;
    std::vector<StepRange> records;
    for (int i = 1; i <= 7; ++i) records.push_back({10.0 * i, {double(i), 1, 1, 1}});
    StoreStepRanges(a, records);
    EXPECT_EQ(a.stepRangeCount, 5);
    EXPECT_EQ(a.stepRanges[4].threshold, 70.0); // the 6th and 7th overwrote the 5th
    records[2].steps[1] = 0.0;                  // ends the list
    StoreStepRanges(a, records);
    EXPECT_EQ(a.stepRangeCount, 2);

    struct Case {
        double span;
        double threshold;
    };
    // On a proportional axis the chosen range is the first whose threshold is at least the span,
    // or the last one when the span exceeds them all. So spans 5 and 10 give 10, and spans 11 and
    // 1000 give 100.
    StoreStepRanges(a, std::vector<StepRange>{{10, {2, 1, 1, 2}}, {100, {20, 20, 20, 20}}});
    const Case cases[] = {{5, 10}, {10, 10}, {11, 100}, {1000, 100}};
    for (const Case& c : cases) {
        SelectStepRange(a, c.span);
        EXPECT_EQ(a.currentStepRange.threshold, c.threshold) << c.span;
    }
    // A non-proportional axis ignores the records and gets unit steps.
    a.proportional = 0;
    SelectStepRange(a, 5);
    EXPECT_EQ(a.currentStepRange.steps, (std::array<double, 4>{1, 1, 1, 1}));
}

} // namespace
} // namespace zavo
