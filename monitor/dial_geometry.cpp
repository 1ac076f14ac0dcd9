/*
 * Lays out the indicator dial as a list of drawing primitives without painting anything.
 * ComputeDial sizes the face from the picture's width and height. It then appends the background,
 * rim shadow and light, face, coloured ranges, ticks, needle and numbers in painting order, each
 * through the local Builder, while Frame maps a scale angle and a radius to pixels on the
 * elliptical face. The picture records its centre, radii, tick factor and needle fraction, so
 * MoveDialNeedle can later rebuild just the needle shapes in place. DialLooksTheSame tells whether
 * a new input would look the same as the one shown.
 */
#include "monitor/dial_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "monitor/dial_scale.h"

namespace zavo {
namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Converts points to pixels at 96 pixels per inch, with 72 points to the inch.
constexpr double kPointsToPixels = 96.0 / 72.0;
constexpr double kApproxDigitWidth = 0.55; // of the pixel height of the font
constexpr double kApproxLineHeight = 1.15;

// The painter's shapes are added through these few helpers so that every shape of one kind is built
// the same way.
class Builder {
  public:
    // Holds a reference to the output vector, which must outlive the Builder; each helper appends
    // exactly one primitive.
    explicit Builder(std::vector<DialPrimitive>& out) : out_(out) {}

    // A filled rectangle uses its colour for both pen and brush, with pen width 0.
    void FillRect(DialPart part, int x1, int y1, int x2, int y2, Colour colour) {
        DialPrimitive& p = Add(DialShape::FillRect, part, colour, 0);
        p.filled = true;
        p.brush = colour;
        SetBox(p, x1, y1, x2, y2);
    }
    void Ellipse(DialPart part, int x1, int y1, int x2, int y2, Colour pen, int penWidth) {
        SetBox(Add(DialShape::Ellipse, part, pen, penWidth), x1, y1, x2, y2);
    }
    void FilledEllipse(DialPart part, int x1, int y1, int x2, int y2, Colour pen, int penWidth,
                       Colour brush) {
        DialPrimitive& p = Add(DialShape::Ellipse, part, pen, penWidth);
        p.filled = true;
        p.brush = brush;
        SetBox(p, x1, y1, x2, y2);
    }
    void Pie(DialPart part, int x1, int y1, int x2, int y2, Colour colour, int penWidth, double startDegrees,
             double spanDegrees) {
        DialPrimitive& p = Add(DialShape::Pie, part, colour, penWidth);
        p.filled = true;
        p.brush = colour;
        SetBox(p, x1, y1, x2, y2);
        p.startDegrees = startDegrees;
        p.spanDegrees = spanDegrees;
    }
    // Line and Text return the new primitive so the caller can set more fields. The reference is
    // valid only until the next append, which may reallocate the vector.
    DialPrimitive& Line(DialPart part, int x1, int y1, int x2, int y2, Colour pen, int penWidth) {
        DialPrimitive& p = Add(DialShape::Line, part, pen, penWidth);
        SetBox(p, x1, y1, x2, y2);
        return p;
    }
    DialPrimitive& Text(DialPart part, int x, int y, Colour colour, int fontSize, std::string text) {
        DialPrimitive& p = Add(DialShape::Text, part, colour, 0);
        p.x1 = x;
        p.y1 = y;
        p.fontSize = fontSize;
        p.text = std::move(text);
        return p;
    }

  private:
    DialPrimitive& Add(DialShape shape, DialPart part, Colour pen, int penWidth) {
        // Each shape starts as a default-constructed primitive, so any field not set here or by
        // the helper keeps its default.
        DialPrimitive& p = out_.emplace_back();
        p.shape = shape;
        p.part = part;
        p.pen = pen;
        p.penWidth = penWidth;
        return p;
    }
    static void SetBox(DialPrimitive& p, int x1, int y1, int x2, int y2) {
        p.x1 = x1;
        p.y1 = y1;
        p.x2 = x2;
        p.y2 = y2;
    }
    std::vector<DialPrimitive>& out_;
};

// The centre, horizontal radius and aspect of the face. MoveDialNeedle rebuilds a Frame from the
// values stored in a picture.
struct Frame {
    int cx = 0;
    int cy = 0;
    int rx = 0;
    double m = 1.0; // ry / rx

    // A point at radius r (measured along x; y is scaled by the aspect) on the ray of angle a.
    int X(double a, double r) const { return cx + TruncToInt(std::cos(a) * r); }
    // Screen y grows downward, so the sine is subtracted; m squashes a circle of radius r into the
    // ellipse.
    int Y(double a, double r) const { return cy - TruncToInt(std::sin(a) * r * m); }
};

double NeedleFraction(const DialInput& in) {
    // The fraction of the way along the scale: minimum 0.7, maximum 1.3 and value 1.0 give 0.5. A
    // zero span gives NaN, which is caught below, or an infinity, which the clamp holds.
    const double p = (in.value - in.minimum) / (in.maximum - in.minimum);
    if (std::isnan(p)) return kDialNeedleMin; // an empty or broken scale: the needle rests
    return std::clamp(p, kDialNeedleMin, kDialNeedleMax);
}

// The rim's pen width d stays in force for the ranges and their cover, as for the ticks.
void AddRanges(Builder& b, const Frame& f, int ry, int d, const DialInput& in) {
    // A range count outside 0..kDialRangeCount is held within it.
    const int count = std::clamp(in.rangeCount, 0, kDialRangeCount);
    if (count == 0) return;
    const int prx = TruncToInt(kDialRangeOuter * f.rx);
    const int pry = TruncToInt(kDialRangeOuter * ry);
    for (int k = 0; k < count; ++k) {
        const DialRange& r = in.ranges[static_cast<std::size_t>(k)];
        if (r.start == r.end) continue;
        // The start is nudged a hair along the scale, but never past the end: a band narrower than
        // the nudge would otherwise turn round the whole ring. Bands stay on the scale.
        double start = r.start * kDialRangeStartNudge;
        if (!(start < r.end)) start = r.start;
        start = std::clamp(start, 0.0, 1.0);
        const double end = std::clamp(r.end, 0.0, 1.0);
        // A band lying wholly off the scale or reversed ends with end at or before start and draws
        // nothing.
        if (!(end > start)) continue;
        // The pie runs counter-clockwise from the end's angle back to the start's.
        const double from = DialAngle(end) * kDegreesPerRadian;
        // The sweep in degrees of the band's share of the scale.
        const double span = (end - start) * kDialAngleSweep * kDegreesPerRadian;
        b.Pie(DialPart::Range, f.cx - prx, f.cy - pry, f.cx + prx, f.cy + pry, r.colour, d, from, span);
    }
    const int crx = TruncToInt(kDialRangeInner * f.rx);
    const int cry = TruncToInt(kDialRangeInner * ry);
    // A white filled ellipse over the pies leaves only an outer ring of each band visible, drawn
    // before the ticks.
    b.FilledEllipse(DialPart::RangeCover, f.cx - crx, f.cy - cry, f.cx + crx, f.cy + cry, kWhite, d, kWhite);
}

// The ticks' values along the scale, as the tick loop of the dial walks them: calls fn(k, value).
template <typename Fn> void ForEachTick(const DialInput& in, int n, double g, Fn&& fn) {
    // g = 0 gives no ticks; the division by g below needs it to be nonzero.
    if (g == 0.0) return;
    for (int k = 0; k < n; ++k) {
        // Ticks fall on multiples of 1/g, starting at minimum rounded to the nearest multiple.
        // Minimum 0.7 and g = 10 give 0.7, 0.8, 0.9 and so on until one passes maximum. A start
        // rounded below minimum is skipped but still uses one of the n steps.
        const double v = std::floor(in.minimum * g + k + 0.5);
        const double value = v / g;
        if (value > in.maximum) break;
        if (value < in.minimum) continue;
        fn(k, value);
    }
}

double TickInnerRadius(const Frame& f) {
    // Keeps every tick at least three pixels long, even on a small dial.
    return std::min(kDialTickInner * f.rx, static_cast<double>(f.rx - 3));
}

void AddTicks(Builder& b, const Frame& f, const DialInput& in, int n, double g, int d, Colour ink) {
    const double t = TickInnerRadius(f);
    const double span = in.maximum - in.minimum;
    ForEachTick(in, n, g, [&](int, double value) {
        const double a = DialAngle((value - in.minimum) / span);
        b.Line(DialPart::Tick, f.X(a, f.rx), f.Y(a, f.rx), f.X(a, t), f.Y(a, t), ink, d).value = value;
    });
}

// The numbers come after the needle, so that the needle never hides one; each lies on a plate in the
// face colour, which keeps it legible where it lies on the needle.
void AddNumbers(Builder& b, const Frame& f, const DialInput& in, int width, int height, int n, double g,
                Colour ink, const DialTextMetrics& metrics) {
    const double t = TickInnerRadius(f);
    const double span = in.maximum - in.minimum;
    const double middle = (in.maximum + in.minimum) / 2.0;
    // The base font is the smaller of width/25 and height/15: a 200 x 150 dial gives min(8, 10) =
    // 8.
    int baseFont = width / 25;
    if (height / 15 < baseFont) baseFont = height / 15;
    ForEachTick(in, n, g, [&](int k, double value) {
        int font = baseFont;
        // Within the small-font band, only the first, the last and the centre number are raised to
        // kDialRaisedFont. Any number whose font stays at or below kDialSmallFontMax is skipped.
        if (font > kDialSmallFontMin && font <= kDialSmallFontMax) {
            const bool first = k == 0;
            // last means the value lies within half a tick step of maximum; centre, below, means
            // within half a step of the middle.
            const bool last = in.maximum * g < g * value + 0.5;
            const bool centre = std::fabs(value - middle) * g <= 0.5;
            if (first || last || centre) font = kDialRaisedFont;
        }
        if (font <= kDialSmallFontMax) return;
        const double a = DialAngle((value - in.minimum) / span);
        std::string text = DialNumberText(value, g);
        TextSize size = metrics.Measure(text, font);
        // Sizes from the painter's font are trusted only within the picture.
        size.width = std::clamp(size.width, 0, kDialMaxSide);
        size.height = std::clamp(size.height, 0, kDialMaxSide);
        const DialTextOffset off = DialNumberOffset(a, size.width, size.height);
        // The box is centred on the inner end of the tick after the offset from DialNumberOffset
        // is applied.
        const int x = f.X(a, t) + off.ox - size.width / 2;
        const int y = f.Y(a, t) - off.oy - size.height / 2;
        DialPrimitive& number = b.Text(DialPart::Number, x, y, ink, font, std::move(text));
        number.value = value;
        // The plate is the number's box, from x,y to x2,y2, filled in the face colour.
        number.filled = true;
        number.brush = in.face;
        number.x2 = x + size.width;
        number.y2 = y + size.height;
    });
}

void AddNeedle(Builder& b, const Frame& f, int width, int height, double p, bool active, Colour face) {
    // The needle's thickness e follows the smaller side. The thick tail runs from 2e behind the
    // centre to half the length, and a tip of half that width runs on to l.
    const int e = std::min(width, height) / kDialNeedleDivisor;
    const double l = std::min(kDialNeedleLength * f.rx, static_cast<double>(f.rx - 3));
    const double a = DialAngle(p);
    const Colour pen = active ? kBlack : kLightGrey;
    const int tailX = f.X(a, -2.0 * e);
    const int tailY = f.Y(a, -2.0 * e);
    const int midX = f.X(a, l / 2.0);
    const int midY = f.Y(a, l / 2.0);
    b.Line(DialPart::NeedleTail, tailX, tailY, midX, midY, pen, e);
    b.Line(DialPart::NeedleTip, midX, midY, f.X(a, l), f.Y(a, l), pen, e / 2);
    // A face-coloured disc of radius e is drawn over the tail's far end.
    b.FilledEllipse(DialPart::NeedleCap, tailX - e, tailY - e, tailX + e, tailY + e, face, 0, face);
    const int hub = e / 3;
    const Colour hubColour = active ? kBlack : kSilver;
    b.FilledEllipse(DialPart::Hub, f.cx - hub, f.cy - hub, f.cx + hub, f.cy + hub, hubColour, 0, hubColour);
}

} // namespace

TextSize ApproxTextMetrics::Measure(std::string_view text, int pointSize) const {
    const double pixels = pointSize * kPointsToPixels;
    // An estimate only, taking each character to be 0.55 of the pixel height wide. Three
    // characters at 9 pt are 12 pixels high: the width 19.8 rounds to 20 and the height 13.8
    // rounds to 14.
    return {TruncToInt(static_cast<double>(text.size()) * pixels * kApproxDigitWidth + 0.5),
            TruncToInt(pixels * kApproxLineHeight + 0.5)};
}

void ComputeDial(int width, int height, const DialInput& input, bool clearBackground,
                 const DialTextMetrics& metrics, DialPicture& picture) {
    // The picture is reset first, so an early return leaves only what was set before it.
    picture = DialPicture{};
    picture.primitives.reserve(64);
    // A side outside 1..kDialMaxSide gives an empty picture with zero size.
    if (width <= 0 || height <= 0 || width > kDialMaxSide || height > kDialMaxSide) return;
    picture.width = width;
    picture.height = height;
    Builder b(picture.primitives);

    Frame f;
    f.cx = width / 2;
    f.cy = height / 2;
    picture.cx = f.cx;
    picture.cy = f.cy;
    // Appended first so that every later shape paints over it.
    if (clearBackground) b.FillRect(DialPart::Background, 0, 0, width, height, kButtonFace);

    const int n = DialTickBudget(width, height);
    const int d = std::min(width, height) / kDialLineDivisor;
    // The rim is inset by half its pen width plus kDialRimInset, which keeps the pen inside the
    // picture.
    const int rx = (width - d) / 2 - kDialRimInset;
    const int ry = (height - d) / 2 - kDialRimInset;
    picture.budget = n;
    picture.lineWidth = d;
    picture.rx = rx;
    picture.ry = ry;
    // The budget, line width and radii are already recorded even when no face fits.
    if (rx <= 0 || ry <= 0) return; // too small for a face
    f.rx = rx;
    f.m = static_cast<double>(ry) / rx;

    // The ticks step by 1/g along the scale value, so g is ticks per unit for this budget.
    const double g = DialTickFactor(input.maximum - input.minimum, n);
    picture.g = g;
    const Colour ink = input.active ? kBlack : kSilver;
    const int cx = f.cx;
    const int cy = f.cy;
    constexpr int s = kDialShadowOffset;

    // The rim is drawn twice, offset up-left in grey and down-right in white, before the face
    // covers their inner parts.
    b.Ellipse(DialPart::RimShadow, cx - rx - s, cy - ry - s, cx + rx - s, cy + ry - s, kGrey, d);
    b.Ellipse(DialPart::RimLight, cx - rx + s, cy - ry + s, cx + rx + s, cy + ry + s, kWhite, d);
    b.FilledEllipse(DialPart::Face, cx - rx, cy - ry, cx + rx, cy + ry, ink, d, input.face);

    AddRanges(b, f, ry, d, input);
    AddTicks(b, f, input, n, g, d, ink);
    // Stored with the picture; MoveDialNeedle updates it whenever it moves the needle.
    picture.needleFraction = NeedleFraction(input);
    AddNeedle(b, f, width, height, picture.needleFraction, input.active, input.face);
    AddNumbers(b, f, input, width, height, n, g, ink, metrics);
}

DialPicture ComputeDial(int width, int height, const DialInput& input, bool clearBackground,
                        const DialTextMetrics& metrics) {
    DialPicture picture;
    ComputeDial(width, height, input, clearBackground, metrics, picture);
    return picture;
}

bool DialScaleLooksTheSame(const DialInput& a, const DialInput& b) {
    // Scale ends, activity, face colour and range count must match exactly; the doubles are
    // compared without tolerance.
    if (a.minimum != b.minimum || a.maximum != b.maximum || a.active != b.active || a.face != b.face ||
        a.rangeCount != b.rangeCount)
        return false;
    // Every range slot is compared, including those past rangeCount.
    for (std::size_t i = 0; i < a.ranges.size(); ++i) {
        const DialRange& x = a.ranges[i];
        const DialRange& y = b.ranges[i];
        if (x.start != y.start || x.end != y.end || x.colour != y.colour) return false;
    }
    return true;
}

bool DialLooksTheSame(const DialInput& shown, const DialInput& next, int width, int height) {
    if (!DialScaleLooksTheSame(shown, next)) return false;
    // The tip lies inside the face: half the larger side bounds its radius.
    const double radius = std::max(width, height) / 2.0;
    // The arc the tip would travel is the radius times the change in angle; anything under one
    // pixel counts as unchanged.
    const double moved = radius * kDialAngleSweep * std::abs(NeedleFraction(next) - NeedleFraction(shown));
    return moved < 1.0;
}

bool MoveDialNeedle(const DialInput& input, DialPicture& picture) {
    auto& shapes = picture.primitives;
    // The needle shapes are found by their first part, NeedleTail. AddNeedle appends the tail,
    // tip, cap and hub one after another, and ComputeDial follows them only with the numbers.
    const auto first = std::find_if(shapes.begin(), shapes.end(),
                                    [](const DialPrimitive& p) { return p.part == DialPart::NeedleTail; });
    if (first == shapes.end() || picture.rx <= 0 || picture.ry <= 0) return false;
    Frame f;
    f.cx = picture.cx;
    f.cy = picture.cy;
    f.rx = picture.rx;
    f.m = static_cast<double>(picture.ry) / picture.rx;
    std::vector<DialPrimitive> needle;
    Builder b(needle);
    const double fraction = NeedleFraction(input);
    AddNeedle(b, f, picture.width, picture.height, fraction, input.active, input.face);
    // If fewer shapes follow than the needle needs, the picture is left unchanged and false is
    // returned.
    if (static_cast<std::size_t>(shapes.end() - first) < needle.size()) return false;
    // The new needle shapes overwrite the old ones in place, keeping their place before the
    // numbers, so the painting order holds.
    std::move(needle.begin(), needle.end(), first);
    picture.needleFraction = fraction;
    return true;
}

} // namespace zavo
