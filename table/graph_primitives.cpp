/*
 * Appends drawing primitives to a reusable list and supplies the default styled text measures.
 * Each Add method emplaces one Primitive at the back of items and fills only the fields its kind
 * uses. The box-shaped variants call AddRect and then rewrite the kind and any extra fields on
 * items.back(). Text and picture names go into the separate texts vector, and the primitive holds
 * the index where its string lands, so items and texts are only consistent when cleared together,
 * as Clear does.
 */
#include "table/graph_primitives.h"

#include <algorithm>

namespace zavo {

namespace {
// Clamps before the cast, so a width of 0 becomes 1 and 300 becomes 255 instead of wrapping to 44.
uint8_t Narrow(int value, int low, int high) {
    return static_cast<uint8_t>(std::clamp(value, low, high));
}
} // namespace

void GraphPrimitives::AddTriangle(PointF a, PointF b, PointF c, Rgb colour) {
    Primitive& p = items.emplace_back();
    p.kind = PrimitiveKind::Triangle;
    p.filled = true;
    p.fill = colour;
    p.points[0] = a;
    p.points[1] = b;
    p.points[2] = c;
}

void GraphPrimitives::AddLine(PointF a, PointF b, Rgb colour, int width) {
    Primitive& p = items.emplace_back();
    p.kind = PrimitiveKind::Line;
    p.pen = colour;
    p.penWidth = Narrow(width, 1, 255);
    p.points[0] = a;
    p.points[1] = b;
}

void GraphPrimitives::AddRect(PointF topLeft, PointF bottomRight, const Rgb* fillColour,
                              const Rgb* penColour) {
    Primitive& p = items.emplace_back();
    p.kind = PrimitiveKind::Rect;
    p.filled = fillColour != nullptr;
    p.outlined = penColour != nullptr;
    if (fillColour) p.fill = *fillColour;
    if (penColour) p.pen = *penColour;
    p.points[0] = topLeft;
    p.points[1] = bottomRight;
}

void GraphPrimitives::AddRoundRect(PointF topLeft, PointF bottomRight, float radius, const Rgb* fillColour,
                                   const Rgb* penColour) {
    // AddRect appends the entry with its fill, pen and corners; items.back() is that entry,
    // because nothing is appended in between.
    AddRect(topLeft, bottomRight, fillColour, penColour);
    items.back().kind = PrimitiveKind::RoundRect;
    items.back().radius = radius;
}

void GraphPrimitives::AddEllipse(PointF centre, float radius, const Rgb* fillColour, const Rgb* penColour) {
    Primitive& p = items.emplace_back();
    p.kind = PrimitiveKind::Ellipse;
    p.filled = fillColour != nullptr;
    p.outlined = penColour != nullptr;
    if (fillColour) p.fill = *fillColour;
    if (penColour) p.pen = *penColour;
    p.radius = radius;
    p.points[0] = centre;
}

void GraphPrimitives::AddText(PointF anchorPoint, TextAnchor anchor, std::string_view text, Rgb colour,
                              int fontSize) {
    Primitive& p = items.emplace_back();
    p.kind = PrimitiveKind::Text;
    p.anchor = anchor;
    p.pen = colour;
    // Clamped to 0..255; 0 keeps the control's own font.
    p.fontSize = Narrow(fontSize, 0, 255);
    p.points[0] = anchorPoint;
    // The index is taken before the string is appended, so it is the position where the string
    // lands.
    p.text = static_cast<int>(texts.size());
    texts.emplace_back(text);
}

void GraphPrimitives::AddText(PointF anchorPoint, TextAnchor anchor, std::string_view text, Rgb colour,
                              const TextFont& font) {
    // The size goes through the int overload and is clamped the same way; style and scale are then
    // set on the entry that overload appended.
    AddText(anchorPoint, anchor, text, colour, font.size);
    items.back().textStyle = font.style;
    items.back().fontScale = font.scale;
}

void GraphPrimitives::AddOval(PointF topLeft, PointF bottomRight, const Rgb* fillColour, const Rgb* penColour,
                              int penWidth) {
    AddRect(topLeft, bottomRight, fillColour, penColour);
    items.back().kind = PrimitiveKind::Oval;
    items.back().penWidth = Narrow(penWidth, 1, 255);
}

void GraphPrimitives::AddStipple(PointF topLeft, PointF bottomRight, Rgb colour) {
    // AddRect copies the colour into fill before the local goes away, and no pen is given, so a
    // stipple has a fill only.
    AddRect(topLeft, bottomRight, &colour, nullptr);
    items.back().kind = PrimitiveKind::Stipple;
}

void GraphPrimitives::AddPicture(PointF topLeft, std::string_view name) {
    Primitive& p = items.emplace_back();
    p.kind = PrimitiveKind::Picture;
    p.points[0] = topLeft;
    p.text = static_cast<int>(texts.size());
    texts.emplace_back(name);
}

int TextMetrics::StyledWidth(std::string_view text, const TextFont& font) const {
    // Example: a width of 50 at scale 1.4 in bold gives 50 x 1.4 x 1.1 = 77.0, and adding 0.5
    // before truncating rounds it to 77.
    const double bold = (font.style & kTextBold) ? 1.1 : 1.0;
    return static_cast<int>(Width(text, font.size) * font.scale * bold + 0.5);
}

int TextMetrics::StyledHeight(const TextFont& font) const {
    return static_cast<int>(Height(font.size) * font.scale + 0.5);
}

int GraphPrimitives::Count(PrimitiveKind kind) const {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [kind](const Primitive& p) { return p.kind == kind; }));
}

} // namespace zavo
