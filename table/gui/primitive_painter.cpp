/*
 * Paints a GraphPrimitives list onto a QPainter in list order and measures text with Qt fonts for
 * the headless layout code. QtTableTextMetrics builds fonts from the control font and remembers
 * widths and heights per text, size, scale and style, so labels measured again on every frame cost
 * one lookup. PaintPrimitives draws through QPainter, except that when it paints straight into a
 * plain ARGB image it sends filled triangles and one-pixel lines to raster routines that write the
 * image's pixels. Each kind sets the render hint, pen and brush it needs, because the previous
 * primitive's settings stay on the painter.
 */
#include "table/gui/primitive_painter.h"

#include "table/gui/raster_fill.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

// Scales go into the cache keys as integer thousandths, so 1.4 becomes 1400, and floats that
// differ only beyond that share one entry.
constexpr int kScaleKey = 1000;

// The view need not end in a zero byte, so its length is passed explicitly.
QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ColourOf(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

QPointF At(const PointF& p) {
    return QPointF(p.x, p.y);
}

// A box given by two included corners.
QRectF IncludedBox(const PointF& a, const PointF& b) {
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    // Both corners are included, in either order: the box from (2, 3) to (5, 3) is 4 pixels wide
    // and 1 high.
    return QRectF(left, top, right - left + 1.0, bottom - top + 1.0);
}

// The outline of a box drawn with a 1-pixel pen covers both corners.
QRectF OutlineBox(const PointF& a, const PointF& b) {
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    // This box is one pixel smaller than IncludedBox: from (2, 3) to (5, 6) it gives a 3 x 3
    // rectangle, whose 1-pixel outline covers x 2..5 and y 3..6.
    return QRectF(left, top, right - left, bottom - top);
}

TextFont FontKeyOf(const Primitive& p) {
    return TextFont{p.fontSize, p.fontScale, p.textStyle};
}

// Top-left corner of a text box of size (w, h) whose anchor is at (0, 0).
QPointF AnchorOffset(TextAnchor anchor, double w, double h) {
    // Example: Centre with a 40 x 12 box gives (-20, -6), which puts the anchor in the middle of
    // the text.
    switch (anchor) {
    case TextAnchor::TopLeft:
        return {0, 0};
    case TextAnchor::TopCentre:
        return {-w / 2, 0};
    case TextAnchor::TopRight:
        return {-w, 0};
    case TextAnchor::Centre:
        return {-w / 2, -h / 2};
    case TextAnchor::LeftCentre:
        return {0, -h / 2};
    case TextAnchor::RightCentre:
        return {-w, -h / 2};
    }
    return {0, 0};
}

void DrawText(QPainter& painter, const Primitive& p, const std::string& text,
              const QtTableTextMetrics& metrics) {
    const QFont font = metrics.FontOf(FontKeyOf(p));
    const QFontMetrics fm(font, metrics.device());
    const QString s = TextOf(text);
    // Measured on the metrics' device, the same one StyledWidth uses, so the drawn text matches
    // the size the layout reserved.
    const double w = fm.horizontalAdvance(s), h = fm.height();
    painter.setFont(font);
    painter.setPen(ColourOf(p.pen));
    const QPointF offset = AnchorOffset(p.anchor, w, h);
    if (p.textStyle & kTextUpward) {
        painter.save();
        painter.translate(At(p.points[0]));
        // With the origin at the anchor and the painter turned by -90 degrees, the anchor offset
        // applies along the text's own direction, so every anchor keeps its meaning for upward
        // text.
        painter.rotate(-90.0);
        painter.drawText(QPointF(offset.x(), offset.y() + fm.ascent()), s);
        painter.restore();
        return;
    }
    // drawText takes the baseline, so the ascent is added to turn the box's top into the baseline.
    painter.drawText(At(p.points[0]) + QPointF(offset.x(), offset.y() + fm.ascent()), s);
}

bool AxisParallel(const Primitive& p) {
    // True for horizontal and vertical lines, which are drawn without antialiasing.
    return p.points[0].x == p.points[1].x || p.points[0].y == p.points[1].y;
}

void SetPen(QPainter& painter, const Primitive& p) {
    if (!p.outlined) {
        painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ColourOf(p.pen), p.penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
}

void SetBrush(QPainter& painter, const Primitive& p) {
    painter.setBrush(p.filled ? QBrush(ColourOf(p.fill)) : QBrush(Qt::NoBrush));
}

} // namespace

QFont ControlFont() {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(kControlFontPoints);
    return font;
}

QFont QtTableTextMetrics::FontOf(const TextFont& f) const {
    QFont font = controlFont_;
    // Size 0 takes the control font's point size, the scale multiplies either size, and 1 point is
    // the floor, so a scale of 0 still gives a usable font.
    const double points = f.size > 0 ? f.size : controlFont_.pointSizeF();
    font.setPointSizeF(std::max(1.0, points * static_cast<double>(f.scale)));
    font.setBold((f.style & kTextBold) != 0);
    font.setItalic((f.style & kTextItalic) != 0);
    return font;
}

int QtTableTextMetrics::StyledWidth(std::string_view text, const TextFont& f) const {
    // The upward bit is left out of the key because turning a text does not change its width, so a
    // rotated label shares the entry of the plain one.
    Key key{std::string(text), f.size, static_cast<int>(std::lround(f.scale * kScaleKey)),
            f.style & ~kTextUpward};
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second;
    const int w = QFontMetrics(FontOf(f), device_).horizontalAdvance(TextOf(text));
    // At kMaxRemembered entries the whole width cache is dropped at once, which bounds its memory
    // when texts keep changing.
    if (widths_.size() >= kMaxRemembered) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

int QtTableTextMetrics::StyledHeight(const TextFont& f) const {
    // Height does not depend on the text, so the key's text is empty and one entry serves every
    // string in that font.
    Key key{std::string(), f.size, static_cast<int>(std::lround(f.scale * kScaleKey)),
            f.style & ~kTextUpward};
    if (const auto it = heights_.find(key); it != heights_.end()) return it->second;
    const int h = QFontMetrics(FontOf(f), device_).height();
    heights_.emplace(std::move(key), h);
    return h;
}

int QtTableTextMetrics::Width(std::string_view text, int fontSize) const {
    // Plain measures use the styled cache with scale 1 and no style bits, sharing its entries.
    return StyledWidth(text, TextFont{fontSize, 1.0F, 0});
}

int QtTableTextMetrics::Height(int fontSize) const {
    return StyledHeight(TextFont{fontSize, 1.0F, 0});
}

void PaintPrimitives(QPainter& painter, const GraphPrimitives& list, const QtTableTextMetrics& metrics,
                     PictureSource pictures, QImage* direct) {
    RasterTarget raster;
    // The direct path needs the painter to draw into this very image with 1:1 pixels, no transform
    // and no clip, so that primitive coordinates are the image's pixel coordinates; otherwise
    // raster stays as constructed and every primitive goes through QPainter.
    if (direct && direct->format() == QImage::Format_ARGB32_Premultiplied &&
        direct->devicePixelRatio() == 1.0 && painter.device() == direct && painter.transform().isIdentity() &&
        !painter.hasClipping()) {
        // The painter draws at once (no batching), so its pixels and ours interleave in list order.
        raster.pixels = reinterpret_cast<uint32_t*>(direct->bits());
        // bytesPerLine may include padding; dividing by the 4 bytes of a pixel gives the row
        // stride in pixels.
        raster.stride = static_cast<int>(direct->bytesPerLine() / 4);
        raster.width = direct->width();
        raster.height = direct->height();
    }
    for (const Primitive& p : list.items) {
        // Only filled triangles and lines one pixel wide take the direct path; wider lines and
        // every other kind fall through to the switch.
        if (raster.pixels && p.kind == PrimitiveKind::Triangle) {
            FillTriangle(raster, p.points[0], p.points[1], p.points[2], OpaquePixel(p.fill));
            continue;
        }
        if (raster.pixels && p.kind == PrimitiveKind::Line && p.penWidth <= 1) {
            DrawThinLine(raster, p.points[0], p.points[1], OpaquePixel(p.pen));
            continue;
        }
        switch (p.kind) {
        case PrimitiveKind::Triangle: {
            // Filled without a pen: neighbouring triangles meet without seams and paint fastest.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ColourOf(p.fill));
            const QPointF points[3] = {At(p.points[0]), At(p.points[1]), At(p.points[2])};
            painter.drawConvexPolygon(points, 3);
            break;
        }
        case PrimitiveKind::Line: {
            // Sloped lines are antialiased and get round caps when wider than one pixel;
            // horizontal and vertical lines stay sharp with square caps.
            const bool smooth = !AxisParallel(p);
            painter.setRenderHint(QPainter::Antialiasing, smooth);
            QPen pen(ColourOf(p.pen), p.penWidth, Qt::SolidLine, smooth ? Qt::RoundCap : Qt::SquareCap);
            if (p.penWidth <= 1) pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(At(p.points[0]), At(p.points[1]));
            break;
        }
        case PrimitiveKind::Rect:
            painter.setRenderHint(QPainter::Antialiasing, false);
            // Fill and outline are drawn separately: the fill covers the included box and the
            // outline the box one pixel smaller; a rect with neither draws nothing.
            if (p.filled) painter.fillRect(IncludedBox(p.points[0], p.points[1]), ColourOf(p.fill));
            if (p.outlined) {
                painter.setPen(QPen(ColourOf(p.pen), p.penWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(OutlineBox(p.points[0], p.points[1]));
            }
            break;
        case PrimitiveKind::RoundRect:
            painter.setRenderHint(QPainter::Antialiasing, true);
            SetPen(painter, p);
            SetBrush(painter, p);
            painter.drawRoundedRect(OutlineBox(p.points[0], p.points[1]), p.radius, p.radius);
            break;
        case PrimitiveKind::Ellipse:
            painter.setRenderHint(QPainter::Antialiasing, true);
            SetPen(painter, p);
            SetBrush(painter, p);
            painter.drawEllipse(At(p.points[0]), p.radius, p.radius);
            break;
        case PrimitiveKind::Oval:
            painter.setRenderHint(QPainter::Antialiasing, true);
            SetPen(painter, p);
            SetBrush(painter, p);
            painter.drawEllipse(OutlineBox(p.points[0], p.points[1]));
            break;
        case PrimitiveKind::Stipple:
            painter.setRenderHint(QPainter::Antialiasing, false);
            // The brush origin is fixed at the device's (0, 0), so the alternating dots line up
            // across neighbouring stipple boxes.
            painter.setBrushOrigin(0, 0);
            painter.fillRect(IncludedBox(p.points[0], p.points[1]),
                             QBrush(ColourOf(p.fill), Qt::Dense4Pattern));
            break;
        case PrimitiveKind::Text:
            // A text index outside texts draws nothing.
            if (p.text >= 0 && static_cast<std::size_t>(p.text) < list.texts.size())
                DrawText(painter, p, list.texts[static_cast<std::size_t>(p.text)], metrics);
            break;
        case PrimitiveKind::Picture:
            // Pictures are fetched by name through the optional callback; without a callback, or
            // for a null image, nothing is drawn.
            if (pictures && p.text >= 0 && static_cast<std::size_t>(p.text) < list.texts.size()) {
                const QImage picture = pictures(list.texts[static_cast<std::size_t>(p.text)]);
                if (!picture.isNull()) painter.drawImage(At(p.points[0]), picture);
            }
            break;
        }
    }
}

} // namespace zavo
