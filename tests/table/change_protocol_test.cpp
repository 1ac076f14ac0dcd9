// The change protocol: coalesced bursts, batches, flushes by a different operation and by the tick.
#include <gtest/gtest.h>

#include "tab_fixture.h"
#include "table/table_operations.h"

namespace zavo {
namespace {

using testing::MakeProgramControl;
using testing::ProgramTable;
using testing::SelectCells;

class OutputControl : public ::testing::Test {
  protected:
    void SetUp() override {
        pc_ = MakeProgramControl(ProgramTable::OutputAfr);
        core().onTableChanged = [this] { ++changed_; };
    }
    TabCore& core() { return *pc_.core; }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) core().Tick();
    }
    testing::ProgramControl pc_;
    int changed_ = 0;
};

TEST_F(OutputControl, FivePressesReachTheOwnerOnceFiveTicksAfterTheLast) {
    SelectCells(core(), 0, 2, 0, 2);
    const int before = core().Shown()->Cell(0, 2);
    for (int press = 0; press < 5; ++press) {
        core().KeyDown('+');
        Ticks(3); // less than 250 ms between presses
        EXPECT_EQ(changed_, 0) << "press " << press;
    }
    EXPECT_EQ(core().Shown()->Cell(0, 2), before + 5);
    Ticks(1); // 4 ticks after the last press
    EXPECT_EQ(changed_, 0);
    Ticks(1); // 5 ticks after it
    EXPECT_EQ(changed_, 1);
    Ticks(20);
    EXPECT_EQ(changed_, 1);
}

TEST_F(OutputControl, ADifferentOperationFlushesAtOnce) {
    SelectCells(core(), 0, 2, 0, 2);
    Increment(core(), 1);
    EXPECT_EQ(changed_, 0);
    SelectCells(core(), 0, 3, 0, 4); // a selection of another size: another key
    Increment(core(), 1);
    EXPECT_EQ(changed_, 1);
    Ticks(5);
    EXPECT_EQ(changed_, 2);
}

TEST_F(OutputControl, BatchReportsOnceAtItsEnd) {
    core().ReportChange(0, KEY_BATCH_BEGIN);
    core().ReportChange(kChangeData, KEY_BATCH_BEGIN);
    core().ReportChange(kChangeY, KEY_BATCH_BEGIN);
    EXPECT_EQ(changed_, 0);
    core().ReportChange(kChangeData, KEY_BATCH_END);
    EXPECT_EQ(changed_, 1);
    core().ReportChange(kChangeData, KEY_BATCH_END); // no batch open: ignored
    Ticks(10);
    EXPECT_EQ(changed_, 1);
}

TEST_F(OutputControl, BatchStartedWhileAnIncrementIsPendingStillReportsItsEnd) {
    SelectCells(core(), 0, 2, 0, 2);
    Increment(core(), 1);
    core().ReportChange(0, KEY_BATCH_BEGIN); // flushes the increment
    EXPECT_EQ(changed_, 1);
    core().Shown()->SetCell(0, 1, 2000);
    core().ReportChange(kChangeData, KEY_BATCH_END);
    EXPECT_EQ(changed_, 2); // the batch was not lost
}

TEST_F(OutputControl, ChangesAreNormalisedAtOnce) {
    core().Shown()->SetCell(0, 0, 99999);
    core().ReportChange(kChangeData, MakeChangeKey(ChangeOp::SpinItem, 0, 0));
    EXPECT_EQ(core().Shown()->Cell(0, 0), 5000);
    EXPECT_EQ(changed_, 0);
}

TEST_F(OutputControl, IncrementWithoutSelectionFollowsTheLiveCell) {
    // Not connected: no live position, nothing happens.
    core().liveValues.bits = kLiveNoData;
    Ticks(2);
    ASSERT_EQ(core().Shown()->liveState, 0);
    const auto before = core().Shown()->data.values;
    Increment(core(), 1);
    EXPECT_EQ(core().Shown()->data.values, before);
    core().liveValues.bits = 0;
    core().liveValues.liveAfr = 14.8;
    Ticks(4); // the live position is updated on ticks with bit 1 set
    ASSERT_EQ(core().Shown()->liveState, 1);
    ASSERT_EQ(core().Shown()->liveRow, 3);
    Increment(core(), -1);
    EXPECT_EQ(core().Shown()->Cell(0, 3), 3011);
    core().liveValues.bits = kLiveNoData;
    Ticks(4);
    EXPECT_EQ(core().Shown()->liveState, 0);
    Increment(core(), 1);
    EXPECT_EQ(core().Shown()->Cell(0, 3), 3011);
}

} // namespace
} // namespace zavo
