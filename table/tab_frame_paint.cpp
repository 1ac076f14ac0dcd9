/*
 * Turns a TabCore's state into drawing primitives. With a shown sheet and text metrics,
 * PaintControl draws over the background, for an enabled sheet, the table, the 2D and 3D graphs
 * and the view icon, then tabs or a single sheet's title, then the toolbar; a disabled sheet gets
 * only tabs or title. It rebuilds the toolbar and recomputes graphs on the way, so the core is not
 * const.
 */
#include "table/tab_frame_paint.h"

#include <algorithm>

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

// Tabs run left to right from x = 2, each advancing by its tabWidth; hidden sheets take no room.
void PaintTabs(const TabCore& core, const ControlPaintStyle& style, GraphPrimitives& out) {
    const int bottom = kTabStripHeight - 1;
    // The strip's line, broken under the shown sheet's tab; it ends where a toolbar beside the tabs
    // begins.
    int lineEnd = core.width - 1;
    // The line is shortened only when the toolbar sits on the tab row, and further when the
    // position buttons start earlier.
    if ((core.creationFlags & TF_TOOLBAR) && core.geometry.toolbarTop == kToolbarTop) {
        lineEnd = core.ToolbarLeft() - 1;
        if (core.creationFlags & TF_POSITION_BUTTONS) lineEnd = std::min(lineEnd, kPositionButtonsLeft - 1);
    }
    out.AddLine(P(0, bottom), P(lineEnd, bottom), kBlack);
    int left = kTabsLeft;
    for (int i = 0; i < core.book.count; ++i) {
        const CSheet& s = core.book.sheets[static_cast<std::size_t>(i)];
        if (s.hidden) continue;
        const bool shown = i == core.book.shownIndex;
        const int grow = shown ? kShownTabGrowth : 0;
        // The shown tab grows two pixels each side and upward: with left 2 and tabWidth 60 a plain
        // tab spans 2..61 from y 2, the shown one 0..63 from y 0, reaching the strip line.
        const int l = left - grow, r = left + s.tabWidth + grow - 1;
        const int t = kShownTabGrowth - grow;
        out.AddRect(P(l, t), P(r, bottom - (shown ? 0 : 1)), &style.controlColour, nullptr);
        // Drawing its bottom in the control colour breaks the strip line under it, joining tab and
        // page.
        if (shown) out.AddLine(P(l + 1, bottom), P(r - 1, bottom), style.controlColour);
        // White top and left edges with black and grey right edges give the raised look; the
        // bottom stays open.
        out.AddLine(P(l, bottom), P(l, t), kWhite);
        out.AddLine(P(l, t), P(r - 1, t), kWhite);
        out.AddLine(P(r, t + 1), P(r, bottom), kBlack);
        out.AddLine(P(r - 1, t + 1), P(r - 1, bottom), kGrey);
        TextFont font{kTabFontSize, 1.0F, 0};
        // Disabled sheets and sheets whose three axes are all fixed get italic text.
        if (!s.enabled || AllAxesFixed(s)) font.style |= kTextItalic;
        out.AddText(P((l + r) / 2.0, bottom - kTabTextRaise), TextAnchor::TopCentre,
                    TableText(s.name.View(), style.language), s.enabled ? style.text : kGrey, font);
        left += s.tabWidth;
    }
}

void PaintTitle(const TabCore& core, const ControlPaintStyle& style, GraphPrimitives& out) {
    const CSheet& s = *core.Shown();
    int x = TitleLeft(core);
    // The check box picture follows enabled, and the title moves right to make room for it.
    if (s.flags & SF_CAN_DISABLE) {
        out.AddPicture(P(x + kCheckBoxIndent, kCheckBoxTop), s.enabled ? "BTCHK1" : "BTCHK0");
        x += kCheckBoxTextShift;
    }
    out.AddText(P(x, kTitleTop), TextAnchor::TopLeft, TableText(s.name.View(), style.language),
                s.enabled ? style.text : kGrey, TextFont{s.titleFontSize, 1.0F, 0});
}

void Bevel(GraphPrimitives& out, const ItemRect& r, bool sunken) {
    const Rgb light{255, 255, 255}, dark{128, 128, 128};
    const Rgb topLeft = sunken ? dark : light, bottomRight = sunken ? light : dark;
    out.AddLine(P(r.left, r.top), P(r.right - 1, r.top), topLeft);
    out.AddLine(P(r.left, r.top), P(r.left, r.bottom - 1), topLeft);
    out.AddLine(P(r.left, r.bottom - 1), P(r.right - 1, r.bottom - 1), bottomRight);
    out.AddLine(P(r.right - 1, r.top), P(r.right - 1, r.bottom - 1), bottomRight);
}

// The +/- pair is framed: black with a small handle when it acts on the selection, in the live marker's
// colour when it acts on the live cell.
void StepFrame(const Toolbar& t, GraphPrimitives& out) {
    const ToolButton& plus = t.buttons[kSlotPlus];
    const ToolButton& minus = t.buttons[kSlotMinus];
    // No frame without a step target or unless both slots are in use; on the live cell the frame's
    // colour follows liveState.
    if (t.stepTarget == StepTarget::None || !plus.used || !minus.used) return;
    const Rgb colour = t.stepTarget == StepTarget::Selection ? kBlack
                       : t.liveState == 1                    ? Rgb{68, 244, 68}
                                                             : Rgb{244, 244, 68};
    constexpr int kFrame = 3;
    // The frame reaches two pixels outside the plus button's top-left and one past the minus
    // button's bottom-right, so it wraps both.
    const float l = static_cast<float>(plus.rect.left - 2), r = static_cast<float>(plus.rect.right + 1);
    const float top = static_cast<float>(plus.rect.top - 2),
                bottom = static_cast<float>(minus.rect.bottom + 1);
    out.AddRect(P(l, top), P(r, bottom), nullptr, &colour);
    out.items.back().penWidth = kFrame;
    if (t.stepTarget == StepTarget::Selection)
        out.AddRect(P(r - 1, bottom - 1), P(r + 2, bottom + 2), &kBlack, nullptr);
}

void PaintButton(const ToolButton& b, const ControlPaintStyle& style, GraphPrimitives& out) {
    constexpr int kCaptionRoom = 4;
    // A button is drawn when shown, or when disabled with kToolDrawnDisabled; the disabled one
    // uses disabledPicture and grey ink.
    const bool drawn = b.shown || (b.options & kToolDrawnDisabled);
    if (!b.used || !drawn) return;
    const ItemRect& r = b.rect;
    out.AddRect(P(r.left, r.top), P(r.right - 1, r.bottom - 1), &style.controlColour, nullptr);
    Bevel(out, r, b.down);
    const float shift = b.down ? 1.0F : 0.0F;
    const float cx = (r.left + r.right) / 2.0F + shift, cy = (r.top + r.bottom) / 2.0F + shift;
    const std::string& picture = b.shown ? b.picture : b.disabledPicture;
    if (!picture.empty()) {
        // Pictures are drawn centred; their sizes are fixed (20 x 20, 56 x 22).
        const bool wide = picture.rfind("BT", 0) == 0;
        const float w = wide ? 56.0F : 20.0F, h = wide ? 22.0F : 20.0F;
        out.AddPicture(P(cx - w / 2, cy - h / 2), picture);
        return;
    }
    const Rgb ink = b.shown ? style.text : kGrey;
    if (b.caption == "+" || b.caption == "-") {
        constexpr float kArm = 3.0F;
        out.AddLine(P(cx - kArm, cy - 0.5F), P(cx + kArm, cy - 0.5F), ink);
        if (b.caption == "+") out.AddLine(P(cx, cy - kArm - 0.5F), P(cx, cy + kArm - 0.5F), ink);
        return;
    }
    // A caption wider than its button shrinks to fit.
    TextFont font;
    const int width = style.metrics->StyledWidth(b.caption, font), room = r.right - r.left - kCaptionRoom;
    // Room is the width less 4; with room 36 and text 48 the scale is 0.75. Both must be positive,
    // avoiding a zero divisor and a negative scale.
    if (width > room && width > 0 && room > 0) font.scale = static_cast<float>(room) / width;
    out.AddText(P(cx, cy), TextAnchor::Centre, b.caption, ink, font);
}

void PaintToolbar(const TabCore& core, const ControlPaintStyle& style, GraphPrimitives& out) {
    const Toolbar& t = core.toolbar;
    for (int i = 0; i < t.count; ++i) PaintButton(t.buttons[static_cast<std::size_t>(i)], style, out);
    StepFrame(t, out);
}

} // namespace

int TitleLeft(const TabCore& core) {
    // The title starts at x 0 when the visible columns' total width is below kNarrowTableWidth,
    // else at kTitleLeft.
    return core.visibleColumns * core.geometry.columnWidth < kNarrowTableWidth ? 0 : kTitleLeft;
}

void PaintControl(TabCore& core, const ControlPaintStyle& style, GraphPrimitives& out) {
    out.AddRect(P(0, 0), P(core.width - 1, core.height - 1), &style.controlColour, nullptr);
    CSheet* sheet = core.Shown();
    if (!sheet || !style.metrics) return;
    // The toolbar is rebuilt first when requested, so tabs, icon and buttons use current slots.
    core.EnsureToolbar();
    if (sheet->enabled) {
        if (core.view == kViewTable) {
            LayoutEditorText(core, *style.metrics);
            PaintTable(core, TablePaintStyle{style.language, style.controlColour, style.metrics, style.text},
                       out);
        }
        // Graphs are recomputed once for the current values before either graph is painted.
        if (core.shownViews & (kView2D | kView3D)) core.RecomputeGraphs();
        if (core.shownViews & kView2D) {
            Paint2DStyle s2;
            s2.language = style.language;
            s2.controlColour = style.controlColour;
            s2.metrics = style.metrics;
            s2.shift = core.shift;
            s2.ctrl = core.ctrl;
            s2.text = style.text;
            Paint2D(core.graph.view2D, *sheet, core.liveValues, s2, out);
        }
        if (core.shownViews & kView3D) {
            Paint3DStyle s3;
            s3.language = style.language;
            s3.controlColour = style.controlColour;
            s3.metrics = style.metrics;
            s3.text = style.text;
            Paint3D(core.graph, *sheet, core.GraphAreaNow(), core.liveValues, s3, out);
        }
        // Without a toolbar, a 2D view that can switch back to the table gets an icon just above
        // the bottom of its shown rows.
        if (core.view == kView2D && !(core.creationFlags & TF_TOOLBAR) &&
            (core.creationFlags & TF_VIEW_TABLE)) {
            const TabGeometry& g = core.geometry;
            const int y = g.cellsY + TruncToInt(g.shownRows * g.rowHeight) - kViewIconRaise;
            out.AddPicture(P(kMarginLeft - kViewIconLeft, y), "BT_T");
        }
    }
    // Tabs need more than one sheet; a single sheet shows its title only with TF_TITLE.
    if (core.book.count > 1)
        PaintTabs(core, style, out);
    else if (core.creationFlags & TF_TITLE)
        PaintTitle(core, style, out);
    if (sheet->enabled) PaintToolbar(core, style, out);
}

} // namespace zavo
