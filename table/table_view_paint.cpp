/*
 * Paints the table control as a list of graphic primitives (rectangles, lines, triangles, ovals,
 * stipples, text and a picture) built from the shown sheet, its geometry, the hover, selection,
 * editor and spinner state. PaintTable checks for text metrics and a shown sheet, then runs a
 * short-lived TablePainter whose Paint draws its layers in a fixed order, so each later layer
 * covers the earlier ones. ItemText turns one header value or cell into text and serves both
 * normal painting and interpolation previews. LayoutEditorText fills in the editor's text position
 * and caret boundaries, which EditorText reads during painting, so it has to run before PaintTable
 * whenever the editor is running.
 */
#include "table/table_view_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "table/format_value.h"
#include "table/graph_math.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr int kCaptionRightGap = 3; // X axis name ends this far left of the cells
constexpr int kCaptionLeftGap = 5;  // Y axis name starts this far right of the table's left edge
constexpr int kCaptionTopGap = 2;
// The Y axis name's top is placed this gap plus the text height above the cells, so the text ends
// this far above them.
constexpr int kCaptionBottomGap = 5;
constexpr int kCollapsedXTextRoom = 4; // a caption box's text shrinks to its width minus this
constexpr int kCollapsedYTextRoom = 6;
constexpr int kFillHandleHalf = 2; // the fill handle is 5 x 5 pixels
constexpr int kValueShift = 2;     // values stand 2 pixels right of the centre
// Counts stand this far below or to the right of the cells.
constexpr int kCountGap = 2;
// Half the width and height of a spinner arrow.
constexpr int kArrowHalf = 3;

// Converts integer or double coordinates to the float point type the primitives take.
PointF P(double x, double y) {
    return PointF{static_cast<float>(x), static_cast<float>(y)};
}

// A half-open rectangle. Width or Height can be zero or negative, and Fill then draws nothing.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0; // exclusive
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Copies only the coordinates. Callers check the item's present flag themselves.
Box BoxOf(const ItemRect& r) {
    return Box{r.left, r.top, r.right, r.bottom};
}

// How much of a group of items is selected: 0 none, 1 some, 2 all.
enum class Share { None, Some, All };

// The fill for a group by how much of it is selected. For example, Share::Some gives
// kTablePartlySelected, and Share::None leaves the control colour.
Rgb ShareFill(Share share, Rgb controlColour) {
    return share == Share::All    ? kTableFullySelected
           : share == Share::Some ? kTablePartlySelected
                                  : controlColour;
}

// Halves each channel with integer division, so 255 becomes 127. LiveRings uses it for the ring
// shadow.
Rgb Halved(Rgb c) {
    return Rgb{c.red / 2, c.green / 2, c.blue / 2};
}

class TablePainter {
  public:
    // Dereferences core.Shown() and style.metrics, which PaintTable checks for null first. All
    // members are references, so the painter must not outlive its arguments.
    TablePainter(const TabCore& core, const TablePaintStyle& style, GraphPrimitives& out)
        : core_(core), sheet_(*core.Shown()), g_(core.geometry), style_(style), m_(*style.metrics),
          out_(out) {}

    void Paint() {
        const TSel& sel = sheet_.selection;
        // The interpolation preview is computed only while the interpolation corner is hovered. If
        // InterpolationPreview fails, previewing_ stays false and preview_ is never read.
        previewing_ = core_.hover.interpolationCorner && InterpolationPreview(sheet_, preview_);
        ScrollBar(true);
        ScrollBar(false);
        Backgrounds();
        GridLines();
        Captions();
        Strips();
        // Tint and outlines apply only to multi-item selections. A single selected item is shown
        // by the current box alone.
        if (sel.count > 1) Tint();
        LiveRings();
        CurrentBox();
        if (sel.count > 1) Outlines();
        GestureBox();
        Values();
        Counts();
        Spinner();
        ViewIcon();
    }

  private:
    const TabCore& core_;
    const CSheet& sheet_;
    const TabGeometry& g_;
    const TablePaintStyle& style_;
    const TextMetrics& m_;
    GraphPrimitives& out_;
    bool previewing_ = false;
    // Preview values that PreviewValue indexes by a header's own index or by CellIndex for cells.
    std::vector<int32_t> preview_;

    const CAxe& X() const { return sheet_.x; }
    const CAxe& Y() const { return sheet_.y; }
    int HeaderBottom() const { return g_.tableY + g_.headerHeight; }

    // Converts the exclusive right and bottom to the inclusive corner AddRect takes. For example,
    // Box{0,0,10,5} becomes (0,0)-(9,4).
    void Fill(const Box& b, Rgb colour) {
        if (b.right <= b.left || b.bottom <= b.top) return;
        out_.AddRect(P(b.left, b.top), P(b.right - 1, b.bottom - 1), &colour, nullptr);
    }
    void HLine(int x0, int x1, int y, Rgb colour, int width = 1) {
        out_.AddLine(P(x0, y), P(x1, y), colour, width);
    }
    void VLine(int x, int y0, int y1, Rgb colour, int width = 1) {
        out_.AddLine(P(x, y0), P(x, y1), colour, width);
    }

    // A bevel inside the box: sunken has the dark edge top and left, raised the light one.
    void Bevel(const Box& b, bool sunken) {
        // All four edges are drawn on the box's own outer pixels (right - 1, bottom - 1), so the
        // bevel stays inside the box.
        const Rgb topLeft = sunken ? kTableBevelDark : kTableBevelLight;
        const Rgb bottomRight = sunken ? kTableBevelLight : kTableBevelDark;
        HLine(b.left, b.right - 1, b.top, topLeft);
        VLine(b.left, b.top, b.bottom - 1, topLeft);
        HLine(b.left, b.right - 1, b.bottom - 1, bottomRight);
        VLine(b.right - 1, b.top, b.bottom - 1, bottomRight);
    }

    // Columns and rows the table uses: the fixed one of a collapsed axis, else all.
    int FirstUsed(const CAxe& a) const { return a.collapsed ? a.fixedIndex : 0; }
    // For an uncollapsed axis with count 0 this gives -1, so the range loops in CellShare run zero
    // times.
    int LastUsed(const CAxe& a) const { return a.collapsed ? a.fixedIndex : a.count - 1; }

    // Counts the selected cells in the inclusive rectangle c0..c1 by r0..r1. For example, 2 of 4
    // gives Some. An empty range has total 0 and selected 0, so it gives None.
    Share CellShare(int c0, int c1, int r0, int r1) const {
        int selected = 0, total = 0;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                ++total;
                selected += sheet_.selection.IsSelected(c, r) ? 1 : 0;
            }
        return selected == 0 ? Share::None : selected == total ? Share::All : Share::Some;
    }
    // Passes -1 as the other coordinate so that IsSelected asks about header items. An axis with
    // count 0 gives None.
    Share HeaderShare(bool xHeaders) const {
        const CAxe& a = xHeaders ? X() : Y();
        int selected = 0;
        for (int i = 0; i < a.count; ++i)
            selected += sheet_.selection.IsSelected(xHeaders ? i : -1, xHeaders ? -1 : i) ? 1 : 0;
        return selected == 0 ? Share::None : selected == a.count ? Share::All : Share::Some;
    }

    // ----- 2: scroll bars -----
    void ArrowHead(const ItemRect& r, bool horizontal, bool low) {
        const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
        constexpr double k = 3.5;
        if (horizontal) {
            const double tip = low ? cx - k : cx + k, base = low ? cx + k / 2 : cx - k / 2;
            out_.AddTriangle(P(base, cy - k), P(base, cy + k), P(tip, cy), kBlack);
        } else {
            const double tip = low ? cy - k : cy + k, base = low ? cy + k / 2 : cy - k / 2;
            out_.AddTriangle(P(cx - k, base), P(cx + k, base), P(cx, tip), kBlack);
        }
    }
    // Hidden bars draw nothing. The track is drawn first, then any held part, then the arrows, and
    // the thumb last so it sits on top of the track.
    void ScrollBar(bool horizontal) {
        const ScrollBarPlace& bar = horizontal ? g_.horizontal : g_.vertical;
        if (!bar.shown) return;
        const ScrollBarInput& in = horizontal ? core_.hScroll : core_.vScroll;
        const ScrollBarParts parts = PartsOf(bar, horizontal);
        // The track: an 8 x 8 checker of white and the control colour.
        const Box track = BoxOf(parts.track);
        Fill(track, style_.controlColour);
        constexpr int kChecker = 8;
        // A square is white when the sum of its column and row offsets is even, so the square at
        // the track's own origin is white. The last row and column of squares are clipped to the
        // track by std::min.
        for (int y = track.top; y < track.bottom; y += kChecker)
            for (int x = track.left; x < track.right; x += kChecker)
                if ((((x - track.left) / kChecker) + ((y - track.top) / kChecker)) % 2 == 0)
                    Fill({x, y, std::min(x + kChecker, track.right), std::min(y + kChecker, track.bottom)},
                         kWhite);
        // A held part of the track: black between the thumb and that end.
        if (in.pressed == ScrollPart::LowTrack || in.pressed == ScrollPart::HighTrack) {
            const bool low = in.pressed == ScrollPart::LowTrack;
            Box held = track;
            // Picks which side of the box to move through a conditional lvalue, then sets it to
            // the matching thumb edge.
            if (horizontal)
                (low ? held.right : held.left) = low ? parts.thumb.left : parts.thumb.right;
            else
                (low ? held.bottom : held.top) = low ? parts.thumb.top : parts.thumb.bottom;
            Fill(held, kBlack);
        }
        for (const bool low : {true, false}) {
            const ItemRect& arrow = low ? parts.lowArrow : parts.highArrow;
            Fill(BoxOf(arrow), style_.controlColour);
            // An arrow is drawn sunken only while it is the pressed part.
            Bevel(BoxOf(arrow), in.pressed == (low ? ScrollPart::LowArrow : ScrollPart::HighArrow));
            ArrowHead(arrow, horizontal, low);
        }
        Fill(BoxOf(parts.thumb), style_.controlColour);
        Bevel(BoxOf(parts.thumb), false);
    }

    // ----- 3: backgrounds -----
    void Band(const Box& b, Rgb colour) {
        Fill(b, colour);
        Bevel(b, true);
    }
    // A collapsed axis gets no header band. The Y band is kYHeaderWidth wide from the table's left
    // edge, and the data band is always drawn.
    void Backgrounds() {
        const int right = g_.CellsRight(), bottom = g_.CellsBottom();
        if (!X().collapsed) Band({g_.cellsX, g_.tableY, right, HeaderBottom()}, X().colour);
        if (!Y().collapsed) Band({g_.tableX, g_.cellsY, g_.tableX + kYHeaderWidth, bottom}, Y().colour);
        Band({g_.cellsX, g_.cellsY, right, bottom}, sheet_.data.colour);
    }

    // ----- 4: grid lines -----
    void GridLines() {
        const int right = g_.CellsRight(), bottom = g_.CellsBottom();
        // Column lines also cross the X header band unless X is collapsed. They start at i = 1, so
        // none is drawn at the cells' left edge and shownColumns minus one lines result, at
        // truncated multiples of columnWidth.
        const int top = X().collapsed ? g_.cellsY : g_.tableY;
        for (int i = 1; i < g_.shownColumns; ++i)
            VLine(g_.cellsX + TruncToInt(i * g_.columnWidth), top, bottom - 1, kTableGridLine);
        const int left = Y().collapsed ? g_.cellsX : g_.tableX;
        for (int j = 1; j < g_.shownRows; ++j)
            HLine(left, right - 1, g_.cellsY + TruncToInt(j * g_.rowHeight), kTableGridLine);
    }

    // ----- 5: axis captions -----
    std::string Translated(const FixedText<kAxisNameSize>& name) const {
        return name.Empty() ? std::string() : TableText(name.View(), style_.language);
    }
    // White text on a fully selected fill, black on a partly selected one, and the style's text
    // colour otherwise.
    void Caption(const std::string& text, double x, double y, TextAnchor anchor, Share share, TextFont font) {
        if (text.empty()) return;
        out_.AddText(P(x, y), anchor, text,
                     share == Share::All    ? kWhite
                     : share == Share::Some ? kBlack
                                            : style_.text,
                     font);
    }
    // The text of a caption box, shrunk proportionally when it is wider than the room.
    TextFont Shrunk(const std::string& text, TextFont font, int room) const {
        const int width = m_.StyledWidth(text, font);
        if (width > room && width > 0 && room > 0) font.scale *= static_cast<float>(room) / width;
        return font;
    }
    void Captions() {
        const TextFont font{sheet_.axisNameFontSize, 1.0F, kTextBold};
        const std::string xName = Translated(X().name), yName = Translated(Y().name);
        const std::string dataName = Translated(sheet_.data.name);
        const int textHeight = m_.StyledHeight(font);
        const int left = g_.tableX, top = g_.tableY;
        // With both headers shown, the corner is split along a line of slope headerHeight /
        // kYHeaderWidth. For example, with headerHeight 20, kYHeaderWidth 60 and cellsX - left 66,
        // diagonalY is top + 22. One triangle above it takes the X share colour, and the two below
        // fill the rest of the corner with the Y share colour.
        if (!X().collapsed && !Y().collapsed) {
            // The corner region split by the diagonal from its top-left corner through the header
            // band's corner: the X axis name above it, the Y axis name below.
            const double slope = static_cast<double>(g_.headerHeight) / kYHeaderWidth;
            const double diagonalY = top + slope * (g_.cellsX - left);
            const Share xs = HeaderShare(true), ys = HeaderShare(false);
            out_.AddTriangle(P(left, top), P(g_.cellsX, top), P(g_.cellsX, diagonalY),
                             ShareFill(xs, style_.controlColour));
            const Rgb lower = ShareFill(ys, style_.controlColour);
            out_.AddTriangle(P(left, top), P(g_.cellsX, diagonalY), P(g_.cellsX, g_.cellsY), lower);
            out_.AddTriangle(P(left, top), P(g_.cellsX, g_.cellsY), P(left, g_.cellsY), lower);
            Caption(xName, g_.cellsX - kCaptionRightGap, top + kCaptionTopGap, TextAnchor::TopRight, xs,
                    font);
            Caption(yName, left + kCaptionLeftGap, g_.cellsY - kCaptionBottomGap - textHeight,
                    TextAnchor::TopLeft, ys, font);
            return;
        }
        // The data caption box sits kCaptionGap above the cells, kCaptionBoxHeight high. It runs
        // from the inset to the right edge of the first shown column, and its share covers the
        // fixed column over the used rows.
        if (X().collapsed) {
            // Left of the caption box: the Y axis name (a press there selects all Y values).
            if (!Y().collapsed) {
                const Share ys = HeaderShare(false);
                // The strip left of the box carries the Y name and the Y header share colour.
                Fill({left, top, left + kCaptionInsetX, g_.cellsY}, ShareFill(ys, style_.controlColour));
                Caption(yName, left + kCaptionLeftGap, g_.cellsY - kCaptionBottomGap - textHeight,
                        TextAnchor::TopLeft, ys, font);
            }
            const int c = X().fixedIndex;
            const Share share = CellShare(c, c, FirstUsed(Y()), LastUsed(Y()));
            const Box box{left + kCaptionInsetX, g_.cellsY - kCaptionGap - kCaptionBoxHeight,
                          g_.cellsX + TruncToInt(g_.columnWidth), g_.cellsY - kCaptionGap};
            Fill(box, ShareFill(share, style_.controlColour));
            Caption(dataName, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0, TextAnchor::Centre,
                    share, Shrunk(dataName, font, box.Width() - kCollapsedXTextRoom));
            return;
        }
        // Y collapsed: above the caption box the X axis name.
        const Share xs = HeaderShare(true);
        // The X name area spans from the table top to kCaptionGap below the header band. The
        // caption box under it ends kCaptionGap left of the cells and reaches the bottom of the
        // first shown row.
        Fill({left, top, g_.cellsX, HeaderBottom() + kCaptionGap}, ShareFill(xs, style_.controlColour));
        Caption(xName, g_.cellsX - kCaptionRightGap, top + kCaptionTopGap, TextAnchor::TopRight, xs, font);
        const int r = Y().fixedIndex;
        const Share share = CellShare(FirstUsed(X()), LastUsed(X()), r, r);
        const Box box{left, HeaderBottom() + kCaptionGap, g_.cellsX - kCaptionGap,
                      g_.cellsY + TruncToInt(g_.rowHeight)};
        Fill(box, ShareFill(share, style_.controlColour));
        Caption(dataName, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0, TextAnchor::Centre,
                share, Shrunk(dataName, font, box.Width() - kCollapsedYTextRoom));
    }

    // ----- 6: strips and the select-all square -----
    void StripBox(const Box& b, Share share) {
        Fill(b, ShareFill(share, style_.controlColour));
        Bevel(b, share == Share::All);
    }
    void Strips() {
        if (!X().collapsed) {
            // Bounded by both the axis count and the array size, and only strips marked present
            // are drawn.
            for (int c = 0; c < X().count && c < kMaxColumns; ++c) {
                const ItemRect& strip = core_.shownItems.columnStrips[static_cast<std::size_t>(c)];
                if (strip.present) StripBox(BoxOf(strip), CellShare(c, c, FirstUsed(Y()), LastUsed(Y())));
            }
        }
        if (!Y().collapsed) {
            for (int r = 0; r < Y().count && r < kMaxRows; ++r) {
                const ItemRect& strip = core_.shownItems.rowStrips[static_cast<std::size_t>(r)];
                if (strip.present) StripBox(BoxOf(strip), CellShare(FirstUsed(X()), LastUsed(X()), r, r));
            }
        }
        // The select-all square between the two header bands takes its share over every cell, not
        // only the used ones.
        if (!X().collapsed && !Y().collapsed)
            StripBox({g_.tableX + kYHeaderWidth, HeaderBottom(), g_.cellsX, g_.cellsY},
                     CellShare(0, X().count - 1, 0, Y().count - 1));
    }

    // Calls f(column, row, box) for every shown item: X header items, Y header items, then cells.
    template <typename F> void ForShownItems(F f) const {
        const HitLayout& l = core_.shownItems;
        for (int c = 0; c < X().count && c < kMaxColumns; ++c)
            if (l.xHeaders[static_cast<std::size_t>(c)].present)
                f(c, -1, BoxOf(l.xHeaders[static_cast<std::size_t>(c)]));
        for (int r = 0; r < Y().count && r < kMaxRows; ++r)
            if (l.yHeaders[static_cast<std::size_t>(r)].present)
                f(-1, r, BoxOf(l.yHeaders[static_cast<std::size_t>(r)]));
        for (int r = 0; r < Y().count && r < kMaxRows; ++r)
            for (int c = 0; c < X().count && c < kMaxColumns; ++c)
                if (l.Cell(c, r).present) f(c, r, BoxOf(l.Cell(c, r)));
    }
    // A row of -1 means an X header item and a column of -1 a Y header item. Any other pair means
    // a data cell.
    const CAxe& AxisOfItem(int column, int row) const {
        return row == -1 ? X() : column == -1 ? Y() : sheet_.data;
    }

    // ----- 7: tint and interpolation corner marks -----
    void CornerMark(int column, int row, const Box& b) {
        const InterpolationRect& rc = sheet_.selection.rectangle;
        const int innerW = b.Width() - 2, innerH = b.Height() - 2;
        const int leg = std::min(innerW, innerH);
        if (leg <= 0) return;
        // Which outer corner: the end of the rectangle the item lies at (the first end for a single line).
        bool right = false, bottom = false;
        if (row == -1) {
            right = column == rc.right;
        } else if (column == -1) {
            bottom = row == rc.bottom;
        } else {
            right = column == rc.right && rc.right != rc.left;
            bottom = row == rc.bottom && rc.bottom != rc.top;
        }
        const double x0 = right ? b.right - 1 : b.left + 1;
        const double y0 = bottom ? b.bottom - 1 : b.top + 1;
        // The legs point back into the box from whichever corner was chosen.
        const double dx = right ? -leg : leg, dy = bottom ? -leg : leg;
        out_.AddTriangle(P(x0, y0), P(x0 + dx, y0), P(x0, y0 + dy),
                         core_.hover.interpolationCorner ? kTablePreviewMark : kTableCornerMark);
    }
    // Stipples the item inside a 1-pixel border and lays 2-pixel white lines along its inner
    // bottom and right edges. The corner mark goes only on corner items of an editable axis.
    void Tint() {
        ForShownItems([&](int c, int r, const Box& b) {
            const uint16_t state = sheet_.selection.ItemState(c, r);
            if (state == 0) return;
            if (b.Width() > 2 && b.Height() > 2)
                out_.AddStipple(P(b.left + 1, b.top + 1), P(b.right - 2, b.bottom - 2), kTableSelectedTint);
            HLine(b.left + 1, b.right - 1, b.bottom - 2, kWhite, 2);
            VLine(b.right - 2, b.top + 1, b.bottom - 1, kWhite, 2);
            if ((state & kItemCorner) && AxisOfItem(c, r).editable) CornerMark(c, r, b);
        });
    }

    // ----- 8: live position -----
    void LiveRings() {
        // Drawn only with SF_TRACK_LIVE set and a non-zero liveState. State 1 takes the valid
        // colour and any other state the partly-valid one.
        if (!(sheet_.flags & SF_TRACK_LIVE) || sheet_.liveState == 0) return;
        const Rgb colour = sheet_.liveState == 1 ? kTableLiveValid : kTableLivePartlyValid;
        const Rgb shadow = Halved(colour);
        auto ring = [&](const ItemRect& item) {
            if (!item.present) return;
            const Box b = BoxOf(item);
            constexpr int kRingPen = 3;
            // A halved-colour shadow ring shifted down and right sits beneath the coloured ring.
            out_.AddOval(P(b.left + 4, b.top + 3), P(b.right, b.bottom - 1), nullptr, &shadow, kRingPen);
            out_.AddOval(P(b.left + 2, b.top + 2), P(b.right - 2, b.bottom - 2), nullptr, &colour, kRingPen);
        };
        const int c = sheet_.liveColumn, r = sheet_.liveRow;
        const HitLayout& l = core_.shownItems;
        // Indices are checked only against the array bounds here. The present flag inside ring
        // skips items that are not shown.
        if (!X().collapsed && c >= 0 && c < kMaxColumns) ring(l.xHeaders[static_cast<std::size_t>(c)]);
        if (!Y().collapsed && r >= 0 && r < kMaxRows) ring(l.yHeaders[static_cast<std::size_t>(r)]);
        // The cell ring also needs a positive liveState, so a negative state rings only the
        // headers.
        if (sheet_.liveState > 0 && c >= 0 && r >= 0 && c < kMaxColumns && r < kMaxRows) ring(l.Cell(c, r));
    }

    // ----- 9 and 11: boxes drawn on the shown part of the table -----
    bool ColumnShown(int c) const {
        // Headers (-1) and collapsed axes always count as shown. For example, with firstVisible 3
        // and shownColumns 4, columns 3..6 are shown.
        return c == -1 || X().collapsed || (c >= X().firstVisible && c < X().firstVisible + g_.shownColumns);
    }
    bool RowShown(int r) const {
        return r == -1 || Y().collapsed || (r >= Y().firstVisible && r < Y().firstVisible + g_.shownRows);
    }
    // Frames an item box; returns whether the right and bottom sides were drawn.
    bool Frame(const ItemBox& box, Rgb colour, int pen) {
        int l = 0, t = 0, r = 0, b = 0;
        if (!core_.BoxPixels(box, l, t, r, b)) return false;
        const int minX = g_.tableX, maxX = g_.CellsRight(), minY = g_.tableY, maxY = g_.CellsBottom();
        const int x0 = std::clamp(l, minX, maxX), x1 = std::clamp(r, minX, maxX);
        const int y0 = std::clamp(t, minY, maxY), y1 = std::clamp(b, minY, maxY);
        const bool left = ColumnShown(box.lowColumn), right = ColumnShown(box.highColumn);
        const bool top = RowShown(box.lowRow), bottom = RowShown(box.highRow);
        if (top) HLine(x0, x1, t, colour, pen);
        if (bottom) HLine(x0, x1, b, colour, pen);
        if (left) VLine(l, y0, y1, colour, pen);
        if (right) VLine(r, y0, y1, colour, pen);
        return right && bottom;
    }
    // The pen is 3 pixels with focus and 2 without. The fill handle appears only when the right
    // and bottom sides were drawn, that is when the bottom-right corner is in view.
    void CurrentBox() {
        const ItemBox& box = sheet_.selection.box;
        if (box.Empty()) return;
        const int pen = core_.hasFocus ? 3 : 2;
        if (!Frame(box, kBlack, pen)) return;
        int l = 0, t = 0, r = 0, b = 0;
        core_.BoxPixels(box, l, t, r, b);
        // A 5 x 5 black square centred on the box's bottom-right corner, with a white line along
        // its top and left.
        out_.AddRect(P(r - kFillHandleHalf, b - kFillHandleHalf), P(r + kFillHandleHalf, b + kFillHandleHalf),
                     &kBlack, nullptr);
        HLine(r - kFillHandleHalf - 1, r + kFillHandleHalf, b - kFillHandleHalf - 1, kWhite);
        VLine(r - kFillHandleHalf - 1, b - kFillHandleHalf - 1, b + kFillHandleHalf, kWhite);
    }
    // Drawn after the current box, so a gesture target lies over it in grey with a 3-pixel pen.
    void GestureBox() {
        if (core_.gesture.kind == GestureKind::None || core_.gesture.target.Empty()) return;
        Frame(core_.gesture.target, kTableTextGrey, 3);
    }

    // ----- 10: outlines of the selected region -----
    void Outlines() {
        const TSel& sel = sheet_.selection;
        ForShownItems([&](int c, int r, const Box& b) {
            if (!sel.IsSelected(c, r)) return;
            // Neighbours of the same kind only: X header items side by side, Y header items one above
            // the other.
            const bool xHeader = r == -1, yHeader = c == -1;
            // The c == 0 and r == 0 checks keep IsSelected(-1, r) and IsSelected(c, -1) from being
            // asked. Those calls would address header items rather than a neighbouring cell.
            const bool leftOpen = yHeader || c == 0 || !sel.IsSelected(c - 1, r);
            const bool rightOpen = yHeader || !sel.IsSelected(c + 1, r);
            const bool topOpen = xHeader || r == 0 || !sel.IsSelected(c, r - 1);
            const bool bottomOpen = xHeader || !sel.IsSelected(c, r + 1);
            // Lines run to the exclusive right and bottom, so the outline lies on the pixel
            // between an item and its unselected neighbour.
            if (topOpen) HLine(b.left, b.right, b.top, kBlack);
            if (bottomOpen) HLine(b.left, b.right, b.bottom, kBlack);
            if (leftOpen) VLine(b.left, b.top, b.bottom, kBlack);
            if (rightOpen) VLine(b.right, b.top, b.bottom, kBlack);
        });
    }

    // ----- 12: values -----
    std::string PreviewText(int c, int r, int32_t value) const {
        if (r == -1) return FormatValue(value, X().scale, X().unit.View(), X().showUnit != 0);
        if (c == -1) return FormatValue(value, Y().scale, Y().unit.View(), Y().showUnit != 0);
        // Copies the whole sheet for each previewed cell, so the percent and display-quantum rules
        // of ItemText apply to the preview value.
        CSheet copy = sheet_; // rare (only while previewing): format through the same rules
        copy.data.SetValue(CellIndex(c, r), value);
        return ItemText(copy, c, r, style_.language);
    }
    int32_t PreviewValue(int c, int r) const {
        // Any index past the preview vector gives 0.
        const std::size_t i = static_cast<std::size_t>(r == -1 ? c : c == -1 ? r : CellIndex(c, r));
        return i < preview_.size() ? preview_[i] : 0;
    }
    int32_t CurrentValue(int c, int r) const {
        return r == -1 ? X().Value(c) : c == -1 ? Y().Value(r) : sheet_.Cell(c, r);
    }
    void ValueText(const Box& b, const std::string& text, Rgb colour, const TextFont& font) {
        const int w = m_.StyledWidth(text, font), h = m_.StyledHeight(font);
        // Centres the text and then shifts it right. For example, a box from 10 to 70 with text
        // width 30 gives x = (80 - 30) / 2 + 2 = 27.
        const int x = (b.left + b.right - w) / 2 + kValueShift;
        const int y = (b.top + b.bottom - h) / 2;
        out_.AddText(P(x, y), TextAnchor::TopLeft, text, colour, font);
    }
    // Ignores the item box and uses the positions LayoutEditorText stored. The selection is drawn
    // only when there is one boundary per caret position (text size + 1). The whole text is drawn
    // black, then the selected part is drawn again in white over the highlight from its start
    // boundary.
    void EditorText(const Box&) {
        const CellEditor& e = core_.editor;
        if (e.HasSelection() &&
            static_cast<int>(e.boundaries.size()) == static_cast<int>(e.text.size()) + 1) {
            const int x0 = e.boundaries[static_cast<std::size_t>(e.SelectionStart())];
            const int x1 = e.boundaries[static_cast<std::size_t>(e.SelectionEnd())];
            Fill({x0, e.textTop, x1, e.textTop + e.textHeight}, kTableEditorSelection);
        }
        out_.AddText(P(e.textLeft, e.textTop), TextAnchor::TopLeft, e.text, kBlack, kTableValueFont);
        if (e.HasSelection() &&
            static_cast<int>(e.boundaries.size()) == static_cast<int>(e.text.size()) + 1) {
            const std::string selected = e.SelectedText();
            out_.AddText(P(e.boundaries[static_cast<std::size_t>(e.SelectionStart())], e.textTop),
                         TextAnchor::TopLeft, selected, kWhite, kTableValueFont);
        }
    }
    void Values() {
        const TSel& sel = sheet_.selection;
        ForShownItems([&](int c, int r, const Box& b) {
            // The item being edited shows the editor's text instead of its value.
            if (core_.editor.running && core_.editor.column == c && core_.editor.row == r)
                return EditorText(b);
            const CAxe& axis = AxisOfItem(c, r);
            const bool header = c == -1 || r == -1;
            // Coded header values are looked up by id and shrunk to the item width with a default
            // font.
            if (header && axis.codedValues) {
                const std::string text = TableTextById(CurrentValue(c, r), style_.language);
                const Rgb colour = axis.editable ? kBlack : kTableTextGrey;
                ValueText(b, text, colour, Shrunk(text, TextFont{}, b.Width()));
                return;
            }
            std::string text = ItemText(sheet_, c, r, style_.language);
            Rgb colour = axis.editable ? kBlack : kTableTextGrey;
            const TextFont font = axis.editable ? kTableValueFont : kTableFixedValueFont;
            const uint16_t state = sel.ItemState(c, r);
            // Selected items other than corners show their preview value. The colour changes only
            // when that value differs from the current one.
            if (previewing_ && (state & kItemSelected) && !(state & kItemCorner)) {
                const int32_t value = PreviewValue(c, r);
                text = PreviewText(c, r, value);
                if (value != CurrentValue(c, r)) colour = kTablePreviewMark;
            }
            ValueText(b, text, colour, font);
        });
    }

    // ----- 13: counts -----
    void Counts() {
        // 24 bytes hold "(%i)" for any int, 13 characters at most.
        char text[24];
        if (Y().resizable && !Y().collapsed) {
            std::snprintf(text, sizeof text, "(%i)", Y().count);
            // The Y count is centred under the Y header band. The X count is written upward to the
            // right of the cells, centred on the header band's height and moved right by half the
            // font height.
            out_.AddText(P(g_.tableX + kYHeaderWidth / 2.0, g_.CellsBottom() + kCountGap),
                         TextAnchor::TopCentre, text, style_.text, kTableCountFont);
        }
        if (X().resizable && !X().collapsed) {
            std::snprintf(text, sizeof text, "(%i)", X().count);
            TextFont font = kTableCountFont;
            font.style |= kTextUpward;
            const int h = m_.StyledHeight(kTableCountFont);
            out_.AddText(P(g_.CellsRight() + kCountGap + h / 2.0, g_.tableY + g_.headerHeight / 2.0),
                         TextAnchor::Centre, text, style_.text, font);
        }
    }

    // ----- 14: spinner -----
    void Arrow(const ItemRect& half, bool up) {
        // The triangle's base, 2 * kArrowHalf + 1 wide, lies on the centre line with the tip
        // kArrowHalf away. A 2-pixel stem runs from the centre away from the tip.
        const double cx = (half.left + half.right) / 2.0;
        const double cy = (half.top + half.bottom) / 2.0;
        const double tip = up ? cy - kArrowHalf : cy + kArrowHalf;
        const double base = up ? cy : cy;
        out_.AddTriangle(P(cx - kArrowHalf, base), P(cx + kArrowHalf + 1, base), P(cx + 0.5, tip),
                         kTableTextGrey);
        VLine(static_cast<int>(cx), up ? static_cast<int>(cy) : static_cast<int>(cy) - 2,
              up ? static_cast<int>(cy) + 2 : static_cast<int>(cy), kTableTextGrey);
    }
    void Spinner() {
        const SpinnerState& s = core_.spinner;
        // The spinner is hidden while the editor runs. Each half is drawn sunken while it is
        // pressed.
        if (!s.visible || core_.editor.running) return;
        for (const bool up : {true, false}) {
            const ItemRect& half = up ? s.up : s.down;
            const Box b = BoxOf(half);
            Fill(b, style_.controlColour);
            Bevel(b, s.pressed == (up ? SpinPart::Up : SpinPart::Down));
            Arrow(half, up);
        }
    }

    // ----- 15: the view-switch icon -----
    void ViewIcon() {
        // The icon shows only without TF_TOOLBAR, with exactly the table view shown, and with
        // TF_VIEW_2D set.
        if ((core_.creationFlags & TF_TOOLBAR) || core_.shownViews != kViewTable) return;
        if (!(core_.creationFlags & TF_VIEW_2D)) return;
        // Placed kViewIconRaise above the bottom of the shown rows, at an x taken from the margin
        // constants rather than from the table.
        const int y = g_.cellsY + TruncToInt(g_.shownRows * g_.rowHeight) - kViewIconRaise;
        out_.AddPicture(P(kMarginLeft - kViewIconLeft, y), "BT_G");
    }
};

} // namespace

// Indices outside the axis counts give an empty string. Coded header values are looked up by id,
// and other headers are formatted with their axis's scale and unit.
std::string ItemText(const CSheet& sheet, int column, int row, int language) {
    if (row == -1) {
        if (column < 0 || column >= sheet.x.count) return {};
        if (sheet.x.codedValues) return TableTextById(sheet.x.Value(column), language);
        return FormatValue(sheet.x.Value(column), sheet.x.scale, sheet.x.unit.View(), sheet.x.showUnit != 0);
    }
    if (column == -1) {
        if (row < 0 || row >= sheet.y.count) return {};
        if (sheet.y.codedValues) return TableTextById(sheet.y.Value(row), language);
        return FormatValue(sheet.y.Value(row), sheet.y.scale, sheet.y.unit.View(), sheet.y.showUnit != 0);
    }
    if (column < 0 || row < 0 || column >= sheet.x.count || row >= sheet.y.count) return {};
    // In percent mode the raw cell value is formatted with scale 1 and a "%" unit.
    if (sheet.InPercentMode())
        return FormatValue(sheet.Cell(column, row), 1.0, "%", sheet.data.showUnit != 0);
    // A display quantum of zero or less counts as 1. The value is truncated toward zero to whole
    // quanta and the scale is multiplied by the quantum. For example, 1234 with quantum 10 and
    // scale 0.1 formats 123 at scale 1.0.
    const double q = sheet.data.displayQuantum > 0 ? sheet.data.displayQuantum : 1.0;
    const int shown = ClampToInt(std::trunc(sheet.Cell(column, row) / q));
    return FormatValue(shown, q * sheet.data.scale, sheet.data.unit.View(), sheet.data.showUnit != 0);
}

// Boundaries are cleared first, so they stay empty when the editor is not running, no sheet is
// shown, or the edited item is out of range or not present. EditorText then skips its selection.
void LayoutEditorText(TabCore& core, const TextMetrics& metrics) {
    CellEditor& e = core.editor;
    e.boundaries.clear();
    if (!e.running || !core.Shown()) return;
    const HitLayout& l = core.shownItems;
    ItemRect item;
    if (e.row == -1 && e.column >= 0 && e.column < kMaxColumns)
        item = l.xHeaders[static_cast<std::size_t>(e.column)];
    else if (e.column == -1 && e.row >= 0 && e.row < kMaxRows)
        item = l.yHeaders[static_cast<std::size_t>(e.row)];
    else if (e.column >= 0 && e.row >= 0 && e.column < kMaxColumns && e.row < kMaxRows)
        item = l.Cell(e.column, e.row);
    if (!item.present) return;
    const int width = metrics.StyledWidth(e.text, kTableValueFont);
    e.textHeight = metrics.StyledHeight(kTableValueFont);
    // Uses the same centring and shift as ValueText, so the editor text lands where the value was
    // drawn.
    e.textLeft = (item.left + item.right - width) / 2 + kValueShift;
    e.textTop = (item.top + item.bottom - e.textHeight) / 2;
    // Stores text size + 1 caret positions, each the text's left edge plus the width of the first
    // i bytes. For example, "12.5" gives five entries, the first at textLeft.
    for (std::size_t i = 0; i <= e.text.size(); ++i)
        e.boundaries.push_back(e.textLeft +
                               metrics.StyledWidth(std::string_view(e.text).substr(0, i), kTableValueFont));
}

// Draws nothing without text metrics or a shown sheet.
void PaintTable(const TabCore& core, const TablePaintStyle& style, GraphPrimitives& out) {
    if (!style.metrics || !core.Shown()) return;
    TablePainter(core, style, out).Paint();
}

} // namespace zavo
