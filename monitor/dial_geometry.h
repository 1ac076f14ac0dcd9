#pragma once
// The indicator dial as a picture description: everything the dial shows, computed without a window
// system, as an ordered list of shapes that a painter draws one after the other. The widget (TIndi)
// only paints this list into its off-screen image and shows the image in one step.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/colour.h"

namespace zavo {

inline constexpr int kDialRangeCount = 3;
inline constexpr double kDialRangeOuter = 0.97; // the coloured ring lies between these radii
inline constexpr double kDialRangeInner = 0.87;
inline constexpr double kDialRangeStartNudge = 1.01; // a range starts a hair after its start fraction
inline constexpr double kDialTickInner = 0.9;
inline constexpr double kDialNeedleLength = 0.85;
inline constexpr int kDialShadowOffset = 2;
inline constexpr int kDialRimInset = 2;
inline constexpr int kDialLineDivisor = 50;   // line width = smaller side / 50
inline constexpr int kDialNeedleDivisor = 12; // needle width = smaller side / 12
inline constexpr int kDialMaxSide = 16384;    // larger pictures are not drawn (no canvas holds them)

struct DialRange {
    double start = 0.0; // fractions of the scale: 0 at the minimum, 1 at the maximum
    double end = 0.0;
    Colour colour{};
};

// What the dial shows; the defaults are those of a new dial.
struct DialInput {
    double minimum = 10.0;
    double maximum = 20.0;
    double value = 14.0;
    bool active = false; // an inactive dial is drawn in greys; the ranges keep their colours
    Colour face = kWhite;
    int rangeCount = 0; // 0..3
    std::array<DialRange, kDialRangeCount> ranges{};
};

// Size of a text as the painter's font will draw it.
struct TextSize {
    int width = 0;
    int height = 0;
};

// The painter's font metrics: the dial places its numbers by the size of their text.
class DialTextMetrics {
  public:
    virtual ~DialTextMetrics() = default;
    virtual TextSize Measure(std::string_view text, int pointSize) const = 0;
};

// Metrics for places without a font (tests, the command line, benchmarks): a sans-serif font at
// 96 dots per inch, digits about half as wide as the font is high.
class ApproxTextMetrics final : public DialTextMetrics {
  public:
    TextSize Measure(std::string_view text, int pointSize) const override;
};

enum class DialShape : unsigned char {
    FillRect, // rectangle x1, y1 .. x2, y2 filled with the brush (pen in the brush colour)
    Ellipse,  // ellipse in the box x1, y1 .. x2, y2; filled when `filled`
    Pie,      // sector of the ellipse in the box, from startDegrees counter-clockwise over spanDegrees
    Line,     // from x1, y1 to x2, y2
    Text,     // `text` with its top-left corner at x1, y1 (its box reaches to x2, y2), font size
              // fontSize, colour `pen`; when `filled`, on a plate of its box in `brush`
};

// Which element of the dial a shape belongs to (for tests and for painters that style by role).
enum class DialPart : unsigned char {
    Background,
    RimShadow,
    RimLight,
    Face,
    Range,
    RangeCover,
    Tick,
    Number,
    NeedleTail,
    NeedleTip,
    NeedleCap,
    Hub,
};

// One shape. Boxes are given as the canvas takes them: left, top, right, bottom.
struct DialPrimitive {
    DialShape shape = DialShape::Line;
    DialPart part = DialPart::Tick;
    Colour pen{};
    int penWidth = 0; // 0 is the thinnest line the painter has
    bool filled = false;
    Colour brush{};
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    double startDegrees = 0.0; // pies: angles counter-clockwise from 3 o'clock, on the unit circle
    double spanDegrees = 0.0;  // that the ellipse's box stretches
    int fontSize = 0;          // texts: point size
    double value = 0.0;        // ticks and numbers: the tick value
    std::string text;

    friend bool operator==(const DialPrimitive&, const DialPrimitive&) = default;
};

struct DialPicture {
    int width = 0;
    int height = 0;
    int cx = 0; // centre
    int cy = 0;
    int budget = 0;    // most ticks
    double g = 0.0;    // ticks lie at multiples of 1/g (0: no ticks)
    int lineWidth = 0; // d
    int rx = 0;        // radii of the face
    int ry = 0;
    double needleFraction = 0.0; // after clamping
    std::vector<DialPrimitive> primitives;

    friend bool operator==(const DialPicture&, const DialPicture&) = default;
};

// Whether a dial of width x height showing `shown` may stay as it is for `next`: everything but the value
// is the same, and the needle's tip would move by less than a pixel (the smoothed needle creeping
// towards its value does not cost a repaint on every tick).
bool DialLooksTheSame(const DialInput& shown, const DialInput& next, int width, int height);
// Whether `a` and `b` draw the same scale (rim, face, ranges, ticks, numbers, colours): they differ at
// most in the value, so only the needle moves between their pictures.
bool DialScaleLooksTheSame(const DialInput& a, const DialInput& b);
// Puts the needle of `picture` (computed by ComputeDial for an input whose scale looks the same as
// `input`'s) where ComputeDial would draw it for `input`, without computing the rest again (the numbers
// would need their texts measured). False, and nothing changed, when the picture has no needle.
bool MoveDialNeedle(const DialInput& input, DialPicture& picture);

// Computes the picture of a dial of width x height pixels. `clearBackground` puts a button-face fill
// in front (the first paint after an image was attached). Nothing is drawn for an empty size or one
// beyond kDialMaxSide.
void ComputeDial(int width, int height, const DialInput& input, bool clearBackground,
                 const DialTextMetrics& metrics, DialPicture& picture);
DialPicture ComputeDial(int width, int height, const DialInput& input, bool clearBackground,
                        const DialTextMetrics& metrics);

} // namespace zavo
