// The parameter page's three tables as the product defines them: axes, frames and value exchange.
#include <gtest/gtest.h>

#include <string>

#include "table/page_sheets.h"

namespace zavo {
namespace {

// One expected row for each page table and output mode. yRecords and dataRecords are compared with
// the axes' stepRangeCount.
struct PageTableCase {
    const char* what;
    PageTable table;
    OutputAxisMode mode;
    const char* sheetName;
    const char* yName;
    const char* yLabel;
    const char* yUnit;
    int yMax;
    double yScale;
    int yRecords;
    const char* dataName;
    const char* dataLabel;
    const char* dataUnit;
    int dataMin;
    int dataMax;
    double dataScale;
    int dataRecords;
};

// Both output modes share the voltage data axis of 30 to 5000 with scale 0.001. They differ only
// on Y: a maximum of 1000 with four step ranges for AFR, and 3200 with one range for lambda. The
// correction table puts voltage on Y and the correction of 40 to 250 % in the cells.
const PageTableCase kPageTables[] = {
    {"output in AFR", PageTable::Output, OutputAxisMode::Afr, "Lambda sensor", "AFR", "AFR", "", 1000, 0.1, 4,
     "Voltage", "U", "V", 30, 5000, 0.001, 2},
    {"output in lambda", PageTable::Output, OutputAxisMode::Lambda, "Lambda sensor", "Lambda", "Lambda", "",
     3200, 0.001, 1, "Voltage", "U", "V", 30, 5000, 0.001, 2},
    {"correction", PageTable::Correction, OutputAxisMode::Lambda, "Lambda correction", "Voltage", "U", "V",
     5000, 0.001, 2, "Correction", "Cor.", "%", 40, 250, 1.0, 4},
};

TEST(PageSheets, AxesAsThePageShowsThem) {
    for (const PageTableCase& c : kPageTables) {
        SCOPED_TRACE(c.what);
        // Each case uses a new book, so the added sheet must be at index 0.
        SheetBook book;
        const int index =
            c.table == PageTable::Output ? AddOutputSheet(book, c.mode) : AddCorrectionSheet(book);
        ASSERT_EQ(index, 0);
        const CSheet& s = book.At(index);
        EXPECT_EQ(s.name, c.sheetName);
        EXPECT_EQ(s.flags, 0x703);
        EXPECT_EQ(s.titleFontSize, 9);
        EXPECT_EQ(s.axisNameFontSize, 9);
        // The column axis: one point, always collapsed, not editable, not resizable.
        EXPECT_EQ(s.x.count, 1);
        EXPECT_TRUE(s.x.collapsed);
        EXPECT_EQ(s.x.collapseOption, kCollapseAlways);
        EXPECT_EQ(s.x.editable, 0);
        EXPECT_EQ(s.x.maxValue, 20000);
        EXPECT_EQ(s.x.colour, (Rgb{228, 242, 252}));
        // Six input points, rising, editable, fixed size.
        EXPECT_EQ(s.y.count, 6);
        EXPECT_EQ(s.y.maxCount, 6);
        EXPECT_EQ(s.y.resizable, 0);
        EXPECT_EQ(s.y.collapseOption, kCollapseNever);
        EXPECT_EQ(s.y.fixedIndex, 5);
        EXPECT_EQ(s.y.proportional, 1);
        EXPECT_EQ(s.y.editable, 1);
        EXPECT_EQ(s.y.name, c.yName);
        EXPECT_EQ(s.y.label, c.yLabel);
        EXPECT_EQ(s.y.unit, c.yUnit);
        EXPECT_EQ(s.y.maxValue, c.yMax);
        EXPECT_DOUBLE_EQ(s.y.scale, c.yScale);
        EXPECT_EQ(s.y.stepRangeCount, c.yRecords);
        EXPECT_EQ(s.y.colour, (Rgb{244, 210, 236}));
        // The values.
        EXPECT_EQ(s.data.name, c.dataName);
        EXPECT_EQ(s.data.label, c.dataLabel);
        EXPECT_EQ(s.data.unit, c.dataUnit);
        EXPECT_EQ(s.data.minValue, c.dataMin);
        EXPECT_EQ(s.data.maxValue, c.dataMax);
        EXPECT_DOUBLE_EQ(s.data.scale, c.dataScale);
        EXPECT_EQ(s.data.stepRangeCount, c.dataRecords);
        EXPECT_EQ(s.data.showUnit, 1);
        EXPECT_EQ(s.data.colourByLimits, 1);
        EXPECT_EQ(s.data.editable, 1);
    }
}

// Switching the mode rewrites only the Y axis description: name, label, maximum and step ranges,
// with the fourth AFR threshold at 1000. Breakpoints and cells stay as written in both directions.
TEST(PageSheets, SwitchingTheOutputModeKeepsTheValues) {
    SheetBook book;
    CSheet& s = book.At(AddOutputSheet(book, OutputAxisMode::Lambda));
    PageSheetValues v{{650, 840, 920, 1010, 1180, 2100}, {968, 961, 895, 263, 66, 30}};
    SetPageSheetValues(s, v);
    SetOutputAxisMode(s, OutputAxisMode::Afr);
    EXPECT_EQ(s.y.name, "AFR");
    EXPECT_EQ(s.y.label, "AFR");
    EXPECT_EQ(s.y.maxValue, 1000);
    EXPECT_EQ(s.y.stepRanges[3].threshold, 1000);
    EXPECT_EQ(GetPageSheetValues(s).rows, v.rows); // converting is the page's job
    SetOutputAxisMode(s, OutputAxisMode::Lambda);
    EXPECT_EQ(s.y.name, "Lambda");
    EXPECT_EQ(s.y.stepRangeCount, 1);
    EXPECT_EQ(GetPageSheetValues(s).cells, v.cells);
}

TEST(PageSheets, WrittenValuesAreNormalised) {
    SheetBook book;
    CSheet& s = book.At(AddCorrectionSheet(book));
    // Rows out of order and beyond the range, corrections beyond 40..250.
    SetPageSheetValues(s, {{1000, 1000, 900, 3000, 7000, 8000}, {0, 100, 300, 120, 40, 250}});
    const PageSheetValues got = GetPageSheetValues(s);
    for (int r = 1; r < 6; ++r)
        EXPECT_GT(got.rows[static_cast<std::size_t>(r)], got.rows[static_cast<std::size_t>(r - 1)]);
    EXPECT_EQ(got.rows[5], 5000);
    EXPECT_EQ(got.cells, (std::array<int, 6>{40, 100, 250, 120, 40, 250}));
}

TEST(PageSheets, ControlsLaidOutWithAllRowsAndNoScrollBars) {
    struct Case {
        PageTable table;
        int width;
        double columnWidth;
    };
    // The frames differ only in width: 250 for the output table and 185 for the correction table.
    // This gives column widths of 66.5 and 68.0, while the six rows share 140 pixels of height.
    for (const Case& c : {Case{PageTable::Output, 250, 66.5}, Case{PageTable::Correction, 185, 68.0}}) {
        const PageTableFrame frame = PageTableFrameOf(c.table);
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, 230);
        TabCore core(frame.width, frame.height, kPageTableCreationFlags);
        // The page layout must show all six rows and the single column without either scroll bar.
        // With the graph not fitting beside the table, the table is the only view shown.
        ASSERT_EQ(SetUpPageControl(core, c.table), 0);
        ASSERT_NE(core.Shown(), nullptr);
        const TabGeometry& g = core.geometry;
        EXPECT_EQ(g.top, 25);
        EXPECT_EQ(g.headerHeight, 23);
        EXPECT_EQ(g.cellsX, 90);
        EXPECT_EQ(g.cellsY, 63);
        EXPECT_DOUBLE_EQ(g.rowHeight, 140.0 / 6.0);
        EXPECT_DOUBLE_EQ(g.columnWidth, c.columnWidth);
        EXPECT_EQ(g.shownRows, 6);
        EXPECT_EQ(g.shownColumns, 1);
        EXPECT_FALSE(g.horizontal.shown);
        EXPECT_FALSE(g.vertical.shown);
        EXPECT_EQ(core.view, kViewTable);
        EXPECT_EQ(core.shownViews, kViewTable); // no graph fits beside the table
    }
}

} // namespace
} // namespace zavo
