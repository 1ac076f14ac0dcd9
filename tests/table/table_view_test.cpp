// The table view: layout of the program's tables, hit layouts, selection drags, select-all, keyboard
// movement with its wrapping rules, the cell editor, the spinner and views.
#include <gtest/gtest.h>

#include "tab_fixture.h"
#include "table/table_operations.h"

namespace zavo {
namespace {

using testing::MakeGeneralControl;
using testing::MakeProgramControl;
using testing::ProgramTable;
using testing::SelectCells;

// Pixel centre of cell (c, r) in the shown layout, used to aim presses and pointer moves; integer
// division rounds down.
GridPoint CellCentre(const TabCore& core, int c, int r) {
    const ItemRect& rc = core.shownItems.Cell(c, r);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The low corner of the selection box, which is the current item when one item is selected. Column
// -1 is the Y header, and row -1 is the X header.
GridItem FirstItem(const TabCore& core) {
    const ItemBox& b = core.Shown()->selection.box;
    return {b.lowColumn, b.lowRow};
}

TEST(Layout, ProgramTables) {
    struct Case {
        ProgramTable table;
        double columnWidth;
    };
    const Case cases[] = {{ProgramTable::OutputAfr, 66.5}, {ProgramTable::Correction, 68.0}};
    for (const Case& c : cases) {
        auto pc = MakeProgramControl(c.table);
        const TabGeometry& g = pc.core->geometry;
        EXPECT_EQ(g.top, 25);
        EXPECT_EQ(g.headerHeight, 23);
        EXPECT_EQ(g.cellsX, 90);
        EXPECT_EQ(g.cellsY, 63);
        // 140 / 6 is about 23.33, so row height is kept as a double and not rounded.
        EXPECT_DOUBLE_EQ(g.rowHeight, 140.0 / 6);
        EXPECT_DOUBLE_EQ(g.columnWidth, c.columnWidth);
        EXPECT_EQ(g.shownColumns, 1);
        EXPECT_EQ(g.shownRows, 6);
        EXPECT_FALSE(g.horizontal.shown);
        EXPECT_FALSE(g.vertical.shown);
        EXPECT_EQ(pc.core->view, kViewTable);
        // The frame leaves no room beside the table, so only the table view is offered.
        EXPECT_EQ(pc.core->shownViews, kViewTable); // no room for a graph beside the table
        // Only the fixed column exists; the collapsed X axis has no header items.
        EXPECT_TRUE(pc.core->shownItems.Cell(0, 5).present);
        EXPECT_FALSE(pc.core->shownItems.xHeaders[0].present);
        EXPECT_TRUE(pc.core->shownItems.yHeaders[5].present);
    }
}

// A 300 x 600 control with a two-row sheet has spare height below the table. The 2D graph is
// therefore added there, starting at tableBottom and at the left margin.
TEST(Layout, TallTableShowsAGraphBelow) {
    TabCore core(300, 600, testing::kProgramCreationFlags);
    AddSheet(core.book, "S", "X", "Y", "D", 1, 2, 0);
    core.SelectSheet(0);
    EXPECT_EQ(core.shownViews, kViewTable | kView2D);
    EXPECT_EQ(core.geometry.graph.top, core.geometry.tableBottom);
    EXPECT_EQ(core.geometry.graph.left, kMarginLeft);
}

// In a 600 x 400 control, 15 of 30 columns and 10 of 20 rows fit, so both scroll bars show, and
// the horizontal total counts all 30 columns.
TEST(Layout, ScrollBarsWhenNotAllFit) {
    auto core = MakeGeneralControl(30, 20);
    EXPECT_EQ(core->geometry.shownColumns, 15);
    EXPECT_EQ(core->geometry.shownRows, 10);
    EXPECT_TRUE(core->geometry.horizontal.shown);
    EXPECT_EQ(core->geometry.horizontal.total, 30);
    EXPECT_TRUE(core->geometry.vertical.shown);
    // A scroll of 100 columns is clamped to 30 - 15 = 15, while the row scroll of 3 is taken as
    // given. shownItems then lacks cell (0, 0), but allItems still holds it.
    core->ScrollBy(100, 3);
    EXPECT_EQ(core->Shown()->x.firstVisible, 15); // clamped to count - shown
    EXPECT_EQ(core->Shown()->y.firstVisible, 3);
    EXPECT_FALSE(core->shownItems.Cell(0, 0).present);
    EXPECT_TRUE(core->allItems.Cell(0, 0).present);
    EXPECT_TRUE(core->shownItems.Cell(15, 3).present);
}

// Each case agrees with falling back to the first allowed view in the order table, 2D, 3D, and
// with kViewNone when no view flag is set.
TEST(SetView, FallsThroughToAllowedViews) {
    struct Case {
        int flags;
        int request;
        int expected;
    };
    const Case cases[] = {
        {TF_VIEW_TABLE, kView2D, kViewTable},
        {TF_VIEW_2D, kViewTable, kView2D},
        {TF_VIEW_TABLE | TF_VIEW_2D, kView3D, kViewTable},
        {TF_VIEW_3D, kViewTable, kView3D},
        {TF_VIEW_TABLE | TF_VIEW_2D, kView2D, kView2D},
        {0, kViewTable, kViewNone},
    };
    for (const Case& c : cases) {
        TabCore core(250, 230, c.flags);
        core.SetView(c.request);
        EXPECT_EQ(core.view, c.expected) << c.flags << " " << c.request;
    }
}

// Dragging from (0, 0) to (2, 1) selects a 3 x 2 block. That block counts as an interpolation
// rectangle, and only its four corner cells carry kItemCorner.
TEST(Selection, DragFormsAnInterpolationRectangle) {
    auto core = MakeGeneralControl(4, 4);
    TSel& sel = core->Shown()->selection;
    ASSERT_TRUE(sel.BeginDrag(core->shownItems, CellCentre(*core, 0, 0), false, false));
    EXPECT_TRUE(sel.DragTo(core->allItems, CellCentre(*core, 2, 1)));
    sel.CommitSelection();
    EXPECT_EQ(sel.count, 6);
    EXPECT_EQ(sel.kind, kSelCells);
    EXPECT_EQ(sel.interpolationReady, 1);
    for (GridItem corner : {GridItem{0, 0}, GridItem{2, 0}, GridItem{0, 1}, GridItem{2, 1}})
        EXPECT_TRUE(sel.ItemState(corner.column, corner.row) & kItemCorner)
            << corner.column << "," << corner.row;
    EXPECT_FALSE(sel.ItemState(1, 0) & kItemCorner);
    // Ctrl adds a cell that breaks the rectangle.
    sel.BeginDrag(core->shownItems, CellCentre(*core, 3, 3), false, true);
    sel.CommitSelection();
    EXPECT_EQ(sel.count, 7);
    EXPECT_EQ(sel.interpolationReady, 0);
    // A 2 x 2 block is no rectangle.
    sel.BeginDrag(core->shownItems, CellCentre(*core, 0, 0), false, false);
    sel.DragTo(core->allItems, CellCentre(*core, 1, 1));
    sel.CommitSelection();
    EXPECT_EQ(sel.count, 4);
    EXPECT_EQ(sel.interpolationReady, 0);
    // Positions outside the grid, negative or too large, report no state.
    EXPECT_EQ(sel.ItemState(-1, -1), 0);
    EXPECT_EQ(sel.ItemState(50, 0), 0);
}

TEST(Selection, StripsAndHeadersAndShiftExtension) {
    auto core = MakeGeneralControl(4, 4);
    TSel& sel = core->Shown()->selection;
    const ItemRect& strip = core->shownItems.columnStrips[1];
    sel.BeginDrag(core->shownItems, {(strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2}, false,
                  false);
    sel.CommitSelection();
    EXPECT_EQ(sel.kind, kSelCells);
    EXPECT_EQ(sel.count, 4);
    EXPECT_TRUE(sel.IsSelected(1, 3));
    const ItemRect& header = core->shownItems.xHeaders[0];
    sel.BeginDrag(core->shownItems, {header.left + 2, header.top + 2}, false, false);
    const ItemRect& header2 = core->shownItems.xHeaders[2];
    sel.DragTo(core->allItems, {header2.left + 2, header.top + 2});
    sel.CommitSelection();
    EXPECT_EQ(sel.kind, kSelXHeaders);
    EXPECT_EQ(sel.count, 3);
    EXPECT_EQ(sel.interpolationReady, 1);
    EXPECT_EQ(sel.rectangle.left, 0);
    EXPECT_EQ(sel.rectangle.right, 2);
    // Shift extends from the previous anchor point.
    sel.BeginDrag(core->shownItems, {core->shownItems.xHeaders[3].left + 2, header.top + 2}, true, false);
    sel.CommitSelection();
    EXPECT_EQ(sel.count, 4);
}

// In the correction table X is collapsed, so the caption box above the data column is the
// select-all box. A first press there selects all six cells, and a second press clears them. A
// press left of the box selects the six Y breakpoints.
TEST(Selection, SelectAllSquareTwice) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    TabCore& core = *pc.core;
    const TabGeometry& g = core.geometry;
    // With X collapsed the caption box above the data column acts as select-all.
    const int x = g.cellsX + 10, y = g.cellsY - 10;
    ASSERT_TRUE(core.InSelectAllBox(x, y));
    core.LeftPress(x, y);
    EXPECT_EQ(core.Shown()->selection.count, 6);
    core.LeftPress(x, y);
    EXPECT_TRUE(core.Shown()->selection.Empty());
    // Left of the caption box: all Y breakpoints.
    core.LeftPress(g.tableX + 5, g.cellsY - 10);
    EXPECT_EQ(core.Shown()->selection.kind, kSelYHeaders);
    EXPECT_EQ(core.Shown()->selection.count, 6);
}

// SelectionTargets counts the selected items and, separately, those on editable axes. Making the
// data non-editable drops editableItems to 0, and clearing the selection leaves no items.
TEST(Selection, TargetsCountTheUsedItems) {
    auto pc = MakeProgramControl(ProgramTable::OutputAfr);
    TabCore& core = *pc.core;
    SelectCells(core, 0, 1, 0, 3);
    SelectionTargetsResult t = core.SelectionTargets();
    EXPECT_EQ(t.kind, kSelCells);
    EXPECT_EQ(t.items, 3);
    EXPECT_EQ(t.editableItems, 3);
    core.Shown()->data.editable = 0;
    EXPECT_EQ(core.SelectionTargets().editableItems, 0);
    core.Shown()->selection.ClearSelection();
    EXPECT_EQ(core.SelectionTargets().items, 0);
}

// In the one-column table, Enter walks down rows 0..5 of the cells, then rows 0..5 of the Y header
// column, then back to cell (0, 0). That cycle has 12 positions, so the 13th step repeats the
// first. One item stays selected throughout.
TEST(MoveCursor, EnterWalksTheOneColumnTable) {
    auto pc = MakeProgramControl(ProgramTable::OutputAfr);
    TabCore& core = *pc.core;
    SelectCells(core, 0, 0, 0, 0);
    const GridItem expected[] = {{0, 1},  {0, 2},  {0, 3},  {0, 4},  {0, 5}, {-1, 0}, {-1, 1},
                                 {-1, 2}, {-1, 3}, {-1, 4}, {-1, 5}, {0, 0}, {0, 1}};
    for (const GridItem& e : expected) {
        ASSERT_TRUE(core.KeyDown(kKeyEnter).used);
        const GridItem got = FirstItem(core);
        EXPECT_EQ(got.column, e.column) << e.column << "," << e.row;
        EXPECT_EQ(got.row, e.row) << e.column << "," << e.row;
        EXPECT_EQ(core.Shown()->selection.count, 1);
    }
}

// Arrow keys wrap through the headers: column -1 sits between the last and first columns, and row
// -1 between the last and first rows. A header item never moves onto the (-1, -1) corner. Home and
// End reach columns 0 and 2; in this three-row table, PageUp and PageDown reach rows 0 and 2.
TEST(MoveCursor, WrappingRulesOfATwoAxisTable) {
    auto core = MakeGeneralControl(3, 3);
    struct Case {
        GridItem from;
        int key;
        GridItem to;
    };
    const Case cases[] = {
        {{0, 1}, kKeyLeft, {-1, 1}},  // into the Y header
        {{-1, 1}, kKeyLeft, {2, 1}},  // and around to the last column
        {{2, 1}, kKeyRight, {-1, 1}}, // past the last column to the Y header
        {{1, 0}, kKeyUp, {1, -1}},    // into the X header
        {{1, -1}, kKeyUp, {1, 2}},    // and around
        {{0, -1}, kKeyLeft, {2, -1}}, // an X header item never reaches the corner
        {{-1, 0}, kKeyUp, {-1, 2}},   // nor does a Y header item
        {{1, 1}, kKeyHome, {0, 1}},     {{1, 1}, kKeyEnd, {2, 1}},    {{1, 1}, kKeyPageUp, {1, 0}},
        {{1, 1}, kKeyPageDown, {1, 2}}, {{2, 2}, kKeyEnter, {0, -1}}, // the last row: one column on, to the
                                                                      // X header
    };
    for (const Case& c : cases) {
        TSel& sel = core->Shown()->selection;
        sel.SelectItem(c.from.column, c.from.row);
        sel.CommitSelection();
        // Only the resulting position is checked, not whether the key was used.
        core->KeyDown(c.key);
        const GridItem got = FirstItem(*core);
        EXPECT_EQ(got.column, c.to.column) << c.from.column << "," << c.from.row << " key " << c.key;
        EXPECT_EQ(got.row, c.to.row) << c.from.column << "," << c.from.row << " key " << c.key;
    }
}

// With Shift held, each arrow grows the box from the anchor (1, 1). The second Right is clamped at
// column 2, so the box ends at (2, 2). Escape then clears the selection, and with nothing selected
// a movement key is reported unused.
TEST(MoveCursor, ShiftExtendsAndClamps) {
    auto core = MakeGeneralControl(3, 3);
    SelectCells(*core, 1, 1, 1, 1);
    core->shift = true;
    core->KeyDown(kKeyRight);
    core->KeyDown(kKeyRight);
    core->KeyDown(kKeyDown);
    const TSel& sel = core->Shown()->selection;
    EXPECT_EQ(sel.count, 4); // (1,1)..(2,2), clamped at the last column
    EXPECT_EQ(sel.box.highColumn, 2);
    EXPECT_EQ(sel.box.highRow, 2);
    core->KeyDown(kKeyEscape);
    EXPECT_TRUE(sel.Empty());
    EXPECT_FALSE(core->KeyDown(kKeyRight).used); // nothing selected: movement keys do nothing
}

// Typing a digit on a selected cell starts the editor. Enter reads "1,5" with the comma as decimal
// point. The voltage data is kept in thousandths (a stored 30 shows as 0.03 V), so 1.5 is stored
// as 1500, and onTableChanged fires once.
TEST(CellEditor, TypingCommaValueIntoAVoltageCell) {
    auto pc = MakeProgramControl(ProgramTable::OutputAfr);
    TabCore& core = *pc.core;
    int changed = 0;
    core.onTableChanged = [&] { ++changed; };
    SelectCells(core, 0, 2, 0, 2);
    for (int key : {'1', ',', '5'}) EXPECT_TRUE(core.KeyDown(key).used);
    EXPECT_TRUE(core.editor.running);
    EXPECT_EQ(core.editor.text, "1,5");
    EXPECT_TRUE(core.KeyDown('+').used); // ignored while editing
    EXPECT_EQ(core.editor.text, "1,5");
    core.KeyDown(kKeyEnter);
    EXPECT_FALSE(core.editor.running);
    EXPECT_EQ(core.Shown()->Cell(0, 2), 1500);
    EXPECT_EQ(changed, 1);
}

// Letters and '+' are refused, and the text stops at 16 characters. The '-' replaces the selected
// "12"; Backspace then removes the '-', and Delete removes the character after the caret.
TEST(CellEditor, TextRules) {
    CellEditor e;
    e.Start(0, 0, "12");
    EXPECT_FALSE(e.Type('a'));
    EXPECT_FALSE(e.Type('+'));
    for (char ch : std::string("3456789012345678")) e.Type(ch);
    EXPECT_EQ(e.text, "1234567890123456"); // 16 characters at most
    e.Home(false);
    e.Right(true);
    e.Right(true);
    EXPECT_EQ(e.SelectedText(), "12");
    e.Type('-');
    EXPECT_EQ(e.text, "-34567890123456");
    e.Backspace();
    EXPECT_EQ(e.text, "34567890123456");
    e.Delete();
    EXPECT_EQ(e.text, "4567890123456");
    e.End(false);
    e.Left(true);
    e.Left(true);
    // The paste is cut at the tab and its comma becomes a point, then it replaces "56": 11
    // remaining characters plus "7.25" make 15.
    e.Paste("7,25\tignored\n"); // cut at the tab, comma as point, replaces "56"
    EXPECT_EQ(e.text, "456789012347.25");
    e.Paste("999"); // only one more character fits
    EXPECT_EQ(e.text, "456789012347.259");
    e.SelectAll();
    // Pasting over everything drops the letters but keeps the spaces and the digit.
    e.Paste("x 1 y");
    EXPECT_EQ(e.text, " 1 ");
    struct Case {
        const char* text;
        bool reads;
        double value;
    };
    // ReadNumber ignores spaces (" 1 500,25 " gives 1500.25), stops at a second separator ("1,5,5"
    // gives 1.5) and accepts an exponent. It rejects an empty text, a lone '-' and a doubled sign.
    const Case cases[] = {{"1,5", true, 1.5},   {" 1 500,25 ", true, 1500.25},
                          {"-0.5", true, -0.5}, {".5", true, 0.5},
                          {"1,5,5", true, 1.5}, {"", false, 0},
                          {"-", false, 0},      {"1e5", true, 1e5},
                          {"--1", false, 0}};
    for (const Case& c : cases) {
        const auto v = CellEditor::ReadNumber(c.text);
        EXPECT_EQ(v.has_value(), c.reads) << c.text;
        if (v && c.reads) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
}

// Insert opens the editor with the cell's text, and Escape closes it, keeping 100. Delete opens it
// empty; there '-' is text, and Enter on the unreadable "-" leaves the cell unchanged.
TEST(CellEditor, EscapeCancelsAndBadTextChangesNothing) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    TabCore& core = *pc.core;
    SelectCells(core, 0, 1, 0, 1);
    core.KeyDown(kKeyInsert);
    EXPECT_EQ(core.editor.text, "100");
    core.KeyDown('7');
    core.KeyDown(kKeyEscape);
    EXPECT_FALSE(core.editor.running);
    EXPECT_EQ(core.Shown()->Cell(0, 1), 100);
    core.KeyDown(kKeyDelete); // starts empty
    core.KeyDown('-');        // '-' is text while editing
    EXPECT_EQ(core.editor.text, "-");
    core.KeyDown(kKeyEnter); // does not read: nothing changes
    EXPECT_EQ(core.Shown()->Cell(0, 1), 100);
    // Y breakpoints edit with their own scale.
    core.Shown()->selection.SelectItem(-1, 2);
    core.Shown()->selection.CommitSelection();
    core.KeyDown('2');
    core.KeyDown('.');
    core.KeyDown('2');
    core.KeyDown(kKeyEnter);
    EXPECT_EQ(core.Shown()->y.Value(2), 2200);
}

// Moves the pointer over cell (0, 2) of the AFR table so the spinner appears, then onto its up
// arrow. start_ records the cell value before any step.
class Spinner : public ::testing::Test {
  protected:
    void SetUp() override {
        pc_ = MakeProgramControl(ProgramTable::OutputAfr);
        core().liveValues.bits = kLiveNoData;
        const GridPoint p = CellCentre(core(), 0, 2);
        core().PointerMove(p.x, p.y, false);
        ASSERT_TRUE(core().spinner.visible);
        up_ = {core().spinner.up.left + 5, core().spinner.up.top + 2};
        core().PointerMove(up_.x, up_.y, false);
        ASSERT_EQ(core().spinner.hovered, SpinPart::Up);
        start_ = core().Shown()->Cell(0, 2);
    }
    TabCore& core() { return *pc_.core; }
    testing::ProgramControl pc_;
    GridPoint up_;
    int start_ = 0;
};

// During the first five ticks a held press steps nothing; releasing a short click steps once, by
// +1.
TEST_F(Spinner, ShortClickStepsOnceAtRelease) {
    core().LeftPress(up_.x, up_.y);
    for (int i = 0; i < 5; ++i) core().Tick();
    EXPECT_EQ(core().Shown()->Cell(0, 2), start_);
    core().LeftRelease(up_.x, up_.y);
    EXPECT_EQ(core().Shown()->Cell(0, 2), start_ + 1);
}

// Held for ten ticks, the press gives a first step on the sixth tick and one per tick after it,
// five in all. The release adds no further step.
TEST_F(Spinner, HoldingRepeatsFromTheSixthTick) {
    core().LeftPress(up_.x, up_.y);
    for (int i = 0; i < 10; ++i) core().Tick();
    EXPECT_EQ(core().Shown()->Cell(0, 2), start_ + 5);
    core().LeftRelease(up_.x, up_.y);
    EXPECT_EQ(core().Shown()->Cell(0, 2), start_ + 5);
}

// Wheel -1 steps the hovered spinner item down by one and reports the event used.
TEST_F(Spinner, WheelStepsTheSpinnerItem) {
    EXPECT_TRUE(core().Wheel(-1));
    EXPECT_EQ(core().Shown()->Cell(0, 2), start_ - 1);
}

// With the data axis non-editable, hovering another cell shows no spinner.
TEST_F(Spinner, NotOnANonEditableAxis) {
    core().Shown()->data.editable = 0;
    const GridPoint p = CellCentre(core(), 0, 3);
    core().PointerMove(p.x, p.y, false);
    EXPECT_FALSE(core().spinner.visible);
}

// A right press on a cell selects just that cell. On row strip 2 it selects the three cells of row
// 2, which count as one fully selected Y line. At (2, 2) nothing is hit, and the selection clears.
TEST(RightPress, SelectsTheItemOrTheStrip) {
    auto core = MakeGeneralControl(3, 3);
    const GridPoint p = CellCentre(*core, 1, 1);
    core->RightPress(p.x, p.y);
    EXPECT_TRUE(core->Shown()->selection.IsSelected(1, 1));
    EXPECT_EQ(core->Shown()->selection.count, 1);
    const ItemRect& strip = core->shownItems.rowStrips[2];
    core->RightPress((strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2);
    EXPECT_EQ(core->Shown()->selection.count, 3);
    EXPECT_EQ(FullySelectedLines(*core, kAxisY), 1);
    core->RightPress(2, 2); // nothing hit
    EXPECT_TRUE(core->Shown()->selection.Empty());
}

// kCmdUseOnlyX collapses Y, and kCmdUseBoth expands it again. kCmdUseOnlyY collapses X when its
// option is kCollapseAlways, but not under kCollapseNever. kCmdToggleSheet disables the sheet and
// reports the change, and an unknown command is reported unused.
TEST(Commands, UseOnlyAndToggle) {
    auto core = MakeGeneralControl(3, 3);
    int changed = 0;
    core->onTableChanged = [&] { ++changed; };
    CSheet& s = *core->Shown();
    core->ExecuteCommand(kCmdUseOnlyX);
    EXPECT_EQ(s.y.collapsed, 1);
    EXPECT_EQ(s.x.collapsed, 0);
    core->ExecuteCommand(kCmdUseBoth);
    EXPECT_EQ(s.y.collapsed, 0);
    s.x.collapseOption = kCollapseAlways;
    core->ExecuteCommand(kCmdUseOnlyY); // X's option allows it: X collapses
    EXPECT_EQ(s.x.collapsed, 1);
    s.x.collapseOption = kCollapseNever;
    s.x.collapsed = 0;
    core->ExecuteCommand(kCmdUseOnlyY); // never collapsed
    EXPECT_EQ(s.x.collapsed, 0);
    const int before = changed;
    core->ExecuteCommand(kCmdToggleSheet);
    EXPECT_EQ(s.enabled, 0);
    EXPECT_GT(changed, before);
    EXPECT_FALSE(core->ExecuteCommand(12345).used);
}

// Tab moves cyclically to the next sheet that is not hidden, so sheet 1 is skipped: 0 to 2, then
// back to 0. Shift+Tab goes backwards, from 0 to 2, and Ctrl+Tab returns to the sheet shown
// before, 0. With a single sheet, Tab is unused.
TEST(Sheets, TabKeyCyclesSkippingHidden) {
    TabCore core(400, 300, TF_VIEW_TABLE);
    for (int i = 0; i < 3; ++i) AddSheet(core.book, "S", "X", "Y", "D", 2, 2, 0);
    core.book.At(1).hidden = 1;
    core.SelectSheet(0);
    EXPECT_TRUE(core.KeyDown(kKeyTab).used);
    EXPECT_EQ(core.book.shownIndex, 2);
    core.KeyDown(kKeyTab);
    EXPECT_EQ(core.book.shownIndex, 0);
    core.shift = true;
    core.KeyDown(kKeyTab);
    EXPECT_EQ(core.book.shownIndex, 2);
    core.shift = false;
    core.ctrl = true;
    core.KeyDown(kKeyTab); // the previously shown sheet
    EXPECT_EQ(core.book.shownIndex, 0);
    core.ctrl = false;
    auto single = MakeProgramControl(ProgramTable::Correction);
    EXPECT_FALSE(single.core->KeyDown(kKeyTab).used); // one sheet: the focus moves on
}

// A press on column 13 starts a drag. Moving 95 pixels past the cells' right edge scrolls one
// column per tick, so three ticks make firstVisible 3. On release the selection runs from 13 to 17
// and does not reach back to 12.
TEST(Autoscroll, DragBeyondTheCellsScrolls) {
    auto core = MakeGeneralControl(30, 3);
    TSel& sel = core->Shown()->selection;
    const GridPoint p = CellCentre(*core, 13, 1);
    core->LeftPress(p.x, p.y);
    ASSERT_TRUE(sel.DragRunning());
    const int right = core->geometry.CellsRight();
    core->PointerMove(right + 95, p.y, true); // far out: one column every tick
    for (int i = 0; i < 3; ++i) core->Tick();
    EXPECT_EQ(core->Shown()->x.firstVisible, 3);
    core->LeftRelease(right + 95, p.y);
    EXPECT_TRUE(sel.IsSelected(17, 1));
    EXPECT_TRUE(sel.IsSelected(13, 1));
    EXPECT_FALSE(sel.IsSelected(12, 1));
}

} // namespace
} // namespace zavo

namespace zavo {
namespace {

// HitTest reports which kinds of area lie under a point, and HitItem reports the single item, with
// -1 for a header and -2 for none. Strips count as hit kinds but yield no item; the corner region
// and points right of the cells yield nothing.
TEST(HitLayouts, KindsAndItemsAtPoints) {
    auto core = testing::MakeGeneralControl(3, 3);
    HitLayout& l = core->shownItems;
    const TabGeometry& g = core->geometry;
    struct Case {
        int x, y;
        int kinds;
        int itemKind, column, row;
    };
    // Offsets of 1.5 column widths and 2.5 row heights land in the middle of column 1 and row 2.
    const int cellX = g.cellsX + static_cast<int>(g.columnWidth * 1.5);
    const int cellY = g.cellsY + static_cast<int>(g.rowHeight * 2.5);
    const Case cases[] = {
        {cellX, cellY, kHitCell, kHitCell, 1, 2},
        {cellX, g.tableY + 2, kHitXHeader, kHitXHeader, 1, -1},
        {cellX, g.cellsY - 3, kHitColumnStrip, 0, -2, -2},
        {g.tableX + 3, cellY, kHitYHeader, kHitYHeader, -1, 2},
        {g.cellsX - 3, cellY, kHitRowStrip, 0, -2, -2},
        {g.tableX + 3, g.tableY + 3, 0, 0, -2, -2}, // the corner region
        {g.CellsRight() + 40, cellY, 0, 0, -2, -2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTest(l, c.x, c.y).kinds, c.kinds) << c.x << "," << c.y;
        const HitItemResult item = HitItem(l, c.x, c.y);
        EXPECT_EQ(item.kind, c.itemKind) << c.x << "," << c.y;
        EXPECT_EQ(item.column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(item.row, c.row) << c.x << "," << c.y;
    }
    // CornerRegionAt divides the top-left corner: a point 60 pixels along the top edge maps to the
    // X headers, and a point near the bottom of the left edge maps to the Y headers.
    EXPECT_EQ(core->CornerRegionAt(g.tableX + 60, g.tableY + 1), kSelXHeaders);
    EXPECT_EQ(core->CornerRegionAt(g.tableX + 1, g.tableY + g.headerHeight - 1), kSelYHeaders);
}

} // namespace
} // namespace zavo
