// The table view's primitive list: values in their items, captions, live rings, the selection tint
// with its interpolation corners and preview, the current box, the editor's text, counts, the spinner
// and the control's frame (title, tabs, view icon).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graph_test_sheets.h"
#include "tab_fixture.h"
#include "table/tab_frame_paint.h"
#include "table/table_operations.h"
#include "table/table_view_paint.h"

namespace zavo {
namespace {

using graph_test::FixedPitchMetrics;
using testing::MakeGeneralControl;
using testing::MakeProgramControl;
using testing::ProgramTable;
using testing::SelectCells;

const FixedPitchMetrics kMetrics;

struct Painted {
    GraphPrimitives list;
    std::vector<const Primitive*> Of(PrimitiveKind kind) const {
        std::vector<const Primitive*> out;
        for (const Primitive& p : list.items)
            if (p.kind == kind) out.push_back(&p);
        return out;
    }
    // Text primitives with exactly this text.
    std::vector<const Primitive*> Texts(const std::string& text) const {
        std::vector<const Primitive*> out;
        for (const Primitive& p : list.items)
            if (p.kind == PrimitiveKind::Text && list.texts[static_cast<std::size_t>(p.text)] == text)
                out.push_back(&p);
        return out;
    }
    std::string TextOf(const Primitive& p) const { return list.texts[static_cast<std::size_t>(p.text)]; }
};

Painted PaintTableOf(TabCore& core, int language = 0) {
    Painted painted;
    LayoutEditorText(core, kMetrics);
    PaintTable(core, TablePaintStyle{language, Rgb{240, 240, 240}, &kMetrics}, painted.list);
    return painted;
}

bool Inside(const PointF& p, const ItemRect& r) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool OvalInside(const Primitive& p, const ItemRect& r) {
    return p.points[0].x >= r.left && p.points[1].x <= r.right && p.points[0].y >= r.top &&
           p.points[1].y <= r.bottom;
}

TEST(TableViewPaint, ValuesStandInTheirItemsInTheValueFont) {
    auto pc = MakeProgramControl(ProgramTable::OutputAfr);
    const Painted painted = PaintTableOf(*pc.core);
    struct Case {
        int column, row;
        std::string text;
    };
    // The AFR axis has no unit but shows units: FormatValue appends the space.
    const Case cases[] = {
        {0, 0, "0.03 V"}, {0, 4, "4.006 V"}, {0, 5, "5 V"}, {-1, 0, "10 "}, {-1, 3, "14.8 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = painted.Texts(c.text);
        ASSERT_EQ(found.size(), 1u);
        const ItemRect& item = c.column == -1 ? pc.core->shownItems.yHeaders[static_cast<std::size_t>(c.row)]
                                              : pc.core->shownItems.Cell(c.column, c.row);
        EXPECT_TRUE(Inside(found[0]->points[0], item));
        EXPECT_EQ(found[0]->pen, (Rgb{0, 0, 0}));
        EXPECT_EQ(found[0]->textStyle, kTextBold);
        EXPECT_FLOAT_EQ(found[0]->fontScale, 1.4F);
    }
    // The collapsed X axis shows the data name in the caption box above the column, the Y name left.
    EXPECT_EQ(painted.Texts("Voltage").size(), 1u);
    EXPECT_EQ(painted.Texts("AFR").size(), 1u);
    const Primitive& caption = *painted.Texts("Voltage")[0];
    EXPECT_GE(caption.points[0].x, pc.core->geometry.tableX + kCaptionInsetX);
    EXPECT_LT(caption.points[0].y, pc.core->geometry.cellsY);
}

TEST(TableViewPaint, TranslatedCaptions) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    const Painted czech = PaintTableOf(*pc.core, 3);
    EXPECT_TRUE(czech.Texts("Correction").empty());
    EXPECT_EQ(czech.Texts(TableText("Correction", 3)).size(), 1u);
}

TEST(TableViewPaint, LiveRingsInTheLiveStateColour) {
    struct Case {
        int state;
        Rgb colour;
        std::size_t ovals;
    };
    const Case cases[] = {{0, {}, 0}, {1, {68, 244, 68}, 4}, {2, {244, 244, 68}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        auto pc = MakeProgramControl(ProgramTable::OutputAfr);
        CSheet& s = *pc.core->Shown();
        s.liveState = c.state;
        s.liveColumn = 0;
        s.liveRow = 4;
        const Painted painted = PaintTableOf(*pc.core);
        const auto ovals = painted.Of(PrimitiveKind::Oval);
        ASSERT_EQ(ovals.size(), c.ovals);
        if (c.ovals == 0) continue;
        // A shadow (halved colour) and a ring in the Y header item and in the cell.
        const Rgb shadow{c.colour.red / 2, c.colour.green / 2, c.colour.blue / 2};
        EXPECT_EQ(ovals[0]->pen, shadow);
        EXPECT_EQ(ovals[1]->pen, c.colour);
        EXPECT_EQ(ovals[1]->penWidth, 3);
        EXPECT_TRUE(OvalInside(*ovals[1], pc.core->shownItems.yHeaders[4]));
        EXPECT_TRUE(OvalInside(*ovals[3], pc.core->shownItems.Cell(0, 4)));
    }
}

TEST(TableViewPaint, SelectionTintCornersAndPreview) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    TabCore& core = *pc.core;
    SelectCells(core, 0, 0, 0, 5); // six rows: an interpolation rectangle
    core.Shown()->SetCell(0, 5, 150);
    Painted painted = PaintTableOf(core);
    EXPECT_EQ(painted.Of(PrimitiveKind::Stipple).size(), 6u);
    // Corner marks at the first and last cell, in the corner colour.
    std::vector<const Primitive*> marks;
    for (const Primitive* t : painted.Of(PrimitiveKind::Triangle))
        if (t->fill == kTableCornerMark) marks.push_back(t);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_TRUE(Inside(marks[0]->points[0], core.shownItems.Cell(0, 0)));
    EXPECT_TRUE(Inside(marks[1]->points[0], core.shownItems.Cell(0, 5)));
    EXPECT_EQ(painted.Texts("110 %").size(), 0u);

    // Hovering a corner previews the straight line (100 .. 150 over 0 .. 5 V) in olive.
    core.hover.interpolationCorner = true;
    painted = PaintTableOf(core);
    for (const char* text : {"110 %", "120 %", "130 %", "140 %"}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(painted.Texts(text).size(), 1u);
        EXPECT_EQ(painted.Texts(text)[0]->pen, kTablePreviewMark);
    }
    EXPECT_EQ(painted.Texts("150 %")[0]->pen, (Rgb{0, 0, 0})); // a corner keeps its value
    for (const Primitive* t : painted.Of(PrimitiveKind::Triangle)) EXPECT_NE(t->fill, kTableCornerMark);
}

TEST(TableViewPaint, OneSelectedItemHasNoTintButTheCurrentBoxAndFillHandle) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    TabCore& core = *pc.core;
    SelectCells(core, 0, 2, 0, 2);
    for (const bool focus : {false, true}) {
        core.hasFocus = focus;
        const Painted painted = PaintTableOf(core);
        EXPECT_TRUE(painted.Of(PrimitiveKind::Stipple).empty());
        const ItemRect& cell = core.shownItems.Cell(0, 2);
        int frameLines = 0;
        for (const Primitive* l : painted.Of(PrimitiveKind::Line))
            if (l->pen == Rgb{0, 0, 0} && l->penWidth == (focus ? 3 : 2)) ++frameLines;
        EXPECT_EQ(frameLines, 4);
        // The fill handle: a black 5 x 5 square at the bottom-right corner.
        bool handle = false;
        for (const Primitive* r : painted.Of(PrimitiveKind::Rect))
            if (r->filled && r->fill == Rgb{0, 0, 0} && r->points[1].x - r->points[0].x == 4 &&
                r->points[0].x + 2 == cell.right && r->points[0].y + 2 == cell.bottom)
                handle = true;
        EXPECT_TRUE(handle);
    }
}

TEST(TableViewPaint, EditorTextWithItsSelectionAndCaretPositions) {
    auto pc = MakeProgramControl(ProgramTable::OutputAfr);
    TabCore& core = *pc.core;
    SelectCells(core, 0, 1, 0, 1);
    core.StartEdit(0, 1, false);
    ASSERT_TRUE(core.editor.running);
    core.editor.SelectAll();
    const Painted painted = PaintTableOf(core);
    const CellEditor& e = core.editor;
    ASSERT_EQ(e.boundaries.size(), e.text.size() + 1);
    EXPECT_TRUE(std::is_sorted(e.boundaries.begin(), e.boundaries.end()));
    EXPECT_TRUE(Inside(PointF{float(e.boundaries.front()), float(e.textTop)}, core.shownItems.Cell(0, 1)));
    // The selected text stands on the selection colour; the unit is not part of the editor's text.
    EXPECT_EQ(e.text, "1.024");
    bool background = false;
    for (const Primitive* r : painted.Of(PrimitiveKind::Rect))
        if (r->filled && r->fill == kTableEditorSelection) background = true;
    EXPECT_TRUE(background);
    EXPECT_EQ(painted.Texts("1.024").size(), 2u); // the text, and the selected part over it in white
    EXPECT_TRUE(painted.Texts("1.024 V").empty());
    // A press at the caret position of character 2 puts the caret there.
    EXPECT_EQ(e.BoundaryAt(e.boundaries[2] + 1), 2);
}

TEST(TableViewPaint, FixedAxisGreyItalicAndCountsOfResizableAxes) {
    auto core = MakeGeneralControl(4, 6);
    core->Shown()->x.editable = 0;
    const Painted painted = PaintTableOf(*core);
    const auto header = painted.Texts("1 000 "); // an empty unit still appends its space
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0]->pen, kTableTextGrey);
    EXPECT_EQ(header[0]->textStyle, kTextItalic);
    EXPECT_FLOAT_EQ(header[0]->fontScale, 1.2F);
    ASSERT_EQ(painted.Texts("(6)").size(), 1u);
    ASSERT_EQ(painted.Texts("(4)").size(), 1u);
    EXPECT_TRUE(painted.Texts("(4)")[0]->textStyle & kTextUpward);
    EXPECT_FALSE(painted.Texts("(6)")[0]->textStyle & kTextUpward);
    // The page's tables are not resizable: no counts.
    auto pc = MakeProgramControl(ProgramTable::Correction);
    EXPECT_TRUE(PaintTableOf(*pc.core).Texts("(6)").empty());
}

TEST(TableViewPaint, SpinnerAndViewIcon) {
    auto pc = MakeProgramControl(ProgramTable::Correction);
    TabCore& core = *pc.core;
    const int grey = [&] {
        int n = 0;
        for (const Primitive* t : PaintTableOf(core).Of(PrimitiveKind::Triangle))
            n += t->fill == kTableTextGrey;
        return n;
    }();
    EXPECT_EQ(grey, 0);
    const ItemRect& cell = core.shownItems.Cell(0, 3);
    core.PointerMove((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, false);
    ASSERT_TRUE(core.spinner.visible);
    const Painted painted = PaintTableOf(core);
    int arrows = 0;
    for (const Primitive* t : painted.Of(PrimitiveKind::Triangle)) arrows += t->fill == kTableTextGrey;
    EXPECT_EQ(arrows, 2);
    // The table alone (no graph beside it) shows the view-switch icon "BT_G" at the left margin.
    const auto pictures = painted.Of(PrimitiveKind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(painted.TextOf(*pictures[0]), "BT_G");
    EXPECT_EQ(pictures[0]->points[0].x, 0.0F);
}

TEST(ControlPaint, TitleTabsAndTheViewIconOfTheGraph) {
    auto pc = MakeProgramControl(ProgramTable::OutputAfr);
    TabCore& core = *pc.core;
    Painted painted;
    PaintControl(core, ControlPaintStyle{0, {240, 240, 240}, &kMetrics}, painted.list);
    const auto title = painted.Texts("Lambda sensor");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]->points[0].x, 0.0F); // a table narrower than 200 pixels puts its title at 0
    EXPECT_EQ(title[0]->fontSize, 9);
    // The 2D view: the graph's primitives and the "BT_T" icon instead of "BT_G".
    core.SetView(kView2D);
    painted.list.Clear();
    PaintControl(core, ControlPaintStyle{0, {240, 240, 240}, &kMetrics}, painted.list);
    const auto pictures = painted.Of(PrimitiveKind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(painted.TextOf(*pictures[0]), "BT_T");
    EXPECT_TRUE(painted.Texts("4.006 V").empty());
    EXPECT_GT(painted.Of(PrimitiveKind::RoundRect).size(), 5u); // the six points

    // Several sheets: tabs with their names instead of the title.
    TabCore multi(600, 400, TF_VIEW_TABLE | TF_TITLE);
    AddSheet(multi.book, "Lambda sensor", "", "AFR", "Voltage", 1, 6, 0);
    AddSheet(multi.book, "Lambda correction", "", "Voltage", "Correction", 1, 6, 0);
    multi.book.At(1).enabled = 0;
    multi.SelectSheet(0);
    painted.list.Clear();
    PaintControl(multi, ControlPaintStyle{0, {240, 240, 240}, &kMetrics}, painted.list);
    ASSERT_EQ(painted.Texts("Lambda correction").size(), 1u);
    EXPECT_EQ(painted.Texts("Lambda correction")[0]->pen, (Rgb{128, 128, 128})); // switched off: grey
    EXPECT_TRUE(painted.Texts("Lambda correction")[0]->textStyle & kTextItalic);
    EXPECT_LT(painted.Texts("Lambda sensor")[0]->points[0].y, kTabStripHeight);
}

} // namespace
} // namespace zavo
