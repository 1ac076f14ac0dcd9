// Percent mode: resampling the base table at the sheet's grid, and percentages to absolute values.
#include <gtest/gtest.h>

#include <vector>

#include "table/percent_mode.h"
#include "table/sheet_book.h"

namespace zavo {
namespace {

class PercentSheet : public ::testing::Test {
  protected:
    void SetUp() override {
        // The 4 × 2 sheet has X breakpoints 0, 50, 100, 150 and Y breakpoints 0, 50. The 2 × 2
        // base spans 0 to 100 on both axes, with rows 100, 200 and 300, 400. The limits are raised
        // to 100000 so these values are not clamped.
        index_ = AddSheet(book_, "Percent", "X", "Y", "D", 4, 2, SF_PERCENT_OF_BASE);
        CSheet& s = book_.At(index_);
        s.x.maxValue = s.y.maxValue = s.data.maxValue = 100000;
        const int xs[] = {0, 50, 100, 150};
        for (int c = 0; c < 4; ++c) s.x.SetValue(c, xs[c]);
        s.y.SetValue(0, 0);
        s.y.SetValue(1, 50);
        std::vector<int32_t> base(kCellCount, 0);
        base[CellIndex(0, 0)] = 100;
        base[CellIndex(1, 0)] = 200;
        base[CellIndex(0, 1)] = 300;
        base[CellIndex(1, 1)] = 400;
        const int32_t bx[] = {0, 100}, by[] = {0, 100};
        ASSERT_TRUE(SetBaseTable(s, base, bx, by, 2, 2));
    }
    CSheet& Sheet() { return book_.At(index_); }
    SheetBook book_;
    int index_ = -1;
};

TEST_F(PercentSheet, ResampleInterpolatesAndExtrapolates) {
    ResampleBase(Sheet());
    struct Case {
        int c, r, expected;
    };
    // The values are bilinear in both breakpoints. At x = 50, row 0 gives 150, and at y = 50 the
    // column 0 value lies half-way between 100 and 300, which is 200. X = 150 lies beyond the base
    // and is extrapolated along the same slope to 250 and 350.
    const Case cases[] = {{0, 0, 100}, {1, 0, 150}, {2, 0, 200}, {3, 0, 250}, // 150 lies beyond the base
                          {0, 1, 200}, {1, 1, 250}, {3, 1, 350}};
    for (const Case& c : cases)
        EXPECT_EQ(Sheet().resampledBase[CellIndex(c.c, c.r)], c.expected) << c.c << "," << c.r;
}

TEST_F(PercentSheet, PercentToValuesRoundsBySign) {
    ResampleBase(Sheet());
    CSheet& s = Sheet();
    s.showPercent = 1;
    // The result is percent × base / 100, so 50 % of 150 is 75 and -50 % of 200 is -100. The zero
    // base is replaced by 1, so 100 % of it gives 1. Outside percent mode the cell is taken as it
    // is.
    s.SetCell(1, 0, 50);                  // 50 % of 150
    s.SetCell(2, 0, -50);                 // -50 % of 200
    s.SetCell(0, 0, 33);                  // 33 % of 100
    s.resampledBase[CellIndex(3, 1)] = 0; // a zero base counts as 1
    s.SetCell(3, 1, 100);
    PercentToValues(s);
    EXPECT_EQ(s.resultData[CellIndex(1, 0)], 75);
    EXPECT_EQ(s.resultData[CellIndex(2, 0)], -100);
    EXPECT_EQ(s.resultData[CellIndex(0, 0)], 33);
    EXPECT_EQ(s.resultData[CellIndex(3, 1)], 1);
    s.showPercent = 0;
    PercentToValues(s);
    EXPECT_EQ(s.resultData[CellIndex(1, 0)], 50);
}

TEST_F(PercentSheet, ExtremeProductsAreClamped) {
    ResampleBase(Sheet());
    CSheet& s = Sheet();
    s.showPercent = 1;
    // 2e9 × 2e9 / 100 = 4e16 exceeds int32, so the result is clamped to 2147483647.
    s.resampledBase[CellIndex(0, 0)] = 2000000000;
    s.SetCell(0, 0, 2000000000);
    PercentToValues(s);
    EXPECT_EQ(s.resultData[CellIndex(0, 0)], 2147483647);
}

TEST(PercentMode, WithoutArraysNothingHappens) {
    SheetBook book;
    CSheet& s = book.At(AddSheet(book, "Plain", "X", "Y", "D", 2, 2, 0));
    const int32_t data[4] = {1, 2, 3, 4}, xs[2] = {0, 1}, ys[2] = {0, 1};
    // Without SF_PERCENT_OF_BASE the base is refused, and showPercent alone does not switch
    // percent mode on. Resampling and conversion then leave resampledBase empty.
    EXPECT_FALSE(SetBaseTable(s, data, xs, ys, 2, 2));
    s.showPercent = 1;
    EXPECT_FALSE(s.InPercentMode());
    ResampleBase(s);
    PercentToValues(s);
    EXPECT_TRUE(s.resampledBase.empty());
}

TEST(PercentMode, OneLineBaseUsesThatLine) {
    SheetBook book;
    CSheet& s = book.At(AddSheet(book, "P", "X", "Y", "D", 2, 2, SF_PERCENT_OF_BASE));
    s.x.maxValue = s.y.maxValue = 1000;
    s.x.SetValue(1, 500);
    s.y.SetValue(1, 700);
    std::vector<int32_t> base(kCellCount, 0);
    base[CellIndex(0, 0)] = 80;
    const int32_t xs[] = {10}, ys[] = {10};
    // A 1 × 1 base has no slope, so every grid cell receives its single value of 80.
    ASSERT_TRUE(SetBaseTable(s, base, xs, ys, 1, 1));
    ResampleBase(s);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(s.resampledBase[CellIndex(c, r)], 80);
}

} // namespace
} // namespace zavo
