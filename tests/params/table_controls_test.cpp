// The window's list of table controls: the limit of twenty, the shared autoscroll flag, the repaint of
// all, and the live values every tick hands to the controls.
#include <gtest/gtest.h>

#include <memory>

#include "params/table_controls.h"
#include "table/page_sheets.h"

namespace zavo {
namespace {

std::unique_ptr<TabCore> PageControl(PageTable table) {
    const PageTableFrame frame = PageTableFrameOf(table);
    auto core = std::make_unique<TabCore>(frame.width, frame.height, kPageTableCreationFlags);
    SetUpPageControl(*core, table, OutputAxisMode::Afr);
    return core;
}

TEST(TableControlList, HoldsTwentyControlsSharingOneAutoscrollFlag) {
    TableControlList list;
    std::vector<std::unique_ptr<TabCore>> cores;
    for (int i = 0; i < 21; ++i) cores.push_back(PageControl(PageTable::Correction));
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(list.Add(*cores[static_cast<std::size_t>(i)]));
    EXPECT_FALSE(list.Add(*cores[20]));
    EXPECT_EQ(list.controls().size(), 20u);
    EXPECT_EQ(list.autoscroll(), 1);
    list.autoscroll() = 0;
    EXPECT_EQ(*cores[0]->autoscroll, 0);
    EXPECT_EQ(*cores[19]->autoscroll, 0);
    EXPECT_NE(cores[20]->autoscroll, &list.autoscroll());
}

TEST(TableControlList, EveryTickHandsOnTheLiveValuesAndTheLanguage) {
    TableControlList list;
    auto output = PageControl(PageTable::Output);
    auto correction = PageControl(PageTable::Correction);
    list.Add(*output);
    list.Add(*correction);
    TableLiveInput live;
    live.afr = 14.7;
    live.lambda = 1.0;
    live.u = 2.5;
    live.noLiveData = false;
    live.language = 3;
    for (int i = 0; i < 4; ++i) list.Tick(live);
    for (TabCore* core : {output.get(), correction.get()}) {
        EXPECT_DOUBLE_EQ(core->liveValues.liveAfr, 14.7);
        EXPECT_DOUBLE_EQ(core->liveValues.liveLambda, 1.0);
        EXPECT_DOUBLE_EQ(core->liveValues.liveU, 2.5);
        EXPECT_EQ(core->liveValues.bits, 0);
        EXPECT_EQ(core->language, 3);
        EXPECT_EQ(core->tickCounter, 4u);
    }
    // The output table (AFR axis) and the correction table (voltage axis) each found their row.
    EXPECT_EQ(output->Shown()->liveState, 1);
    EXPECT_EQ(correction->Shown()->liveState, 1);

    // While the sensor warms up the output table (lambda/AFR axis) drops its marker; the correction
    // table keeps the potentiometer's.
    live.lambdaMeasured = false;
    for (int i = 0; i < 4; ++i) list.Tick(live);
    EXPECT_EQ(output->Shown()->liveState, 0);
    EXPECT_EQ(correction->Shown()->liveState, 1);
    live.lambdaMeasured = true;

    // Without a unit the tables drop their live markers.
    live.noLiveData = true;
    for (int i = 0; i < 4; ++i) list.Tick(live);
    EXPECT_EQ(output->liveValues.bits, kLiveNoData);
    EXPECT_EQ(output->Shown()->liveState, 0);
}

TEST(TableControlList, RepaintAllReachesEveryControlOnceAndInactiveControlsRest) {
    TableControlList list;
    auto a = PageControl(PageTable::Output);
    auto b = PageControl(PageTable::Correction);
    list.Add(*a);
    list.Add(*b);
    b->active = 0;
    a->repaintRequested = b->repaintRequested = false;
    EXPECT_TRUE(list.repaintAllRequested()); // adding asks for it
    list.Tick({});
    EXPECT_TRUE(b->repaintRequested); // even an inactive control is asked to repaint
    EXPECT_EQ(b->tickCounter, 0u);    // but it is not ticked
    EXPECT_EQ(a->tickCounter, 1u);
    EXPECT_FALSE(list.repaintAllRequested());
    b->repaintRequested = false;
    list.Tick({});
    EXPECT_FALSE(b->repaintRequested);
    list.RequestRepaintAll();
    list.Tick({});
    EXPECT_TRUE(b->repaintRequested);
}

} // namespace
} // namespace zavo
