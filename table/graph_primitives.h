#pragma once
// What the graph views hand to a painter: an ordered list of simple drawing primitives in client
// pixels. The geometry (which shapes, where, in which colour and order) is decided here, headless and
// testable; the Qt layer only walks the list and draws each entry as it stands.
//
// The list is meant to be reused from frame to frame: Clear() keeps the capacity, so rebuilding it
// while the user rotates a graph does not allocate once it has grown to its working size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/sheet.h"

namespace zavo {

struct PointF {
    float x = 0.0F;
    float y = 0.0F;
    friend bool operator==(const PointF&, const PointF&) = default;
};

enum class PrimitiveKind : uint8_t {
    Triangle,  // filled with `fill`, no outline; points[0..2]
    Line,      // from points[0] to points[1] in `pen`, `penWidth` wide
    Rect,      // axis-parallel box from points[0] (left, top) to points[1] (right, bottom), both included
    RoundRect, // as Rect with corners of radius `radius`
    Ellipse,   // centre points[0], radius `radius`
    Text,      // texts[text] with its anchor at points[0] (see TextAnchor), in `pen`, `fontSize` points
    Oval,      // ellipse inside the box from points[0] (left, top) to points[1] (right, bottom)
    Stipple,   // the box from points[0] to points[1] (both included), every second pixel in `fill`: a 50 %
               // dot pattern, shifted by one pixel on alternate rows, aligned to the control's pixels
    Picture,   // the named picture texts[text] with its top-left corner at points[0]
};

// Text style bits (Primitive::textStyle).
inline constexpr uint8_t kTextBold = 0x1;
inline constexpr uint8_t kTextItalic = 0x2;
inline constexpr uint8_t kTextUpward = 0x4; // turned by 90 degrees, read from bottom to top

// Where the anchor point of a text lies on its box.
enum class TextAnchor : uint8_t {
    TopLeft,     // the text starts at the anchor, its top at the anchor's y
    TopCentre,   // centred on the anchor's x, top at its y
    TopRight,    // ends at the anchor's x, top at its y
    Centre,      // centred on the anchor in both directions
    LeftCentre,  // starts at the anchor's x, vertically centred on its y
    RightCentre, // ends at the anchor's x, vertically centred on its y
};

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Line;
    bool filled = false;   // Rect, RoundRect, Ellipse: filled with `fill`
    bool outlined = false; // Rect, RoundRect, Ellipse: outlined with `pen`
    TextAnchor anchor = TextAnchor::TopLeft;
    uint8_t penWidth = 1;
    uint8_t fontSize = 0;   // 0 = the control's own font
    uint8_t textStyle = 0;  // kText* bits
    float fontScale = 1.0F; // the font size is multiplied by this (1.4 x the control font, shrunk texts)
    Rgb pen{0, 0, 0};
    Rgb fill{255, 255, 255};
    float radius = 0.0F;
    int text = -1; // index into GraphPrimitives::texts
    PointF points[3];
};

// Font size 0 stands for the control's own font in primitives and in TextMetrics calls.
inline constexpr int kControlFont = 0;

// A font as a primitive names it: points (0 = the control's font), a factor on that size, style bits.
struct TextFont {
    int size = kControlFont;
    float scale = 1.0F;
    uint8_t style = 0;
};

// Text measuring, supplied by the painter (the Qt layer measures with its fonts; tests use a fixed-pitch
// stand-in), so that label collision tests and boxes sized to their text are decided here.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual int Width(std::string_view text, int fontSize) const = 0;
    virtual int Height(int fontSize) const = 0;
    // Styled and scaled fonts. The defaults scale the plain measures (bold a tenth wider); the painter
    // measures the real fonts.
    virtual int StyledWidth(std::string_view text, const TextFont& font) const;
    virtual int StyledHeight(const TextFont& font) const;
};

struct GraphPrimitives {
    std::vector<Primitive> items;
    std::vector<std::string> texts;

    void Clear() {
        items.clear();
        texts.clear();
    }

    void AddTriangle(PointF a, PointF b, PointF c, Rgb colour);
    void AddLine(PointF a, PointF b, Rgb colour, int width = 1);
    void AddRect(PointF topLeft, PointF bottomRight, const Rgb* fill, const Rgb* pen);
    void AddRoundRect(PointF topLeft, PointF bottomRight, float radius, const Rgb* fill, const Rgb* pen);
    void AddEllipse(PointF centre, float radius, const Rgb* fill, const Rgb* pen);
    void AddText(PointF anchorPoint, TextAnchor anchor, std::string_view text, Rgb colour, int fontSize);
    void AddText(PointF anchorPoint, TextAnchor anchor, std::string_view text, Rgb colour,
                 const TextFont& font);
    void AddOval(PointF topLeft, PointF bottomRight, const Rgb* fill, const Rgb* pen, int penWidth = 1);
    void AddStipple(PointF topLeft, PointF bottomRight, Rgb colour);
    void AddPicture(PointF topLeft, std::string_view name);

    // Number of primitives of one kind (tests and diagnostics).
    int Count(PrimitiveKind kind) const;
};

} // namespace zavo
