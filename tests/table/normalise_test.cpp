// Breakpoint normalisation: pushing neighbours, springing back, limits, and the fixed point of a
// collapsed axis.
#include <gtest/gtest.h>

#include <vector>

#include "program_sheets.h"
#include "table/normalise.h"

namespace zavo {
namespace {

using testing::AddProgramSheet;
using testing::ProgramTable;

std::vector<int> RowValues(const CSheet& s) {
    return {s.y.values.begin(), s.y.values.begin() + s.y.count};
}

class CorrectionAxis : public ::testing::Test {
  protected:
    void SetUp() override { index_ = AddProgramSheet(book_, ProgramTable::Correction); }
    CSheet& Sheet() { return book_.At(index_); }
    void Move(int row, int value) {
        Sheet().y.SetValue(row, value);
        Normalise(Sheet(), kNormaliseY);
    }
    SheetBook book_;
    int index_ = -1;
};

TEST_F(CorrectionAxis, SingleMovesPushAndSpringBack) {
    struct Step {
        int row;
        int value;
        std::vector<int> expected;
    };
    const Step steps[] = {
        // Point 1 runs over its neighbours: they are pushed up by one minStep each.
        {1, 3500, {0, 3500, 3501, 3502, 4000, 5000}},
        // Partly back: the pushed points follow as far as spacing allows.
        {1, 2500, {0, 2500, 2501, 3000, 4000, 5000}},
        // All the way back: the pushed points are home again.
        {1, 1500, {0, 1500, 2000, 3000, 4000, 5000}},
        // Pushing downwards from point 4 and back up.
        {4, 500, {0, 497, 498, 499, 500, 5000}},
        {4, 4200, {0, 1500, 2000, 3000, 4200, 5000}},
        // Above the maximum: the point keeps room for the points after it.
        {2, 9999, {0, 1500, 4997, 4998, 4999, 5000}},
        // Below the lowest value a point can take at its index.
        {3, -50, {0, 1, 2, 3, 4999, 5000}},
    };
    for (const Step& s : steps) {
        Move(s.row, s.value);
        EXPECT_EQ(RowValues(Sheet()), s.expected) << "row " << s.row << " to " << s.value;
        EXPECT_EQ(Sheet().y.lastMoved, s.row);
    }
}

TEST_F(CorrectionAxis, TwoChangesAtOnceForgetHomeValues) {
    Move(1, 3500);
    ASSERT_EQ(RowValues(Sheet()), (std::vector<int>{0, 3500, 3501, 3502, 4000, 5000}));
    Sheet().y.SetValue(1, 1000);
    Sheet().y.SetValue(5, 4999);
    Normalise(Sheet(), kNormaliseY);
    EXPECT_EQ(RowValues(Sheet()), (std::vector<int>{0, 1000, 3501, 3502, 4000, 4999}));
    for (int r = 0; r < 6; ++r) EXPECT_EQ(Sheet().y.pushed[static_cast<std::size_t>(r)], 0) << r;
}

TEST_F(CorrectionAxis, MovingAnotherPointForgetsHomeValues) {
    Move(1, 3500);
    Move(4, 4500);
    Move(1, 1000);
    EXPECT_EQ(RowValues(Sheet()), (std::vector<int>{0, 1000, 3501, 3502, 4500, 5000}));
}

TEST_F(CorrectionAxis, RestartTrackingTreatsEveryPointAsChanged) {
    Move(1, 3500);
    Sheet().y.SetValue(1, 1000);
    Normalise(Sheet(), kNormaliseRestartTracking | kNormaliseY);
    // Nothing springs back after a restart; the order is repaired by the plain passes.
    EXPECT_EQ(RowValues(Sheet()), (std::vector<int>{0, 1000, 3501, 3502, 4000, 5000}));
    EXPECT_EQ(Sheet().y.lastMoved, 0);
}

TEST(NormaliseAxis, SeveralChangesRepairOrderAndRange) {
    CAxe a(AxisKind::Y);
    a.count = 6;
    a.minValue = 0;
    a.maxValue = 1000;
    a.minStep = 1;
    struct Case {
        std::vector<int> in;
        std::vector<int> out;
    };
    const Case cases[] = {
        {{5, 5, 5, 5, 5, 5}, {5, 6, 7, 8, 9, 10}},
        {{2000, 2000, 2000, 2000, 2000, 2000}, {995, 996, 997, 998, 999, 1000}},
        {{-9, 50, 40, 30, 1200, 0}, {0, 50, 51, 52, 999, 1000}},
    };
    for (const Case& c : cases) {
        a.lastMoved = kNoneMoved;
        for (int i = 0; i < 6; ++i) a.SetValue(i, c.in[static_cast<std::size_t>(i)]);
        NormaliseAxis(a);
        EXPECT_EQ(std::vector<int>(a.values.begin(), a.values.begin() + 6), c.out);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(a.previousValues[static_cast<std::size_t>(i)], c.out[static_cast<std::size_t>(i)]);
    }
}

TEST(NormaliseAxis, HugeStepAndLimitsDoNotOverflow) {
    CAxe a(AxisKind::X);
    a.count = 50;
    a.minValue = -2000000000;
    a.maxValue = 2000000000;
    a.minStep = 1000000000;
    a.lastMoved = kNoneMoved;
    NormaliseAxis(a);
    // The range cannot hold 50 points that far apart; the values stay inside the int range and rising
    // as far as the passes can make them.
    for (int i = 1; i < 50; ++i) EXPECT_GE(a.Value(i), a.Value(i - 1));
}

TEST(ClampData, UsedCellsOnly) {
    SheetBook book;
    const int i = AddProgramSheet(book, ProgramTable::Correction);
    CSheet& s = book.At(i);
    s.SetCell(0, 0, 10);   // below 40
    s.SetCell(0, 5, 999);  // above 250
    s.SetCell(1, 0, 999);  // column 1 is not used
    s.SetCell(0, 6, -999); // row 6 is not used
    Normalise(s, kNormaliseData);
    EXPECT_EQ(s.Cell(0, 0), 40);
    EXPECT_EQ(s.Cell(0, 5), 250);
    EXPECT_EQ(s.Cell(1, 0), 999);
    EXPECT_EQ(s.Cell(0, 6), -999);
}

TEST(ResolveFixedIndex, RequestsWithinCount) {
    struct Case {
        int request;
        int count;
        int expected;
    };
    const Case cases[] = {{kFixedFirst, 5, 0}, {kFixedLast, 5, 4}, {kFixedMiddle, 5, 2}, {kFixedMiddle, 6, 3},
                          {3, 5, 3},           {9, 5, 4},          {-7, 5, 0},           {kFixedLast, 1, 0}};
    for (const Case& c : cases) {
        CAxe a(AxisKind::X);
        a.count = c.count;
        a.fixedIndexRequest = c.request;
        ResolveFixedIndex(a);
        EXPECT_EQ(a.fixedIndex, c.expected) << c.request << " of " << c.count;
    }
}

} // namespace
} // namespace zavo
