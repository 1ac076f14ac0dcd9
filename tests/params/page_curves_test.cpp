// The page's tables as sheets: an output table's Y axis follows its output's unit, and the six points
// go into a sheet and come back unchanged.
#include <gtest/gtest.h>

#include "params/page_curves.h"
#include "table/format_value.h"
#include "table/sheet_book.h"

namespace zavo {
namespace {

class OutputSheet : public ::testing::Test {
  protected:
    OutputSheet() {
        index = AddSheet(book, "Lambda sensor", "", "AFR", "Voltage", 1, 6, 0x703);
        AxisSettings y;
        y.count = 6;
        y.collapseOption = kCollapseNever;
        SetAxis(book, index, kAxisY, y);
    }
    CSheet& sheet() { return book.At(index); }

    SheetBook book;
    int index = -1;
};

TEST_F(OutputSheet, YAxisFollowsTheOutputsUnitWithoutConvertingValues) {
    const CurvePoints points{{650, 840, 920, 1010, 1180, 2100}, {968, 961, 895, 263, 66, 30}};
    ShowCurve(sheet(), points);

    SetOutputYAxis(sheet(), kOutModeAfr);
    EXPECT_EQ(sheet().y.minValue, 0);
    EXPECT_EQ(sheet().y.maxValue, 1000);
    EXPECT_DOUBLE_EQ(sheet().y.scale, 0.1);
    EXPECT_EQ(sheet().y.name.View(), "AFR");
    EXPECT_EQ(sheet().y.label.View(), "AFR");
    EXPECT_EQ(sheet().y.unit.View(), "");
    EXPECT_EQ(sheet().y.stepRangeCount, 4);
    EXPECT_EQ(CurveOf(sheet()), points);

    SetOutputYAxis(sheet(), kOutModeLambda);
    EXPECT_EQ(sheet().y.maxValue, 3200);
    EXPECT_DOUBLE_EQ(sheet().y.scale, 0.001);
    EXPECT_EQ(sheet().y.name.View(), "Lambda");
    EXPECT_EQ(sheet().y.label.View(), "Lambda");
    EXPECT_EQ(sheet().y.stepRangeCount, 1);
    EXPECT_EQ(CurveOf(sheet()), points);
    // The grid shows the points in the axis's unit.
    EXPECT_EQ(FormatValue(sheet().y.Value(0), sheet().y.scale, "", false), "0.65");
}

TEST_F(OutputSheet, AnyModeOtherThanAfrGivesTheLambdaAxis) {
    SetOutputYAxis(sheet(), kOutModeAfr);
    SetOutputYAxis(sheet(), 7);
    EXPECT_EQ(sheet().y.maxValue, 3200);
}

} // namespace
} // namespace zavo
