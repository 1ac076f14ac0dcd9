// Increments, step rules, interpolation, inserting and deleting lines, fill and copy gestures.
#include <gtest/gtest.h>

#include <cmath>

#include "tab_fixture.h"
#include "table/step_ladder.h"
#include "table/table_operations.h"

namespace zavo {
namespace {

using testing::MakeGeneralControl;
using testing::MakeProgramControl;
using testing::ProgramTable;
using testing::SelectCells;

// Reads column c from row 0 up to y.count - 1, so the comparisons see only the rows in use and
// never the unused tail of the cell store.
std::vector<int> Column(const CSheet& s, int c) {
    std::vector<int> v;
    for (int r = 0; r < s.y.count; ++r) v.push_back(s.Cell(c, r));
    return v;
}

// The default correction table has breakpoints 0, 1000 … 5000 and every cell at 100. With the last
// cell raised to 150, each row becomes 100 + 50 × y / 5000, so row 1 at 1000 gives 110. The
// counter shows that one command raises exactly one change notification.
TEST(Interpolate, CorrectionRowsBecomeLinearInVoltage) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    TabCore& core = *pc.core;
    int changed = 0;
    core.onTableChanged = [&] { ++changed; };
    CSheet& s = *core.Shown();
    s.SetCell(0, 5, 150);
    SelectCells(core, 0, 0, 0, 5);
    // Interpolation is only offered once the selection has committed as a rectangle, so this is
    // asserted before the command runs.
    ASSERT_EQ(s.selection.interpolationReady, 1);
    EXPECT_EQ(s.selection.rectangle.top, 0);
    EXPECT_EQ(s.selection.rectangle.bottom, 5);
    core.ExecuteCommand(kCmdInterpolate);
    EXPECT_EQ(Column(s, 0), (std::vector<int>{100, 110, 120, 130, 140, 150}));
    EXPECT_EQ(changed, 1);
}

TEST(Interpolate, FollowsBreakpointsAndRoundsHalfAway) {
    auto core = MakeGeneralControl(4, 3);
    CSheet& s = *core->Shown();
    // Uneven X breakpoints: 1000, 1500, 4000, 5000.
    s.x.SetValue(1, 1500);
    s.x.SetValue(2, 4000);
    s.x.SetValue(3, 5000);
    // The breakpoints were written directly, so the change is reported to normalise them.
    // Restarting tracking makes every point count as changed, so no point springs back to an
    // earlier home value.
    core->ReportChange(kChangeX | kChangeRestartTracking, kKeyFlush);
    s.SetCell(0, 0, 0);
    s.SetCell(3, 0, 4001);
    s.SetCell(0, 2, 0);
    s.SetCell(3, 2, 4001);
    SelectCells(*core, 0, 0, 3, 2);
    // The weights come from the X breakpoints. Column 1 is (1500 - 1000) / (5000 - 1000) = 0.125
    // of the way and column 2 is 3000 / 4000 = 0.75. Rows 0 and 2 are equal, so row 1 gets the
    // same values.
    Interpolate(*core);
    EXPECT_EQ(s.Cell(1, 0), 500);  // 4001 x 0.125 = 500.125
    EXPECT_EQ(s.Cell(2, 1), 3001); // 4001 x 0.75 = 3000.75
    EXPECT_EQ(s.Cell(3, 2), 4001); // corners unchanged
    // Not proportional: weights by index.
    s.x.proportional = 0;
    s.SetCell(3, 0, 3000);
    SelectCells(*core, 0, 0, 3, 0);
    // By index, columns 1 and 2 lie 1/3 and 2/3 of the way: 3000 / 3 = 1000 and 2000.
    Interpolate(*core);
    EXPECT_EQ(s.Cell(1, 0), 1000);
    EXPECT_EQ(s.Cell(2, 0), 2000);
}

// Two items do not make a rectangle, and a data kind that is not editable refuses the command. In
// both cases the whole value store must be unchanged.
TEST(Interpolate, NeedsARectangleOfMoreThanTwoEditableItems) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    CSheet& s = *pc.core->Shown();
    s.SetCell(0, 2, 200);
    SelectCells(*pc.core, 0, 1, 0, 2); // two rows: no rectangle
    const auto before = s.data.values;
    Interpolate(*pc.core);
    EXPECT_EQ(s.data.values, before);
    SelectCells(*pc.core, 0, 0, 0, 5);
    s.data.editable = 0;
    Interpolate(*pc.core);
    EXPECT_EQ(s.data.values, before);
}

TEST(Interpolate, RunOfYBreakpoints) {
    auto pc = MakeProgramControl(ProgramTable::OutputAfr);
    CSheet& s = *pc.core->Shown();
    TSel& sel = s.selection;
    // Column -1 addresses the Y breakpoints themselves, so rows 1 to 4 of the axis are selected.
    sel.SelectItem(-1, 1);
    sel.SelectRange(-1, 4);
    sel.CommitSelection();
    ASSERT_EQ(sel.interpolationReady, 1);
    s.y.SetValue(4, 200); // 116 .. 200 over three steps
    // Normalisation pushes row 5 from 180 to 201, one minStep above the moved point. Interpolation
    // then spreads 116 to 200 over three steps of 28, giving 144 and 172. Row 0 is outside the
    // selection and stays at 100.
    pc.core->ReportChange(kChangeY, kKeyFlush);
    Interpolate(*pc.core);
    EXPECT_EQ(std::vector<int>(s.y.values.begin(), s.y.values.begin() + 6),
              (std::vector<int>{100, 116, 144, 172, 200, 201}));
}

TEST(StepFor, RulesByFlags) {
    auto core = MakeGeneralControl(2, 2);
    CSheet& s = *core->Shown();
    s.SetCell(0, 0, 1000);
    // Without step flags the change equals the requested step, and a zero step gives zero.
    EXPECT_EQ(StepFor(s, 0, 0, 1), 1);
    EXPECT_EQ(StepFor(s, 0, 0, 0), 0);
    s.flags |= SF_LOG_STEP;
    struct Case {
        int value;
        int step;
        int change;
    };
    // With SF_LOG_STEP the change is about 1 % of the value, so 100000 gives 1000. Its sign
    // follows the step direction, whatever the value's sign. At 101, 1 % rounded to tens is 0, so
    // one unit is used. Values outside the ladder's range fall back to one raw unit.
    const Case cases[] = {
        {1000, 1, 10},                     // about 1 %, rounded to tens
        {1000, -1, -10},   {-1000, 1, 10}, // the sign is kept: towards zero
        {-1000, -1, -10},  {100000, 1, 1000},
        {101, 1, 1},       // rounding to tens would move it back: one unit the chosen way
        {50, 1, 1},        // below the ladder: one raw unit
        {50000000, -1, -1} // above it
    };
    for (const Case& c : cases) {
        s.SetCell(0, 0, c.value);
        EXPECT_EQ(StepFor(s, 0, 0, c.step), c.change) << c.value << " " << c.step;
    }
}

TEST(StepFor, LadderValues) {
    // The ladder is geometric with ratio 1.01 from 100, so entry 100 is about 270.48. The loop
    // checks that it rises strictly over all kLadderSize entries.
    const auto& t = StepLadder();
    EXPECT_FLOAT_EQ(t[0], 100.0f);
    EXPECT_FLOAT_EQ(t[1], 101.0f);
    EXPECT_NEAR(t[100], 100 * std::pow(1.01, 100), 0.01);
    for (int i = 1; i < kLadderSize; ++i)
        EXPECT_GT(t[static_cast<std::size_t>(i)], t[static_cast<std::size_t>(i - 1)]);
}

TEST(StepFor, PercentOfBase) {
    SheetBook book;
    CSheet& s = book.At(AddSheet(book, "P", "X", "Y", "D", 2, 2, SF_PERCENT_OF_BASE));
    // With SF_PERCENT_OF_BASE the step is 1 % of the resampled base at that cell, rounded half
    // away from zero: (2000 + 50) / 100 = 20. A result of 0 is raised to one unit in the step
    // direction. A negative base turns the sign, so -2000 with step +1 gives -20.
    s.resampledBase[CellIndex(0, 0)] = 2000;
    s.resampledBase[CellIndex(1, 0)] = 30;
    s.resampledBase[CellIndex(0, 1)] = -2000;
    EXPECT_EQ(StepFor(s, 0, 0, 1), 20);
    EXPECT_EQ(StepFor(s, 0, 0, -1), -20);
    EXPECT_EQ(StepFor(s, 1, 0, 1), 1);   // (30 + 50) / 100 = 0 becomes 1
    EXPECT_EQ(StepFor(s, 1, 0, -1), -1); // (-30 - 50) / 100 = 0 becomes -1
    EXPECT_EQ(StepFor(s, 0, 1, 1), -20);
    s.showPercent = 1; // the cells hold percentages: one unit
    EXPECT_EQ(StepFor(s, 0, 0, 1), 1);
}

TEST(InsertLine, ColumnBetweenBreakpointsTakesTheMean) {
    auto core = MakeGeneralControl(2, 1);
    int changed = 0;
    core->onTableChanged = [&] { ++changed; };
    CSheet& s = *core->Shown();
    s.SetCell(0, 0, 10);
    s.SetCell(1, 0, 21);
    // The new column 1 gets the mean breakpoint (1000 + 2000) / 2 = 1500 and the cell 15 from 10
    // and 21. The old column 1 moves to index 2, the new line is selected and one change is
    // notified.
    EXPECT_EQ(InsertLine(*core, kAxisX, 1), TableMessage::None);
    EXPECT_EQ(s.x.count, 3);
    EXPECT_EQ(s.x.Value(1), 1500);
    EXPECT_EQ(s.Cell(1, 0), 15);
    EXPECT_EQ(s.x.Value(2), 2000);
    EXPECT_EQ(s.Cell(2, 0), 21);
    EXPECT_TRUE(s.selection.IsSelected(1, 0));
    EXPECT_EQ(changed, 1);
}

TEST(InsertLine, AtTheEndsAndSpreadByMinStep) {
    auto core = MakeGeneralControl(2, 1);
    CSheet& s = *core->Shown();
    // A new first line copies line 1; normalisation then makes room below the moved line.
    InsertLine(*core, kAxisX, 0);
    EXPECT_EQ(std::vector<int>(s.x.values.begin(), s.x.values.begin() + 3),
              (std::vector<int>{999, 1000, 2000}));
    // A new last line copies the line before it; the single changed point pushes its neighbour.
    InsertLine(*core, kAxisX, 3);
    EXPECT_EQ(std::vector<int>(s.x.values.begin(), s.x.values.begin() + 4),
              (std::vector<int>{999, 1000, 1999, 2000}));
}

TEST(InsertLine, RefusedAtMaximumAndWhenNotResizable) {
    auto core = MakeGeneralControl(2, 3);
    CSheet& s = *core->Shown();
    s.y.maxCount = 3;
    // At maxCount the insertion is refused with a message, and the count stays.
    EXPECT_EQ(InsertLine(*core, kAxisY, 1), TableMessage::RowCountAtMaximum);
    EXPECT_EQ(s.y.count, 3);
    s.x.maxCount = 2;
    EXPECT_EQ(InsertLine(*core, kAxisX, 1), TableMessage::ColumnCountAtMaximum);
    s.x.maxCount = 50;
    s.x.resizable = 0;
    // A non-resizable axis refuses silently: no message and no new line. The page's correction
    // table has a fixed six-row Y axis, so it behaves the same way.
    EXPECT_EQ(InsertLine(*core, kAxisX, 1), TableMessage::None);
    EXPECT_EQ(s.x.count, 2);
    auto pc = MakeProgramControl(ProgramTable::Correction);
    EXPECT_EQ(InsertLine(*pc.core, kAxisY, 2), TableMessage::None);
    EXPECT_EQ(pc.core->Shown()->y.count, 6);
    EXPECT_EQ(MessageKey(TableMessage::RowCountAtMaximum), "Row count is on maximum !\nDelete some first...");
}

TEST(InsertLine, GroupFollowersReceiveTheSameLine) {
    auto core = MakeGeneralControl(2, 2);
    const int f = AddSheet(core->book, "Follower", "X", "Y", "D", 2, 2, 0);
    CSheet& leader = *core->Shown();
    CSheet& follower = core->book.At(f);
    follower.data.maxValue = 1000;
    follower.SetCell(0, 1, 100);
    follower.SetCell(1, 1, 300);
    follower.x.resizable = 0; // followers skip the permission checks
    // Giving the follower the leader's group id makes the insertion on the leader run on the
    // follower as well. The follower's new cell is the mean of 100 and 300. The shown sheet stays
    // the leader.
    leader.groupId = 7;
    follower.followsGroup = 7;
    InsertLine(*core, kAxisX, 1);
    EXPECT_EQ(leader.x.count, 3);
    EXPECT_EQ(follower.x.count, 3);
    EXPECT_EQ(follower.Cell(1, 1), 200);
    EXPECT_EQ(core->book.shownIndex, 0);
    // A follower at its capacity stops the insertion everywhere.
    follower.x.count = kMaxColumns;
    EXPECT_EQ(InsertLine(*core, kAxisX, 1), TableMessage::ColumnCountAtMaximum);
    EXPECT_EQ(leader.x.count, 3);
}

TEST(DeleteSelectedLines, FullySelectedRowsOnly) {
    auto core = MakeGeneralControl(3, 5);
    int changed = 0;
    core->onTableChanged = [&] { ++changed; };
    CSheet& s = *core->Shown();
    for (int r = 0; r < 5; ++r) s.SetCell(0, r, r + 1);
    SelectCells(*core, 0, 1, 2, 2); // rows 1 and 2 fully
    // Marking one cell of row 4 does not make it a full row, so only rows 1 and 2 are counted and
    // deleted. This leaves the cells 1, 4, 5 and an empty selection.
    s.selection.MarkItem(0, 4);     // row 4 only partly
    s.selection.CommitSelection();
    EXPECT_EQ(FullySelectedLines(*core, kAxisY), 2);
    DeleteSelectedLines(*core, kAxisY);
    EXPECT_EQ(s.y.count, 3);
    EXPECT_EQ(Column(s, 0), (std::vector<int>{1, 4, 5}));
    EXPECT_TRUE(s.selection.Empty());
    EXPECT_EQ(changed, 1);
    // Never below minCount.
    s.y.minCount = 2;
    SelectCells(*core, 0, 0, 2, 2);
    DeleteSelectedLines(*core, kAxisY);
    EXPECT_EQ(s.y.count, 2);
}

TEST(ApplyDrag, FillContinuesASingleColumn) {
    auto core = MakeGeneralControl(3, 6);
    CSheet& s = *core->Shown();
    s.SetCell(1, 0, 10);
    s.SetCell(1, 1, 20);
    SelectCells(*core, 1, 0, 1, 1);
    // Dragging two rows further gives target rows 0 to 3. The fill continues the source slope of
    // +10 per row: 30, 40. The selection grows to the four filled cells.
    core->gesture = {GestureKind::Fill, s.selection.box, FillTarget(s, s.selection.box, 0, 2), {}};
    EXPECT_EQ(core->gesture.target.highRow, 3);
    ApplyDrag(*core);
    EXPECT_EQ(Column(s, 1), (std::vector<int>{10, 20, 30, 40, 0, 0}));
    EXPECT_TRUE(s.selection.IsSelected(1, 3));
    EXPECT_EQ(s.selection.count, 4);
}

TEST(ApplyDrag, FillBlockAddsBothSlopesInCorners) {
    auto core = MakeGeneralControl(4, 4);
    CSheet& s = *core->Shown();
    // The lower limit is lowered so that the negative corner value is not clamped.
    s.data.minValue = -1000;
    // Source block columns 1..2, rows 1..2: 100 110 / 200 210.
    s.SetCell(1, 1, 100);
    s.SetCell(2, 1, 110);
    s.SetCell(1, 2, 200);
    s.SetCell(2, 2, 210);
    SelectCells(*core, 1, 1, 2, 2);
    // The fill uses a column slope of +10 and a row slope of +100. A target cell outside the block
    // in both directions gets both slopes: 100 - 10 - 100 = -10, and 210 + 10 + 100 = 320.
    core->gesture = {GestureKind::Fill, s.selection.box, {0, 0, 3, 3}, {}};
    ApplyDrag(*core);
    EXPECT_EQ(s.Cell(0, 0), 100 - 10 - 100); // above-left: both slopes
    EXPECT_EQ(s.Cell(3, 1), 120);
    EXPECT_EQ(s.Cell(1, 3), 300);
    EXPECT_EQ(s.Cell(3, 3), 320);
}

TEST(ApplyDrag, FillSingleItemAndFlipLeft) {
    auto core = MakeGeneralControl(5, 2);
    CSheet& s = *core->Shown();
    s.SetCell(3, 0, 77);
    SelectCells(*core, 3, 0, 3, 0);
    // A drag of -2 columns flips the target to the left, giving columns 1 to 3. The single value
    // 77 is copied into the new cells, and column 0 stays untouched.
    const ItemBox target = FillTarget(s, s.selection.box, -2, 0);
    EXPECT_EQ(target.lowColumn, 1);
    EXPECT_EQ(target.highColumn, 3);
    core->gesture = {GestureKind::Fill, s.selection.box, target, {}};
    ApplyDrag(*core);
    EXPECT_EQ(s.Cell(1, 0), 77);
    EXPECT_EQ(s.Cell(2, 0), 77);
    EXPECT_EQ(s.Cell(0, 0), 0);
}

TEST(ApplyDrag, CopyShiftsInsideTheTable) {
    auto core = MakeGeneralControl(4, 4);
    CSheet& s = *core->Shown();
    s.SetCell(0, 0, 1);
    s.SetCell(1, 0, 2);
    SelectCells(*core, 0, 0, 1, 0);
    // An offset of 9 columns would leave the 4-column table, so the two-wide block is pushed back
    // to columns 2 to 3. The row offset of 1 keeps it at row 1.
    const ItemBox target = CopyTarget(s, s.selection.box, 9, 1); // pushed back to columns 2..3
    EXPECT_EQ(target.lowColumn, 2);
    EXPECT_EQ(target.highColumn, 3);
    EXPECT_EQ(target.lowRow, 1);
    core->gesture = {GestureKind::Copy, s.selection.box, target, {}};
    ApplyDrag(*core);
    EXPECT_EQ(s.Cell(2, 1), 1);
    EXPECT_EQ(s.Cell(3, 1), 2);
    EXPECT_EQ(s.Cell(0, 0), 1); // the source stays
}

TEST(ApplyDrag, NothingOnANonEditableKind) {
    auto core = MakeGeneralControl(3, 3);
    CSheet& s = *core->Shown();
    s.SetCell(0, 0, 5);
    SelectCells(*core, 0, 0, 0, 0);
    // Dragging on a data kind that is not editable writes nothing.
    s.data.editable = 0;
    core->gesture = {GestureKind::Fill, s.selection.box, {0, 0, 2, 0}, {}};
    ApplyDrag(*core);
    EXPECT_EQ(s.Cell(1, 0), 0);
}

TEST(ApplyDrag, FillXBreakpointsContinuesTheRun) {
    auto core = MakeGeneralControl(5, 2);
    CSheet& s = *core->Shown();
    s.x.SetValue(1, 1200);
    core->ReportChange(kChangeX, kKeyFlush);
    TSel& sel = s.selection;
    // Row -1 addresses the X breakpoints, so columns 0 to 1 of the axis are the source. The target
    // keeps row -1 and reaches column 4. The run continues the step 1200 - 1000 = 200.
    sel.SelectItem(0, -1);
    sel.SelectRange(1, -1);
    sel.CommitSelection();
    core->gesture = {GestureKind::Fill, sel.box, FillTarget(s, sel.box, 3, 0), {}};
    EXPECT_EQ(core->gesture.target.lowRow, -1);
    EXPECT_EQ(core->gesture.target.highColumn, 4);
    ApplyDrag(*core);
    EXPECT_EQ(std::vector<int>(s.x.values.begin(), s.x.values.begin() + 5),
              (std::vector<int>{1000, 1200, 1400, 1600, 1800}));
}

} // namespace
} // namespace zavo
