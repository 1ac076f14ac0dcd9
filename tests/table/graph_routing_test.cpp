// Pointer, wheel and keys reaching the graph views through the control: the 2D view's drag (one change
// report), rubber band, wheel and right press; the 3D view's rotation, wheel and keys; the views beside
// and instead of the table.
#include <gtest/gtest.h>

#include "tab_fixture.h"
#include "table/table_operations.h"

namespace zavo {
namespace {

using testing::MakeProgramControl;
using testing::ProgramTable;
using testing::SelectCells;

struct Graph2DControl {
    testing::ProgramControl pc = MakeProgramControl(ProgramTable::Correction);
    TabCore& core = *pc.core;
    int changed = 0;
    Graph2DControl() {
        core.onTableChanged = [this] { ++changed; };
        core.SetView(kView2D);
        core.RecomputeGraphs();
    }
    const Graph2D& G() const { return core.graph.view2D; }
    GridPoint Point(int i) const {
        return {G().pointX[static_cast<std::size_t>(i)], G().pointY[static_cast<std::size_t>(i)]};
    }
    int Cell(int r) const { return core.Shown()->Cell(0, r); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) core.Tick();
    }
};

TEST(Graph2DRouting, DragMovesThePointAndReportsOnceAtTheRelease) {
    Graph2DControl f;
    const GridPoint p = f.Point(3);
    f.core.PointerMove(p.x, p.y, false);
    ASSERT_EQ(f.G().hoverItem, 3);
    EXPECT_NE(f.core.Hint().find("Correction"), std::string::npos); // the status text names the axes
    f.core.LeftPress(p.x, p.y);
    for (int dy = 5; dy <= 30; dy += 5) f.core.PointerMove(p.x, p.y - dy, true);
    EXPECT_GT(f.Cell(3), 100);
    f.Ticks(10); // a running drag is a batch: nothing reaches the owner
    EXPECT_EQ(f.changed, 0);
    f.core.LeftRelease(p.x, p.y - 30);
    EXPECT_EQ(f.changed, 1);
    EXPECT_EQ(f.G().dragging, 0);
}

TEST(Graph2DRouting, RubberBandSelectsThePointsInside) {
    Graph2DControl f;
    const GridPoint a = f.Point(1), b = f.Point(3);
    // From an empty spot below-left of point 1 to beyond point 3.
    f.core.PointerMove(a.x - 6, a.y + 30, false);
    ASSERT_EQ(f.G().hoverItem, kHoverNothing);
    f.core.LeftPress(a.x - 6, a.y + 30);
    EXPECT_TRUE(f.core.Shown()->selection.mode & kSelDragInGraph);
    f.core.PointerMove(b.x + 6, b.y - 30, true);
    f.core.LeftRelease(b.x + 6, b.y - 30);
    const TSel& sel = f.core.Shown()->selection;
    EXPECT_EQ(sel.count, 3);
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(sel.IsSelected(0, r)) << r;
    EXPECT_TRUE(sel.interpolationReady);
    EXPECT_FALSE(sel.DragRunning());
}

TEST(Graph2DRouting, WheelAndRightPressOnPoints) {
    Graph2DControl f;
    // Over an unselected point: that cell alone.
    const GridPoint p2 = f.Point(2);
    f.core.PointerMove(p2.x, p2.y, false);
    EXPECT_TRUE(f.core.Wheel(1));
    EXPECT_EQ(f.Cell(2), 101);
    // Over nothing with cells selected: the selection.
    SelectCells(f.core, 0, 4, 0, 5);
    f.core.PointerMove(p2.x, p2.y + 40, false);
    ASSERT_EQ(f.G().hoverItem, kHoverNothing);
    EXPECT_TRUE(f.core.Wheel(-1));
    EXPECT_EQ(f.Cell(4), 99);
    EXPECT_EQ(f.Cell(5), 99);
    // A right press on an unselected point selects it alone; on nothing clears the selection. (The
    // changed values have rescaled the graph: the point stands elsewhere now.)
    f.core.RecomputeGraphs();
    const GridPoint q2 = f.Point(2);
    f.core.PointerMove(q2.x, q2.y, false);
    ASSERT_EQ(f.G().hoverItem, 2);
    f.core.RightPress(q2.x, q2.y);
    EXPECT_EQ(f.core.Shown()->selection.count, 1);
    EXPECT_TRUE(f.core.Shown()->selection.IsSelected(0, 2));
    f.core.PointerMove(q2.x, q2.y + 40, false);
    f.core.RightPress(q2.x, q2.y + 40);
    EXPECT_TRUE(f.core.Shown()->selection.Empty());
}

TEST(Graph2DRouting, InterpolationCornerPreviewAndClick) {
    Graph2DControl f;
    f.core.Shown()->SetCell(0, 5, 150);
    SelectCells(f.core, 0, 0, 0, 5);
    f.core.RecomputeGraphs();
    const GridPoint corner = f.Point(5);
    f.core.PointerMove(corner.x, corner.y, false);
    EXPECT_TRUE(f.G().preview);
    EXPECT_EQ(f.core.Hint(), "Interpolation");
    f.core.LeftPress(corner.x, corner.y);
    f.core.LeftRelease(corner.x, corner.y);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(f.Cell(r), 100 + 10 * r);
    EXPECT_EQ(f.changed, 1);
}

TEST(Graph3DRouting, RotationWheelAndKeys) {
    TabCore core(700, 500, TF_VIEW_3D | TF_VIEW_TABLE);
    AddSheet(core.book, "Injection", "RPM", "TPS", "Time", 8, 6, SF_TRACK_LIVE);
    core.SelectSheet(0);
    core.SetView(kView3D);
    const GraphArea area = core.GraphAreaNow();
    Graph3D& g = core.graph.view3D;
    const int x = area.left + 400, y = area.top + 200;
    core.PointerMove(x, y, false);
    core.LeftPress(x, y);
    core.PointerMove(x + 9, y, true);
    EXPECT_EQ(g.angleXY, 24);
    core.PointerMove(x + 10, y, true);
    EXPECT_EQ(g.angleXY, 25);
    core.LeftRelease(x + 10, y);
    EXPECT_EQ(g.dragging, 0);
    // Ctrl+wheel: colour mode, limited; Shift+wheel: value labels; plain: the XYZ angle.
    core.ctrl = true;
    for (int i = 0; i < 4; ++i) core.Wheel(1);
    EXPECT_EQ(g.colourMode, kColourHeightGrain3);
    core.ctrl = false;
    core.shift = true;
    core.Wheel(-1);
    EXPECT_EQ(g.valueLabels, kLabelsNone);
    core.shift = false;
    core.Wheel(1);
    EXPECT_EQ(g.angleXYZ, 1);
    // The space key advances the value labels.
    EXPECT_TRUE(core.KeyDown(' ').used);
    EXPECT_EQ(g.valueLabels, kLabelsActive);
    // Over the legend the wheel changes the live cell, whatever is selected.
    CSheet& s = *core.Shown();
    s.liveState = 1;
    s.liveColumn = 2;
    s.liveRow = 3;
    SelectCells(core, 0, 0, 0, 0);
    const int before = s.Cell(2, 3);
    core.PointerMove(area.left + 20, area.top + 200, false);
    core.Wheel(1);
    EXPECT_EQ(s.Cell(2, 3), before + 1);
    EXPECT_EQ(s.Cell(0, 0), 0);
    // Presets through the command.
    core.ExecuteCommand(kCmdViewTop);
    EXPECT_EQ(g.angleX, -18);
    EXPECT_EQ(g.angleXY, 0);
}

TEST(GraphRouting, GraphBesideTheTableTakesPressesOutsideTheTable) {
    TabCore core(300, 600, testing::kProgramCreationFlags);
    AddSheet(core.book, "S", "X", "Y", "D", 1, 2, 0);
    core.SelectSheet(0);
    ASSERT_EQ(core.shownViews, kViewTable | kView2D);
    core.RecomputeGraphs();
    const Graph2D& g = core.graph.view2D;
    const GridPoint p{g.pointX[0], g.pointY[0]};
    core.PointerMove(p.x, p.y, false);
    EXPECT_EQ(g.hoverItem, 0);
    core.LeftPress(p.x, p.y);
    EXPECT_EQ(g.dragging, 1);
    core.LeftRelease(p.x, p.y);
    EXPECT_EQ(g.dragging, 0);
}

} // namespace
} // namespace zavo
