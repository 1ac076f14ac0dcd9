#pragma once
// Paints the indicator dial's picture (the ordered shapes of ComputeDial) with a QPainter, and measures
// the numbers' texts with the font the painter will use.
#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QRect>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "monitor/dial_geometry.h"

class QPainter;
class QPalette;

namespace zavo {

// The colour a dial shape asks for; the button face is the palette's window colour (what the form
// around the dial shows).
QColor DialColour(Colour colour, const QPalette& palette);

// Text sizes of the dial's numbers in the default font at a point size, on `device` (its resolution
// decides the pixels of a point). Sizes are remembered: a dial asks for the same few numbers on every
// tick, and shaping text is the dearest part of computing its picture.
class QtDialTextMetrics final : public DialTextMetrics {
  public:
    static constexpr std::size_t kMaxRemembered = 256;

    explicit QtDialTextMetrics(const QPaintDevice* device) : device_(device) {}
    TextSize Measure(std::string_view text, int pointSize) const override;

  private:
    const QPaintDevice* device_;
    mutable std::map<std::pair<std::string, int>, TextSize, std::less<>> sizes_;
};

// The font of the dial's numbers.
QFont DialFont(int pointSize);

// Draws every shape of `picture` in order.
void PaintDial(QPainter& painter, const DialPicture& picture, const QPalette& palette);

// The pixels one shape can touch.
QRect DialShapeBounds(const DialPrimitive& shape);
// The pixels shapes [first, end) of `picture` can touch (pen widths and smoothed edges included);
// without `end`, up to the last shape.
QRect DialShapesBounds(const DialPicture& picture, std::size_t first, std::size_t end = SIZE_MAX);

// True when two pictures draw the same pixels (same size and the same shapes).
bool SameDialPicture(const DialPicture& a, const DialPicture& b);

} // namespace zavo
