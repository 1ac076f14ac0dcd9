// The control's chrome in the core: the pop-up menu's items for the pointer, the selection, the
// clipboard and the view; the toolbar's slots and buttons; the scroll bars with their repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tab_fixture.h"
#include "table/popup_menu.h"
#include "table/table_operations.h"

namespace zavo {
namespace {

using testing::MakeGeneralControl;
using testing::MakeProgramControl;
using testing::ProgramTable;
using testing::SelectCells;

// Collects the item captions in order, so a whole menu can be compared at once.
std::vector<std::string> Texts(const std::vector<MenuItem>& items) {
    std::vector<std::string> out;
    for (const MenuItem& i : items) out.push_back(i.text);
    return out;
}

// Returns the first item whose caption matches exactly, or nullptr.
const MenuItem* Find(const std::vector<MenuItem>& items, const std::string& text) {
    for (const MenuItem& i : items)
        if (i.text == text) return &i;
    return nullptr;
}

// Integer midpoint of the rectangle, used to aim pointer events at a cell, strip or button.
GridPoint Centre(const ItemRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// ----- pop-up menu -----

TEST(PopupMenu, ProgramTableCases) {
    // rows selects cells of column 0 from row 0 downwards. The text and table flags tell the menu
    // what the clipboard holds. "Paste" needs text, and "Paste table" replaces it when the table
    // format is there too. Interpolate appears for three rows but not for one. With nothing
    // selected, neither copy item appears, even with text on the clipboard.
    struct Case {
        const char* what;
        int rows; // selected rows from 0 (0: none)
        bool text, table;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {"one cell", 1, false, false, {"Copy", "Copy table", "View as table", "View as graph 2D"}},
        {"text on the clipboard",
         1,
         true,
         false,
         {"Copy", "Copy table", "Paste", "View as table", "View as graph 2D"}},
        {"the table format",
         1,
         true,
         true,
         {"Copy", "Copy table", "Paste table", "View as table", "View as graph 2D"}},
        {"three rows",
         3,
         false,
         false,
         {"Copy", "Copy table", "Interpolate", "View as table", "View as graph 2D"}},
        {"nothing selected", 0, true, false, {"View as table", "View as graph 2D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pc = MakeProgramControl(ProgramTable::Correction);
        if (c.rows > 0) SelectCells(*pc.core, 0, 0, 0, c.rows - 1);
        const GridPoint p = Centre(pc.core->shownItems.Cell(0, 0));
        const auto items = BuildPopupMenu(*pc.core, MenuContext{p.x, p.y, false, c.text, c.table});
        EXPECT_EQ(Texts(items), c.items);
        // Separators stand between the groups: clipboard, interpolation, views.
        const MenuItem* views = Find(items, "View as table");
        ASSERT_NE(views, nullptr);
        // The views group has a separator before it only when a clipboard group comes first. The
        // current view, the table, is checked.
        EXPECT_EQ(views->separatorBefore, c.rows > 0);
        EXPECT_TRUE(views->checked);
        EXPECT_FALSE(Find(items, "View as graph 2D")->checked);
    }
}

TEST(PopupMenu, OnATabOnlyTheTableItems) {
    auto core = MakeGeneralControl(4, 6);
    AddSheet(core->book, "Second", "X", "Y", "D", 2, 2, 0);
    // The third MenuContext field is true here. With that set, even a selection of whole columns
    // yields only the two table items.
    SelectCells(*core, 0, 0, 3, 2); // whole columns
    const auto items = BuildPopupMenu(*core, MenuContext{20, 5, true, true, true});
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"Copy table", "Paste table"}));
}

TEST(PopupMenu, RowsToInsertAndDelete) {
    auto core = MakeGeneralControl(4, 6);
    // Rows 1..3 by their strips.
    const GridPoint s1 = Centre(core->shownItems.rowStrips[1]), s3 = Centre(core->shownItems.rowStrips[3]);
    core->LeftPress(s1.x, s1.y);
    core->PointerMove(s3.x, s3.y, true);
    core->LeftRelease(s3.x, s3.y);
    ASSERT_EQ(FullySelectedLines(*core, kAxisY), 3);
    const GridPoint at = Centre(core->shownItems.Cell(1, 2));
    auto items = BuildPopupMenu(*core, MenuContext{at.x, at.y});
    const MenuItem* remove = Find(items, "Delete rows (3)");
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(Find(items, "Insert row here"), nullptr);
    EXPECT_EQ(Find(items, "Insert column here"), nullptr);
    // The pointer over cell (1, 2) offers insertion at boundary 2. Deleting the three selected
    // rows leaves 6 - 3 = 3.
    EXPECT_EQ(Find(items, "Insert row here")->argument, 2); // the boundary nearest the pointer
    RunMenuItem(*core, *remove);
    EXPECT_EQ(core->Shown()->y.count, 3);
    // Every row selected: no delete item; one row: the singular.
    core->SelectAllCells();
    for (const MenuItem& i : BuildPopupMenu(*core, MenuContext{at.x, at.y}))
        EXPECT_NE(i.text.rfind("Delete", 0), 0u);
    // When every row is selected, no item starts with "Delete". A single full row gives the
    // singular caption.
    SelectCells(*core, 0, 1, 3, 1);
    EXPECT_NE(Find(BuildPopupMenu(*core, MenuContext{at.x, at.y}), "Delete row"), nullptr);
}

TEST(PopupMenu, EnableItemUseOnlyAndAutoscroll) {
    // A 20 x 12 sheet does not fit in 400 x 300, so the horizontal bar is needed. SF_CAN_DISABLE
    // puts the disable item first.
    auto core = std::make_unique<TabCore>(400, 300, TF_TOOLBAR | TF_VIEW_TABLE);
    const int i = AddSheet(core->book, "Injection", "RPM", "TPS", "Time", 20, 12, SF_CAN_DISABLE);
    core->SelectSheet(i);
    ASSERT_TRUE(core->geometry.needsHorizontalBar);
    const GridPoint at = Centre(core->shownItems.Cell(1, 1));
    auto items = BuildPopupMenu(*core, MenuContext{at.x, at.y});
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].text, "Disable  Injection"); // "%s %s" of "Disable " and the name
    const MenuItem* on = Find(items, "Autoscroll actual position");
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->checked);
    EXPECT_FALSE(Find(items, "Disable autoscroll")->checked);
    EXPECT_TRUE(Find(items, "Use RPM and TPS")->checked);
    // "Use only RPM", the X label, collapses Y and leaves X open.
    RunMenuItem(*core, *Find(items, "Use only RPM"));
    EXPECT_TRUE(core->Shown()->y.collapsed);
    EXPECT_FALSE(core->Shown()->x.collapsed);
    RunMenuItem(*core, *Find(items, "Disable autoscroll"));
    EXPECT_EQ(*core->autoscroll, 0);
    // A switched-off sheet offers only its enable item.
    RunMenuItem(*core, items[0]);
    EXPECT_EQ(core->Shown()->enabled, 0);
    EXPECT_EQ(Texts(BuildPopupMenu(*core, MenuContext{at.x, at.y})),
              (std::vector<std::string>{"Enable  Injection"}));
}

TEST(PopupMenu, ThreeDimensionalViewItems) {
    auto core = std::make_unique<TabCore>(700, 500, TF_VIEW_TABLE | TF_VIEW_2D | TF_VIEW_3D);
    AddSheet(core->book, "Injection", "RPM", "TPS", "Time", 8, 6, 0);
    core->SelectSheet(0);
    core->SetView(kView3D);
    // colourMode 4 appears as the checked "Height colors (grain 2)" item.
    core->graph.view3D.colourMode = 4;
    const GraphArea area = core->GraphAreaNow();
    auto items = BuildPopupMenu(*core, MenuContext{area.left + 300, area.top + 200});
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"Copy table",
                                                      "Copy graph",
                                                      "Top view",
                                                      "ISO1 view",
                                                      "ISO2 view",
                                                      "Wire model",
                                                      "One color graph",
                                                      "Height colors (grain 0)",
                                                      "Height colors (grain 1)",
                                                      "Height colors (grain 2)",
                                                      "Height colors (grain 3)",
                                                      "No values",
                                                      "Only active value",
                                                      "Only interresting values",
                                                      "All values",
                                                      "View as table",
                                                      "View as graph 2D",
                                                      "View as graph 3D",
                                                      "Use only RPM",
                                                      "Use only TPS",
                                                      "Use RPM and TPS"}));
    EXPECT_TRUE(Find(items, "ISO2 view")->checked); // the initial angles are the ISO2 preset
    EXPECT_TRUE(Find(items, "Height colors (grain 2)")->checked);
    EXPECT_TRUE(Find(items, "No values")->checked);
    // After Top view, Wire model and All values are run, the rebuilt menu checks Top view in place
    // of ISO2. Colour mode and labels take kColourWire and kLabelsAll.
    RunMenuItem(*core, *Find(items, "Top view"));
    RunMenuItem(*core, *Find(items, "Wire model"));
    RunMenuItem(*core, *Find(items, "All values"));
    items = BuildPopupMenu(*core, MenuContext{area.left + 300, area.top + 200});
    EXPECT_TRUE(Find(items, "Top view")->checked);
    EXPECT_FALSE(Find(items, "ISO2 view")->checked);
    EXPECT_EQ(core->graph.view3D.colourMode, kColourWire);
    EXPECT_EQ(core->graph.view3D.valueLabels, kLabelsAll);
}

// ----- toolbar -----

class ToolbarControl : public ::testing::Test {
  protected:
    // A 900-pixel-wide control with a toolbar and two views, holding a 6 x 4 sheet that tracks the
    // live cell. EnsureToolbar lays out the buttons before any test reads a slot.
    ToolbarControl() : core(900, 400, TF_TOOLBAR | TF_VIEW_TABLE | TF_VIEW_2D) {
        AddSheet(core.book, "Injection", "RPM", "TPS", "Time", 6, 4, SF_TRACK_LIVE);
        core.SelectSheet(0);
        core.EnsureToolbar();
    }
    // Buttons are indexed by the slot constants and the command ids alike.
    const ToolButton& Slot(int i) const { return core.toolbar.buttons[static_cast<std::size_t>(i)]; }
    GridPoint At(int slot) const { return Centre(Slot(slot).rect); }
    TabCore core;
};

TEST_F(ToolbarControl, SlotsStandWhereTheLayoutPutsThem) {
    // d = 900 - 27 - (3 use-only buttons + 1) x 75 - 2 views x 63 - 123
    const int d = 900 - 27 - 4 * 75 - 2 * 63 - 123;
    EXPECT_EQ(Slot(kSlotCopy).rect.left, d);
    EXPECT_EQ(Slot(kSlotPaste).rect.left, d + 60);
    EXPECT_EQ(Slot(kSlotPlus).rect.left, d + 100);
    EXPECT_EQ(Slot(kSlotMinus).rect.top, Slot(kSlotPlus).rect.top + 13);
    EXPECT_EQ(Slot(kCmdUseOnlyX).rect.left, d + 128);
    EXPECT_EQ(Slot(kCmdUseOnlyY).rect.left, d + 128 + 75);
    EXPECT_EQ(Slot(kCmdUseOnlyX).rect.bottom, Slot(kSlotPaste).rect.bottom);
    EXPECT_EQ(Slot(kCmdViewTable).rect.left, 900 - 27 - 2 * 63 + 5);
    EXPECT_EQ(Slot(kCmdView2D).rect.left, 900 - 27 - 63 + 5);
    EXPECT_FALSE(Slot(kCmdView3D).used);
    EXPECT_EQ(Slot(kCmdUseOnlyX).caption, "only RPM");
    EXPECT_EQ(Slot(kCmdUseBoth).caption, "RPM and TPS");
    EXPECT_TRUE(Slot(kCmdUseBoth).down);
    EXPECT_TRUE(Slot(kCmdViewTable).down);
}

// Without a selection, the step and copy buttons are hidden and only Copy table shows.
TEST_F(ToolbarControl, StatesFollowSelectionLiveValueAndClipboard) {
    EXPECT_FALSE(Slot(kSlotPlus).shown);
    EXPECT_FALSE(Slot(kSlotCopy).shown);
    EXPECT_FALSE(Slot(kSlotPaste).shown);
    EXPECT_TRUE(Slot(kSlotCopyTable).shown);
    SelectCells(core, 1, 1, 2, 2);
    core.fallbackClipboard.content = {true, "5", false, ""};
    // RefreshToolStates returns true when a state changed, which asks for a repaint.
    EXPECT_TRUE(core.RefreshToolStates());
    EXPECT_TRUE(Slot(kSlotPlus).shown);
    EXPECT_EQ(core.toolbar.stepTarget, StepTarget::Selection);
    EXPECT_TRUE(Slot(kSlotCopy).shown);
    EXPECT_TRUE(Slot(kSlotPaste).shown);
    EXPECT_EQ(Slot(kSlotPaste).picture, "CLBRD_PAST");
    core.fallbackClipboard.content = {true, "5", true, "Label:\tX\n"};
    core.Shown()->selection.ClearSelection();
    core.Shown()->liveState = 1;
    core.Shown()->liveColumn = core.Shown()->liveRow = 0;
    core.RefreshToolStates();
    // With no selection but a live cell, the plus and minus buttons step the live value instead.
    EXPECT_EQ(core.toolbar.stepTarget, StepTarget::Live);
    EXPECT_TRUE(Slot(kSlotPlus).shown);
    // The paste picture changes when the clipboard holds the table format.
    EXPECT_EQ(Slot(kSlotPaste).picture, "CLBRD_PASTSHEET");
    EXPECT_FALSE(core.RefreshToolStates()); // nothing changed: no repaint asked for
}

// A push button only goes down at the press, and it runs at the release while the pointer is still
// over it. Moving 40 pixels off pops it up, and the release then does nothing. A toggle such as
// the 2D view acts at the press and releases the other view button.
TEST_F(ToolbarControl, PushButtonRunsAtReleaseOverItToggleAtPress) {
    SelectCells(core, 0, 0, 0, 0);
    core.RefreshToolStates();
    const int before = core.Shown()->Cell(0, 0);
    const GridPoint plus = At(kSlotPlus);
    core.PointerMove(plus.x, plus.y, false);
    EXPECT_EQ(core.Hint(), "Increment selection or actual value");
    core.LeftPress(plus.x, plus.y);
    EXPECT_TRUE(Slot(kSlotPlus).down);
    EXPECT_EQ(core.Shown()->Cell(0, 0), before);
    core.LeftRelease(plus.x, plus.y);
    EXPECT_EQ(core.Shown()->Cell(0, 0), before + 1);
    // Leaving the button while it is held pops it up without running it.
    core.LeftPress(plus.x, plus.y);
    core.PointerMove(plus.x + 40, plus.y, true);
    EXPECT_FALSE(Slot(kSlotPlus).down);
    core.LeftRelease(plus.x + 40, plus.y);
    EXPECT_EQ(core.Shown()->Cell(0, 0), before + 1);
    // A toggle runs at the press.
    const GridPoint graph = At(kCmdView2D);
    core.LeftPress(graph.x, graph.y);
    EXPECT_EQ(core.view, kView2D);
    EXPECT_TRUE(Slot(kCmdView2D).down);
    EXPECT_FALSE(Slot(kCmdViewTable).down);
}

// ----- scroll bars -----

TEST(ScrollBars, ArrowTrackAndThumb) {
    // A 20 x 15 table shows 15 x 10 cells here, so both bars appear.
    auto core = MakeGeneralControl(20, 15); // 15 x 10 shown
    const TabGeometry& g = core->geometry;
    ASSERT_TRUE(g.horizontal.shown);
    ASSERT_TRUE(g.vertical.shown);
    const ScrollBarParts v = PartsOf(g.vertical, false);
    // The down arrow steps at the press and repeats from the third tick on.
    const GridPoint down = Centre(v.highArrow);
    // The press itself scrolls one row. Holding the button steps again only on the third tick, and
    // nothing moves after the release.
    core->LeftPress(down.x, down.y);
    EXPECT_EQ(core->Shown()->y.firstVisible, 1);
    core->Tick();
    core->Tick();
    EXPECT_EQ(core->Shown()->y.firstVisible, 1);
    core->Tick();
    EXPECT_EQ(core->Shown()->y.firstVisible, 2);
    core->LeftRelease(down.x, down.y);
    core->Tick();
    EXPECT_EQ(core->Shown()->y.firstVisible, 2);
    // The track above the thumb pages back by page - 1 (clamped at 0).
    const ScrollBarParts v2 = PartsOf(g.vertical, false);
    // Pressing the track above the thumb pages back by 9 rows, which from row 2 clamps at 0.
    core->LeftPress(v2.track.left + 5, v2.track.top + 1);
    core->LeftRelease(v2.track.left + 5, v2.track.top + 1);
    EXPECT_EQ(core->Shown()->y.firstVisible, 0);
    // The thumb follows the pointer: to the track's end shows the last columns.
    const ScrollBarParts h = PartsOf(g.horizontal, true);
    const GridPoint thumb = Centre(h.thumb);
    core->LeftPress(thumb.x, thumb.y);
    // Dragging the thumb past the track's end stops at 20 - 15 = 5, showing the last columns.
    core->PointerMove(h.track.right + 50, thumb.y, true);
    EXPECT_EQ(core->Shown()->x.firstVisible, 5);
    core->LeftRelease(h.track.right + 50, thumb.y);
}

TEST(ScrollBars, TrackPagesByPageMinusOneOrOne) {
    struct Case {
        int visibleRows, rows, expected;
    };
    // One page forward from row 0 moves page - 1 rows: 10 rows shown move 9, and 4 move 3. With 1
    // row shown, page - 1 would be 0, so it moves 1.
    for (const Case& c : {Case{10, 30, 9}, Case{4, 30, 3}, Case{1, 30, 1}}) {
        auto core = MakeGeneralControl(4, c.rows);
        core->visibleRows = c.visibleRows;
        core->Relayout();
        const ScrollBarParts v = PartsOf(core->geometry.vertical, false);
        ASSERT_TRUE(core->geometry.vertical.shown);
        // The press lands just inside the track's bottom, below the thumb, so it pages forward.
        core->LeftPress(v.track.left + 5, v.track.bottom - 1);
        core->LeftRelease(v.track.left + 5, v.track.bottom - 1);
        EXPECT_EQ(core->Shown()->y.firstVisible, c.expected) << c.visibleRows;
    }
}

} // namespace
} // namespace zavo
