#pragma once
// Paints the indicator dial's picture (the ordered shapes of ComputeDial) with a QPainter, and measures
// the numbers' texts with the font the painter will use.
#include <QColor>
#include <QFont>
#include <QPaintDevice>

#include "monitor/dial_geometry.h"

class QPainter;
class QPalette;

namespace zavo {

// The colour a dial shape asks for; the button face is the palette's window colour (what the form
// around the dial shows).
QColor DialColour(Colour colour, const QPalette& palette);

// Text sizes of the dial's numbers in the default font at a point size, on `device` (its resolution
// decides the pixels of a point).
class QtDialTextMetrics final : public DialTextMetrics {
  public:
    explicit QtDialTextMetrics(const QPaintDevice* device) : device_(device) {}
    TextSize Measure(std::string_view text, int pointSize) const override;

  private:
    const QPaintDevice* device_;
};

// The font of the dial's numbers.
QFont DialFont(int pointSize);

// Draws every shape of `picture` in order.
void PaintDial(QPainter& painter, const DialPicture& picture, const QPalette& palette);

// True when two pictures draw the same pixels (same size and the same shapes).
bool SameDialPicture(const DialPicture& a, const DialPicture& b);

} // namespace zavo
