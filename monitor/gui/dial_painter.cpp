/*
 * Turns the dial's picture, an ordered list of shapes, into QPainter calls, mapping each colour
 * through the palette so the button face follows the window colour. Text sizes are measured with
 * the same font DialFont later gives the painter, and are remembered per text and point size. The
 * bounds helpers give the pixels a run of shapes may touch, and SameDialPicture compares two
 * pictures shape by shape.
 */
#include "monitor/gui/dial_painter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The shape's x2 and y2 lie outside it, while a QRect from two points includes both, so one is
// taken off: x1 10 and x2 20 give a box over columns 10 to 19, ten wide.
QRect BoxOf(const DialPrimitive& p) {
    return QRect(QPoint(p.x1, p.y1), QPoint(p.x2 - 1, p.y2 - 1)); // the canvas leaves out right and bottom
}

QPen PenOf(const DialPrimitive& p, const QPalette& palette) {
    // Wide lines end round, as the canvas's wide pens do.
    QPen pen(DialColour(p.pen, palette), p.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

bool SamePrimitive(const DialPrimitive& a, const DialPrimitive& b) {
    return a.shape == b.shape && a.part == b.part && a.pen == b.pen && a.penWidth == b.penWidth &&
           a.filled == b.filled && a.brush == b.brush && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
           a.y2 == b.y2 && a.startDegrees == b.startDegrees && a.spanDegrees == b.spanDegrees &&
           a.fontSize == b.fontSize && a.text == b.text;
}

} // namespace

QColor DialColour(Colour colour, const QPalette& palette) {
    if (colour.IsButtonFace()) return palette.color(QPalette::Window);
    return QColor(colour.Red(), colour.Green(), colour.Blue());
}

QFont DialFont(int pointSize) {
    QFont font = QGuiApplication::font();
    font.setPointSize(std::max(1, pointSize));
    return font;
}

// A hit returns the remembered size; a miss measures width by horizontal advance and height by the
// font's line height on device_. Once 256 sizes are held, the whole map is emptied before the new
// one goes in, so it never holds more.
TextSize QtDialTextMetrics::Measure(std::string_view text, int pointSize) const {
    std::pair<std::string, int> key{std::string(text), pointSize};
    if (const auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    const QFontMetrics metrics(DialFont(pointSize), device_);
    const TextSize size{metrics.horizontalAdvance(TextOf(text)), metrics.height()};
    if (sizes_.size() >= kMaxRemembered) sizes_.clear(); // a scale changed many times: start afresh
    sizes_.emplace(std::move(key), size);
    return size;
}

// Shapes are drawn in list order, so a later shape covers an earlier one; each shape that strokes
// or fills sets its own pen and brush, so nothing from the shape before carries over.
void PaintDial(QPainter& painter, const DialPicture& picture, const QPalette& palette) {
    for (const DialPrimitive& p : picture.primitives) {
        switch (p.shape) {
        case DialShape::FillRect:
            painter.fillRect(BoxOf(p), DialColour(p.brush, palette));
            break;
        case DialShape::Ellipse:
            painter.setPen(PenOf(p, palette));
            painter.setBrush(p.filled ? QBrush(DialColour(p.brush, palette)) : QBrush(Qt::NoBrush));
            painter.drawEllipse(BoxOf(p));
            break;
        // A start of 90 degrees and a span of 45 become 1440 and 720 sixteenths.
        case DialShape::Pie:
            painter.setPen(PenOf(p, palette));
            painter.setBrush(p.filled ? QBrush(DialColour(p.brush, palette)) : QBrush(Qt::NoBrush));
            // Qt takes sixteenths of a degree, counter-clockwise from 3 o'clock like the picture.
            painter.drawPie(BoxOf(p), static_cast<int>(std::lround(p.startDegrees * 16.0)),
                            static_cast<int>(std::lround(p.spanDegrees * 16.0)));
            break;
        case DialShape::Line:
            painter.setPen(PenOf(p, palette));
            painter.drawLine(p.x1, p.y1, p.x2, p.y2);
            break;
        case DialShape::Text: {
            const QFont font = DialFont(p.fontSize);
            const QString text = TextOf(p.text);
            const QFontMetrics metrics(font, painter.device());
            if (p.filled) {
                // The plate: the text's box in the brush colour, under the glyphs (cheap to draw on
                // every tick, unlike an outline of the glyphs).
                painter.fillRect(BoxOf(p), DialColour(p.brush, palette));
            }
            painter.setFont(font);
            painter.setPen(DialColour(p.pen, palette));
            // The box starts at the shape's top-left; TextDontClip keeps glyphs that reach past
            // the measured width from being cut.
            painter.drawText(QRect(p.x1, p.y1, metrics.horizontalAdvance(text) + 1, metrics.height()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
            break;
        }
        }
    }
}

// Taking min and max of the ends gives a proper box for a line drawn right to left or bottom to
// top. A pen 3 wide grows it by 3 on every side (1 for half the pen, 2 for smoothing).
QRect DialShapeBounds(const DialPrimitive& p) {
    const QRect box = QRect(QPoint(std::min(p.x1, p.x2), std::min(p.y1, p.y2)),
                            QPoint(std::max(p.x1, p.x2), std::max(p.y1, p.y2)));
    // Half the pen, and a pixel of smoothing either side.
    const int grow = p.penWidth / 2 + 2;
    return box.adjusted(-grow, -grow, grow, grow);
}

// Starts from an empty rectangle, which a union ignores; end is clamped to the shape count, so the
// default reaches the last shape, and first at or past end gives an empty result.
QRect DialShapesBounds(const DialPicture& picture, std::size_t first, std::size_t end) {
    QRect bounds;
    for (std::size_t i = first; i < std::min(end, picture.primitives.size()); ++i)
        bounds |= DialShapeBounds(picture.primitives[i]);
    return bounds;
}

// The same shapes in a different order count as different, since they can cover each other
// differently.
bool SameDialPicture(const DialPicture& a, const DialPicture& b) {
    if (a.width != b.width || a.height != b.height || a.primitives.size() != b.primitives.size())
        return false;
    for (std::size_t i = 0; i < a.primitives.size(); ++i)
        if (!SamePrimitive(a.primitives[i], b.primitives[i])) return false;
    return true;
}

} // namespace zavo
