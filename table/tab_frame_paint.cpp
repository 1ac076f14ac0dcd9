#include "table/tab_frame_paint.h"

#include "table/graph2d_paint.h"
#include "table/graph_math.h"
#include "table/table_view_paint.h"

namespace zavo {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{128, 128, 128};
constexpr int kTabsLeft = 2;
constexpr int kShownTabGrowth = 2; // the shown sheet's tab is this much wider on each side and taller

PointF P(double x, double y) {
    return PointF{static_cast<float>(x), static_cast<float>(y)};
}

bool AllAxesFixed(const CSheet& s) {
    return !s.x.editable && !s.y.editable && !s.data.editable;
}

void PaintTabs(const TabCore& core, const ControlPaintStyle& style, GraphPrimitives& out) {
    const int bottom = kTabStripHeight - 1;
    // The strip's line, broken under the shown sheet's tab.
    out.AddLine(P(0, bottom), P(core.width - 1, bottom), kBlack);
    int left = kTabsLeft;
    for (int i = 0; i < core.book.count; ++i) {
        const CSheet& s = core.book.sheets[static_cast<std::size_t>(i)];
        if (s.hidden) continue;
        const bool shown = i == core.book.shownIndex;
        const int grow = shown ? kShownTabGrowth : 0;
        const int l = left - grow, r = left + s.tabWidth + grow - 1;
        const int t = kShownTabGrowth - grow;
        out.AddRect(P(l, t), P(r, bottom - (shown ? 0 : 1)), &style.controlColour, nullptr);
        if (shown) out.AddLine(P(l + 1, bottom), P(r - 1, bottom), style.controlColour);
        out.AddLine(P(l, bottom), P(l, t), kWhite);
        out.AddLine(P(l, t), P(r - 1, t), kWhite);
        out.AddLine(P(r, t + 1), P(r, bottom), kBlack);
        out.AddLine(P(r - 1, t + 1), P(r - 1, bottom), kGrey);
        TextFont font{kTabFontSize, 1.0F, 0};
        if (!s.enabled || AllAxesFixed(s)) font.style |= kTextItalic;
        out.AddText(P((l + r) / 2.0, bottom - kTabTextRaise), TextAnchor::TopCentre,
                    TableText(s.name.View(), style.language), s.enabled ? kBlack : kGrey, font);
        left += s.tabWidth;
    }
}

void PaintTitle(const TabCore& core, const ControlPaintStyle& style, GraphPrimitives& out) {
    const CSheet& s = *core.Shown();
    int x = TitleLeft(core);
    if (s.flags & SF_CAN_DISABLE) {
        out.AddPicture(P(x + kCheckBoxIndent, kCheckBoxTop), s.enabled ? "BTCHK1" : "BTCHK0");
        x += kCheckBoxTextShift;
    }
    out.AddText(P(x, kTitleTop), TextAnchor::TopLeft, TableText(s.name.View(), style.language),
                s.enabled ? kBlack : kGrey, TextFont{s.titleFontSize, 1.0F, 0});
}

} // namespace

int TitleLeft(const TabCore& core) {
    return core.visibleColumns * core.geometry.columnWidth < kNarrowTableWidth ? 0 : kTitleLeft;
}

void PaintControl(TabCore& core, const ControlPaintStyle& style, GraphPrimitives& out) {
    out.AddRect(P(0, 0), P(core.width - 1, core.height - 1), &style.controlColour, nullptr);
    CSheet* sheet = core.Shown();
    if (!sheet || !style.metrics) return;
    if (sheet->enabled) {
        if (core.view == kViewTable) {
            LayoutEditorText(core, *style.metrics);
            PaintTable(core, TablePaintStyle{style.language, style.controlColour, style.metrics}, out);
        }
        if (core.shownViews & (kView2D | kView3D)) core.RecomputeGraphs();
        if (core.shownViews & kView2D) {
            Paint2DStyle s2;
            s2.language = style.language;
            s2.controlColour = style.controlColour;
            s2.metrics = style.metrics;
            s2.shift = core.shift;
            s2.ctrl = core.ctrl;
            Paint2D(core.graph.view2D, *sheet, core.liveValues, s2, out);
        }
        if (core.shownViews & kView3D) {
            Paint3DStyle s3;
            s3.language = style.language;
            s3.controlColour = style.controlColour;
            s3.metrics = style.metrics;
            Paint3D(core.graph, *sheet, core.GraphAreaNow(), core.liveValues, s3, out);
        }
        if (core.view == kView2D && !(core.creationFlags & TF_TOOLBAR) &&
            (core.creationFlags & TF_VIEW_TABLE)) {
            const TabGeometry& g = core.geometry;
            const int y = g.cellsY + TruncToInt(g.shownRows * g.rowHeight) - kViewIconRaise;
            out.AddPicture(P(kMarginLeft - kViewIconLeft, y), "BT_T");
        }
    }
    if (core.book.count > 1)
        PaintTabs(core, style, out);
    else if (core.creationFlags & TF_TITLE)
        PaintTitle(core, style, out);
}

} // namespace zavo
